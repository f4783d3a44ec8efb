#pragma once

// The days of an iCalendar recurrence set (RFC 5545): every part of RRULE
// that repeats no more than once a day (BYMONTH, BYWEEKNO, BYYEARDAY,
// BYMONTHDAY, BYDAY with ranks, BYSETPOS, WKST, INTERVAL, COUNT, UNTIL), the
// RDATEs, and the exceptions (EXDATE, EXRULE). Each period of the rule (a
// year, a month, a week or a day, every INTERVAL of them from the start's)
// keeps the days that match all its BY parts; BYSETPOS then picks among them.
// DTSTART is an occurrence only when the rule gives it, as RFC 2445 reads it
// and as the common calendar libraries do; COUNT counts the rule's own dates.

#include "exchange/icalendar.h"

#include <cstddef>
#include <vector>

namespace agenda {

// The dates of the rule begun on start, in order, from start to last (and no
// later than UNTIL), at most max of them: more is set when there are others
// after the max-th. A rule that gives no date at all is followed no further
// than last.
std::vector<TDateTime> ExpandRecurrence(const TRecurrenceRule &rule, TDateTime start, TDateTime last, size_t max,
                                        bool *more = nullptr);

struct TRecurrenceSet {
    TDateTime start;
    std::vector<TRecurrenceRule> rules;      // RRULE
    std::vector<TRecurrenceRule> exceptions; // EXRULE
    std::vector<TDateTime> dates;            // RDATE (and DTSTART without a rule)
    std::vector<TDateTime> excluded;         // EXDATE

    // The dates of the set up to last, in order, at most max of them; more as
    // ExpandRecurrence says it.
    std::vector<TDateTime> Dates(TDateTime last, size_t max, bool *more = nullptr) const;
};

} // namespace agenda
