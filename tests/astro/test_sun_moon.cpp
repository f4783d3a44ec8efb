// Sunrise, sunset, day length and the Moon's phase.

#include "astro/sun_moon.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace agenda {
namespace {

constexpr double kParisLat = 48.867, kParisLon = 2.333;

struct ParisCase {
    const char *name;
    double offset; // hours, universal time = local + offset
    const char *rise, *set;
};
class ParisSolsticeTest : public ::testing::TestWithParam<ParisCase> {};

TEST_P(ParisSolsticeTest, SunriseSunsetAndDayLength)
{
    const ParisCase &c = GetParam();
    const TSunTexts t = SunTexts(ComputeDayLength(kParisLat, kParisLon, TDateTime::fromYmd(2003, 6, 21), c.offset));
    EXPECT_EQ(t.sunrise, QString::fromLatin1(c.rise));
    EXPECT_EQ(t.sunset, QString::fromLatin1(c.set));
    EXPECT_EQ(t.dayLength, QStringLiteral("16h10"));
    EXPECT_EQ(t.note, QString());
}

INSTANTIATE_TEST_SUITE_P(Offsets, ParisSolsticeTest,
                         ::testing::Values(ParisCase{"SummerTime", -2, "05:47", "21:58"},
                                           ParisCase{"StandardTime", -1, "04:47", "20:58"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SunRiseSet, EventsAreOrderedAndDayValuesWithinTheDayAtMidLatitudes)
{
    for (int m = 1; m <= 12; ++m) {
        const TSunRiseSet s = ComputeSunRiseSet(kParisLat, kParisLon, 2003, m, 15, -1);
        ASSERT_TRUE(s.hasRise() && s.hasSet()) << m;
        EXPECT_GT(s.rise, 0.15) << m;
        EXPECT_LT(s.set, 0.95) << m;
        EXPECT_LT(s.rise, s.set) << m;
    }
}

// Before 1583 a date is read in the Julian calendar: its 22 to 31 December 1582
// are the Gregorian 1 to 10 January 1583, the same days under the same Sun.
TEST(SunRiseSet, DatesBefore1583AreOfTheJulianCalendar)
{
    for (int k = 0; k < 10; ++k) {
        const TSunRiseSet julian = ComputeSunRiseSet(kParisLat, kParisLon, 1582, 12, 22 + k, -1);
        const TSunRiseSet gregorian = ComputeSunRiseSet(kParisLat, kParisLon, 1583, 1, 1 + k, -1);
        EXPECT_EQ(julian.rise, gregorian.rise) << "1583-01-" << 1 + k;
        EXPECT_EQ(julian.set, gregorian.set) << "1583-01-" << 1 + k;
    }
    EXPECT_NE(ComputeSunRiseSet(kParisLat, kParisLon, 1582, 12, 22, -1).rise,
              ComputeSunRiseSet(kParisLat, kParisLon, 1583, 1, 2, -1).rise);
}

struct PolarCase {
    const char *name;
    double latitude;
    int month;
    const char *length, *note;
};
class PolarTest : public ::testing::TestWithParam<PolarCase> {};

TEST_P(PolarTest, MissingEventsAreShownReadably)
{
    const PolarCase &c = GetParam();
    const TDayLength d = ComputeDayLength(c.latitude, 15.0, TDateTime::fromYmd(2003, c.month, 21), -1);
    EXPECT_FALSE(d.sun.hasRise());
    EXPECT_FALSE(d.sun.hasSet());
    const TSunTexts t = SunTexts(d);
    EXPECT_EQ(t.sunrise, QStringLiteral("--:--"));
    EXPECT_EQ(t.sunset, QStringLiteral("--:--"));
    EXPECT_EQ(t.dayLength, QString::fromLatin1(c.length));
    EXPECT_EQ(t.note, QString::fromUtf8(c.note));
}

INSTANTIATE_TEST_SUITE_P(Svalbard, PolarTest,
                         ::testing::Values(PolarCase{"MidnightSun", 78.2, 6, "24h00", "Soleil levé toute la journée"},
                                           PolarCase{"PolarNight", 78.2, 12, "0h00", "Soleil couché toute la journée"},
                                           PolarCase{"SouthernSummer", -78.2, 12, "24h00",
                                                     "Soleil levé toute la journée"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SunTexts, LengthAndChangeFormats)
{
    TDayLength d;
    d.sun.rise = 0.25;
    d.sun.set = 0.875;
    d.hours = 15 + 7.5 / 60;
    d.changeMinutes = 2 + 5.0 / 60 + 1e-9;
    TSunTexts t = SunTexts(d);
    EXPECT_EQ(t.dayLength, QStringLiteral("15h07"));
    EXPECT_EQ(t.change, QStringLiteral("(+2m05s)"));
    EXPECT_EQ(t.sunrise, QStringLiteral("06:00"));
    EXPECT_EQ(t.sunset, QStringLiteral("21:00"));

    d.changeMinutes = -0.8;
    EXPECT_EQ(SunTexts(d).change, QStringLiteral("(-0m48s)"));
    d.changeMinutes = 0.0;
    EXPECT_EQ(SunTexts(d).change, QStringLiteral("(-0m00s)"));

    // Only one of the two events: the length is unknown.
    d.sun.set = -1;
    d.hours.reset();
    d.changeMinutes.reset();
    t = SunTexts(d);
    EXPECT_EQ(t.sunset, QStringLiteral("--:--"));
    EXPECT_EQ(t.dayLength, QStringLiteral("--h--"));
    EXPECT_EQ(t.change, QStringLiteral("(--m--s)"));
    EXPECT_EQ(t.note, QStringLiteral("Pas de coucher du Soleil ce jour"));
}

TEST(SunRiseSetForGraph, SummerTimeOfTheTableAddsAnHour)
{
    auto shift = [](int y, int m, int d) {
        const TDateTime date = TDateTime::fromYmd(y, m, d);
        const TSunRiseSet plain = ComputeSunRiseSet(kParisLat, kParisLon, date, -1);
        const TSunRiseSet graph = SunRiseSetForGraph(kParisLat, kParisLon, date, -1);
        return std::pair{std::lround((graph.rise - plain.rise) * 24), std::lround((graph.set - plain.set) * 24)};
    };
    EXPECT_EQ(shift(2005, 6, 21), (std::pair{1L, 1L}));
    EXPECT_EQ(shift(2005, 3, 26), (std::pair{0L, 0L}));  // the day before the change
    EXPECT_EQ(shift(2005, 3, 27), (std::pair{1L, 1L}));  // from 02:00 on the last Sunday
    EXPECT_EQ(shift(2005, 10, 30), (std::pair{0L, 0L})); // the sunrise is after 03:00 on the last day
    EXPECT_EQ(shift(2005, 12, 21), (std::pair{0L, 0L}));
    EXPECT_EQ(shift(2012, 6, 21), (std::pair{0L, 0L})); // beyond the table
    EXPECT_EQ(shift(2001, 6, 21), (std::pair{0L, 0L}));

    // A missing event stays missing.
    const TSunRiseSet polar = SunRiseSetForGraph(78.2, 15.0, TDateTime::fromYmd(2005, 6, 21), -1);
    EXPECT_EQ(polar.rise, -1);
    EXPECT_EQ(polar.set, -1);
}

TEST(MoonPhase, NewAndFullMoons)
{
    auto distance = [](double a, double b) {
        const double d = std::fmod(std::fabs(a - b), 2 * std::numbers::pi);
        return std::min(d, 2 * std::numbers::pi - d);
    };
    // New moons of 2000-01-06 and 2003-06-29, full moons of 2000-01-21 and 2003-06-14.
    EXPECT_LT(distance(ComputeMoonPhase(6, 1, 2000), 0), 0.15);
    EXPECT_LT(distance(ComputeMoonPhase(29, 6, 2003), 0), 0.25);
    EXPECT_LT(distance(ComputeMoonPhase(21, 1, 2000), std::numbers::pi), 0.25);
    EXPECT_LT(distance(ComputeMoonPhase(14, 6, 2003), std::numbers::pi), 0.25);
    for (int d = 1; d <= 31; ++d) {
        const double theta = ComputeMoonPhase(d, 1, 1950);
        EXPECT_GE(theta, 0);
        EXPECT_LT(theta, 2 * std::numbers::pi);
    }
    EXPECT_EQ(MoonPhaseName(ComputeMoonPhase(21, 1, 2000)), QStringLiteral("Pleine lune"));
}

TEST(MoonPhase, Names)
{
    const double pi = std::numbers::pi;
    EXPECT_EQ(MoonPhaseName(0), QStringLiteral("Nouvelle lune"));
    EXPECT_EQ(MoonPhaseName(2 * pi - 0.01), QStringLiteral("Nouvelle lune"));
    EXPECT_EQ(MoonPhaseName(pi / 4), QStringLiteral("Premier croissant"));
    EXPECT_EQ(MoonPhaseName(pi / 2), QStringLiteral("Premier quartier"));
    EXPECT_EQ(MoonPhaseName(3 * pi / 4), QStringLiteral("Lune gibbeuse croissante"));
    EXPECT_EQ(MoonPhaseName(pi), QStringLiteral("Pleine lune"));
    EXPECT_EQ(MoonPhaseName(5 * pi / 4), QStringLiteral("Lune gibbeuse décroissante"));
    EXPECT_EQ(MoonPhaseName(3 * pi / 2), QStringLiteral("Dernier quartier"));
    EXPECT_EQ(MoonPhaseName(7 * pi / 4), QStringLiteral("Dernier croissant"));
}

} // namespace
} // namespace agenda
