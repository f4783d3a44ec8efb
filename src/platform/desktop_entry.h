#pragma once

// The program on a freedesktop desktop: the user's configuration and data
// folders ($XDG_CONFIG_HOME, $XDG_DATA_HOME), the log-on entry
// ($XDG_CONFIG_HOME/autostart/agenda.desktop) and the quoting that the Exec
// key of a desktop entry needs.

#include <QString>

namespace agenda::platform {

// $XDG_CONFIG_HOME, or ~/.config when it is unset or relative (the XDG rules
// ignore a relative value); without a trailing "/".
QString XdgConfigHome();
// $XDG_DATA_HOME, or ~/.local/share when it is unset or relative; without a
// trailing "/".
QString XdgDataHome();

// One argument of an Exec key: as it is when it holds only plain characters,
// else in double quotes with ", `, $ and \ escaped; then written as a desktop
// entry's string (every \ doubled), with % doubled.
QString DesktopExecArgument(const QString &argument);

// $XDG_CONFIG_HOME/autostart/agenda.desktop.
QString AutostartEntryPath();

// The entry that starts launcher with /A at log-on.
QString AutostartEntryText(const QString &launcher);

// What the log-on entry starts: PREFIX/bin/agenda when the program folder is
// PREFIX/lib/agenda and that launcher leads to exe, else exe itself.
QString InstalledLauncher(const QString &programDir, const QString &exe);

// Whether the entry is there (a dangling link to one counts).
bool AutostartEntryExists();

// Writes the entry (its folder created when missing) through a temporary file;
// false with the system's reason, and errno as the failing call left it (0
// when it left none) in errnum.
bool WriteAutostartEntry(const QString &launcher, QString *error, int *errnum = nullptr);
// Removes the entry; true also when there was none (existed tells).
bool RemoveAutostartEntry(bool *existed, QString *error, int *errnum = nullptr);

} // namespace agenda::platform
