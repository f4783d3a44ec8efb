#include "core/agenda/occurrence.h"

#include "core/agenda/agenda_rec.h"
#include "core/common/date_utils.h"
#include "core/common/text_utils.h"

#include <algorithm>
#include <cstdlib>

namespace agenda {

// Start and end are compared with the date as YYYYMMDD texts. A date is all
// digits, so each character of a pattern only needs to keep its order relative
// to the digits: below "0" reads 0, the digits 1 to 10, above "9" reads 11. Eight
// such nibbles, the year's first digit highest, compare as one integer exactly as
// the texts compare, and equal exactly where the texts are equal.
namespace {

constexpr int kNibbleShift[8] = {4, 0, 12, 8, 28, 24, 20, 16}; // by DDMMYYYY position
constexpr std::uint32_t kDayNibbles = 0x000000FFu;
constexpr std::uint32_t kDayMonthNibbles = 0x0000FFFFu;
constexpr std::uint32_t kAllNibbles = 0xFFFFFFFFu;

constexpr std::uint32_t nibble(char16_t c)
{
    if (c < u'0')
        return 0;
    if (c <= u'9')
        return static_cast<std::uint32_t>(c - u'0' + 1);
    return 11;
}

struct TPacked {
    std::uint32_t key = 0;
    std::uint32_t wild = 0;
};

TPacked pack(const char16_t (&text)[8])
{
    TPacked p;
    for (int i = 0; i < 8; ++i) {
        if (text[i] == u'?')
            p.wild |= 0xFu << kNibbleShift[i];
        else
            p.key |= nibble(text[i]) << kNibbleShift[i];
    }
    return p;
}

// The 2-character text of a cycle count as the line format writes it, read back
// as a number: counts from 100 on keep their first two digits.
int writtenCycleCount(int count)
{
    if (count >= -9 && count <= 99)
        return count;
    long long a = std::llabs(static_cast<long long>(count));
    if (count > 0) {
        while (a >= 100)
            a /= 10;
        return static_cast<int>(a);
    }
    while (a >= 10)
        a /= 10;
    return -static_cast<int>(a);
}

// Day, month and year of an 8-character DDMMYYYY text, read as the date texts
// are (leading integers of characters 1-2, 3-4 and 5-8).
void splitStart(const char16_t *s, int &d, int &m, int &y)
{
    d = ReadLeadingInt(QStringView(s, 2));
    m = ReadLeadingInt(QStringView(s + 2, 2));
    y = ReadLeadingInt(QStringView(s + 4, 4));
}

void copyJoined(char16_t (&out)[8], std::initializer_list<const QString *> parts, bool *tooLong)
{
    int n = 0;
    for (const QString *part : parts)
        for (QChar c : *part) {
            if (n < 8)
                out[n] = c.unicode();
            ++n;
        }
    for (int k = n; k < 8; ++k)
        out[k] = u' ';
    if (tooLong)
        *tooLong = n > 8;
}

} // namespace

TDayInfo TDayInfo::Of(TDateTime date)
{
    TDayInfo d;
    d.dayNumber = date.dayNumber();
    const TDateTime day = TDateTime::fromDayNumber(d.dayNumber);
    day.decode(d.year, d.month, d.day);
    d.weekday = day.weekday();
    d.monthCount = d.year * 12 + d.month;
    const QString text = DDMMYYYY(day);
    for (int i = 0; i < 8; ++i)
        d.text[i] = text[i].unicode();
    d.key = pack(d.text).key;
    d.weekdayRank[0] = static_cast<std::uint8_t>(WeekdayRankInMonth(false, day));
    d.weekdayRank[1] = static_cast<std::uint8_t>(WeekdayRankInMonth(true, day));
    d.weekRank[0] = static_cast<std::uint8_t>(WeekRankInMonth(false, day));
    d.weekRank[1] = static_cast<std::uint8_t>(WeekRankInMonth(true, day));
    return d;
}

std::optional<TDayInfo> TDayInfo::Of(QStringView ddmmyyyy)
{
    if (ddmmyyyy.size() != 8)
        return std::nullopt;
    for (QChar c : ddmmyyyy)
        if (!IsDigit(c))
            return std::nullopt;
    const auto date = DateFromDDMMYYYY(ddmmyyyy);
    if (!date)
        return std::nullopt;
    return Of(*date);
}

TPatternFields TPatternFields::Of(const TAgendaRec &record)
{
    TPatternFields f;
    copyJoined(f.start, {&record.Day, &record.Month, &record.Year}, &f.startTooLong);
    copyJoined(f.end, {&record.EndDay, &record.EndMonth, &record.EndYear}, nullptr);
    f.weekdayIndex = record.WeekdayIndex;
    f.weekdayOrdinal = record.WeekdayOrdinal;
    f.fromEnd = record.FromEnd;
    f.cycleUnit = record.CycleUnit;
    f.cycleCount = record.CycleCount;
    return f;
}

// The rules read the weekday and cycle fields as the line format writes them
// (weekday text such as "LUN", "2LU", "LU2" or "???"; cycle text such as "14J"
// or "???"), so the compiled form follows those texts.
TOccurrencePattern TOccurrencePattern::Compile(const TPatternFields &f)
{
    TOccurrencePattern p;
    const TPacked start = pack(f.start);
    const TPacked end = pack(f.end);
    p.startKey = start.key;
    p.startWild = start.wild;
    p.endKey = end.key;
    p.endWild = end.wild;
    for (int i = 0; i < 8; ++i)
        p.startBytes[i] = f.start[i] < 0x80 ? static_cast<std::uint8_t>(f.start[i]) : 0xFF;
    const bool hadWildcard = start.wild != 0;

    // Weekday text: "???" when there is no rule; the rule is tested only when the
    // text has three characters (a one-digit ordinal).
    const int index = (f.weekdayIndex >= 0 && f.weekdayIndex <= 9) ? f.weekdayIndex : 0;
    bool hasRule = false;
    bool never = false;
    if (f.weekdayOrdinal == 0) {
        hasRule = index != 0;
        p.weekdayTest = static_cast<std::uint8_t>(index);
    } else {
        hasRule = true;
        if (f.weekdayOrdinal >= 1 && f.weekdayOrdinal <= 9) {
            if (index == 0)
                never = true; // the code "??" names no day
            p.weekdayTest = static_cast<std::uint8_t>(index);
            p.ordinal = static_cast<std::uint8_t>(f.weekdayOrdinal);
            p.fromEnd = f.fromEnd ? 1 : 0;
        }
    }

    const bool hasCycle = f.cycleUnit >= CycleDays && f.cycleUnit <= CycleYears;
    if (hasCycle) {
        const int n = writtenCycleCount(f.cycleCount);
        p.cycleUnit = static_cast<std::uint8_t>(f.cycleUnit);
        if (n == 0) {
            never = true; // a cycle of no length has no remainder to compare
        } else {
            int d, m, y;
            splitStart(f.start, d, m, y);
            switch (f.cycleUnit) {
            case CycleDays:
            case CycleWeeks:
                p.cycleStep = f.cycleUnit == CycleDays ? n : 7 * n;
                if (!hadWildcard) {
                    const auto date = TDateTime::tryYmd(y, m, d);
                    if (date)
                        p.cycleBase = date->dayNumber();
                    else
                        never = true; // no date to count the days from
                }
                break;
            case CycleMonths:
                p.cycleStep = n;
                p.cycleBase = (y * 12 + m) % n;
                break;
            case CycleYears:
                p.cycleStep = n;
                p.cycleBase = y % n;
                break;
            }
            if (hadWildcard)
                p.flags |= FlagWildCycle;
        }
    }

    if ((!hasRule && !hasCycle) || hadWildcard) {
        p.flags |= FlagEqual;
        if (f.startTooLong)
            never = true;
    }
    if (!hadWildcard)
        p.flags |= FlagNotBefore;
    if (end.wild != kAllNibbles)
        p.flags |= FlagNotAfter;
    if (never)
        p.flags |= FlagNever;
    return p;
}

bool TOccurrencePattern::cycleHolds(const TDayInfo &day) const
{
    switch (cycleUnit) {
    case CycleDays:
    case CycleWeeks:
        if (flags & FlagWildCycle)
            return wildCycleHolds(day);
        return (day.dayNumber - cycleBase) % cycleStep == 0;
    case CycleMonths:
        if (((startKey ^ day.key) & kDayNibbles & ~startWild) != 0)
            return false;
        if (flags & FlagWildCycle)
            return wildCycleHolds(day);
        return day.monthCount % cycleStep == cycleBase;
    case CycleYears:
        if (((startKey ^ day.key) & kDayMonthNibbles & ~startWild) != 0)
            return false;
        if (flags & FlagWildCycle)
            return wildCycleHolds(day);
        return day.year % cycleStep == cycleBase;
    default:
        return true;
    }
}

// A start with wildcards is read after they are filled from the date.
bool TOccurrencePattern::wildCycleHolds(const TDayInfo &day) const
{
    char16_t s[8];
    for (int i = 0; i < 8; ++i)
        s[i] = startBytes[i] == '?' ? day.text[i] : char16_t(startBytes[i]);
    int d, m, y;
    splitStart(s, d, m, y);
    switch (cycleUnit) {
    case CycleDays:
    case CycleWeeks: {
        const auto start = TDateTime::tryYmd(y, m, d);
        return start && (day.dayNumber - start->dayNumber()) % cycleStep == 0;
    }
    case CycleMonths:
        return day.monthCount % cycleStep == (y * 12 + m) % cycleStep;
    case CycleYears:
        return day.year % cycleStep == y % cycleStep;
    default:
        return true;
    }
}

bool OccursOn(const TAgendaRec &record, const TDayInfo &day)
{
    return !record.IsComment && TOccurrencePattern::Compile(record).OccursOn(day);
}

bool OccursOn(const TAgendaRec &record, QStringView ddmmyyyy)
{
    const auto day = TDayInfo::Of(ddmmyyyy);
    return day && OccursOn(record, *day);
}

bool OccursOn(const TAgendaRec &record, TDateTime date)
{
    return OccursOn(record, TDayInfo::Of(date));
}

std::vector<TDateTime> OccurrenceDates(const TAgendaRec &record, TDateTime from, int days)
{
    std::vector<TDateTime> dates;
    if (record.IsComment)
        return dates;
    const TOccurrencePattern pattern = TOccurrencePattern::Compile(record);
    const int first = from.dayNumber();
    for (int k = 0; k < days; ++k) {
        const TDateTime date = TDateTime::fromDayNumber(first + k);
        if (pattern.OccursOn(TDayInfo::Of(date)))
            dates.push_back(date);
    }
    return dates;
}

std::vector<TDayInfo> DayInfosOf(TDateTime from, TDateTime last)
{
    std::vector<TDayInfo> days;
    for (int k = from.dayNumber(); k <= last.dayNumber(); ++k)
        days.push_back(TDayInfo::Of(TDateTime::fromDayNumber(k)));
    return days;
}

namespace {

// The days among [first, end) the record falls on.
std::vector<TDateTime> datesAmong(const TAgendaRec &record, const TDayInfo *first, const TDayInfo *end)
{
    std::vector<TDateTime> dates;
    if (record.IsComment)
        return dates;
    const TOccurrencePattern pattern = TOccurrencePattern::Compile(record);
    for (const TDayInfo *day = first; day != end; ++day)
        if (pattern.OccursOn(*day))
            dates.push_back(TDateTime::fromDayNumber(day->dayNumber));
    return dates;
}

} // namespace

std::vector<TDateTime> LineOccurrenceDates(const QString &line, TDateTime from, TDateTime last,
                                           const std::vector<TDayInfo> *days)
{
    std::vector<TDateTime> dates;
    if (last < from)
        return dates;
    const auto span = [](TDateTime first, TDateTime end) { return end.dayNumber() - first.dayNumber() + 1; };
    // The days of the range, worked out once for every line, when given.
    const TDayInfo *known =
        days && days->size() == static_cast<size_t>(span(from, last)) && days->front().dayNumber == from.dayNumber()
            ? days->data()
            : nullptr;
    const TAgendaRec record(line, QString(), from.year());
    if (!record.IsEasterRelative()) {
        if (!known)
            return OccurrenceDates(record, from, span(from, last));
        return datesAmong(record, known, known + days->size());
    }
    for (int year = from.year(); year <= last.year(); ++year) {
        const TDateTime first = std::max(from, TDateTime::fromYmd(year, 1, 1));
        const TDateTime end = std::min(last, TDateTime::fromYmd(year, 12, 31));
        const TAgendaRec ofYear(line, QString(), year);
        const std::vector<TDateTime> ofThatYear =
            known ? datesAmong(ofYear, known + (first.dayNumber() - from.dayNumber()),
                               known + (end.dayNumber() - from.dayNumber() + 1))
                  : OccurrenceDates(ofYear, first, span(first, end));
        dates.insert(dates.end(), ofThatYear.begin(), ofThatYear.end());
    }
    return dates;
}

QString RelativeDayLabel(int days)
{
    if (days == 0)
        return QStringLiteral("CE JOUR");
    if (days == 1)
        return QStringLiteral("DEMAIN");
    const QString text =
        days < 0 ? QLatin1Char('J') + QString::number(days) : QStringLiteral("J+") + QString::number(days);
    return PadRight(text, 6);
}

} // namespace agenda
