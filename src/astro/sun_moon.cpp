#include "astro/sun_moon.h"

#include "core/common/date_utils.h"

#include <cmath>
#include <numbers>

namespace agenda {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRad = std::numbers::pi / 180.0;

double INT(double x)
{
    return std::trunc(x);
}
double fraction(double x)
{
    return x - std::trunc(x);
}
int sgn(double x)
{
    return x < 0 ? -1 : (x > 0 ? 1 : 0);
}

struct Equatorial {
    double alpha; // right ascension, radians
    double delta; // declination, radians
};

// Low-precision Sun at daysUT days from 2000 January 1.5 UT (J2000.0); T is
// the date's Julian centuries from 1900 January 0.5 (J1900.0), taken once for
// the date. L is the Sun's mean longitude, G its mean anomaly.
Equatorial sunAt(double daysUT, double T)
{
    const double L = kTwoPi * fraction(0.779072 + 0.00273790931 * daysUT);
    const double G = kTwoPi * fraction(0.993126 + 0.0027377785 * daysUT);
    const double V =
        0.39785 * std::sin(L) - 0.01 * std::sin(L - G) + 0.00333 * std::sin(L + G) - 0.00021 * T * std::sin(L);
    const double U = 1 - 0.03349 * std::cos(G) - 0.00017 * std::cos(2 * L) + 0.00008 * std::cos(L);
    const double W = -0.0001 - 0.04129 * std::sin(2 * L) + 0.03211 * std::sin(G) + 0.00104 * std::sin(2 * L - G)
                     - 0.00035 * std::sin(2 * L + G) - 0.00008 * T * std::sin(G);
    return {L + std::asin(W / std::sqrt(U - V * V)), std::asin(V / std::sqrt(U))};
}

// The event at hour c + e of the scan as a day value.
double eventValue(int c, double e)
{
    const double t = c + e + 1.0 / 120.0;
    const double h = INT(t);
    const double mi = INT((t - h) * 60);
    const double se = INT((t - h - mi / 60) * 3600);
    const double days = INT(h / 24);
    return days + (std::fmod(h, 24.0) * 3600 + mi * 60 + se) / 86400.0;
}

struct SummerTime {
    int year, march, october;
};
// Last Sundays of March and October.
constexpr SummerTime kSummerTime[] = {{2002, 31, 27}, {2003, 30, 26}, {2004, 28, 31}, {2005, 27, 30}, {2006, 26, 29},
                                      {2007, 25, 28}, {2008, 30, 26}, {2009, 29, 25}, {2010, 28, 31}, {2011, 27, 30}};

} // namespace

TSunRiseSet ComputeSunRiseSet(double latitude, double longitude, int y, int m, int d, double zoneOffsetHours)
{
    TSunRiseSet r;

    // Days from J2000.0 to 0:00 UT of the date, by the calendar's own day count
    // (daysFromCivil). A date before 1583 is read in the Julian calendar, whose
    // dates lag the Gregorian ones by a day for each century year not a
    // multiple of 400, less two: 10 days in the 16th century (docs/astronomy.md).
    int dayNumber = daysFromCivil(y, m, d);
    if (y < 1583) {
        const int marchYear = m <= 2 ? y - 1 : y;
        dayNumber += marchYear / 100 - marchYear / 400 - 2;
    }
    const double daysUT = dayNumber - daysFromCivil(2000, 1, 1) - 0.5;
    const double T = daysUT / 36525 + 1; // Julian centuries from J1900.0 (UT)

    // Sidereal time at local midnight.
    const double Z0 = zoneOffsetHours / 24;
    const double S = 24110.5 + 8640184.813 * daysUT / 36525 + 86636.6 * Z0 + 86400 * (longitude / 360);
    const double theta0 = fraction(S / 86400) * 360 * kRad;

    // Local midnight starting the date, in days from J2000.0 (UT).
    const double midnightUT = daysUT + Z0;
    const Equatorial s1 = sunAt(midnightUT, T);
    Equatorial s2 = sunAt(midnightUT + 1, T);
    if (s2.alpha < s1.alpha)
        s2.alpha += kTwoPi;

    const double z = 90.833 * kRad;
    const double K = 0.26251616834300473; // 15° x 1.0027379 per hour
    const double sphi = std::sin(latitude * kRad), cphi = std::cos(latitude * kRad), cz = std::cos(z);
    const double dAlpha = s2.alpha - s1.alpha, dDelta = s2.delta - s1.delta;
    double alpha0 = s1.alpha, delta0 = s1.delta;
    auto altitude = [&](double delta, double H) {
        return sphi * std::sin(delta) + cphi * std::cos(delta) * std::cos(H) - cz;
    };

    double V0 = 0;
    for (int c = 0; c < 48; ++c) {
        const double q = (c + 1) / 24.0;
        const double alphaq = s1.alpha + q * dAlpha;
        const double deltaq = s1.delta + q * dDelta;
        const double H0 = theta0 + c * K - alpha0;
        const double H2 = theta0 + (c + 1) * K - alphaq;
        const double H1 = (H0 + H2) / 2;
        const double deltam = (delta0 + deltaq) / 2;
        if (c == 0) {
            V0 = altitude(delta0, H0);
            r.upAtStart = V0 > 0;
        }
        const double V2 = altitude(deltaq, H2);
        if (sgn(V0) != sgn(V2)) {
            const double V1 = altitude(deltam, H1);
            const double A = 2 * V2 - 4 * V1 + 2 * V0;
            const double B = 4 * V1 - 3 * V0 - V2;
            const double D = B * B - 4 * A * V0;
            if (D >= 0) {
                double e;
                if (A == 0) {
                    e = -V0 / B; // the three altitudes are in line
                } else {
                    e = (std::sqrt(D) - B) / (2 * A);
                    if (e > 1 || e < 0)
                        e = (-B - std::sqrt(D)) / (2 * A);
                }
                if (std::isfinite(e)) {
                    const double value = eventValue(c, e);
                    if (V0 < 0 && V2 > 0 && r.rise == -1)
                        r.rise = value;
                    if (V0 > 0 && V2 < 0 && r.set == -1)
                        r.set = value;
                }
            }
        }
        if (r.rise != -1 && r.set != -1) {
            if (r.set < r.rise)
                r.set = -1; // a sunset must follow the sunrise
            else
                break;
        }
        alpha0 = alphaq;
        delta0 = deltaq;
        V0 = V2;
    }
    return r;
}

TSunRiseSet ComputeSunRiseSet(double latitude, double longitude, TDateTime date, double zoneOffsetHours)
{
    int y, m, d;
    date.decode(y, m, d);
    return ComputeSunRiseSet(latitude, longitude, y, m, d, zoneOffsetHours);
}

namespace {

std::optional<double> lengthDays(const TSunRiseSet &s)
{
    if (s.hasRise() && s.hasSet())
        return s.set - s.rise;
    if (!s.hasRise() && !s.hasSet())
        return s.upAtStart ? 1.0 : 0.0;
    return std::nullopt;
}

} // namespace

TDayLength ComputeDayLength(double latitude, double longitude, TDateTime date, double zoneOffsetHours)
{
    TDayLength r;
    r.sun = ComputeSunRiseSet(latitude, longitude, date, zoneOffsetHours);
    const TSunRiseSet before = ComputeSunRiseSet(latitude, longitude, date.addDays(-1), zoneOffsetHours);
    const auto today = lengthDays(r.sun);
    const auto yesterday = lengthDays(before);
    if (today)
        r.hours = *today * 24;
    if (today && yesterday)
        r.changeMinutes = (*today - *yesterday) * 1440;
    return r;
}

QString SunTimeText(double value)
{
    if (value == -1)
        return QStringLiteral("--:--");
    return HHMMText(TDateTime(value));
}

TSunTexts SunTexts(const TDayLength &day)
{
    auto twoDigits = [](double n) { return QStringLiteral("%1").arg(static_cast<int>(n), 2, 10, QLatin1Char('0')); };
    TSunTexts t;
    t.sunrise = SunTimeText(day.sun.rise);
    t.sunset = SunTimeText(day.sun.set);
    if (day.hours) {
        const double h = *day.hours;
        t.dayLength =
            QString::number(static_cast<int>(INT(h))) + QLatin1Char('h') + twoDigits(INT(fraction(std::fabs(h)) * 60));
    } else {
        t.dayLength = QStringLiteral("--h--");
    }
    if (day.changeMinutes) {
        const double c = *day.changeMinutes;
        const double a = std::fabs(c);
        t.change = (c > 0 ? QStringLiteral("(+") : QStringLiteral("(-"))
                   + QString::number(static_cast<long long>(INT(a))) + QLatin1Char('m')
                   + twoDigits(INT(fraction(a) * 60)) + QStringLiteral("s)");
    } else {
        t.change = QStringLiteral("(--m--s)");
    }
    if (!day.sun.hasRise() && !day.sun.hasSet())
        t.note = day.sun.upAtStart ? QStringLiteral("Soleil levé toute la journée")
                                   : QStringLiteral("Soleil couché toute la journée");
    else if (!day.sun.hasRise())
        t.note = QStringLiteral("Pas de lever du Soleil ce jour");
    else if (!day.sun.hasSet())
        t.note = QStringLiteral("Pas de coucher du Soleil ce jour");
    return t;
}

TSunRiseSet SunRiseSetForGraph(double latitude, double longitude, TDateTime date, double zoneOffsetHours)
{
    TSunRiseSet r = ComputeSunRiseSet(latitude, longitude, date, zoneOffsetHours);
    const int year = date.year();
    for (const SummerTime &st : kSummerTime) {
        if (st.year != year)
            continue;
        const double start = TDateTime::fromYmd(year, 3, st.march).serial() + 2.0 / 24;
        const double end = TDateTime::fromYmd(year, 10, st.october).serial() + 3.0 / 24;
        const double day = date.datePart().serial();
        for (double *v : {&r.rise, &r.set})
            if (*v != -1 && start <= day + *v && day + *v < end)
                *v += 1.0 / 24;
    }
    return r;
}

double ComputeMoonPhase(int d, int m, int y)
{
    const double f = INT((12 - m) / 10.0);
    const double g = INT((y - f + 4712) * 365.25);
    const int k = m + 9 < 12 ? m + 9 : m - 3;
    const double l = INT(k * 30.6 + 0.5);
    const double e = INT((y - f) / 100 + 49);
    const double n = INT(e * 0.75) - 38;
    double J = g + l + d + 59;
    if (J > 2299160)
        J = J - n;
    double phi = fraction((J - 2451550.1) / 29.530588853);
    if (phi < 0)
        phi = phi + 1;
    return phi * kTwoPi;
}

QString MoonPhaseName(double theta)
{
    static const char *const names[8] = {
        "Nouvelle lune", "Premier croissant",          "Premier quartier", "Lune gibbeuse croissante",
        "Pleine lune",   "Lune gibbeuse décroissante", "Dernier quartier", "Dernier croissant"};
    const int sector = static_cast<int>(std::floor(theta / kTwoPi * 8 + 0.5)) % 8;
    return QString::fromUtf8(names[(sector + 8) % 8]);
}

} // namespace agenda
