#pragma once

// Every secondary window runs the same way: the main window's clock and
// shortcuts are off while it is open, the main window hides itself for most of
// them, and when the window reports that it changed something the main window
// applies the settings again. TModalRunner is that protocol, in one place, for
// every window the main window or one of its panels opens.
//
// Whatever happens inside the window, what the runner changed is put back on
// the way out: after a normal return, after an exception (which then goes on to
// the caller), and after the program was asked to quit meanwhile, in which case
// the main window is closed (which saves the settings) instead of shown again.

#include <QObject>

#include <functional>

class QWidget;

namespace agenda {

// What the runner needs of the main window.
class TModalHost {
public:
    virtual ~TModalHost() = default;
    virtual QWidget &MainWindow() = 0;
    // The clock and the window's actions, on or off together.
    virtual void SetTimerAndActions(bool on) = 0;
    virtual bool TimerAndActionsOn() const = 0;
    // Re-applies the settings and refreshes everything.
    virtual void ApplySettings() = 0;
    // The main window has closed (the program is ending): it must not be shown
    // again, and no other window opens.
    virtual bool MainWindowClosed() const = 0;
};

// Whether the main window stays on the screen while the secondary window is open.
enum class TMainWindowWhileOpen { Hidden, Visible };

class TModalRunner {
public:
    explicit TModalRunner(TModalHost &host) : m_host(host) {}
    TModalRunner(const TModalRunner &) = delete;
    TModalRunner &operator=(const TModalRunner &) = delete;

    // The clock and the actions off for the guard's life. Guards nest: the
    // last one to go puts back the state the first one found.
    class TPause {
    public:
        explicit TPause(TModalRunner &runner);
        ~TPause();
        TPause(const TPause &) = delete;
        TPause &operator=(const TPause &) = delete;

    private:
        TModalRunner &m_runner;
    };

    // Runs a secondary window: window() shows it modally and returns true when
    // it changed something the main window must apply (settings, agenda
    // files). Returns that answer. ApplySettings follows a true answer, once
    // the main window is back and its clock runs again; it does not follow
    // when the main window closed or the program was asked to quit meanwhile.
    // A closed main window opens nothing and returns false.
    bool Run(TMainWindowWhileOpen mode, const std::function<bool()> &window);

    bool Paused() const { return m_pauseDepth > 0; }
    QWidget &MainWindow() { return m_host.MainWindow(); }

private:
    TModalHost &m_host;
    int m_pauseDepth = 0;
    bool m_onBeforePause = false;
};

} // namespace agenda
