// agenda-cli next: the dates on which an agenda line occurs.

#include "app/cli/cli.h"

#include "core/agenda_rec.h"
#include "core/brackets.h"
#include "core/clock.h"
#include "core/date_utils.h"
#include "core/occurrence.h"

#include <algorithm>
#include <vector>

namespace agenda::cli {

namespace {

constexpr int kDefaultDays = 366;
constexpr int kMaxDays = 36600;

// The dates of [from, last] on which the line occurs. An Easter-relative start
// is a date of one year only, the year it is read in: such a line is read again
// for each year of the range, as the window reads it when that year comes.
std::vector<TDateTime> occurrences(const TAgendaRec &record, const QString &line, TDateTime from, TDateTime last)
{
    const auto span = [](TDateTime first, TDateTime end) { return end.dayNumber() - first.dayNumber() + 1; };
    if (!record.IsEasterRelative())
        return OccurrenceDates(record, from, span(from, last));
    std::vector<TDateTime> dates;
    for (int year = from.year(); year <= last.year(); ++year) {
        const TDateTime first = std::max(from, TDateTime::fromYmd(year, 1, 1));
        const TDateTime end = std::min(last, TDateTime::fromYmd(year, 12, 31));
        for (const TDateTime date : OccurrenceDates(TAgendaRec(line, QString(), year), first, span(first, end)))
            dates.push_back(date);
    }
    return dates;
}

int run(const QStringList &arguments)
{
    const TArgs args(arguments, {QStringLiteral("from"), QStringLiteral("days")}, {});
    if (!args.Ok())
        return Usage(args.Error());
    // The clock shows the first day, so that Easter-relative lines resolve
    // against its year.
    if (!FixToday(args.Value(QStringLiteral("from")), QStringLiteral("from")))
        return kBadUsage;
    int days = kDefaultDays;
    if (const auto text = args.Value(QStringLiteral("days"))) {
        bool ok = false;
        days = text->toInt(&ok);
        if (!ok || days < 1 || days > kMaxDays || !text->front().isDigit())
            return Usage(QStringLiteral("--days wants a number of days from 1 to %1, not \"%2\"").arg(kMaxDays).arg(*text));
    }
    if (args.Positional().size() != 1)
        return Usage(QStringLiteral("next wants one agenda line (quote it)"));

    const QString line = args.Positional().front();
    const TAgendaRec record(line, QString());
    const TDateTime from = TClock::Today();
    // The calendar ends with 31/12/9999.
    const TDateTime last = TDateTime::fromDayNumber(std::min(from.dayNumber() + days - 1, kLastDayNumber));
    for (const TDateTime date : occurrences(record, line, from, last))
        Out(DateText(QStringLiteral("/"), date) + QLatin1Char('\t') + ExpandBrackets(record.Label, date));
    return kOk;
}

const TRegistrar registrar({QStringLiteral("next"), QStringLiteral("next [--from DDMMYYYY] [--days N] LINE"),
                           QStringLiteral("every date of the N days from --from (default today, 366 days) on "
                                          "which the agenda line occurs, with its label for that date"),
                           run});

} // namespace

} // namespace agenda::cli
