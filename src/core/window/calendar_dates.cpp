#include "core/window/calendar_dates.h"

#include "core/common/date_utils.h"
#include "core/window/ephemeris_day.h"

namespace agenda {

QString ChosenDaySpoken(TDateTime date)
{
    int y, m, d;
    date.decode(y, m, d);
    return QStringLiteral("Jour choisi : ") + LongDateText(d, m, y);
}

QString ClockSpoken(int hour, int minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

TDateTime FollowingMonthDate(TDateTime first)
{
    return IncDate(0, 1, 0, first);
}

TDateTime SameDayInMonth(TDateTime date, int year, int month)
{
    int y, m, d;
    date.decode(y, m, d);
    return IncDate(0, (year - y) * 12 + (month - m), 0, date);
}

bool IsNeighbouringMonthDay(int weekRow, int day)
{
    return (weekRow <= 1 && day > 20) || (weekRow >= 4 && day < 15);
}

bool DoubleClickAddsEvent(int y)
{
    return y >= kCalendarTitleBand;
}

int DoubleClickFileIndex(int lastShown, const TAgendaFnList &files)
{
    if (lastShown >= 0 && lastShown < files.Count())
        return lastShown;
    for (int i = 0; i < files.Count(); ++i)
        if (!files.Strings(i).endsWith(kEmptyFileMark))
            return i;
    return 0;
}

} // namespace agenda
