#include "exchange/recurrence.h"

#include "core/common/date_time.h"

#include <algorithm>
#include <limits>

namespace agenda {

namespace {

// How much further than max dates a rule is followed for its exceptions.
constexpr size_t kMaxReach = 64;

// Day numbers of any year, unchecked: a period may reach past the calendar.
int dayNumberOf(int y, int m, int d)
{
    return daysFromCivil(y, m, d) - kSerialEpoch;
}

// 1 = Sunday ... 7 = Saturday; day 0 (30 December 1899) was a Saturday.
int weekdayOf(int dayNumber)
{
    return ((dayNumber + 6) % 7 + 7) % 7 + 1;
}

int weekBeginOf(int dayNumber, int weekStart)
{
    return dayNumber - ((weekdayOf(dayNumber) - weekStart + 7) % 7);
}

// Week 1 of a year is the first week with at least four of its days.
int firstWeekBegin(int year, int weekStart)
{
    return weekBeginOf(dayNumberOf(year, 1, 4), weekStart);
}

bool listed(const std::vector<int> &list, int value, int length)
{
    return std::any_of(list.begin(), list.end(), [&](int n) { return n > 0 ? n == value : length + n + 1 == value; });
}

// The BY parts as a rule begun on start applies them: without any day part
// it repeats the start's day.
class TExpander {
public:
    TExpander(const TRecurrenceRule &rule, TDateTime start) : m_rule(rule)
    {
        int sy, sm, sd;
        start.decode(sy, sm, sd);
        if (m_rule.byWeekNo.empty() && m_rule.byYearDay.empty() && m_rule.byMonthDay.empty() && m_rule.byDay.empty()) {
            switch (m_rule.frequency) {
            case TIcsFrequency::Yearly:
                if (m_rule.byMonth.empty())
                    m_rule.byMonth.push_back(sm);
                m_rule.byMonthDay.push_back(sd);
                break;
            case TIcsFrequency::Monthly:
                m_rule.byMonthDay.push_back(sd);
                break;
            case TIcsFrequency::Weekly:
                m_rule.byDay.push_back({start.weekday(), 0});
                break;
            case TIcsFrequency::Daily:
                break;
            }
        }
        m_rankInYear = m_rule.frequency == TIcsFrequency::Yearly && m_rule.byMonth.empty();
    }

    // The days of [first, last] that the rule keeps, in order.
    void Period(int first, int last, std::vector<int> &out) const
    {
        out.clear();
        for (int k = first; k <= last; ++k)
            if (matches(k))
                out.push_back(k);
        if (m_rule.bySetPos.empty() || out.empty())
            return;
        std::vector<int> picked;
        const int n = static_cast<int>(out.size());
        for (const int pos : m_rule.bySetPos) {
            const int index = pos > 0 ? pos - 1 : n + pos;
            if (index >= 0 && index < n)
                picked.push_back(out[static_cast<size_t>(index)]);
        }
        std::sort(picked.begin(), picked.end());
        picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
        out.swap(picked);
    }

private:
    bool matches(int k) const
    {
        int y, m, d;
        civilFromDays(k + kSerialEpoch, y, m, d);
        const TRecurrenceRule &r = m_rule;
        if (!r.byMonth.empty() && std::find(r.byMonth.begin(), r.byMonth.end(), m) == r.byMonth.end())
            return false;
        const int yearLength = isLeapYear(y) ? 366 : 365;
        const int dayOfYear = k - dayNumberOf(y, 1, 1) + 1;
        if (!r.byWeekNo.empty() && !weekMatches(k, y))
            return false;
        if (!r.byYearDay.empty() && !listed(r.byYearDay, dayOfYear, yearLength))
            return false;
        const int monthLength = daysInMonth(y, m);
        if (!r.byMonthDay.empty() && !listed(r.byMonthDay, d, monthLength))
            return false;
        if (r.byDay.empty())
            return true;
        const int w = weekdayOf(k);
        const int index = m_rankInYear ? dayOfYear : d;
        const int length = m_rankInYear ? yearLength : monthLength;
        return std::any_of(r.byDay.begin(), r.byDay.end(), [&](const TIcsWeekday &wd) {
            if (wd.weekday != w)
                return false;
            if (wd.ordinal == 0)
                return true;
            return wd.ordinal > 0 ? (index - 1) / 7 + 1 == wd.ordinal : -((length - index) / 7 + 1) == wd.ordinal;
        });
    }

    // The week of a day may be the last of the year before or the first of the next.
    bool weekMatches(int k, int y) const
    {
        const int begin = weekBeginOf(k, m_rule.weekStart);
        int weekYear = y;
        if (begin >= firstWeekBegin(y + 1, m_rule.weekStart))
            weekYear = y + 1;
        else if (begin < firstWeekBegin(y, m_rule.weekStart))
            weekYear = y - 1;
        const int first = firstWeekBegin(weekYear, m_rule.weekStart);
        const int weeks = (firstWeekBegin(weekYear + 1, m_rule.weekStart) - first) / 7;
        return listed(m_rule.byWeekNo, (begin - first) / 7 + 1, weeks);
    }

    TRecurrenceRule m_rule;
    bool m_rankInYear = false;
};

} // namespace

std::vector<TDateTime> ExpandRecurrence(const TRecurrenceRule &rule, TDateTime start, TDateTime last, size_t max,
                                        bool *more)
{
    std::vector<TDateTime> dates;
    if (more)
        *more = false;
    const TDateTime startDay = start.datePart();
    const int s = startDay.dayNumber();
    int end = std::min(last.dayNumber(), kLastDayNumber);
    if (rule.until)
        end = std::min(end, rule.until->dayNumber());
    if (end < s)
        return dates;
    const TExpander expander(rule, startDay);
    const int step = std::max(rule.interval, 1);
    int seen = 0;
    std::vector<int> days;
    // False once the dates are complete.
    const auto take = [&]() {
        for (const int k : days) {
            if (k < s)
                continue;
            if (k > end)
                return false;
            if (dates.size() == max) {
                if (more)
                    *more = true;
                return false;
            }
            dates.push_back(TDateTime::fromDayNumber(k));
            if (rule.count > 0 && ++seen >= rule.count)
                return false;
        }
        return true;
    };
    int sy, sm, sd;
    startDay.decode(sy, sm, sd);
    // Counted in 64 bits: INTERVAL may be any positive number.
    const long long longStep = step;
    switch (rule.frequency) {
    case TIcsFrequency::Yearly:
        for (long long y = sy; y <= kLastYear && dayNumberOf(static_cast<int>(y), 1, 1) <= end; y += longStep) {
            const int year = static_cast<int>(y);
            expander.Period(dayNumberOf(year, 1, 1), dayNumberOf(year, 12, 31), days);
            if (!take())
                break;
        }
        break;
    case TIcsFrequency::Monthly:
        for (long long n = sy * 12LL + sm - 1; n / 12 <= kLastYear; n += longStep) {
            const int y = static_cast<int>(n / 12), m = static_cast<int>(n % 12) + 1;
            if (dayNumberOf(y, m, 1) > end)
                break;
            expander.Period(dayNumberOf(y, m, 1), dayNumberOf(y, m, daysInMonth(y, m)), days);
            if (!take())
                break;
        }
        break;
    case TIcsFrequency::Weekly:
        for (long long k = weekBeginOf(s, rule.weekStart); k <= end; k += 7 * longStep) {
            expander.Period(static_cast<int>(k), static_cast<int>(k) + 6, days);
            if (!take())
                break;
        }
        break;
    case TIcsFrequency::Daily:
        for (long long k = s; k <= end; k += longStep) {
            expander.Period(static_cast<int>(k), static_cast<int>(k), days);
            if (!take())
                break;
        }
        break;
    }
    return dates;
}

// The rule's dates, from the full expansion (declared with the rule).
std::vector<TDateTime> TRecurrenceRule::Dates(TDateTime start, TDateTime from, TDateTime last) const
{
    std::vector<TDateTime> dates = ExpandRecurrence(*this, start, last, std::numeric_limits<size_t>::max());
    dates.erase(dates.begin(), std::lower_bound(dates.begin(), dates.end(), from.datePart()));
    return dates;
}

std::vector<TDateTime> TRecurrenceSet::Dates(TDateTime last, size_t max, bool *more) const
{
    // Each rule may lose up to every EXDATE before the max-th date, and any
    // number to an EXRULE: what a rule gives is followed further while the
    // exceptions leave fewer than max dates of it.
    size_t reach = max + excluded.size() + 1;
    for (;;) {
        std::vector<TDateTime> all;
        bool cut = false;
        for (const TRecurrenceRule &rule : rules) {
            bool ruleMore = false;
            const std::vector<TDateTime> d = ExpandRecurrence(rule, start, last, reach, &ruleMore);
            all.insert(all.end(), d.begin(), d.end());
            cut = cut || ruleMore;
        }
        for (const TDateTime d : dates)
            if (d <= last)
                all.push_back(d.datePart());
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        std::vector<TDateTime> gone;
        gone.reserve(excluded.size());
        for (const TDateTime d : excluded)
            gone.push_back(d.datePart());
        if (!all.empty())
            for (const TRecurrenceRule &rule : exceptions) {
                const std::vector<TDateTime> d = ExpandRecurrence(rule, start, all.back(), all.size() + 1);
                gone.insert(gone.end(), d.begin(), d.end());
            }
        std::sort(gone.begin(), gone.end());
        std::vector<TDateTime> kept;
        std::set_difference(all.begin(), all.end(), gone.begin(), gone.end(), std::back_inserter(kept));
        if (!cut || kept.size() >= max || reach >= kMaxReach * std::max<size_t>(max, 1)) {
            const bool beyond = cut || kept.size() > max;
            if (kept.size() > max)
                kept.resize(max);
            if (more)
                *more = beyond;
            return kept;
        }
        reach *= 2;
    }
}

} // namespace agenda
