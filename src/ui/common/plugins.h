#pragma once

// The window program's plugins: the parts that link what only some runs need
// (printing, the archive reader, sounds), each a library in the program
// folder's lib/, loaded the first time it is needed and only from there.

#include "astro/script_archive.h"

#include <QString>

#include <memory>

class QObject;

namespace agenda {

// The folder the plugins are loaded from: lib/ beside the executable, or the
// one SetPluginFolder gave. Empty without an application.
QString PluginFolder();
// Tests run from their own folder and load the plugins of the build's program
// folder; an empty folder gives back the default.
void SetPluginFolder(const QString &folder);

// The plugin at path: an absolute path to a file that is there, and only that
// file. A relative name, Qt's plugin folders, the current folder and the other
// names a library loader tries are never used, so no other library is loaded
// in its place. Null when it is missing or is no Qt plugin; a plugin once
// loaded stays loaded.
QObject *LoadPlugin(const QString &path);

// What the report says of the archive's texts when the archive plugin is
// missing or cannot be loaded.
inline const QString kArchiveReaderMissing =
    QStringLiteral("le module qui la lit, lib/agenda_archive.so, manque ou ne se charge pas");

// ASTRO.ZIP at path, read with password by the archive plugin, loaded now if
// it is not yet. Without the plugin, an archive that is there gives every
// member as missing, with kArchiveReaderMissing as the reason.
std::unique_ptr<TScriptArchive> OpenScriptArchive(const QString &path, const QString &password);

} // namespace agenda
