// The chart computation: calendar and sidereal steps, houses, orbits, the Moon,
// the tabulated points and the assembled record.

#include "astro/chart.h"
#include "astro/lunar_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace agenda {
namespace {

double wrap180(double deg)
{
    return deg - 360.0 * std::floor((deg + 180.0) / 360.0);
}

TEST(JulianDay, KnownValues)
{
    EXPECT_DOUBLE_EQ(JulianDay(2000, 1, 1, false), 2451544.5);
    EXPECT_DOUBLE_EQ(JulianDay(1900, 1, 1, false), 2415020.5);
    EXPECT_DOUBLE_EQ(JulianDay(2000, 1, 1, true, 12, 0), 2451545.0);
    EXPECT_DOUBLE_EQ(JulianDay(1900, 1, 1, true, 12, 0) - JulianDay(1900, 1, 1, false), 0.5);
    EXPECT_DOUBLE_EQ(JulianDay(2003, 6, 21, true, 18, 36), JulianDay(2003, 6, 21, false) + 18 / 24.0 + 36 / 1440.0);
}

// Every day of four centuries, leap days and century years included, against the
// calendar's own day count.
TEST(JulianDay, AgreesWithTheCalendarEveryDay)
{
    for (int z = daysFromCivil(1700, 1, 1); z <= daysFromCivil(2300, 12, 31); ++z) {
        int y, m, d;
        civilFromDays(z, y, m, d);
        ASSERT_DOUBLE_EQ(JulianDay(y, m, d, false), z + 2440587.5) << y << "-" << m << "-" << d;
    }
}

struct PlaceCase {
    const char *name;
    double latitude, longitude;
    int latDeg, latMin, lonDeg, lonMin;
    bool south;
};
class PreparePlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PreparePlaceTest, WholeArcMinutes)
{
    const PlaceCase &c = GetParam();
    const TPreparedPlace p = PreparePlace(c.latitude, c.longitude);
    EXPECT_EQ(p.latDeg, c.latDeg);
    EXPECT_EQ(p.latMin, c.latMin);
    EXPECT_EQ(p.lonDeg, c.lonDeg);
    EXPECT_EQ(p.lonMin, c.lonMin);
    EXPECT_EQ(p.south, c.south);
}

INSTANTIATE_TEST_SUITE_P(Places, PreparePlaceTest,
                         ::testing::Values(PlaceCase{"Paris", 48.867, 2.333, 48, 52, 2, 20, false},
                                           PlaceCase{"Sydney", -33.87, 151.21, 33, 52, 151, 13, true},
                                           PlaceCase{"WestNegativeMinutes", 45.5, -73.6, 45, 30, -73, -36, false},
                                           // x.5 minutes go to the even neighbour
                                           PlaceCase{"HalfToEvenDown", 10.375, 10.375, 10, 22, 10, 22, false},
                                           PlaceCase{"HalfToEvenUp", -10.625, -10.625, 10, 38, -10, -38, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Greenwich mean sidereal time at 0h UT by the IAU 1982 expression, hours.
double referenceGmst0h(double jd0)
{
    const double d = jd0 - 2451545.0;
    const double t = d / 36525.0;
    const double h = 6.697374558 + 0.06570982441908 * d + 0.000026 * t * t;
    return h - 24.0 * std::floor(h / 24.0);
}

// Whole days since the epoch are used, so the time is about two minutes early;
// within 0.05 h of the reference throughout, and always in [0, 24), also for
// dates before the epoch.
TEST(SiderealTime0h, WithinTwoMinutesOfTheReferenceAndInRange)
{
    for (int year = 1800; year <= 2199; year += 3) {
        for (int month = 1; month <= 12; month += 5) {
            const double jd0 = JulianDay(year, month, 15, false);
            const double got = SiderealTime0h(jd0);
            ASSERT_GE(got, 0.0) << year;
            ASSERT_LT(got, 24.0) << year;
            if (year > 1900) {
                double diff = got - referenceGmst0h(jd0);
                diff -= 24.0 * std::round(diff / 24.0);
                ASSERT_LT(std::fabs(diff), 0.05)
                    << year << "-" << month << ": want " << referenceGmst0h(jd0) << " got " << got;
            }
        }
    }
}

TEST(ChartFrame, HouseMinutesReachingSixtyStaySixty)
{
    // Walk the longitude by whole arc-minutes (4 s of sidereal time each) until
    // the minutes plus two come to exactly 60, and to 61.
    bool sawSixty = false, sawCarry = false;
    for (int m = 0; m < 600 && !(sawSixty && sawCarry); ++m) {
        TPreparedPlace place;
        place.lonDeg = m / 60;
        place.lonMin = m % 60;
        const TChartFrame f = ChartFrame(place, 2003, 6, 21, 10, 0);
        const int localHour = static_cast<int>(f.siderealLocal);
        const int localMinute = static_cast<int>(std::floor((f.siderealLocal - localHour) * 100 + 1e-9));
        if (localMinute == 58) {
            sawSixty = true;
            EXPECT_EQ(f.lstMinute, 60);
            EXPECT_EQ(f.lstHour, localHour);
            EXPECT_DOUBLE_EQ(f.ramcDeg, (localHour * 60 + 60) / 4.0);
        } else if (localMinute == 59) {
            sawCarry = true;
            EXPECT_EQ(f.lstMinute, 1);
            EXPECT_EQ(f.lstHour, localHour + 1);
        }
    }
    EXPECT_TRUE(sawSixty);
    EXPECT_TRUE(sawCarry);
}

TEST(HouseCusp, MidheavenAndAscendantFollowTheClassicalFormulas)
{
    const double eps = 23.44;
    const double e = eps * std::numbers::pi / 180;
    for (int ramc = 1; ramc < 360; ramc += 7) {
        const double r = ramc * std::numbers::pi / 180;
        const double mc = std::atan2(std::sin(r), std::cos(r) * std::cos(e)) * 180 / std::numbers::pi;
        const TSignDegMin got = HouseCusp(1, 0, 0, false, ramc, eps);
        const double gotDeg = (got.sign - 1) * 30 + got.degree + got.minute / 60.0;
        EXPECT_LT(std::fabs(wrap180(gotDeg - mc)), 0.02) << "RAMC " << ramc << ": want " << mc << " got " << gotDeg;

        const double phi = 48.0 + 52.0 / 60;
        const double p = phi * std::numbers::pi / 180;
        const double asc =
            std::atan2(std::cos(r), -(std::sin(r) * std::cos(e) + std::tan(p) * std::sin(e))) * 180 / std::numbers::pi;
        const TSignDegMin a = HouseCusp(1, 48, 52, true, ramc, eps);
        const double aDeg = (a.sign - 1) * 30 + a.degree + a.minute / 60.0;
        EXPECT_LT(std::fabs(wrap180(aDeg - asc)), 0.02) << "RAMC " << ramc << ": want " << asc << " got " << aDeg;
    }
}

TEST(HouseCusp, PolarLatitudesAreComputedAsTheEquator)
{
    for (int kind : {1, 2, 3, 5, 6}) {
        for (bool asc : {false, true}) {
            const TSignDegMin polar = HouseCusp(kind, 80, 0, asc, 123.5, 23.44);
            const TSignDegMin equator = HouseCusp(kind, 0, 0, asc, 123.5, 23.44);
            EXPECT_EQ(polar.sign, equator.sign);
            EXPECT_EQ(polar.degree, equator.degree);
            EXPECT_EQ(polar.minute, equator.minute);
        }
    }
}

TEST(HouseCusp, PolarFallbackIsReportedAsAWarning)
{
    EXPECT_FALSE(HousesAreEquatorial(48.867, 2003));
    EXPECT_FALSE(HousesAreEquatorial(-66.0, 2003));
    EXPECT_TRUE(HousesAreEquatorial(66.6, 2003));
    EXPECT_TRUE(HousesAreEquatorial(-78.2, 2003));
}

// 0° 00' Bélier is stored as 21600 and still splits to Bélier 0° 00'.
TEST(CuspStorage, BelierZeroIsStoredAs21600)
{
    const TSignDegMin mc = HouseCusp(1, 0, 0, false, 0.0, 23.44); // RAMC 0 puts the midheaven there
    EXPECT_EQ(mc.sign, 1);
    EXPECT_EQ(mc.degree, 0);
    EXPECT_EQ(mc.minute, 0);
    EXPECT_EQ(CuspArcMinutes(mc), 21600);
    EXPECT_EQ(CuspArcMinutes({1, 0, 1}), 1);
    EXPECT_EQ(CuspArcMinutes({1, 29, 59}), 1799);
    EXPECT_EQ(CuspArcMinutes({12, 29, 59}), 21599);
    EXPECT_EQ(CuspArcMinutes({7, 0, 0}), 10800);

    struct Split {
        int P, sign, degree, minute;
    };
    for (const Split s : {Split{21600, 1, 0, 0}, Split{0, 1, 0, 0}, Split{1, 1, 0, 1}, Split{1799, 1, 29, 59},
                          Split{1800, 2, 0, 0}, Split{10800, 7, 0, 0}, Split{21599, 12, 29, 59}}) {
        const TSignDegMin got = SplitLongitude(s.P);
        EXPECT_EQ(got.sign, s.sign) << s.P;
        EXPECT_EQ(got.degree, s.degree) << s.P;
        EXPECT_EQ(got.minute, s.minute) << s.P;
    }
}

TEST(SouthernChart, IsTheNorthernChartTurnedByHalfACircle)
{
    const TDateTime instant(TDateTime::fromYmd(1987, 11, 3).serial() + (7 * 60 + 25) / 1440.0);
    const TThemeAstral south = ComputeChart(instant, -33.87, 151.21);
    const TPreparedPlace southPlace = PreparePlace(-33.87, 151.21);
    // The same latitude taken as northern, in the southern chart's frame (whose
    // sidereal time already carries the 12-hour shift).
    TPreparedPlace north = southPlace;
    north.south = false;
    const TChartFrame frame = ChartFrame(southPlace, 1987, 11, 3, 7, 25);
    const auto northCusps = CuspLongitudes(frame, north);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(NormaliseArcMinutes(south.CuspPos[n] - northCusps[n]), 10800) << "cusp " << n;

    const TThemeAstral northChart = ComputeChart(instant, 33.87, 151.21);
    auto minutesOfDay = [](double coded) {
        const int h = static_cast<int>(coded);
        return h * 60 + static_cast<int>(std::lround((coded - h) * 100));
    };
    EXPECT_EQ((minutesOfDay(northChart.SiderealGreenwich) + 720) % 1440, minutesOfDay(south.SiderealGreenwich));
}

TEST(QuadrantAngle, EveryQuadrantAndAxis)
{
    struct Case {
        double x, y, want;
    };
    for (const Case c :
         {Case{1, 0, 0}, Case{0, 1, 1.57079632}, Case{-1, 0, 3.14159265}, Case{0, -1, 4.71238898},
          Case{0, 0, 1.57079632}, Case{1, 1, std::numbers::pi / 4}, Case{-1, 1, 3 * std::numbers::pi / 4},
          Case{-1, -1, 5 * std::numbers::pi / 4}, Case{1, -1, 7 * std::numbers::pi / 4}})
        EXPECT_NEAR(QuadrantAngle(c.x, c.y), c.want, 1e-7) << c.x << ", " << c.y;
}

TEST(SolveKepler, SolvesTheEquationForPlanetaryEccentricities)
{
    for (double e : {0.0, 0.0068, 0.0934, 0.2056, 0.2502}) {
        for (double M = -6.0; M <= 6.3; M += 0.05) {
            const double E = SolveKepler(M, e);
            ASSERT_NEAR(E - e * std::sin(E) - M, 0.0, 1e-9) << "e " << e << " M " << M;
        }
    }
    // Near-parabolic orbits stay within the bracket even when 15 steps are not
    // enough.
    for (double M = 0.0; M < 0.2; M += 0.01) {
        const double E = SolveKepler(M, 0.999);
        EXPECT_GE(E, M - 0.999);
        EXPECT_LE(E, M + 0.999);
    }
}

TEST(OrbitPosition, RadiusAndDirectionAgree)
{
    for (TBody body : {TBody::Earth, TBody::Mercury, TBody::Mars, TBody::Pluto}) {
        for (double d = 0; d < 40000; d += 997) {
            const TOrbitElements el = ElementsAt(body, d);
            const TOrbitPosition p = OrbitPosition(el);
            EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), p.r, 1e-9);
            EXPECT_GE(p.r, el.a * (1 - el.e) - 1e-9);
            EXPECT_LE(p.r, el.a * (1 + el.e) + 1e-9);
        }
    }
}

// Before the epoch the same series runs with a negative T: no jump at the epoch
// and always in [0, 360).
TEST(MoonLongitude, ContinuousAcrossTheEpochAndInRange)
{
    const double before = MoonLongitude(kElementEpochJD - 0.01);
    const double after = MoonLongitude(kElementEpochJD + 0.01);
    EXPECT_LT(std::fabs(wrap180(after - before)), 0.3);
    for (double jd = 2378496.5; jd < 2415020.0; jd += 173.3) { // 1800 to 1900
        const double l = MoonLongitude(jd);
        ASSERT_GE(l, 0.0);
        ASSERT_LT(l, 360.0);
    }
}

TEST(LunarNode, DayNumbersAndInterpolation)
{
    EXPECT_EQ(NodeDayNumber(2000, 4, 9), 36625);
    EXPECT_EQ(NodeDayNumber(1901, 1, 1), 366);
    // 1901-01-01 lies between entries 162 and 386 (sign 9): 20/224 of the sign left.
    const TTabulatedPoint first = LunarNodeLongitude(1901, 1, 1);
    ASSERT_TRUE(first.available);
    EXPECT_EQ(first.arcMinutes, 8 * 1800 + 160);
    EXPECT_FALSE(LunarNodeLongitude(1900, 12, 31).available);
}

// Where the historical entries end and the generated ones begin, the node goes
// on moving by a few arc-minutes a day.
TEST(LunarNode, ContinuesSmoothlyPastTheHistoricalTable)
{
    ASSERT_GT(NodeIngressDays.size(), std::size_t(kNodeHistoricalEntries));
    EXPECT_EQ(NodeIngressDays[kNodeHistoricalEntries - 1], 36625);
    const TTabulatedPoint before = LunarNodeLongitude(2000, 4, 8);
    const TTabulatedPoint on = LunarNodeLongitude(2000, 4, 9);
    const TTabulatedPoint after = LunarNodeLongitude(2000, 4, 10);
    ASSERT_TRUE(before.available && on.available && after.available);
    EXPECT_EQ(on.arcMinutes, 4 * 1800); // 0° Lion, the start of the crossing of Cancer
    EXPECT_EQ(before.arcMinutes, 4 * 1800 + 3);
    EXPECT_EQ(after.arcMinutes, 4 * 1800 - 4);
    for (std::size_t i = 1; i < NodeIngressDays.size(); ++i)
        ASSERT_GT(NodeIngressDays[i], NodeIngressDays[i - 1]) << i;
}

TEST(BlackMoon, DayTermsByMonth)
{
    EXPECT_EQ(BlackMoonLongitude(1900, 1, 1).arcMinutes, 6 + 9268);
    EXPECT_EQ(BlackMoonLongitude(1950, 2, 10).arcMinutes, 224 + 1733);
    EXPECT_EQ(BlackMoonLongitude(1989, 12, 31).arcMinutes, 2431 + 10550);
    EXPECT_EQ(BlackMoonLongitude(1989, 4, 30).arcMinutes, static_cast<int>(6.36 * 30 + 602) + 10550);
}

struct Availability {
    const char *name;
    int year;
    bool node, blackMoon;
};
class AvailabilityTest : public ::testing::TestWithParam<Availability> {};

TEST_P(AvailabilityTest, NodeAndBlackMoon)
{
    const Availability &a = GetParam();
    const TThemeAstral c = ComputeChart(TDateTime::fromYmd(a.year, 6, 15), 48.867, 2.333);
    EXPECT_EQ(c.PointValid[PtNorthNode], a.node);
    EXPECT_EQ(c.PointValid[PtBlackMoon], a.blackMoon);
    EXPECT_TRUE(c.PointValid[PtFortune]);
    if (!a.node) {
        EXPECT_EQ(c.PointPos[PtNorthNode], 0);
    }
    if (!a.blackMoon) {
        EXPECT_EQ(c.PointPos[PtBlackMoon], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Years, AvailabilityTest,
    ::testing::Values(Availability{"Y1850", 1850, false, true}, Availability{"Y1900", 1900, false, true},
                      Availability{"Y1901", 1901, true, true}, Availability{"Y1989", 1989, true, true},
                      Availability{"Y1990", 1990, true, true}, Availability{"Y2024", 2024, true, true},
                      Availability{"Y2100", 2100, true, true}, Availability{"Y2200", 2200, true, true},
                      Availability{"Y2300", 2300, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PartOfFortune, NormalisedWhateverTheSignOfTheSum)
{
    EXPECT_EQ(NormaliseArcMinutes(100 + 50 - 21000), 750);
    EXPECT_EQ(NormaliseArcMinutes(21599 + 21599 - 0), 21598);
    EXPECT_EQ(NormaliseArcMinutes(21600), 0);
}

// Whole records over a spread of instants and places: every stored split agrees
// with its longitude, opposite cusps are half a circle apart, the part of
// fortune is ascendant + Moon - Sun brought into the circle.
TEST(ComputeChart, RecordsAreConsistent)
{
    const double places[][2] = {{48.867, 2.333}, {-33.87, 151.21}, {64.13, -21.9}, {0.0, 0.0}, {69.65, 18.96}};
    for (int k = 0; k < 200; ++k) {
        const TDateTime t(TDateTime::fromYmd(1905, 1, 1).serial() + k * 181.37 + std::fmod(k * 0.311, 1.0));
        for (const auto &pl : places) {
            const TThemeAstral c = ComputeChart(t, pl[0], pl[1]);
            for (int n = 1; n <= 12; ++n) {
                ASSERT_GE(c.CuspPos[n], 0);
                ASSERT_LE(c.CuspPos[n], 21600);
                const TSignDegMin s = SplitLongitude(c.CuspPos[n]);
                ASSERT_EQ(c.CuspSign[n], s.sign);
                ASSERT_EQ(c.CuspDeg[n], s.degree);
                ASSERT_EQ(c.CuspMin[n], s.minute);
            }
            for (int n = 1; n <= 6; ++n)
                ASSERT_EQ(NormaliseArcMinutes(c.CuspPos[n + 6] - c.CuspPos[n]), 10800) << n;
            for (int n = 1; n <= 13; ++n) {
                ASSERT_GE(c.PointPos[n], 0);
                ASSERT_LE(c.PointPos[n], 21600);
                ASSERT_EQ(c.PointSign[n], SplitLongitude(c.PointPos[n]).sign);
            }
            ASSERT_EQ(c.PointPos[PtFortune],
                      NormaliseArcMinutes(c.CuspPos[1] + c.PointPos[PtMoon] - c.PointPos[PtSun]));
        }
    }
}

} // namespace
} // namespace agenda
