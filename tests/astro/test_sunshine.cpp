// The sunshine graph's rules: which place it shows and when it takes the
// agenda list's place, the day of each column, and the days' times in the zone
// of each day.

#include "astro/sunshine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace agenda {
namespace {

constexpr double kParisLat = 48.867, kParisLon = 2.333;

struct Click {
    int place;    // 0, 1, or -1 for the close button
    bool swapped; // the graph and the list changed places
    int placeAfter;
    bool shownAfter;
};

struct ToggleCase {
    const char *name;
    std::vector<Click> clicks;
};

class SunGraphToggleTest : public testing::TestWithParam<ToggleCase> {};

TEST_P(SunGraphToggleTest, ClicksOfThePicturesAndTheCloseButton)
{
    TSunGraphToggle toggle;
    EXPECT_EQ(toggle.Place(), -1);
    EXPECT_FALSE(toggle.Shown());
    int n = 0;
    for (const Click &c : GetParam().clicks) {
        EXPECT_EQ(toggle.Toggle(c.place), c.swapped) << "click " << n;
        EXPECT_EQ(toggle.Place(), c.placeAfter) << "click " << n;
        EXPECT_EQ(toggle.Shown(), c.shownAfter) << "click " << n;
        ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SunGraphToggleTest,
    testing::Values(ToggleCase{"FirstPictureShowsThenHides", {{0, true, 0, true}, {0, true, 0, false}}},
                    // The place stays set once hidden: the other picture then only
                    // changes it, and a second click shows the graph for that place.
                    ToggleCase{"SecondPictureAfterwards",
                               {{0, true, 0, true}, {0, true, 0, false}, {1, false, 1, false}, {1, true, 1, true}}},
                    ToggleCase{"OtherPictureWhileShownChangesThePlace",
                               {{0, true, 0, true}, {1, false, 1, true}, {0, false, 0, true}}},
                    ToggleCase{
                        "CloseAlwaysGivesBackTheListAndForgets",
                        {{1, true, 1, true}, {-1, true, -1, false}, {-1, false, -1, false}, {0, true, 0, true}}}),
    [](const testing::TestParamInfo<ToggleCase> &i) { return std::string(i.param.name); });

struct ColumnCase {
    const char *name;
    int x, width, index;
};

class SunGraphColumn : public testing::TestWithParam<ColumnCase> {};

TEST_P(SunGraphColumn, DayOfTheColumn)
{
    EXPECT_EQ(SunGraphDayIndex(GetParam().x, GetParam().width), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SunGraphColumn,
    testing::Values(ColumnCase{"FirstColumn", 0, 400, 0}, ColumnCase{"OneDayAColumn", 100, 365, 100},
                    ColumnCase{"WideGraphRepeatsDays", 201, 730, 100}, ColumnCase{"NarrowGraphSkipsDays", 55, 200, 100},
                    ColumnCase{"TheColumnPastTheEdge", 200, 200, 365}, ColumnCase{"NoWidth", 3, 0, 0}),
    [](const testing::TestParamInfo<ColumnCase> &i) { return std::string(i.param.name); });

TEST(SunGraphDays, ThreeHundredSixtySixDaysFromAHundredDaysAgo)
{
    const TDateTime today = TDateTime::fromYmd(2025, 7, 1);
    std::vector<TDateTime> asked;
    const TSunGraphDays days = SunGraphDays(kParisLat, kParisLon, TDateTime(today.serial() + 0.7), [&](TDateTime day) {
        asked.push_back(day);
        return -2.0;
    });
    EXPECT_EQ(days.first, today.addDays(-100));
    ASSERT_EQ(days.times.size(), 366u);
    ASSERT_EQ(asked.size(), 366u);
    EXPECT_EQ(asked.front(), today.addDays(-100));
    EXPECT_EQ(asked.back(), today.addDays(265));
    const TSunRiseSet t = ComputeSunRiseSet(kParisLat, kParisLon, today, -2.0);
    EXPECT_EQ(days.At(100).rise, t.rise);
    EXPECT_EQ(days.At(100).set, t.set);
}

TEST(SunGraphDays, EachDayInTheTimeTheClocksShowThatDay)
{
    // Looked at in summer, a December day still reads in winter time: Paris
    // rises at about 08:42 on 21 December, not 09:42.
    const TSunGraphDays days = SunGraphDays(kParisLat, kParisLon, TDateTime::fromYmd(2025, 7, 1), LocalZoneAtNoon);
    const int december = static_cast<int>(TDateTime::fromYmd(2025, 12, 21).serial() - days.first.serial());
    const double rise = days.At(december).rise * 24;
    EXPECT_NEAR(rise, 8 + 42 / 60.0, 0.1);
    EXPECT_NEAR(days.At(100).rise * 24, 5 + 50 / 60.0, 0.1) << "1 July in summer time";
}

TEST(SunGraphDays, SummerOf2005IsAnHourLaterThanWinterTime)
{
    // Looked at in winter: the summer days of the graph are an hour later than
    // the winter offset would give, as the graph always showed them.
    const TSunGraphDays days = SunGraphDays(kParisLat, kParisLon, TDateTime::fromYmd(2005, 1, 10), LocalZoneAtNoon);
    const TDateTime june = TDateTime::fromYmd(2005, 6, 21);
    const int i = static_cast<int>(june.serial() - days.first.serial());
    const TSunRiseSet winter = ComputeSunRiseSet(kParisLat, kParisLon, june, -1);
    EXPECT_NEAR(days.At(i).rise, winter.rise + 1.0 / 24, 1e-9);
    EXPECT_NEAR(days.At(i).set, winter.set + 1.0 / 24, 1e-9);
    EXPECT_NEAR(days.At(i).rise, SunRiseSetForGraph(kParisLat, kParisLon, june, -1).rise, 1e-9);
}

} // namespace
} // namespace agenda
