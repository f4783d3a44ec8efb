#pragma once

#include <QString>

#include <optional>

namespace agenda {

// Longest command line accepted; longer ones are refused, not cut, so a command
// never runs with a truncated argument.
inline constexpr int kMaxCommandLength = 1024;

// Why a command line cannot be started, as a French clause ("le programme « x »
// est introuvable"), or nothing when it can be tried. Judged without starting
// anything, so agenda-cli can tell what the window would refuse.
std::optional<QString> CommandRefusal(const QString &command);

// Runs the trimmed command line as a new process: the first word is the program,
// the rest its arguments (quotes group words); there is no shell, so the text
// cannot chain other commands. With wait, handles user-interface events until the
// process ends. Returns whether the process was started; refusal then receives
// why it was not.
bool RunCommand(const QString &command, bool wait, qint64 *pid = nullptr, QString *refusal = nullptr);

// Ends the waits of RunCommand in progress at once; their commands go on alone.
void EndCommandWaits();

} // namespace agenda
