// What the main window's clock decides without a widget: which refreshes a tick
// runs, the closing countdown, the clock text and zone, and where the window
// opens.

#include "core/common/date_utils.h"
#include "core/window/window_clock.h"
#include "core/window/window_geometry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

TDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return EncodeDateTime(y, mo, d, h, mi, s, 0);
}

struct TickCase {
    const char *name;
    TDateTime previous;
    TDateTime now;
    bool minute, hour, day;
};

void PrintTo(const TickCase &c, std::ostream *os)
{
    *os << c.name;
}

class TickWorkTest : public testing::TestWithParam<TickCase> {};

TEST_P(TickWorkTest, RefreshesWhatChangedSinceThePreviousTick)
{
    const TickCase &c = GetParam();
    TTickMemory memory;
    memory.Advance(c.previous);
    const TTickWork w = memory.Advance(c.now);
    EXPECT_EQ(w.newMinute, c.minute);
    EXPECT_EQ(w.newHour, c.hour);
    EXPECT_EQ(w.newDay, c.day);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TickWorkTest,
    testing::Values(TickCase{"SameMinute", at(2024, 3, 12, 10, 15, 1), at(2024, 3, 12, 10, 15, 2), false, false, false},
                    TickCase{"NextMinute", at(2024, 3, 12, 10, 15, 59), at(2024, 3, 12, 10, 16, 0), true, false, false},
                    TickCase{"NextHour", at(2024, 3, 12, 10, 59, 59), at(2024, 3, 12, 11, 0, 0), true, true, false},
                    TickCase{"Midnight", at(2024, 3, 12, 23, 59, 59), at(2024, 3, 13, 0, 0, 0), true, true, true},
                    // Only the day of the month counts: a month later on the same
                    // day and minute refreshes nothing of the day.
                    TickCase{"SameDayOfMonthAMonthLater", at(2024, 3, 12, 10, 15, 0), at(2024, 4, 12, 10, 15, 0), false,
                             false, false}),
    [](const testing::TestParamInfo<TickCase> &i) { return std::string(i.param.name); });

TEST(TickMemory, ResetForcesEveryRefreshOnTheNextTick)
{
    TTickMemory memory;
    const TDateTime now = at(2024, 3, 12, 10, 15, 0);
    memory.Advance(now);
    memory.Reset();
    const TTickWork w = memory.Advance(now);
    EXPECT_TRUE(w.newMinute && w.newHour && w.newDay);
}

TEST(CloseCountdown, ShowsEachSecondDownToZeroThenCloses)
{
    TCloseCountdown c;
    c.Reset(3);
    EXPECT_FALSE(c.Manual());
    QStringList shown;
    for (int tick = 0; tick < 6; ++tick) {
        EXPECT_FALSE(c.Expired()) << tick;
        if (const auto text = c.Tick())
            shown << *text;
        if (c.Expired())
            break;
    }
    EXPECT_EQ(shown, (QStringList{"3 s", "2 s", "1 s", "0 s"}));
    EXPECT_TRUE(c.Expired()) << "closes at the end of the tick that showed 0 s";
}

TEST(CloseCountdown, ZeroOrLessAndTheUserMakeItManual)
{
    TCloseCountdown c;
    c.Reset(0);
    EXPECT_TRUE(c.Manual());
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_FALSE(c.Tick().has_value());
    // A negative setting means 0: not a countdown already spent.
    for (int negative : {-1, -3600}) {
        c.Reset(negative);
        EXPECT_TRUE(c.Manual()) << negative;
        EXPECT_FALSE(c.Tick().has_value()) << negative;
        EXPECT_FALSE(c.Expired()) << negative;
    }
    c.Reset(0);
    EXPECT_FALSE(c.Expired());

    c.Reset(2);
    c.Tick();
    c.SetManual();
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_FALSE(c.Tick().has_value());
    EXPECT_FALSE(c.Expired());
    c.Reset(2);
    EXPECT_EQ(c.Tick(), QStringLiteral("2 s")) << "ApplySettings starts it again";
}

TEST(ClockText, LongTimeWithAStarInSummerTime)
{
    EXPECT_EQ(ClockText(at(2003, 6, 21, 16, 30, 23), false), QStringLiteral("16:30:23"));
    EXPECT_EQ(ClockText(at(2003, 6, 21, 7, 5, 9), true), QStringLiteral("07:05:09*"));
}

TEST(ClockZone, ParisSummerAndWinter)
{
    // The tests run in Europe/Paris.
    const auto summer = TimeZoneAt(at(2003, 6, 21, 12, 0, 0));
    EXPECT_TRUE(summer.daylight);
    EXPECT_EQ(summer.biasMinutes, -120);
    const auto winter = TimeZoneAt(at(2003, 1, 15, 12, 0, 0));
    EXPECT_FALSE(winter.daylight);
    EXPECT_EQ(winter.biasMinutes, -60);
}

struct GeometryCase {
    const char *name;
    TWindowPlacement in;
    TWindowRect out;
};

void PrintTo(const GeometryCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(StartGeometryTest, PlacesTheWindowOnTheScreen)
{
    const GeometryCase &c = GetParam();
    const TWindowRect r = StartGeometry(c.in);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.width, c.out.width);
    EXPECT_EQ(r.height, c.out.height);
}

// A 1280 × 1024 screen without panels, and a window manager's frame of 1
// pixel at the sides, a title bar of 20 and 5 below (openbox's).
TWindowPlacement placement(bool keepSize, bool keepPos, TWindowRect saved, TWindowRect area = {0, 0, 1280, 1024},
                           TFrameMargins frame = {1, 20, 1, 5})
{
    TWindowPlacement p;
    p.designWidth = 485;
    p.designHeight = 457;
    p.keepSize = keepSize;
    p.keepPos = keepPos;
    p.saved = saved;
    p.area = area;
    p.frame = frame;
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Placements, StartGeometryTest,
    testing::Values(
        GeometryCase{"CentredAtDesignSize", placement(false, false, {5, 5, 900, 900}), {396, 271, 485, 457}},
        GeometryCase{"SavedPosition", placement(false, true, {30, 40, 0, 0}), {30, 40, 485, 457}},
        GeometryCase{"FarRightComesBackWhole", placement(false, true, {5000, 40, 0, 0}), {793, 40, 485, 457}},
        GeometryCase{"BelowTheScreenComesBackWhole", placement(false, true, {30, 2000, 0, 0}), {30, 542, 485, 457}},
        GeometryCase{"NegativeBecomesZero", placement(false, true, {-300, -20, 0, 0}), {0, 0, 485, 457}},
        GeometryCase{"LargerSavedSizeKept", placement(true, true, {0, 0, 600, 500}), {0, 0, 600, 500}},
        GeometryCase{"SmallerSavedHeightIgnored", placement(true, true, {0, 0, 600, 300}), {0, 0, 600, 457}},
        GeometryCase{"NoSavedSizeIsTheDesign", placement(true, false, {0, 0, 0, 0}), {396, 271, 485, 457}},
        GeometryCase{
            "NeverLargerThanTheScreenFrameIncluded", placement(true, true, {0, 0, 3000, 2000}), {0, 0, 1278, 999}},
        // A settings file without a geometry gives the screen's size.
        GeometryCase{
            "TheScreensSizeIsCutToItWithTheFrame", placement(true, false, {0, 0, 1280, 1024}), {0, 0, 1278, 999}},
        GeometryCase{
            "BelowAPanelAtTheTop", placement(false, true, {30, 0, 0, 0}, {0, 30, 1280, 994}), {30, 30, 485, 457}},
        GeometryCase{"CentredOnItsOwnScreen",
                     placement(false, false, {0, 0, 0, 0}, {1280, 0, 1920, 1080}),
                     {1996, 299, 485, 457}},
        // QT_SCALE_FACTOR=2 on 1600 × 1000, less a panel: 800 × 450, the
        // frame halved.
        GeometryCase{"ASmallScreenCutsBelowTheDesign",
                     placement(true, false, {0, 0, 0, 0}, {0, 0, 800, 450}, {0, 10, 0, 3}),
                     {157, 0, 485, 437}}),
    [](const testing::TestParamInfo<GeometryCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace agenda
