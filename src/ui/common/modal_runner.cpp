#include "ui/common/modal_runner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace agenda {

namespace {

// Notes a request to quit the program (QCoreApplication::quit, the session
// ending) while it is installed. Qt then closes the visible windows and ends
// every event loop, the secondary window's included.
class TQuitWatch : public QObject {
public:
    TQuitWatch()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~TQuitWatch() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }
    bool Requested() const { return m_requested; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            m_requested = true;
        return false;
    }

private:
    bool m_requested = false;
};

// Hides the main window for the guard's life when asked to, and puts it back
// on the way out.
class THiddenWhileOpen {
public:
    THiddenWhileOpen(TModalHost &host, TMainWindowWhileOpen mode, const TQuitWatch &quit)
        : m_host(host),
          m_quit(quit),
          m_wasVisible(host.MainWindow().isVisible())
    {
        if (mode == TMainWindowWhileOpen::Hidden && m_wasVisible)
            m_host.MainWindow().hide();
    }
    ~THiddenWhileOpen()
    {
        if (m_host.MainWindowClosed())
            return;
        QWidget &window = m_host.MainWindow();
        // Qt closes only the visible windows on a quit: a hidden main window
        // would end without saving. Closing it saves and ends the program; one
        // that refuses to close comes back.
        if (m_quit.Requested()) {
            if (window.close())
                return;
        }
        if (m_wasVisible && !window.isVisible())
            window.show();
    }
    THiddenWhileOpen(const THiddenWhileOpen &) = delete;
    THiddenWhileOpen &operator=(const THiddenWhileOpen &) = delete;

private:
    TModalHost &m_host;
    const TQuitWatch &m_quit;
    bool m_wasVisible;
};

} // namespace

TModalRunner::TPause::TPause(TModalRunner &runner) : m_runner(runner)
{
    if (m_runner.m_pauseDepth++ == 0) {
        m_runner.m_onBeforePause = m_runner.m_host.TimerAndActionsOn();
        m_runner.m_host.SetTimerAndActions(false);
    }
}

TModalRunner::TPause::~TPause()
{
    if (--m_runner.m_pauseDepth == 0 && m_runner.m_onBeforePause)
        m_runner.m_host.SetTimerAndActions(true);
}

bool TModalRunner::Run(TMainWindowWhileOpen mode, const std::function<bool()> &window)
{
    if (!window || m_host.MainWindowClosed())
        return false;
    TQuitWatch quit;
    bool changed = false;
    {
        // Destroyed in reverse: the main window comes back first, then its clock.
        TPause pause(*this);
        THiddenWhileOpen hidden(m_host, mode, quit);
        changed = window();
    }
    if (changed && !quit.Requested() && !m_host.MainWindowClosed())
        m_host.ApplySettings();
    return changed;
}

} // namespace agenda
