#pragma once

// The calendar panel's rules, below its widgets: the month the second
// calendar follows, the day the first one keeps when the user turns its
// pages, where a double click counts and the agenda file it adds its event
// to. The menu's entries are those of the agenda list (AddEventEntries,
// core/agenda/agenda_grid.h).

#include "core/agenda/agenda_files.h"
#include "core/common/date_time.h"

namespace agenda {

// What a screen reader says of the first calendar: the day chosen, in words
// ("Jour choisi : mardi 12 mars 2024").
QString ChosenDaySpoken(TDateTime date);
// And of the analogue clock: its hours and minutes ("10:05").
QString ClockSpoken(int hour, int minute);

// The second calendar's date: the first one's a month on, its day cut to the
// length of that month (31 January gives 28 or 29 February; December gives
// January of the next year).
TDateTime FollowingMonthDate(TDateTime first);

// The date the first calendar keeps when its page turns to month of year: the
// same day number, cut to the length of that month; the day itself when it is
// already in that month.
TDateTime SameDayInMonth(TDateTime date, int year, int month);

// A month's page shows six weeks, the days before and after the month
// included. Whether the day number shown in week row weekRow (0 to 5) is one
// of those: above 20 in the first two weeks, below 15 in the last two.
bool IsNeighbouringMonthDay(int weekRow, int day);

// The title band at the top of a month calendar (the month's name and its
// buttons, the day names below them), in pixels: a double click there turns
// no page into an event.
inline constexpr int kCalendarTitleBand = 40;
// Whether a double click y pixels below the calendar's top edge adds an event
// for the selected date.
bool DoubleClickAddsEvent(int y);

// The user agenda file (its position in files) a double click adds its event
// to: the one the editor last showed (lastShown, -1 before the editor ever
// closed), or else the first one that exists, or else the first of the list,
// which the editor's save then creates.
int DoubleClickFileIndex(int lastShown, const TAgendaFnList &files);

} // namespace agenda
