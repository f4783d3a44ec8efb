#include "core/common/date_time.h"

namespace agenda {

TDateTime TDateTime::fromYmd(int year, int month, int day)
{
    return TDateTime(daysFromCivil(year, month, day) - kSerialEpoch);
}

std::optional<TDateTime> TDateTime::tryYmd(int year, int month, int day)
{
    if (!isValidDate(year, month, day))
        return std::nullopt;
    return fromYmd(year, month, day);
}

void TDateTime::decode(int &year, int &month, int &day) const
{
    civilFromDays(dayNumber() + kSerialEpoch, year, month, day);
}

void TDateTime::decodeTime(int &hour, int &minute, int &second, int &msec) const
{
    // Round to the millisecond first so that 14:30 stored as a fraction does not
    // read back as 14:29:59.999.
    long long ms = std::llround(timeOfDay() * 86400000.0);
    if (ms >= 86400000)
        ms = 86399999;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int TDateTime::year() const
{
    int y, m, d;
    decode(y, m, d);
    return y;
}

int TDateTime::month() const
{
    int y, m, d;
    decode(y, m, d);
    return m;
}

int TDateTime::day() const
{
    int y, m, d;
    decode(y, m, d);
    return d;
}

int TDateTime::weekday() const
{
    // Day 0 (30/12/1899) was a Saturday, weekday 7.
    const int r = ((dayNumber() + 6) % 7 + 7) % 7; // [0, 6], 0 = Sunday
    return r + 1;
}

} // namespace agenda
