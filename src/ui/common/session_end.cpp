#include "ui/common/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace agenda {

TSessionEndWatch::TSessionEndWatch(std::function<void()> end) : m_end(std::move(end))
{
    connect(&m_signals, &platform::TTerminationSignals::received, this, [this] { m_end(); });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { m_end(); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { m_end(); });
    }
}

} // namespace agenda
