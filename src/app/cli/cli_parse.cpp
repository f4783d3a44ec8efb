// agenda-cli parse: how the program reads agenda lines, member by member.

#include "app/cli/cli.h"

#include "core/agenda/agenda_rec.h"
#include "core/common/clock.h"
#include "core/common/text_file.h"

namespace agenda::cli {

namespace {

QString b(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

void printRecord(const TAgendaRec &r, TDateTime today)
{
    const std::pair<const char *, QString> rows[] = {
        {"SourceFn", r.SourceFn},
        {"Line", r.Line},
        {"IsComment", b(r.IsComment)},
        {"CommentText", r.CommentText},
        {"Day", r.Day},
        {"Month", r.Month},
        {"Year", r.Year},
        {"EndDay", r.EndDay},
        {"EndMonth", r.EndMonth},
        {"EndYear", r.EndYear},
        {"Command", r.Command},
        {"Label", r.Label},
        {"WeekdayIndex", QString::number(r.WeekdayIndex)},
        {"WeekdayOrdinal", QString::number(r.WeekdayOrdinal)},
        {"FromEnd", b(r.FromEnd)},
        {"Level", QString::number(r.Level)},
        {"CycleCount", QString::number(r.CycleCount)},
        {"CycleUnit", QString::number(r.CycleUnit)},
        {"O", b(r.O)},
        {"D", b(r.D)},
        {"X", b(r.X)},
        {"W", b(r.W)},
        {"N", b(r.N)},
        {"R", b(r.R)},
        {"l", b(r.l)},
        {"c", b(r.c)},
        {"m", b(r.m)},
        {"i", b(r.i)},
        {"Written", r.Written()},
        {"Display", r.DisplayText()},
        {"UserFile", b(r.IsUserFile())},
        {"Past", b(r.IsPast(today))},
    };
    for (const auto &[name, value] : rows)
        Out(QLatin1String(name) + QLatin1Char('\t') + value);
    Out(QString());
}

int run(const QStringList &arguments)
{
    const TArgs args(arguments, {QStringLiteral("today"), QStringLiteral("file")}, {});
    if (!args.Ok())
        return Usage(args.Error());
    if (!FixToday(args.Value(QStringLiteral("today")), QStringLiteral("today")))
        return kBadUsage;
    const auto file = args.Value(QStringLiteral("file"));
    if (!file && args.Positional().isEmpty())
        return Usage(QStringLiteral("parse demande des lignes d'agenda ou --file F"));

    const TDateTime today = TClock::Today();
    if (file) {
        const TTextFile text = ReadTextFile(*file);
        if (IsRefused(text.status)) {
            Err(RefusedFileText(*file, text.status));
            return kFailure;
        }
        if (text.status != TReadStatus::Ok && text.status != TReadStatus::ReadError) {
            Err(QStringLiteral("impossible de lire %1").arg(*file));
            return kFailure;
        }
        for (const QString &line : text.lines)
            printRecord(TAgendaRec(line, *file), today);
    }
    for (const QString &line : args.Positional())
        printRecord(TAgendaRec(line, QString()), today);
    return kOk;
}

const TRegistrar registrar({QStringLiteral("parse"), run});

} // namespace

} // namespace agenda::cli
