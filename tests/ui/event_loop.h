#pragma once

// Waiting for the event loop instead of for a time: a test that checks that
// something did not happen lets the loop handle all it has waiting first.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace agenda::test {

// Handles what the event loop has waiting (posted events such as repaints and
// layouts, the window system's events, timers that are due) until nothing is
// left, without waiting for more.
inline void ProcessPendingEvents()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // A timer due again and again would keep the loop busy for ever: the
    // rounds are capped.
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher || !dispatcher->processEvents(QEventLoop::AllEvents))
            return;
    }
}

// Runs the application's event loop until the program quits it: its exit
// code, or -1 when nothing quit it within ten seconds.
inline int ExecUntilQuit()
{
    QTimer lost;
    lost.setSingleShot(true);
    QObject::connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    lost.start(10000);
    return QCoreApplication::exec();
}

// What a dialog's exec() does while the program quits: a loop of its own,
// asked to quit the program from inside. Whether the quit ended it (it gives
// up after ten seconds).
inline bool QuitEndsADialogsLoop()
{
    QEventLoop dialog;
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QTimer stuck;
    QObject::connect(&stuck, &QTimer::timeout, &dialog, [&] { dialog.exit(1); });
    stuck.start(10000);
    return dialog.exec() == 0;
}

// Counts the popup menus that open while it lives, closing each: a menu run by
// exec() from inside its own loop, one merely shown once the events waiting
// have been handled.
class PopupCounter {
public:
    PopupCounter()
    {
        QObject::connect(&m_closer, &QTimer::timeout, [this] { closeOpen(); });
        m_closer.start(10);
    }
    int Count()
    {
        ProcessPendingEvents();
        closeOpen();
        return m_count;
    }

private:
    void closeOpen()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            ++m_count;
            popup->close();
        }
    }

    QTimer m_closer;
    int m_count = 0;
};

} // namespace agenda::test
