// The sunshine graph rendered into images: a bar per day from sunrise to
// sunset, the polar cases, the hour lines merged over the bars, today, the
// month marks at the first column of each first day, the other place's dots
// and the present time.

#include "draw/sunshine_graph.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace agenda {
namespace {

const QRgb kBackground = qRgb(192, 224, 229);
const QRgb kBar = qRgb(255, 204, 0);

TSunRiseSet times(double rise, double set, bool upAtStart = false)
{
    TSunRiseSet t;
    t.rise = rise;
    t.set = set;
    t.upAtStart = upAtStart;
    return t;
}

// Every day the same, from 1 March 2025 (today is then 9 June).
TSunGraphDays sameDays(TSunRiseSet t)
{
    TSunGraphDays d;
    d.first = TDateTime::fromYmd(2025, 3, 1);
    d.times.assign(kSunGraphDayCount, t);
    return d;
}

QImage render(const TSunGraphPicture &picture, QSize size = QSize(365, 240))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    PaintSunGraph(p, size, picture, QFont(QStringLiteral("DejaVu Sans"), 7));
    p.end();
    return image;
}

// A column away from today, the month marks and their names, and the hour
// numbers.
constexpr int kColumn = 58;

struct BarCase {
    const char *name;
    TSunRiseSet t;
    std::vector<int> lit;  // rows with the bar's colour, at an even and an odd column
    std::vector<int> dark; // rows with the background
    std::vector<int> litOnEvenOnly;
};

class SunGraphBars : public testing::TestWithParam<BarCase> {};

TEST_P(SunGraphBars, BarFromSunriseToSunset)
{
    const TSunGraphDays days = sameDays(GetParam().t);
    TSunGraphPicture picture;
    picture.place = &days;
    picture.timeOfDay = 0.999; // the present-time line at the very top
    const QImage image = render(picture);
    for (int x : {kColumn, kColumn + 1}) {
        for (int y : GetParam().lit)
            EXPECT_EQ(image.pixel(x, y), kBar) << "x " << x << " y " << y;
        for (int y : GetParam().dark)
            EXPECT_EQ(image.pixel(x, y), kBackground) << "x " << x << " y " << y;
    }
    for (int y : GetParam().litOnEvenOnly) {
        EXPECT_EQ(image.pixel(kColumn, y), kBar) << "y " << y;
        EXPECT_EQ(image.pixel(kColumn + 1, y), kBackground) << "y " << y;
    }
}

// 240 rows: an hour is 10 rows, 0:00 at the bottom; hour lines at y = 240 - 10 k.
INSTANTIATE_TEST_SUITE_P(
    Days, SunGraphBars,
    testing::Values(BarCase{"SixToEighteen", times(0.25, 0.75), {65, 115, 175}, {5, 55, 185, 235}, {}},
                    // Sunrise at 02:24, sunset at 01:12 the next morning: the
                    // bar up to the top, and the hour after midnight hatched
                    // up from the bottom.
                    BarCase{"PolarSummerEvening", times(0.1, 1.05), {5, 105, 215}, {222, 225}, {229, 235}},
                    BarCase{"PolarDay", times(-1, -1, true), {5, 105, 235}, {}, {}},
                    BarCase{"PolarNight", times(-1, -1, false), {}, {5, 105, 235}, {}},
                    BarCase{"UpAtMidnightSetsAtFour", times(-1, 4 / 24.0), {205, 235}, {5, 105, 195}, {}},
                    BarCase{"RisesAtTwentyNeverSets", times(20 / 24.0, -1), {5, 35}, {45, 105, 235}, {}}),
    [](const testing::TestParamInfo<BarCase> &i) { return std::string(i.param.name); });

TEST(SunGraph, HourLinesMergeWithWhatIsUnder)
{
    const TSunGraphDays days = sameDays(times(0.25, 0.75));
    TSunGraphPicture picture;
    picture.place = &days;
    picture.timeOfDay = 0.999;
    const QImage image = render(picture);
    // 12:00 over a bar, 03:00 over the background: OR with yellow.
    EXPECT_EQ(image.pixel(kColumn, 240 - 120), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(kColumn, 240 - 30), qRgb(255, 255, 229));
    // The even hours numbered at the left edge in grey, the odd ones not.
    auto greyNear = [&](int y) {
        int grey = 0;
        for (int x = 0; x < 12; ++x)
            for (int dy = -4; dy <= 4; ++dy)
                grey += qGray(image.pixel(x, y + dy)) < 180;
        return grey;
    };
    EXPECT_GT(greyNear(240 - 40), 3) << "4";
    EXPECT_EQ(greyNear(240 - 30), 0) << "3";
}

TEST(SunGraph, TodayThePresentTimeAndTheOtherPlace)
{
    const TSunGraphDays days = sameDays(times(0.25, 0.75));
    const TSunGraphDays other = sameDays(times(0.3, 1.02));
    TSunGraphPicture picture;
    picture.place = &days;
    picture.other = &other;
    picture.timeOfDay = 0.4;
    const QImage image = render(picture);
    EXPECT_EQ(image.pixel(100, 30), qRgb(0, 0, 255)) << "today's column";
    EXPECT_EQ(image.pixel(100, 230), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(kColumn, 240 - 96), qRgb(255, 0, 0)) << "now: 240 - INT(0.4 × 240)";
    EXPECT_EQ(image.pixel(kColumn + 1, 240 - 96), qRgb(255, 0, 0));
    // The other place's sunrise at 240 - 72; its sunset after midnight at
    // 240 - 245 = -5, moved to 235 on even columns only.
    EXPECT_EQ(image.pixel(kColumn, 168), qRgb(128, 128, 0));
    EXPECT_EQ(image.pixel(kColumn + 1, 168), qRgb(128, 128, 0));
    EXPECT_EQ(image.pixel(kColumn, 235), qRgb(128, 128, 0));
    EXPECT_EQ(image.pixel(kColumn + 1, 235), kBackground);
}

// Columns whose day is the first of a month, in a graph of the width given.
std::vector<int> monthColumns(const QImage &image, int width)
{
    std::vector<int> columns;
    for (int x = 0; x < width; ++x) {
        // Below the month names, above the hour numbers' column, off the bars.
        const QRgb c = image.pixel(x, 236);
        if (c == qRgb(255, 255, 229))
            columns.push_back(x);
    }
    return columns;
}

struct MonthCase {
    const char *name;
    int width;
};

class SunGraphMonths : public testing::TestWithParam<MonthCase> {};

TEST_P(SunGraphMonths, OnlyTheFirstColumnOfAFirstOfMonthIsMarked)
{
    const int width = GetParam().width;
    const TSunGraphDays days = sameDays(times(0.25, 0.75));
    TSunGraphPicture picture;
    picture.place = &days;
    picture.timeOfDay = 0.999;
    const QImage image = render(picture, QSize(width, 240));
    // What the columns hit: the first column of each first of month after a
    // column of another day (the first column cannot be marked).
    std::vector<int> expected;
    int previous = -1;
    bool armed = false;
    for (int x = 0; x < width; ++x) {
        const int i = SunGraphDayIndex(x, width);
        const TDateTime day = days.first.addDays(i);
        if (i == picture.todayIndex) {
        } else if (day.day() != 1) {
            armed = true;
        } else if (armed && i != previous) {
            expected.push_back(x);
            armed = false;
        }
        previous = i;
    }
    EXPECT_EQ(monthColumns(image, width), expected);
    EXPECT_GE(expected.size(), width < 365 ? 5u : 11u);
}

INSTANTIATE_TEST_SUITE_P(Widths, SunGraphMonths,
                         testing::Values(MonthCase{"OneDayAColumn", 365}, MonthCase{"TwoColumnsADay", 730},
                                         MonthCase{"NarrowerThanTheDays", 150}),
                         [](const testing::TestParamInfo<MonthCase> &i) { return std::string(i.param.name); });

TEST(SunGraph, NoDaysLeavesTheBackground)
{
    TSunGraphPicture picture;
    const QImage image = render(picture, QSize(50, 40));
    EXPECT_EQ(image.pixel(25, 20), kBackground);
}

} // namespace
} // namespace agenda
