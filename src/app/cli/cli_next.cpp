// agenda-cli next: the dates on which an agenda line occurs.

#include "app/cli/cli.h"

#include "core/agenda/agenda_rec.h"
#include "core/agenda/brackets.h"
#include "core/agenda/occurrence.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"

#include <algorithm>

namespace agenda::cli {

namespace {

constexpr int kDefaultDays = 366;
constexpr int kMaxDays = 36600;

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
            return Usage(
                QStringLiteral("--days demande un nombre de jours de 1 à %1, pas « %2 »").arg(kMaxDays).arg(*text));
    }
    if (args.Positional().size() != 1)
        return Usage(QStringLiteral("next demande une ligne d'agenda (entre guillemets)"));

    const QString line = args.Positional().front();
    const TAgendaRec record(line, QString());
    const TDateTime from = TClock::Today();
    // The calendar ends with 31/12/9999.
    const TDateTime last = TDateTime::fromDayNumber(std::min(from.dayNumber() + days - 1, kLastDayNumber));
    for (const TDateTime date : LineOccurrenceDates(line, from, last))
        Out(DateText(QStringLiteral("/"), date) + QLatin1Char('\t') + ExpandBrackets(record.Label, date));
    return kOk;
}

const TRegistrar registrar({QStringLiteral("next"), run});

} // namespace

} // namespace agenda::cli
