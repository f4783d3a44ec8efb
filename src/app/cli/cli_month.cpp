// agenda-cli month: month pages as cal draws them, in French, weeks from Monday
// with their ISO numbers, the days with events marked "*", then the events of
// those months as list prints them.

#include "app/cli/cli.h"
#include "app/cli/cli_listing.h"

#include "core/agenda/occurrence_listing.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/text_utils.h"

#include <QByteArray>

#include <algorithm>

#include <sys/ioctl.h>
#include <unistd.h>

namespace agenda::cli {

namespace {

// A page: the week numbers, then seven days of three columns (two for the
// number, one for the mark).
constexpr int kPageWidth = 24;
constexpr int kPageGap = 2;

// The width of the terminal, or of $COLUMNS when the output is no terminal;
// 80 when neither tells.
int outputWidth()
{
    winsize size{};
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    bool ok = false;
    const int columns = qEnvironmentVariable("COLUMNS").toInt(&ok);
    return ok && columns > 0 ? columns : 80;
}

int daysInMonth(int year, int month)
{
    const TDateTime first = TDateTime::fromYmd(year, month, 1);
    const TDateTime next =
        month == 12 ? (year == 9999 ? TDateTime::fromDayNumber(kLastDayNumber + 1) : TDateTime::fromYmd(year + 1, 1, 1))
                    : TDateTime::fromYmd(year, month + 1, 1);
    return next.dayNumber() - first.dayNumber();
}

struct TCell {
    QString text; // as many characters as it takes columns
    bool inverse = false;
};

// One page: its title, the day names and a line per week, of kPageWidth
// columns at most; the lines are cells
// so that today's number can be wrapped in escape codes without changing the
// widths.
std::vector<std::vector<TCell>> page(int year, int month, const std::vector<bool> &marked, int firstDay,
                                     int todayNumber)
{
    std::vector<std::vector<TCell>> lines;
    const QString title = MonthNames[static_cast<size_t>(month)] + QLatin1Char(' ') + QString::number(year);
    const int left = std::max(0, (kPageWidth - static_cast<int>(title.size())) / 2);
    lines.push_back({{PadRight(QString(left, QLatin1Char(' ')) + title, kPageWidth)}});
    lines.push_back({{QStringLiteral("   Lu Ma Me Je Ve Sa Di ")}});
    const TDateTime first = TDateTime::fromYmd(year, month, 1);
    const int days = daysInMonth(year, month);
    int day = 1;
    // Monday is column 0.
    int column = (first.weekday() + 5) % 7;
    while (day <= days) {
        std::vector<TCell> row;
        row.push_back({PadLeft(QString::number(WeekNumber(day, month, year)), 2) + QLatin1Char(' ')});
        for (int c = 0; c < 7; ++c) {
            if (c < column || day > days) {
                row.push_back({QStringLiteral("   ")});
                continue;
            }
            const int number = first.dayNumber() + day - 1;
            row.push_back({PadLeft(QString::number(day), 2), number == todayNumber});
            row.push_back({marked[static_cast<size_t>(number - firstDay)] ? QStringLiteral("*") : QStringLiteral(" ")});
            ++day;
        }
        column = 0;
        lines.push_back(std::move(row));
    }
    return lines;
}

int run(const QStringList &arguments)
{
    const TArgs args(arguments,
                     {QStringLiteral("date"), QStringLiteral("months"), QStringLiteral("settings"),
                      QStringLiteral("data"), QStringLiteral("program-dir"), QStringLiteral("files")},
                     {});
    if (!OptionsOnly(args, QStringLiteral("month")))
        return kBadUsage;
    std::optional<TDateTime> date = TClock::Today();
    if (!ReadDateOption(args, QStringLiteral("date"), date))
        return kBadUsage;
    int year = date->year(), month = date->month();
    // The months up to December 9999 at most.
    const int monthsLeft = (9999 - year) * 12 + (12 - month) + 1;
    int count = 1;
    if (const auto text = args.Value(QStringLiteral("months"))) {
        bool ok = false;
        const qlonglong n = text->toLongLong(&ok);
        if (!ok || n < 1 || !text->front().isDigit())
            return Usage(QStringLiteral("--months demande un nombre de mois à partir de 1, pas « %1 »").arg(*text));
        count = static_cast<int>(std::min<qlonglong>(n, monthsLeft));
    }

    TListedAgenda agenda;
    if (const int failed = LoadListedAgenda(args, agenda); failed != kOk)
        return failed;
    const TDateTime from = TDateTime::fromYmd(year, month, 1);
    const int lastMonthIndex = year * 12 + month - 1 + count - 1;
    const int lastYear = lastMonthIndex / 12, lastMonth = lastMonthIndex % 12 + 1;
    const TDateTime last = TDateTime::fromYmd(lastYear, lastMonth, daysInMonth(lastYear, lastMonth));

    std::vector<bool> marked(static_cast<size_t>(last.dayNumber() - from.dayNumber() + 1), false);
    {
        TOccurrenceListing listing(agenda.list, agenda.hiddenFlags);
        listing.List(from, last, [&](const TDayInfo &day, int) {
            marked[static_cast<size_t>(day.dayNumber - from.dayNumber())] = true;
            return true;
        });
    }

    // Pages side by side as many as the width holds, rows of pages one under
    // the other.
    const int across = std::clamp((outputWidth() + kPageGap) / (kPageWidth + kPageGap), 1, count);
    const bool terminal = ::isatty(STDOUT_FILENO);
    const int today = TClock::Today().dayNumber();
    for (int start = 0; start < count; start += across) {
        std::vector<std::vector<std::vector<TCell>>> pages;
        for (int k = start; k < std::min(count, start + across); ++k) {
            const int index = year * 12 + month - 1 + k;
            pages.push_back(page(index / 12, index % 12 + 1, marked, from.dayNumber(), today));
        }
        if (start > 0)
            Out(QString());
        // As many lines as the longest page of the row: five or six weeks.
        size_t lines = 0;
        for (const auto &p : pages)
            lines = std::max(lines, p.size());
        for (size_t line = 0; line < lines; ++line) {
            QString text;
            for (size_t p = 0; p < pages.size(); ++p) {
                if (p > 0)
                    text += QString(kPageGap, QLatin1Char(' '));
                int width = 0;
                const std::vector<TCell> none;
                for (const TCell &cell : line < pages[p].size() ? pages[p][line] : none) {
                    width += static_cast<int>(cell.text.size());
                    text += cell.inverse && terminal ? QStringLiteral("\x1b[7m") + cell.text + QStringLiteral("\x1b[0m")
                                                     : cell.text;
                }
                text += QString(std::max(0, kPageWidth - width), QLatin1Char(' '));
            }
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            Out(text);
        }
    }

    // The events of the months shown, as list prints them.
    bool any = false;
    TOccurrencePrinter printer(agenda, TListFormat::Text, false);
    TOccurrenceListing listing(agenda.list, agenda.hiddenFlags);
    listing.List(from, last, [&](const TDayInfo &day, int i) {
        if (!any) {
            Out(QString());
            any = true;
        }
        printer.Print(day, i);
        return true;
    });
    printer.Finish();
    return agenda.readFailed ? kFailure : kOk;
}

const TRegistrar registrar({QStringLiteral("month"), run});

} // namespace

} // namespace agenda::cli
