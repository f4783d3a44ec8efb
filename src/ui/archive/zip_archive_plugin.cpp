// The archive plugin: ASTRO.ZIP read with libzip.

#include "archive/zip_script_archive.h"
#include "ui/archive/archive_plugin.h"

#include <QObject>

namespace agenda {

class TZipArchivePlugin : public QObject, public TArchivePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AGENDA_ARCHIVE_PLUGIN_IID)
    Q_INTERFACES(agenda::TArchivePlugin)
public:
    std::unique_ptr<TScriptArchive> Open(const QString &path, const QString &password) override
    {
        return std::make_unique<TZipScriptArchive>(path, password);
    }
};

} // namespace agenda

#include "zip_archive_plugin.moc"
