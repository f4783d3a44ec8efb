#pragma once

#include <cmath>
#include <compare>
#include <optional>

namespace agenda {

// A calendar date with the time of day: the day count since 30 December 1899
// (day 0) in the whole part and the fraction of the day after it. This is the
// serial form the agenda files, the settings file and the chart code all share.
class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double serial) : m_serial(serial) {}

    constexpr double serial() const { return m_serial; }
    // The day number: the whole part, rounded towards minus infinity, so that
    // times before 1899 keep their own day.
    int dayNumber() const { return static_cast<int>(std::floor(m_serial)); }
    double timeOfDay() const { return m_serial - std::floor(m_serial); }
    TDateTime datePart() const { return TDateTime(std::floor(m_serial)); }
    bool isZero() const { return m_serial == 0.0; }

    // Gregorian (proleptic) conversion. fromYmd expects a valid date; tryYmd
    // checks (years 1 to 9999 only, see isValidDate).
    static TDateTime fromYmd(int year, int month, int day);
    static std::optional<TDateTime> tryYmd(int year, int month, int day);
    static TDateTime fromDayNumber(int dayNumber) { return TDateTime(dayNumber); }
    void decode(int &year, int &month, int &day) const;
    void decodeTime(int &hour, int &minute, int &second, int &msec) const;
    int year() const;
    int month() const;
    int day() const;
    // 1 = Sunday ... 7 = Saturday.
    int weekday() const;

    TDateTime addDays(int n) const { return TDateTime(m_serial + n); }
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) = default;

private:
    double m_serial = 0.0;
};

static_assert(sizeof(int) >= 4, "day numbers need 32 bits");

// Days from 1 January 1970 of a proleptic Gregorian date, for any int year
// (H. Hinnant's days_from_civil). month in [1, 12], day in [1, 31].
constexpr int daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;                                  // [0, 399]
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1; // [0, 365]
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;          // [0, 146096]
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil.
constexpr void civilFromDays(int z, int &y, int &m, int &d)
{
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;                                      // [0, 146096]
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // [0, 365]
    const int mp = (5 * doy + 2) / 153;                                    // [0, 11]
    d = doy - (153 * mp + 2) / 5 + 1;                                      // [1, 31]
    m = mp < 10 ? mp + 3 : mp - 9;                                         // [1, 12]
    y = yoe + era * 400 + (m <= 2);
}

// Day 0 of the serial count, 30 December 1899, in days from 1970.
inline constexpr int kSerialEpoch = daysFromCivil(1899, 12, 30);
static_assert(kSerialEpoch == -25569);

// The calendar's years: there is no year 0 (1 BC is followed by AD 1), and the
// date texts hold four digits. Its first and last days as day numbers.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;
inline constexpr int kFirstDayNumber = daysFromCivil(kFirstYear, 1, 1) - kSerialEpoch;
inline constexpr int kLastDayNumber = daysFromCivil(kLastYear, 12, 31) - kSerialEpoch;
static_assert(kFirstDayNumber == -693593 && kLastDayNumber == 2958465);

constexpr bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
constexpr int daysInMonth(int y, int m)
{
    constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : lengths[m - 1];
}
constexpr bool isValidDate(int y, int m, int d)
{
    return y >= kFirstYear && y <= kLastYear && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

} // namespace agenda
