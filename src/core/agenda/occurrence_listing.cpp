#include "core/agenda/occurrence_listing.h"

#include "core/agenda/agenda_rec.h"

#include <algorithm>
#include <bit>

namespace agenda {

namespace {

// The nibbles of a day's key (see occurrence.cpp): the day in the lowest byte,
// the month in the next one.
constexpr std::uint32_t kDayNibbles = 0x000000FFu;
constexpr std::uint32_t kDayMonthNibbles = 0x0000FFFFu;
// Weekday buckets: weekday 1-7, then none / from the start / from the end,
// then the rank 0-9.
constexpr int kRankKinds = 3;
constexpr int kRanks = 10;

int weekdayBucket(int weekday, int kind, int rank)
{
    return (weekday * kRankKinds + kind) * kRanks + rank;
}

int remainder(int dayNumber, int step)
{
    const int r = dayNumber % step;
    return r < 0 ? r + step : r;
}

// Whether the pattern can only hold on days whose day and month nibbles are
// its own (a fixed day and month).
bool keyedByDayMonth(const TOccurrencePattern &p)
{
    if ((p.startWild & kDayMonthNibbles) != 0)
        return false;
    return (p.flags & TOccurrencePattern::FlagEqual) || p.cycleUnit == CycleYears;
}

// The wildcards among the day nibbles when the pattern can only hold on days
// whose other day nibbles are its own ("1?" holds from the 10th to the 19th
// only), or -1 when the day of the month does not matter.
int dayWildcards(const TOccurrencePattern &p)
{
    const std::uint32_t wild = p.startWild & kDayNibbles;
    if (wild == kDayNibbles)
        return -1;
    if ((p.flags & TOccurrencePattern::FlagEqual) || p.cycleUnit == CycleMonths || p.cycleUnit == CycleYears)
        return static_cast<int>(wild);
    return -1;
}

} // namespace

TOccurrenceListing::TOccurrenceListing(const TCompiledAgenda &list, std::uint16_t hiddenFlags)
    : m_list(list),
      m_hidden(hiddenFlags),
      m_byDayMonth(kDayMonthNibbles + 1),
      m_byWeekday(static_cast<size_t>(weekdayBucket(8, 0, 0))),
      m_hits((static_cast<size_t>(list.Count()) + 63) / 64)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Flags(i) & m_hidden)
            continue;
        if (list.EasterRelative(i))
            m_easter.push_back(i);
        else
            file(i, list.Pattern(i));
    }
    for (TBucket &b : m_byDayMonth)
        sortByShape(b);
    for (TDayFile &f : m_byDay)
        for (TBucket &b : f.byDay)
            sortByShape(b);
    for (TBucket &b : m_byWeekday)
        sortByShape(b);
    for (TCycleFile &c : m_byCycle)
        for (TBucket &b : c.byRemainder)
            sortByShape(b);
    sortByShape(m_everyDay);
}

void TOccurrenceListing::sortByShape(TBucket &bucket)
{
    const auto shape = [](const TOccurrencePattern &p) {
        return std::uint32_t(p.flags) << 16 | std::uint32_t(p.cycleUnit) << 8 | p.weekdayTest;
    };
    std::stable_sort(bucket.tested.begin(), bucket.tested.end(),
                     [&shape](const TFiled &a, const TFiled &b) { return shape(a.pattern) < shape(b.pattern); });
}

void TOccurrenceListing::add(TBucket &bucket, int i, const TOccurrencePattern &p, std::uint32_t known,
                             bool weekdayKnown)
{
    const bool sure = (p.flags & ~TOccurrencePattern::FlagEqual) == 0 && p.cycleUnit == 0
                      && (p.weekdayTest == 0 || weekdayKnown)
                      && (!(p.flags & TOccurrencePattern::FlagEqual) || (~p.startWild & ~known) == 0);
    if (sure)
        bucket.sure.push_back(i);
    else
        bucket.tested.push_back({p, i});
}

void TOccurrenceListing::file(int i, const TOccurrencePattern &p)
{
    if (p.flags & TOccurrencePattern::FlagNever)
        return;
    if (keyedByDayMonth(p)) {
        add(m_byDayMonth[p.startKey & kDayMonthNibbles], i, p, kDayMonthNibbles, false);
    } else if (const int wild = dayWildcards(p); wild >= 0) {
        auto it = std::find_if(m_byDay.begin(), m_byDay.end(),
                               [wild](const TDayFile &f) { return f.wild == static_cast<std::uint32_t>(wild); });
        if (it == m_byDay.end()) {
            m_byDay.push_back({static_cast<std::uint32_t>(wild), std::vector<TBucket>(kDayNibbles + 1)});
            it = m_byDay.end() - 1;
        }
        add(it->byDay[p.startKey & kDayNibbles & ~it->wild], i, p, kDayNibbles & ~it->wild, false);
    } else if (p.weekdayTest >= 1 && p.weekdayTest <= 7) {
        const int kind = p.ordinal == 0 ? 0 : 1 + p.fromEnd;
        add(m_byWeekday[static_cast<size_t>(weekdayBucket(p.weekdayTest, kind, p.ordinal))], i, p, 0, true);
    } else if (p.weekdayTest == 8 || p.weekdayTest == 9) {
        // Monday to Friday, or the week-end: tested on those days only, each
        // of which is one weekday.
        for (int weekday = 1; weekday <= 7; ++weekday)
            if ((weekday == 1 || weekday == 7) == (p.weekdayTest == 9))
                add(m_byWeekday[static_cast<size_t>(weekdayBucket(weekday, 0, 0))], i, p, 0, p.ordinal == 0);
    } else if ((p.cycleUnit == CycleDays || p.cycleUnit == CycleWeeks) && !(p.flags & TOccurrencePattern::FlagWildCycle)
               && p.cycleStep > 0) {
        auto it = std::find_if(m_byCycle.begin(), m_byCycle.end(),
                               [&p](const TCycleFile &c) { return c.step == p.cycleStep; });
        if (it == m_byCycle.end()) {
            m_byCycle.push_back({p.cycleStep, std::vector<TBucket>(static_cast<size_t>(p.cycleStep))});
            it = m_byCycle.end() - 1;
        }
        it->byRemainder[static_cast<size_t>(remainder(p.cycleBase, p.cycleStep))].tested.push_back({p, i});
    } else {
        add(m_everyDay, i, p, 0, false);
    }
}

void TOccurrenceListing::fileEaster(int year)
{
    m_easterYear = year;
    m_easterByDayMonth.clear();
    for (const int i : m_easter) {
        TCompiledEvent event;
        if (!CompileEventLine(m_list.LineBytes(i), year, event)
            || (event.pattern.flags & TOccurrencePattern::FlagNever))
            continue;
        // Easter and its offsets fix the day and month; a rule or a cycle from
        // there is tested on every day.
        const std::uint32_t key =
            keyedByDayMonth(event.pattern) ? event.pattern.startKey & kDayMonthNibbles : ~std::uint32_t(0);
        m_easterByDayMonth[key].tested.push_back({event.pattern, i});
    }
    for (auto &[key, bucket] : m_easterByDayMonth)
        sortByShape(bucket);
}

void TOccurrenceListing::test(const TBucket &candidates, const TDayInfo &day)
{
    for (const TFiled &f : candidates.tested)
        if (f.pattern.OccursOn(day))
            m_hits[static_cast<size_t>(f.line) >> 6] |= std::uint64_t(1) << (f.line & 63);
    for (const int i : candidates.sure)
        m_hits[static_cast<size_t>(i) >> 6] |= std::uint64_t(1) << (i & 63);
}

void TOccurrenceListing::List(TDateTime from, TDateTime last, const std::function<bool(const TDayInfo &, int)> &take)
{
    ListDays(from, last, [&take](const TDayInfo &day, std::span<const int> lines) {
        for (const int i : lines)
            if (!take(day, i))
                return false;
        return true;
    });
}

void TOccurrenceListing::ListDays(TDateTime from, TDateTime last,
                                  const std::function<bool(const TDayInfo &, std::span<const int>)> &take)
{
    for (int d = std::max(from.dayNumber(), kFirstDayNumber); d <= std::min(last.dayNumber(), kLastDayNumber); ++d) {
        const TDayInfo day = TDayInfo::Of(TDateTime::fromDayNumber(d));
        if (!m_easter.empty() && day.year != m_easterYear)
            fileEaster(day.year);
        test(m_byDayMonth[day.key & kDayMonthNibbles], day);
        for (const TDayFile &f : m_byDay)
            test(f.byDay[day.key & kDayNibbles & ~f.wild], day);
        test(m_byWeekday[static_cast<size_t>(weekdayBucket(day.weekday, 0, 0))], day);
        test(m_byWeekday[static_cast<size_t>(weekdayBucket(day.weekday, 1, day.weekdayRank[0]))], day);
        test(m_byWeekday[static_cast<size_t>(weekdayBucket(day.weekday, 2, day.weekdayRank[1]))], day);
        for (const TCycleFile &c : m_byCycle)
            test(c.byRemainder[static_cast<size_t>(remainder(d, c.step))], day);
        test(m_everyDay, day);
        for (const std::uint32_t key : {day.key & kDayMonthNibbles, ~std::uint32_t(0)}) {
            if (const auto it = m_easterByDayMonth.find(key); it != m_easterByDayMonth.end())
                test(it->second, day);
        }
        // The hits in list order; every bit is cleared for the next day.
        m_dayLines.clear();
        for (size_t w = 0; w < m_hits.size(); ++w) {
            std::uint64_t bits = m_hits[w];
            if (bits == 0)
                continue;
            m_hits[w] = 0;
            for (; bits != 0; bits &= bits - 1)
                m_dayLines.push_back(static_cast<int>(w * 64) + std::countr_zero(bits));
        }
        if (!m_dayLines.empty() && !take(day, m_dayLines))
            return;
    }
}

} // namespace agenda
