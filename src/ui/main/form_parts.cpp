#include "ui/main/form_parts.h"

#include "ui/main/astro_panel.h"
#include "ui/main/sun_graph_panel.h"

namespace agenda {

TFormAgendaParts DefaultFormParts()
{
    // The secondary windows, the biorhythm, astrology and calendar panels and
    // the sunshine graph are set here as they arrive.
    TFormAgendaParts parts;
    parts.astrology = [](TPanelHost &host, QWidget *parent) { return new TAstroPanel(host, parent); };
    parts.sunGraph = [](TPanelHost &host, QWidget *parent) { return new TSunGraphPanel(host, parent); };
    return parts;
}

} // namespace agenda
