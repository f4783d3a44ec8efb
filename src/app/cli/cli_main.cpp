// agenda-cli: the agenda's terminal front end. It reads agenda and settings files
// and prints; it never opens a window, runs a command or changes a file.

#include "app/cli/cli.h"
#include "app/help_text.h"

#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/common/startup.h"
#include "core/common/text_utils.h"
#include "platform/system_info.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace agenda::cli {

static std::vector<TCommand> &registry()
{
    static std::vector<TCommand> commands;
    return commands;
}

void RegisterCommand(TCommand command)
{
    registry().push_back(std::move(command));
}

const std::vector<TCommand> &Commands()
{
    auto &c = registry();
    std::sort(c.begin(), c.end(), [](const TCommand &a, const TCommand &b) { return a.name < b.name; });
    return c;
}

void OutRaw(const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), stdout);
}

void Out(const QString &line)
{
    OutRaw(line);
    std::fputc('\n', stdout);
}

void Err(const QString &line)
{
    std::fprintf(stderr, "agenda-cli: %s\n", line.toUtf8().constData());
}

int Usage(const QString &message)
{
    Err(message);
    return kBadUsage;
}

TArgs::TArgs(const QStringList &arguments, const std::set<QString> &valueOptions, const std::set<QString> &flagOptions)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (optionsEnded || !a.startsWith(QLatin1String("--")) || a == QLatin1String("-")) {
            m_positional << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString name = a.mid(2);
        std::optional<QString> inlineValue;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            inlineValue = name.mid(eq + 1);
            name = name.left(eq);
        }
        if (valueOptions.count(name)) {
            if (inlineValue) {
                m_values[name] = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                m_values[name] = arguments[++i];
            } else {
                m_error = QStringLiteral("option --%1 needs a value").arg(name);
                return;
            }
        } else if (flagOptions.count(name) && !inlineValue) {
            m_flags.insert(name);
        } else {
            m_error = QStringLiteral("unknown option --%1").arg(name);
            return;
        }
    }
}

std::optional<QString> TArgs::Value(const QString &name) const
{
    const auto it = m_values.find(name);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

bool OptionsOnly(const TArgs &args, const QString &command)
{
    if (!args.Ok()) {
        Usage(args.Error());
        return false;
    }
    if (!args.Positional().isEmpty()) {
        Usage(QStringLiteral("%1 takes no argument \"%2\"").arg(command, args.Positional().first()));
        return false;
    }
    return true;
}

bool ReadWhole(const QString &path, TReadStatus status, const QString &error, const QString &kind)
{
    if (IsRefused(status)) {
        Err(RefusedFileText(path, status));
        return false;
    }
    if (status == TReadStatus::Missing) {
        Err(QStringLiteral("no %1 file %2").arg(kind, path));
        return false;
    }
    if (status != TReadStatus::Ok) {
        Err(QStringLiteral("cannot read %1: %2").arg(path, error));
        return false;
    }
    return true;
}

std::optional<TDateTime> ParseDate(const QString &text)
{
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](QChar c) { return IsDigit(c); }))
        return std::nullopt;
    return DateFromDDMMYYYY(text);
}

bool FixToday(const std::optional<QString> &option, const QString &optionName)
{
    if (!option)
        return true;
    const auto day = ParseDate(*option);
    if (!day) {
        Usage(QStringLiteral("--%1 wants a date as DDMMYYYY, not \"%2\"").arg(optionName, *option));
        return false;
    }
    TClock::SetFixed(TDateTime(day->serial() + TClock::Now().timeOfDay()));
    return true;
}

// "--help" before any "--" asks for the command's help, whatever else is there.
static bool asksForHelp(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        if (a == QLatin1String("--"))
            return false;
        if (a == QLatin1String("--help"))
            return true;
    }
    return false;
}

} // namespace agenda::cli

int main(int argc, char *argv[])
{
    using namespace agenda::cli;
    // A run converts up to millions of local times (import-ics) and ends.
    agenda::platform::PinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Agenda"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    int rc = kOk;
    const agenda::THelpText &help = agenda::AgendaCliHelp();
    if (args.isEmpty()) {
        OutRaw(help.program);
        rc = kBadUsage;
    } else if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")
               || args[0] == QLatin1String("help")) {
        OutRaw(help.program);
    } else if (args[0] == QLatin1String("--version")) {
        OutRaw(agenda::VersionLine());
    } else {
        const auto &commands = Commands();
        const auto it =
            std::find_if(commands.begin(), commands.end(), [&](const TCommand &c) { return c.name == args[0]; });
        if (it == commands.end()) {
            rc = Usage(QStringLiteral("unknown command \"%1\" (see agenda-cli --help)").arg(args[0]));
        } else if (asksForHelp(args.mid(1))) {
            const QString *text = help.Command(it->name);
            OutRaw(text ? *text : QStringLiteral("Usage: agenda-cli %1 ...\n").arg(it->name));
        } else {
            rc = it->run(args.mid(1));
        }
    }
    // A listing cut short by a full disk or a closed file is a failure, not a
    // success with less output.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        Err(QStringLiteral("la sortie n'a pas pu être écrite : ") + agenda::SystemErrorText(error ? error : EIO));
        if (rc == kOk)
            rc = kFailure;
    }
    return rc;
}
