#include "ui/common/plugins.h"

#include "ui/archive/archive_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace agenda {

namespace {

QString g_pluginFolder;

// The archive as a report sees it when there is nothing to read it with: there
// or not as the file is, and no member to be had.
class TUnreadableArchive : public TScriptArchive {
public:
    explicit TUnreadableArchive(QString path) : m_path(std::move(path)) {}
    bool Exists() const override { return ArchiveFileAbsence(m_path).isEmpty(); }
    QString AbsenceReason() const override { return ArchiveFileAbsence(m_path); }
    QString Path() const override { return m_path; }
    std::optional<QByteArray> Extract(const QString &) override { return std::nullopt; }
    QString LastError() const override { return kArchiveReaderMissing; }

private:
    QString m_path;
};

} // namespace

QString PluginFolder()
{
    if (!g_pluginFolder.isEmpty())
        return g_pluginFolder;
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lib");
}

void SetPluginFolder(const QString &folder)
{
    g_pluginFolder = folder;
}

QObject *LoadPlugin(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return nullptr;
    const QFileInfo file(path);
    if (!file.isFile())
        return nullptr;
    // Never unloaded: what the plugin made (an archive, a sound channel) runs
    // its code, and the libraries it brought may keep threads of their own.
    QPluginLoader loader(file.canonicalFilePath());
    return loader.instance();
}

std::unique_ptr<TScriptArchive> OpenScriptArchive(const QString &path, const QString &password)
{
    const QString folder = PluginFolder();
    auto *plugin = folder.isEmpty()
                       ? nullptr
                       : qobject_cast<TArchivePlugin *>(LoadPlugin(folder + QLatin1Char('/') + kArchivePluginFile));
    if (!plugin)
        return std::make_unique<TUnreadableArchive>(path);
    return plugin->Open(path, password);
}

} // namespace agenda
