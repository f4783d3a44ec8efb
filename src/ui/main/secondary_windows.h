#pragma once

// How the main window opens each of its secondary windows: which of them hide
// the main window, which answers call for ApplySettings, what is remembered
// from one opening to the next (the preferences page, the editor's place and
// last file). Every one goes through the window's TModalRunner.
//
// A new secondary window: a member of TSecondaryWindows (form_parts.h), set in
// DefaultFormParts(); a method here that runs it; the button or action of the
// window that calls the method.

#include "settings/params.h"
#include "ui/common/modal_runner.h"
#include "ui/main/form_parts.h"

namespace agenda {

// What the main window does around a window that changes the agenda files and
// the remanent store its rows point into.
struct TAgendaChangeHooks {
    // A refresh is running (a command waited for): its rows and look-ups point
    // into the store, so no such window opens meanwhile.
    std::function<bool()> refreshRunning;
    // The store is about to change: the window lets go of its rows (they are
    // built again once the window closes).
    std::function<void()> beforeStoreChange;
};

class TSecondaryWindowOpener {
public:
    TSecondaryWindowOpener(TSecondaryWindows windows, TModalRunner &runner, TParams &params,
                           TAgendaChangeHooks agendaHooks = {})
        : m_windows(std::move(windows)),
          m_runner(runner),
          m_params(params),
          m_agendaHooks(std::move(agendaHooks)),
          m_previousRun(params.LastCheck)
    {}

    const TSecondaryWindows &Windows() const { return m_windows; }
    // The editor's size, place and last file, as it left them.
    const TEditorMemory &EditorMemory() const { return m_editorMemory; }

    // The preferences on the page shown last time they closed with OK;
    // ApplySettings after OK.
    void Preferences();
    // ApplySettings when the editor returns its closing result. Nothing while
    // a refresh is running.
    void AgendaEditor(int fileIndex, const QString &line, TEditorOpening opening);
    // The editor on the file it showed last.
    void AgendaEditorOnLastFile();
    // The wizard, then, after OK, the editor adding the line it built.
    void Wizard();
    // ApplySettings when the search changed an agenda file. Nothing while a
    // refresh is running (the search deletes lines and their remanent
    // entries, and opens the editor).
    void Search();
    void About();
    void VersionHistory();

private:
    TSecondaryWindows m_windows;
    TModalRunner &m_runner;
    TParams &m_params;
    TAgendaChangeHooks m_agendaHooks;
    int m_preferencesPage = 0;
    // LastCheck as loaded, before this run's refresh moves it to today.
    TDateTime m_previousRun;
    TEditorMemory m_editorMemory;
};

} // namespace agenda
