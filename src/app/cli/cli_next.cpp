// agenda-cli next: the dates on which an agenda line occurs.

#include "app/cli/cli.h"

#include "core/agenda_rec.h"
#include "core/brackets.h"
#include "core/clock.h"
#include "core/date_utils.h"
#include "core/occurrence.h"

namespace agenda::cli {

namespace {

constexpr int kDefaultDays = 366;
constexpr int kMaxDays = 36600;

int run(const QStringList &arguments)
{
    const Args args(arguments, {QStringLiteral("from"), QStringLiteral("days")}, {});
    if (!args.ok())
        return Usage(args.error());
    // The clock shows the first day, so that Easter-relative lines resolve
    // against its year.
    if (!FixToday(args.value(QStringLiteral("from")), QStringLiteral("from")))
        return kBadUsage;
    int days = kDefaultDays;
    if (const auto text = args.value(QStringLiteral("days"))) {
        bool ok = false;
        days = text->toInt(&ok);
        if (!ok || days < 1 || days > kMaxDays || !text->front().isDigit())
            return Usage(QStringLiteral("--days wants a number of days from 1 to %1, not \"%2\"").arg(kMaxDays).arg(*text));
    }
    if (args.positional().size() != 1)
        return Usage(QStringLiteral("next wants one agenda line (quote it)"));

    const TAgendaRec record(args.positional().front(), QString());
    for (const TDateTime date : OccurrenceDates(record, Clock::today(), days))
        Out(DateText(QStringLiteral("/"), date) + QLatin1Char('\t') + ExpandBrackets(record.Label, date));
    return kOk;
}

const Registrar registrar({QStringLiteral("next"), QStringLiteral("next [--from DDMMYYYY] [--days N] LINE"),
                           QStringLiteral("every date of the N days from --from (default today, 366 days) on "
                                          "which the agenda line occurs, with its label for that date"),
                           run});

} // namespace

} // namespace agenda::cli
