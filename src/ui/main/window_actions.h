#pragma once

// The main window's actions (ActionList1): the shortcuts of the secondary
// windows and of the panels, switched on and off together with the clock, and
// OK on Enter and Escape (a main window has no default button), always on.
// The window binds what they do.

#include "ui/main/form_parts.h"

class QAction;
class QWidget;

namespace agenda {

class TFormActions {
public:
    // Creates the actions as window shortcuts of the window; all off.
    explicit TFormActions(QWidget &window);

    // On: an action that opens a secondary window only when that window exists.
    void SetEnabled(bool on, const TSecondaryWindows &windows);
    bool On() const { return m_on; }

    QAction *ActionWizard;
    QAction *ActionAgenda;
    QAction *ActionConfig;
    QAction *ActionRechercher;
    QAction *ActionGoEphemeride;
    QAction *ActionGoBio;
    QAction *ActionGoAstro;
    QAction *ActionGoCalendar;
    QAction *ActionOK;

private:
    bool m_on = false;
};

} // namespace agenda
