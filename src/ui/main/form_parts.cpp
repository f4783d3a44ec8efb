#include "ui/main/form_parts.h"

#include "ui/main/biorhythm_panel.h"
#include "ui/dialogs/form_config_agenda.h"
#include "ui/dialogs/form_recherche.h"
#include "ui/dialogs/form_wizard.h"

namespace agenda {

namespace {

// What the editor opens besides itself: the wizard without its file list.
TConfigAgendaParts editorParts()
{
    TConfigAgendaParts parts;
    parts.wizard = [](QWidget *parent, QString &line) {
        int fileIndex = -1;
        return ShowEventWizard(parent, QString(), false, fileIndex, line);
    };
    return parts;
}

} // namespace

TFormAgendaParts DefaultFormParts()
{
    // The secondary windows, the biorhythm, astrology and calendar panels and
    // the sunshine graph are set here as they arrive.
    TFormAgendaParts parts;
    parts.biorhythm = [](TPanelHost &host, QWidget *parent) { return new TBioPanel(host, parent); };
    parts.windows.agendaEditor = [](QWidget *parent, TParams &params, TEditorMemory &memory, int fileIndex,
                                    const QString &line, bool markModified, bool addLine,
                                    const std::function<void()> &beforeStoreChange) {
        return ShowAgendaEditor(parent, params, memory, fileIndex, line, markModified, addLine, beforeStoreChange,
                                editorParts());
    };
    parts.windows.wizard = [](QWidget *parent, const TParams &params, int &fileIndex, QString &line) {
        return ShowEventWizard(parent, params.General.DataPath, true, fileIndex, line);
    };
    parts.windows.search = [](QWidget *parent, TParams &params, TEditorMemory &memory,
                              const std::function<void()> &beforeStoreChange) {
        return ShowEventSearch(parent, params, memory, beforeStoreChange, editorParts());
    };
    return parts;
}

} // namespace agenda
