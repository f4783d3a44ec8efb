#pragma once

#include <QString>

namespace agenda {

// Longest command line accepted; longer ones are refused, not cut, so a command
// never runs with a truncated argument.
inline constexpr int kMaxCommandLength = 1024;

// Runs the trimmed command line as a new process: the first word is the program,
// the rest its arguments (quotes group words); there is no shell, so the text
// cannot chain other commands. With wait, handles user-interface events until the
// process ends. Returns whether the process was started.
bool RunCommand(const QString &command, bool wait, qint64 *pid = nullptr);

} // namespace agenda
