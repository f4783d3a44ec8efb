#pragma once

// Every occurrence of the lines of agenda files over a period of any length,
// day by day and, within a day, in the list's order (the window's order of
// files and lines): what agenda-cli list and month print.
//
// Testing every line on every day of ten years is billions of tests, so each
// line is filed once under what a matching day must have (its day and month,
// its day of the month or one digit of it, its weekday and rank, the remainder
// of a cycle of days); a day then tests only the lines filed under what it
// has, and the few lines that fit no such key. The occurrence test itself decides, as everywhere:
// the keys only leave out days on which a line cannot occur. Nothing is kept
// from one day to the next, so the memory does not grow with the period.

#include "core/agenda/compiled_agenda.h"
#include "core/agenda/occurrence.h"
#include "core/common/date_time.h"

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace agenda {

class TOccurrenceListing {
public:
    // list holds every line with its pattern (a TCompiledAgenda read without
    // days); lines with one of the hidden flags are left out. The list must
    // outlive the listing.
    TOccurrenceListing(const TCompiledAgenda &list, std::uint16_t hiddenFlags);

    // Calls take(day, i) for each line i of the list occurring on a day of
    // [from, last], by day, then in list order. An Easter-relative line is read
    // again for the year of each day, as the window reads it when that year
    // comes. take returns false to stop.
    void List(TDateTime from, TDateTime last, const std::function<bool(const TDayInfo &, int)> &take);
    // The same a day at a time: take(day, lines) with the day's lines in list
    // order, for the days that have some.
    void ListDays(TDateTime from, TDateTime last,
                  const std::function<bool(const TDayInfo &, std::span<const int>)> &take);

private:
    // A line as a bucket holds it: its pattern beside its index, so that a day
    // reads its candidates one after the other.
    struct TFiled {
        TOccurrencePattern pattern;
        int line = 0;
    };
    // The lines a day filed under the bucket's key has to test, and those on
    // which the key alone decides (a yearly date under its day and month, a
    // monthly day under its day, a weekday rule under its weekday): those are
    // hits without a test.
    struct TBucket {
        std::vector<TFiled> tested;
        std::vector<int> sure;
    };
    // The lines whose day nibbles other than the wildcards must be a day's.
    struct TDayFile {
        std::uint32_t wild = 0;
        std::vector<TBucket> byDay;
    };
    struct TCycleFile {
        int step = 0;
        std::vector<TBucket> byRemainder;
    };
    void file(int i, const TOccurrencePattern &pattern);
    // Files line i in bucket; the day's key nibbles of known are the
    // pattern's, and weekdayKnown tells that the day has the pattern's weekday
    // and rank.
    static void add(TBucket &bucket, int i, const TOccurrencePattern &pattern, std::uint32_t known, bool weekdayKnown);
    void fileEaster(int year);
    // Puts the lines that take the same way through the occurrence test next
    // to each other: a day then tests them with branches the processor
    // foresees.
    static void sortByShape(TBucket &bucket);
    // Marks the lines of candidates that occur on day.
    void test(const TBucket &candidates, const TDayInfo &day);

    const TCompiledAgenda &m_list;
    std::uint16_t m_hidden;
    // By the day and month nibbles of the day's key, by its day nibbles (some
    // of them wild), by weekday (1-7) x rank kind (none, from the start, from
    // the end) x rank.
    std::vector<TBucket> m_byDayMonth;
    std::vector<TDayFile> m_byDay;
    std::vector<TBucket> m_byWeekday;
    std::vector<TCycleFile> m_byCycle;
    TBucket m_everyDay;
    // The Easter-relative lines, and their patterns for the year being listed,
    // by the day and month nibbles.
    std::vector<int> m_easter;
    int m_easterYear = 0;
    std::unordered_map<std::uint32_t, TBucket> m_easterByDayMonth;
    // One bit per line: the day's hits, read back in list order.
    std::vector<std::uint64_t> m_hits;
    std::vector<int> m_dayLines;
};

} // namespace agenda
