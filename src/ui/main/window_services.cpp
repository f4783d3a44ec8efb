#include "ui/main/window_services.h"

#include "ui/common/plugins.h"
#include "ui/sound/sound_plugin.h"

#include <QCoreApplication>

namespace agenda {

QString DefaultSoundPluginPath()
{
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + kSoundPluginFile;
}

TQtSoundPlayer::TQtSoundPlayer(QString pluginPath) : m_pluginPath(std::move(pluginPath))
{}

TQtSoundPlayer::~TQtSoundPlayer() = default;

bool TQtSoundPlayer::Busy() const
{
    return m_channel && m_channel->Busy();
}

void TQtSoundPlayer::PlayIfIdle(const QString &path)
{
    if (m_support == TSupport::NotLoaded) {
        auto *plugin = qobject_cast<TSoundPlugin *>(LoadPlugin(m_pluginPath));
        m_channel = plugin ? plugin->NewChannel() : nullptr;
        m_support = m_channel ? TSupport::Loaded : TSupport::Unavailable;
    }
    if (!m_channel || m_channel->Busy())
        return;
    m_channel->Play(path);
}

void TQtSoundPlayer::ProcessPendingEvents()
{
    m_pump.Pump();
}

void TEventPump::Pump()
{
    if (m_since.isValid() && m_since.elapsed() < kEveryMs)
        return;
    QCoreApplication::processEvents();
    m_since.start();
}

} // namespace agenda
