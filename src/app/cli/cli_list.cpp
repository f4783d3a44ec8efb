// agenda-cli list: every occurrence of the agenda's lines over a period of any
// length, by date, then in the window's order of files and lines.

#include "app/cli/cli.h"
#include "app/cli/cli_listing.h"

#include "core/agenda/occurrence_listing.h"
#include "core/common/clock.h"

#include <algorithm>

namespace agenda::cli {

namespace {

constexpr int kDefaultDays = 30;

int run(const QStringList &arguments)
{
    const TArgs args(arguments,
                     {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("days"), QStringLiteral("settings"),
                      QStringLiteral("data"), QStringLiteral("program-dir"), QStringLiteral("files")},
                     {QStringLiteral("iso"), QStringLiteral("json"), QStringLiteral("tsv")});
    if (!OptionsOnly(args, QStringLiteral("list")))
        return kBadUsage;
    std::optional<TDateTime> from = TClock::Today();
    if (!ReadDateOption(args, QStringLiteral("from"), from))
        return kBadUsage;
    std::optional<TDateTime> to;
    if (!ReadDateOption(args, QStringLiteral("to"), to))
        return kBadUsage;
    const auto daysText = args.Value(QStringLiteral("days"));
    if (to && daysText)
        return Usage(QStringLiteral("--to et --days ne vont pas ensemble"));
    // The calendar ends with 31/12/9999: more days than that reach its end.
    int last = std::min(from->dayNumber() + kDefaultDays - 1, kLastDayNumber);
    if (daysText) {
        bool ok = false;
        const qlonglong days = daysText->toLongLong(&ok);
        if (!ok || days < 1 || !daysText->front().isDigit())
            return Usage(QStringLiteral("--days demande un nombre de jours à partir de 1, pas « %1 »").arg(*daysText));
        last = static_cast<int>(std::min<qlonglong>(from->dayNumber() + days - 1, kLastDayNumber));
    }
    if (to) {
        if (*to < *from)
            return Usage(QStringLiteral("--to est avant --from"));
        last = to->dayNumber();
    }
    if (args.Flag(QStringLiteral("json")) && args.Flag(QStringLiteral("tsv")))
        return Usage(QStringLiteral("--json et --tsv ne vont pas ensemble"));
    const TListFormat format = args.Flag(QStringLiteral("json"))  ? TListFormat::Json
                               : args.Flag(QStringLiteral("tsv")) ? TListFormat::Tsv
                                                                  : TListFormat::Text;

    TListedAgenda agenda;
    if (const int failed = LoadListedAgenda(args, agenda); failed != kOk)
        return failed;
    TOccurrenceListing listing(agenda.list, agenda.hiddenFlags);
    TOccurrencePrinter printer(agenda, format, args.Flag(QStringLiteral("iso")));
    listing.ListDays(*from, TDateTime::fromDayNumber(last),
                     [&printer](const TDayInfo &day, std::span<const int> lines) {
                         printer.PrintDay(day, lines);
                         return true;
                     });
    printer.Finish();
    return agenda.readFailed ? kFailure : kOk;
}

const TRegistrar registrar({QStringLiteral("list"), run});

} // namespace

} // namespace agenda::cli
