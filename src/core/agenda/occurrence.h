#pragma once

// Does an agenda event occur on a date? The rules work on the texts of the
// record's fields (wildcards "?" filled from the date, start and end compared as
// YYYYMMDD texts, cycles, weekday rules). Agenda files hold up to 100,000 lines
// and a refresh tests every line on some 20 days, so the record's fields are
// compiled once into a TOccurrencePattern, and everything that depends on the
// date alone is worked out once per day in a TDayInfo; the test itself is then a
// few integer operations and allocates nothing.
//
// Settled behaviours where the rules leave a gap:
// - a cycle of 0 units ("00J") never matches;
// - a "J" or "S" cycle whose start is not a valid date (31/02/2005) never
//   matches;
// - "SE" and "WE" with an ordinal test the week rank only ("1SE": the working
//   days of the first week whose Monday lies in the month);
// - a date text that is not a valid DDMMYYYY date matches nothing.

#include "core/common/date_time.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace agenda {

class TAgendaRec;

// One date as the occurrence test needs it.
struct TDayInfo {
    int dayNumber = 0;
    int year = 0, month = 0, day = 0;
    int weekday = 0;                  // 1 = Sunday ... 7 = Saturday
    int monthCount = 0;               // year * 12 + month
    std::uint32_t key = 0;            // the date as YYYYMMDD, one nibble per character (see occurrence.cpp)
    char16_t text[8] = {};            // the date as DDMMYYYY
    std::uint8_t weekdayRank[2] = {}; // WeekdayRankInMonth from the start, from the end
    std::uint8_t weekRank[2] = {};    // WeekRankInMonth from the start, from the end

    static TDayInfo Of(TDateTime date);
    // Nothing for a text that is not eight digits forming a valid date.
    static std::optional<TDayInfo> Of(QStringView ddmmyyyy);
};

// The when-part of an event line, as the reader leaves it: start and end
// patterns (joined day, month and year fields), weekday rule and cycle.
struct TPatternFields {
    char16_t start[8] = {};    // the start pattern padded with blanks to 8
    char16_t end[8] = {};      // the end pattern padded with blanks to 8
    bool startTooLong = false; // the joined start pattern has more than 8 characters
    int weekdayIndex = 0;
    int weekdayOrdinal = 0;
    bool fromEnd = false;
    int cycleUnit = 0;
    int cycleCount = 0;

    static TPatternFields Of(const TAgendaRec &record);
};

// The compiled form of TPatternFields.
struct TOccurrencePattern {
    std::uint32_t startKey = 0, startWild = 0; // nibbles; a wildcard's nibble is 0 and its mask F
    std::uint32_t endKey = 0, endWild = 0;
    std::int32_t cycleBase = 0;      // J, S: start day number; M: start month count mod n; A: start year mod n
    std::int32_t cycleStep = 0;      // J: n days; S: 7n days; M, A: n
    std::uint8_t startBytes[8] = {}; // ASCII of the start pattern (0xFF for anything else)
    std::uint8_t cycleUnit = 0;      // TCycleUnit, 0 when there is no cycle condition
    std::uint8_t weekdayTest = 0;    // 0 none, 1-7 that weekday, 8 Monday to Friday, 9 Saturday or Sunday
    std::uint8_t ordinal = 0;
    std::uint8_t fromEnd = 0;
    std::uint8_t flags = 0; // Flag* below

    enum : std::uint8_t {
        FlagNever = 1,      // cannot occur on any date
        FlagEqual = 2,      // the filled start must equal the date
        FlagNotBefore = 4,  // the date must not be before the start
        FlagNotAfter = 8,   // the date must not be after the filled end
        FlagWildCycle = 16, // the cycle reads the start after filling its wildcards
    };

    friend bool operator==(const TOccurrencePattern &, const TOccurrencePattern &) = default;

    static TOccurrencePattern Compile(const TPatternFields &fields);
    static TOccurrencePattern Compile(const TAgendaRec &record) { return Compile(TPatternFields::Of(record)); }

    bool OccursOn(const TDayInfo &day) const
    {
        if (flags & FlagNever)
            return false;
        if ((flags & FlagEqual) && ((startKey ^ day.key) & ~startWild) != 0)
            return false;
        if ((flags & FlagNotBefore) && startKey > day.key)
            return false;
        if ((flags & FlagNotAfter) && day.key > ((endKey & ~endWild) | (day.key & endWild)))
            return false;
        if (cycleUnit != 0 && !cycleHolds(day))
            return false;
        return weekdayTest == 0 || weekdayHolds(day);
    }

private:
    bool cycleHolds(const TDayInfo &day) const;
    bool wildCycleHolds(const TDayInfo &day) const;
    bool weekdayHolds(const TDayInfo &day) const
    {
        if (weekdayTest <= 7) {
            if (day.weekday != weekdayTest)
                return false;
            return ordinal == 0 || day.weekdayRank[fromEnd] == ordinal;
        }
        const bool weekEnd = day.weekday == 1 || day.weekday == 7;
        if (weekEnd != (weekdayTest == 9))
            return false;
        return ordinal == 0 || day.weekRank[fromEnd] == ordinal;
    }
};

// The occurrence test on a record and a date (DDMMYYYY). A comment never occurs.
bool OccursOn(const TAgendaRec &record, QStringView ddmmyyyy);
bool OccursOn(const TAgendaRec &record, TDateTime date);
bool OccursOn(const TAgendaRec &record, const TDayInfo &day);

// Every date of [from, from + days - 1] on which the record occurs, in order.
std::vector<TDateTime> OccurrenceDates(const TAgendaRec &record, TDateTime from, int days);
// Every date of [from, last] on which the agenda line occurs, in order. An
// Easter-relative start is a date of one year only, the year it is read in:
// such a line is read again for each year of the range, as the window reads it
// when that year comes. This is what agenda-cli next lists and what an
// iCalendar export holds.
// days, when given, are the days of [from, last] in order (DayInfosOf): worked
// out once for many lines.
std::vector<TDateTime> LineOccurrenceDates(const QString &line, TDateTime from, TDateTime last,
                                           const std::vector<TDayInfo> *days = nullptr);
std::vector<TDayInfo> DayInfosOf(TDateTime from, TDateTime last);

// The relative-day label of a row: "CE JOUR", "DEMAIN", or "J+12" / "J-3"
// padded with blanks to 6 characters.
QString RelativeDayLabel(int days);

} // namespace agenda
