#pragma once

// What a panel of the main window may ask of the window. The panels with
// pieces of their own (biorhythm, astrology, calendar), the agenda area and
// the display that takes the agenda list's place are built with this host and
// never see the window class: they read and change the settings record,
// follow the active subject and the shown day, stop the closing countdown,
// and open their secondary windows the way the window opens its own.

#include "core/common/date_time.h"
#include "core/editing/editor_opening.h"
#include "settings/params.h"
#include "ui/common/modal_runner.h"

#include <QString>

#include <functional>

namespace agenda {

// Panel numbers, as the setting StartingPanel gives them.
enum TPanel { PanelEphemeris = 0, PanelBiorhythm = 1, PanelAstrology = 2, PanelCalendar = 3 };

class TPanelHost {
public:
    virtual ~TPanelHost() = default;

    // The settings record; DualBio, ActiveSujet and AstralIndex are the
    // panels' to change, and are saved with the rest when the window closes.
    virtual TParams &Params() = 0;
    // The active subject, 0 or 1.
    virtual int ActiveSubject() const = 0;
    // Makes subject 0 or 1 the active one as a click on the greeting does: the
    // day counts and the miniature follow, every panel hears SubjectChanged,
    // the greeting takes the new name.
    virtual void SetActiveSubject(int subject) = 0;
    // The day the window shows: today as of the clock's last new day (zero
    // before the first tick).
    virtual TDateTime ShownDay() const = 0;
    // Days lived by subject 0 or 1 (BioDayCount), as of the last new day or
    // change of subject.
    virtual int BioDays(int subject) const = 0;
    // The user took the window over: it no longer closes by itself ("Manuelle").
    virtual void SetManualClose() = 0;
    // Runs one of the panel's secondary windows (the interpretation window):
    // as TModalRunner::Run, with the window's own clock, actions and settings.
    virtual bool RunModal(TMainWindowWhileOpen mode, const std::function<bool()> &window) = 0;
    // Whether there is an agenda editor to open; without one, the entries that
    // would open it are disabled.
    virtual bool HasAgendaEditor() const = 0;
    // The agenda editor on a user agenda file (its position in the file list, or
    // -1 for the editor's default file) with a line to show or to add; the
    // window applies the settings when the editor returns its closing result.
    virtual void OpenAgendaEditor(int fileIndex, const QString &line, TEditorOpening opening) = 0;
    // The file the agenda editor showed when it last closed (its position in
    // the file list), -1 before it first closed.
    virtual int LastAgendaEditorFile() const { return -1; }
};

} // namespace agenda
