#pragma once

// What start-up decides before the settings are read: which settings store
// (the user's or the machine's), the settings file name and whether the
// once-a-day rule is bypassed.

#include <QString>
#include <QStringList>

namespace agenda {

// Name of the single-instance lock.
inline constexpr const char *kInstanceName = "VQRAgenda";

enum class TRootKey { CurrentUser, LocalMachine };

struct TStartup {
    TRootKey RootKey = TRootKey::CurrentUser;
    QString IniFileName;
    bool ForceStart = false;
};

// programDir + "ini/agenda_" + name + ".ini"; the name is trimmed and "cfg" when
// nothing is left.
QString IniFileNameFor(const QString &programDir, const QString &name);

// Whether the program may write into one of its own folders: the user may
// write it, and it is not under /usr (/usr/local included), whose files belong
// to the package manager or to whoever installed them for every user: root,
// who may write anywhere, keeps his files in his own folders there too.
bool ProgramFolderWritable(const QString &folder);

// Whether settings can be saved in the program folder's ini/: it is a folder
// that can be written, or it does not exist yet and the program folder can be
// written (ProgramFolderWritable both). Not so in an installation under /usr.
bool ProgramIniWritable(const QString &programDir);

// The folder of the user's own files: $XDG_CONFIG_HOME/Velquor/Agenda/, with a
// trailing "/" (the per-user store lives there).
QString UserConfigFolder();

// The folder of the user's own agenda files where the program folder cannot
// hold them: $XDG_DATA_HOME/Velquor/Agenda/ (~/.local/share/... by default),
// with a trailing "/". Made by the first save into it.
QString UserDataFolder();

// Where the user's settings file lives: the program folder's ini/ where that
// can be written, else the user's configuration folder, so that a program
// installed read-only still keeps the user's settings. The machine's settings
// always stay in ini/.
enum class TUserIniPlace { ProgramFolder, ConfigFolder };
TUserIniPlace UserIniPlaceFor(const QString &programDir);
// IniFileNameFor, or agenda_<name>.ini in UserConfigFolder.
QString UserIniFileNameFor(const QString &programDir, const QString &name, TUserIniPlace place);

// Applies the switches left to right. Only the second character of an argument
// counts: A or S forces the start; R selects the machine's settings when the
// argument from its fourth character on is "machine" (any case). The user's
// settings file is placed as place says (start-up passes UserIniPlaceFor).
TStartup ReadCommandLine(const QStringList &arguments, const QString &programDir, const QString &userName,
                         const QString &computerName, TUserIniPlace place = TUserIniPlace::ProgramFolder);

// The file the settings are read from: the one they are saved to
// (startup.IniFileName), except while that is the user's file in the
// configuration folder and does not exist yet, and the program folder's ini/
// holds a readable one (ini/ made read-only after the user's first start, or
// delivered so): a settings file that can be read is always read, and saved
// in the configuration folder from then on.
QString UserIniToRead(const TStartup &startup, const QString &programDir, const QString &userName);

// The version of the running program, "major.minor.release (build n)".
QString CurrentVersion();
// Whether version older (as the store keeps it) is before newer: their numbers
// compared one by one, so that build 10 comes after build 9 and 1.0.10 after
// 1.0.9; a version that lacks the last numbers of the other comes first.
bool VersionOlder(const QString &older, const QString &newer);
// What agenda --version and agenda-cli --version print: "Agenda " and the
// version, as the window's title and the about box give it, and a new line.
QString VersionLine();

} // namespace agenda
