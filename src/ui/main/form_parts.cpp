#include "ui/main/form_parts.h"

#include "ui/main/biorhythm_panel.h"

namespace agenda {

TFormAgendaParts DefaultFormParts()
{
    // The secondary windows, the biorhythm, astrology and calendar panels and
    // the sunshine graph are set here as they arrive.
    TFormAgendaParts parts;
    parts.biorhythm = [](TPanelHost &host, QWidget *parent) { return new TBioPanel(host, parent); };
    return parts;
}

} // namespace agenda
