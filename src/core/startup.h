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

// Applies the switches left to right. Only the second character of an argument
// counts: A or S forces the start; R selects the machine's settings when the
// argument from its fourth character on is "machine" (any case).
TStartup ReadCommandLine(const QStringList &arguments, const QString &programDir, const QString &userName,
                         const QString &computerName);

// The version of the running program, "major.minor.release (build n)".
QString CurrentVersion();

} // namespace agenda
