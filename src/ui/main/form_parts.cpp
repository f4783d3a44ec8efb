#include "ui/main/form_parts.h"

#include "ui/main/biorhythm_panel.h"
#include "ui/main/calendar_panel.h"
#include "ui/dialogs/form_config_agenda.h"

namespace agenda {

TFormAgendaParts DefaultFormParts()
{
    // The secondary windows, the biorhythm, astrology and calendar panels and
    // the sunshine graph are set here as they arrive.
    TFormAgendaParts parts;
    parts.biorhythm = [](TPanelHost &host, QWidget *parent) { return new TBioPanel(host, parent); };
    parts.calendar = [](TPanelHost &host, QWidget *parent) { return new TCalPanel(host, parent); };
    parts.windows.agendaEditor = [](QWidget *parent, TParams &params, TEditorMemory &memory, int fileIndex,
                                    const QString &line, bool markModified, bool addLine,
                                    const std::function<void()> &beforeStoreChange) {
        return ShowAgendaEditor(parent, params, memory, fileIndex, line, markModified, addLine, beforeStoreChange);
    };
    return parts;
}

} // namespace agenda
