#include "ui/main/form_parts.h"

#include "ui/dialogs/form_about.h"
#include "ui/dialogs/form_config_agenda.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/dialogs/form_recherche.h"
#include "ui/dialogs/form_version.h"
#include "ui/dialogs/form_wizard.h"
#include "ui/main/astro_panel.h"
#include "ui/main/biorhythm_panel.h"
#include "ui/main/calendar_panel.h"
#include "ui/main/sun_graph_panel.h"
#include "ui/main/window_services.h"

#include <memory>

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
    // What the window does not make itself: the panels after the ephemeris, the
    // secondary windows and the sunshine graph.
    TFormAgendaParts parts;
    parts.biorhythm = [](TPanelHost &host, QWidget *parent) { return new TBioPanel(host, parent); };
    parts.calendar = [](TPanelHost &host, QWidget *parent) { return new TCalPanel(host, parent); };
    parts.windows.agendaEditor = [](QWidget *parent, TParams &params, TEditorMemory &memory, int fileIndex,
                                    const QString &line, TEditorOpening opening,
                                    const std::function<void()> &beforeStoreChange) {
        return ShowAgendaEditor(parent, params, memory, fileIndex, line, opening, beforeStoreChange, editorParts());
    };
    parts.windows.wizard = [](QWidget *parent, const TParams &params, int &fileIndex, QString &line) {
        return ShowEventWizard(parent, params.General.DataPath, true, fileIndex, line);
    };
    parts.windows.search = [](QWidget *parent, TParams &params, TEditorMemory &memory,
                              const std::function<void()> &beforeStoreChange) {
        return ShowEventSearch(parent, params, memory, beforeStoreChange, editorParts());
    };
    parts.astrology = [](TPanelHost &host, QWidget *parent) { return new TAstroPanel(host, parent); };
    parts.sunGraph = [](TPanelHost &host, QWidget *parent) { return new TSunGraphPanel(host, parent); };
    parts.windows.preferences = ShowPreferences;
    parts.windows.about = [](QWidget *parent, TDateTime previousRun) { TFormAbout(previousRun, parent).exec(); };
    // The update chime has a player of its own, loaded only if it plays.
    parts.windows.versionHistory = [player = std::make_shared<TQtSoundPlayer>()](QWidget *parent) {
        TFormVersion(true, player.get(), parent).exec();
    };
    return parts;
}

} // namespace agenda
