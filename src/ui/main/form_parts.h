#pragma once

// What the main window opens and shows besides itself: the secondary windows,
// the three panels that come with their own pieces, and the display that takes
// the agenda list's place. A missing window leaves its button and shortcut
// disabled; a missing panel is an empty group box with its title; without the
// overlay the agenda area holds the list alone. DefaultFormParts() is the one
// place where they are put together.
//
// Every secondary window is run by TSecondaryWindowOpener
// (ui/main/secondary_windows.h) through the window's TModalRunner; panels and
// the overlay are built with the window's TPanelHost.

#include "core/editing/agenda_editor.h"
#include "settings/params.h"

#include <QString>

#include <functional>

class QWidget;

namespace agenda {

class TAgendaOverlay;
class TMainPanel;
class TPanelHost;

// Each function shows its window modally and returns when it is closed. The
// main window's clock and actions are off meanwhile, and the main window is
// hidden where the comment says so: the runner does both, the windows need not.
struct TSecondaryWindows {
    // The preferences on the given page (main window hidden); true for OK, page
    // then holding the page shown at closing.
    std::function<bool(QWidget *parent, TParams &params, int &page)> preferences;
    // The agenda editor (main window hidden) on a file index of the user file
    // list (or -1 for its default file), with a line to show or add, over the
    // settings' data folder and remanent store; its modal result (2: closed by
    // its closing button or its close box). beforeStoreChange runs before the
    // editor changes the remanent store (the window lets go of its rows).
    std::function<int(QWidget *parent, TParams &params, TEditorMemory &memory, int fileIndex, const QString &line,
                      TEditorOpening opening, const std::function<void()> &beforeStoreChange)>
        agendaEditor;
    // The event wizard with its file list shown (main window visible), the
    // files looked for in the settings' data folder; true for OK, with the
    // chosen file index and the line built.
    std::function<bool(QWidget *parent, const TParams &params, int &fileIndex, QString &line)> wizard;
    // The search (main window hidden) over the settings' data folder and
    // remanent store; it opens the editor on a result with memory (as the main
    // window's own openings do) and beforeStoreChange. True when it may have
    // changed an agenda file.
    std::function<bool(QWidget *parent, TParams &params, TEditorMemory &memory,
                       const std::function<void()> &beforeStoreChange)>
        search;
    // The about window (main window hidden), given the day of the last check
    // before this run.
    std::function<void(QWidget *parent, TDateTime previousRun)> about;
    // The version history shown once after an update, at start-up.
    std::function<void(QWidget *parent)> versionHistory;
};

// A panel or the overlay, created by the window inside its own widgets (parent
// owns it); nothing, or a null result, leaves its place to the default.
using TPanelFactory = std::function<TMainPanel *(TPanelHost &host, QWidget *parent)>;
using TOverlayFactory = std::function<TAgendaOverlay *(TPanelHost &host, QWidget *parent)>;

struct TFormAgendaParts {
    TSecondaryWindows windows;
    TPanelFactory biorhythm;
    TPanelFactory astrology;
    TPanelFactory calendar;
    // The sunshine graph: opened by the sun pictures, shown in the agenda
    // list's place.
    TOverlayFactory sunGraph;
};

// Everything that exists so far.
TFormAgendaParts DefaultFormParts();

} // namespace agenda
