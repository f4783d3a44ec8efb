#pragma once

// What the window and its archive plugin share. Reading ASTRO.ZIP takes libzip,
// and with it the cryptography library and bzip2: megabytes of mappings that a
// window which shows no interpretation would pay for at every start. So the
// window links none of it; the plugin agenda_archive (lib/agenda_archive.so in
// the program folder) links the reader (archive/zip_script_archive.h), and the
// window loads it, by its path in the program folder, for the first
// interpretation (OpenScriptArchive, ui/common/plugins.h).

#include "astro/script_archive.h"

#include <QString>
#include <QtPlugin>

#include <memory>

namespace agenda {

class TArchivePlugin {
public:
    virtual ~TArchivePlugin() = default;
    // ASTRO.ZIP at path, read with password when its members are asked for.
    virtual std::unique_ptr<TScriptArchive> Open(const QString &path, const QString &password) = 0;
};

// The plugin's place in the program folder's plugin folder.
inline const QString kArchivePluginFile = QStringLiteral("agenda_archive.so");

} // namespace agenda

#define AGENDA_ARCHIVE_PLUGIN_IID "agenda.ArchivePlugin/1.0"
Q_DECLARE_INTERFACE(agenda::TArchivePlugin, AGENDA_ARCHIVE_PLUGIN_IID)
