#pragma once

// The window program's switches that do their work in the terminal and end
// without a window, before the application and its display exist: --help,
// --version, --install-autostart, --remove-autostart.

#include <QStringList>

#include <optional>

namespace agenda {

// The exit code when arguments (without the program's name) hold one of
// them, after doing it; nothing otherwise. programDir and exe name the running
// program, for the log-on entry.
std::optional<int> RunTerminalSwitch(const QStringList &arguments, const QString &programDir, const QString &exe);

} // namespace agenda
