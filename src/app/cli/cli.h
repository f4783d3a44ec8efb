#pragma once

// agenda-cli: subcommands register themselves in one table; each gets its
// arguments (after the subcommand's name) and writes UTF-8 to standard output.
// Their usage and help texts come from the manual page's source,
// docs/man/agenda-cli.txt (app/help_text.h).

#include "core/common/date_time.h"
#include "core/common/text_file.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace agenda::cli {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;  // the work itself failed (unreadable file, ...)
inline constexpr int kBadUsage = 2; // bad option or argument

struct TCommand {
    QString name;
    std::function<int(const QStringList &arguments)> run;
};

void RegisterCommand(TCommand command);
const std::vector<TCommand> &Commands();

// Output, buffered, in UTF-8.
void Out(const QString &line);
void OutRaw(const QString &text);
// A one-line message on standard error, prefixed "agenda-cli: ".
void Err(const QString &line);
// Err(message) then the exit code for bad usage.
int Usage(const QString &message);

// Options of one subcommand: "--name value" (or "--name=value") for value
// options, "--name" for flags; everything else is positional. "--" ends options.
class TArgs {
public:
    TArgs(const QStringList &arguments, const std::set<QString> &valueOptions, const std::set<QString> &flagOptions);
    bool Ok() const { return m_error.isEmpty(); }
    const QString &Error() const { return m_error; }
    std::optional<QString> Value(const QString &name) const;
    bool Flag(const QString &name) const { return m_flags.count(name) > 0; }
    const QStringList &Positional() const { return m_positional; }

private:
    std::map<QString, QString> m_values;
    std::set<QString> m_flags;
    QStringList m_positional;
    QString m_error;
};

// The start of a command that takes options only: false, after a usage
// message naming command, when an option is unknown or lacks its value, or
// when an argument is given.
bool OptionsOnly(const TArgs &args, const QString &command);

// False after a message when the read of the file at path ended in status
// short of the whole file: refused (not a regular file, too large), missing
// ("no <kind> file PATH") or failed with error.
bool ReadWhole(const QString &path, TReadStatus status, const QString &error, const QString &kind);

// A DDMMYYYY argument: exactly eight digits forming a valid date.
std::optional<TDateTime> ParseDate(const QString &text);
// Makes the clock show that day (keeping the present time of day), so that
// everything judged against today sees it. Returns false, after a usage message,
// when the text is not a valid DDMMYYYY date.
bool FixToday(const std::optional<QString> &option, const QString &optionName);

// Registers a command at start-up, from a constant in the anonymous namespace
// of the command's own file (cli_<name>.cpp, compiled into agenda-cli itself,
// so the linker keeps it):
//     const TRegistrar registrar({QStringLiteral("parse"), run});
struct TRegistrar {
    explicit TRegistrar(TCommand c) { RegisterCommand(std::move(c)); }
};

} // namespace agenda::cli
