#pragma once

// The program asked to end from outside while its main window is open: by
// SIGTERM or SIGHUP, by the session manager at the end of the session
// (QGuiApplication::commitDataRequest), or by a quit of the application that
// its window did not see (QCoreApplication::aboutToQuit). Each time, the
// watch calls the function it was given on the user-interface thread; the
// main window ends there as a normal close does, which saves.

#include "platform/termination_signals.h"

#include <QObject>

#include <functional>

namespace agenda {

class TSessionEndWatch : public QObject {
public:
    explicit TSessionEndWatch(std::function<void()> end);

private:
    std::function<void()> m_end;
    platform::TTerminationSignals m_signals;
};

} // namespace agenda
