#include "ui/main/window_services.h"

#include "ui/sound/sound_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace agenda {

namespace {

// Loads exactly the file at path: an absolute path to a file that is there,
// so that the loader never goes looking for one of that name elsewhere.
TSoundPlugin *loadSoundPlugin(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return nullptr;
    const QFileInfo file(path);
    if (!file.isFile())
        return nullptr;
    // Never unloaded: the sound server's client keeps threads of its own
    // running in the libraries the plugin brought.
    QPluginLoader loader(file.canonicalFilePath());
    return qobject_cast<TSoundPlugin *>(loader.instance());
}

} // namespace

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
        TSoundPlugin *plugin = loadSoundPlugin(m_pluginPath);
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
