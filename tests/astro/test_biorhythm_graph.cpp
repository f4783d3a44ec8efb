// The large biorhythm graph without a widget: the days it shows as it is
// dragged, zoomed and wheeled, the marks of its axis, its curves, the text of
// its comment box and its printed page.

#include "astro/biorhythm_graph.h"
#include "core/common/date_utils.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace agenda {
namespace {

constexpr int W0 = kBioDesignGraphWidth;
// Tuesday 12 March 2024.
const TDateTime kToday = TDateTime::fromYmd(2024, 3, 12);

// At the design width a day is 339 div 16 = 21 pixels wide.
constexpr int kDay = W0 / 16;

struct ZoomCase {
    const char *name;
    int width;
    int daysDragged; // Ctrl+drag to the right, in day widths at the start
    int dayCount;
    double zoom;
};
class BioZoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(BioZoom, DaysShownAfterACtrlDrag)
{
    const ZoomCase &c = GetParam();
    TBioGraphView view;
    EXPECT_EQ(view.BaseDayCount(c.width), view.DayCount(c.width));
    const int dayWidth = c.width / view.DayCount(c.width);
    view.BeginZoom(200, c.width);
    EXPECT_EQ(view.Drag(), TBioDrag::Zoom);
    view.DragTo(200 + c.daysDragged * dayWidth, c.width);
    view.EndDrag();
    EXPECT_EQ(view.DayCount(c.width), c.dayCount);
    EXPECT_DOUBLE_EQ(view.Zoom(), c.zoom);
    EXPECT_EQ(view.Offset(), 0) << "zooming keeps the centre";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, BioZoom,
    testing::Values(ZoomCase{"DesignWidth", W0, 0, 16, 1.0}, ZoomCase{"TwiceTheWidth", 2 * W0, 0, 32, 1.0},
                    // Each day width to the left shows two days more...
                    ZoomCase{"ThreeDaysLeft", W0, -3, 22, 22.0 / 16},
                    // ... up to four times as many (zoom 4.0: 64 days)...
                    ZoomCase{"ToTheLargestZoom", W0, -24, 64, 4.0}, ZoomCase{"PastTheLargestZoom", W0, -40, 64, 4.0},
                    // ... and to the right two fewer, down to zoom 0.3: 2 R(2.4) = 4.
                    ZoomCase{"ThreeDaysRight", W0, 3, 10, 10.0 / 16}, ZoomCase{"PastTheSmallestZoom", W0, 7, 4, 0.3},
                    ZoomCase{"FarPastTheSmallestZoom", W0, 30, 4, 0.3},
                    // A graph with no width yet still shows two days.
                    ZoomCase{"NoWidth", 0, 0, 2, 1.0}),
    [](const testing::TestParamInfo<ZoomCase> &i) { return std::string(i.param.name); });

// "+" and "-" show two days fewer or more per press, from the smallest to the
// largest zoom, whether or not the graph is at its design width.
class BioZoomKeys : public testing::TestWithParam<int> {};

TEST_P(BioZoomKeys, EachPressIsTwoDaysUpToTheLimit)
{
    const int width = GetParam();
    const int fewest = std::max(2, BioGraphDayCount(width, W0, kBioMinZoom));
    const int most = BioGraphDayCount(width, W0, kBioMaxZoom);
    TBioGraphView view;
    int n = view.DayCount(width);
    while (n < most) {
        ASSERT_TRUE(view.ZoomBy(1, width)) << "stopped at " << n << " days";
        ASSERT_EQ(view.DayCount(width), n + 2);
        n += 2;
    }
    EXPECT_FALSE(view.ZoomBy(1, width));
    EXPECT_DOUBLE_EQ(view.Zoom(), kBioMaxZoom);
    while (n > fewest) {
        ASSERT_TRUE(view.ZoomBy(-1, width)) << "stopped at " << n << " days";
        ASSERT_EQ(view.DayCount(width), n - 2);
        n -= 2;
    }
    EXPECT_FALSE(view.ZoomBy(-1, width));
    EXPECT_EQ(view.DayCount(width), fewest);
}

// Narrower and wider than the design width (both stopped at 34 days), and the
// graph of a 1280-pixel window (which stopped at 112).
INSTANTIATE_TEST_SUITE_P(Keys, BioZoomKeys, testing::Values(W0, 247, 339 * 2, 453, 1134),
                         [](const testing::TestParamInfo<int> &i) { return "Width" + std::to_string(i.param); });

TEST(BioPan, ThreeDayWidthsToTheRightShowThreeDaysEarlier)
{
    TBioGraphView view;
    view.BeginPan(100);
    EXPECT_EQ(view.Drag(), TBioDrag::Pan);
    EXPECT_FALSE(view.DragTo(100 + kDay - 1, W0)) << "less than a day width moves nothing";
    EXPECT_TRUE(view.DragTo(100 + 3 * kDay, W0));
    EXPECT_EQ(view.Offset(), 3);
    EXPECT_EQ(view.DisplayedDay(kToday), kToday.addDays(-3));
    EXPECT_FALSE(view.DragTo(100 + 3 * kDay + 5, W0));
    // Back past the start: the days after today.
    EXPECT_TRUE(view.DragTo(100 - 2 * kDay, W0));
    EXPECT_EQ(view.Offset(), -2);
    view.EndDrag();
    EXPECT_FALSE(view.DragTo(400, W0)) << "no drag after the button is up";

    // A second drag starts from where the first left the days.
    view.BeginPan(50);
    view.DragTo(50 + kDay, W0);
    EXPECT_EQ(view.Offset(), -1);
}

TEST(BioPan, DoubleClickComesBackToTodayAtZoomOne)
{
    TBioGraphView view;
    EXPECT_FALSE(view.Reset()) << "nothing to undo";
    view.BeginPan(0);
    view.DragTo(5 * kDay, W0);
    view.EndDrag();
    view.BeginZoom(0, W0);
    view.DragTo(-4 * kDay, W0);
    view.EndDrag();
    ASSERT_NE(view.DayCount(W0), 16);
    EXPECT_TRUE(view.Reset());
    EXPECT_EQ(view.Offset(), 0);
    EXPECT_DOUBLE_EQ(view.Zoom(), 1.0);
    EXPECT_EQ(view.DayCount(W0), 16);
}

struct WheelCase {
    const char *name;
    TDateTime shown; // the displayed day before
    std::vector<int> deltas;
    TDateTime expected;
};
class BioWheel : public testing::TestWithParam<WheelCase> {};

TEST_P(BioWheel, MovesTheDisplayedDayByMonths)
{
    const WheelCase &c = GetParam();
    TBioGraphView view;
    view.MoveDays(c.shown.dayNumber() - kToday.dayNumber());
    ASSERT_EQ(view.DisplayedDay(kToday), c.shown);
    for (int delta : c.deltas)
        view.Wheel(delta, kToday);
    EXPECT_EQ(view.DisplayedDay(kToday), c.expected);
    EXPECT_EQ(view.Offset(), kToday.dayNumber() - c.expected.dayNumber());
}

INSTANTIATE_TEST_SUITE_P(
    Turns, BioWheel,
    testing::Values(
        WheelCase{"AwayFromTheUserIsAMonthBack", kToday, {120}, TDateTime::fromYmd(2024, 2, 12)},
        WheelCase{"TowardsTheUserIsAMonthOn", kToday, {-120}, TDateTime::fromYmd(2024, 4, 12)},
        WheelCase{"CutToTheLastDayOfFebruary", TDateTime::fromYmd(2024, 3, 31), {120}, TDateTime::fromYmd(2024, 2, 29)},
        WheelCase{"CutToTheLastDayOfApril", TDateTime::fromYmd(2024, 3, 31), {-120}, TDateTime::fromYmd(2024, 4, 30)},
        WheelCase{"TwoNotchesAtOnce", kToday, {240}, TDateTime::fromYmd(2024, 1, 12)},
        WheelCase{"PartsOfANotchAddUp", kToday, {40, 40, 40}, TDateTime::fromYmd(2024, 2, 12)},
        WheelCase{"PartsOfANotchAlone", kToday, {60}, kToday},
        WheelCase{"ATurnBackDropsTheParts", kToday, {60, -60, 60}, kToday}),
    [](const testing::TestParamInfo<WheelCase> &i) { return std::string(i.param.name); });

TEST(BioAxes, DayNumbersAtZoomOneTwoAndFour)
{
    TBioGraphView view;
    // Zoom 1: days 1 to 15 of 16 are numbered, 05/03 to 19/03; 11 and 18
    // March are Mondays, 12 March is today.
    TBioAxes axes = BioAxes(kToday, view, view.DayCount(W0));
    ASSERT_EQ(axes.days.size(), 17u);
    EXPECT_TRUE(axes.days[0].number.isEmpty());
    EXPECT_TRUE(axes.days[16].number.isEmpty());
    EXPECT_EQ(axes.days[1].number, QStringLiteral("5"));
    EXPECT_EQ(axes.days[15].number, QStringLiteral("19"));
    for (int i = 1; i < 16; ++i) {
        EXPECT_FALSE(axes.days[static_cast<size_t>(i)].number.isEmpty()) << i;
        EXPECT_EQ(axes.days[static_cast<size_t>(i)].bold, i == 7 || i == 14) << i;
        EXPECT_EQ(axes.days[static_cast<size_t>(i)].underline, i == 8) << i;
    }
    EXPECT_EQ(axes.firstMonth, QStringLiteral("Mars 2024"));
    EXPECT_EQ(axes.lastMonth, QStringLiteral("Mars 2024"));

    // From zoom 1.5 every second day, from zoom 3 every fourth.
    for (const auto &[pairs, step] : {std::pair{8, 2}, std::pair{24, 4}}) {
        TBioGraphView zoomed;
        zoomed.ZoomBy(pairs, W0);
        ASSERT_GE(zoomed.Zoom(), step == 2 ? 1.5 : 3.0);
        const int n = zoomed.DayCount(W0);
        axes = BioAxes(kToday, zoomed, n);
        for (int i = 1; i < n; ++i)
            EXPECT_EQ(axes.days[static_cast<size_t>(i)].number.isEmpty(), i % step != 0) << "n " << n << " day " << i;
    }
}

TEST(BioAxes, MonthsOfTheFirstAndLastDays)
{
    TBioGraphView view;
    view.MoveDays(-10); // centre 02/03: days 1 to 15 from 24/02 to 09/03
    const TBioAxes axes = BioAxes(kToday, view, 16);
    EXPECT_EQ(axes.firstMonth, QStringLiteral("Févr 2024"));
    EXPECT_EQ(axes.lastMonth, QStringLiteral("Mars 2024"));
    EXPECT_EQ(axes.days[8].number, QStringLiteral("2"));
    EXPECT_FALSE(axes.days[8].underline) << "today is not shown";
    // "Mai" has three letters, "Juillet" is cut.
    TBioGraphView later;
    later.MoveMonths(2, kToday);
    EXPECT_EQ(BioAxes(kToday, later, 16).firstMonth, QStringLiteral("Mai 2024"));
    later.MoveMonths(2, kToday);
    EXPECT_EQ(BioAxes(kToday, later, 16).firstMonth, QStringLiteral("Juil 2024"));
}

TEST(BioGraph, CurvesOfTheActiveSubjectLastWithItsValues)
{
    TBioSubjects s;
    s.births = {kToday.addDays(-100), kToday.addDays(-14)};
    TBioGraphView view;
    TBioGraph g = BioGraph(s, kToday, view, W0);
    ASSERT_EQ(g.curves.size(), 3u);
    EXPECT_EQ(g.percents, (std::array<int, 3>{18, -43, 81})) << "100 days lived";
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(g.curves[k].curve, static_cast<TBioCurve>(k));
        EXPECT_TRUE(g.curves[k].active);
        ASSERT_EQ(g.curves[k].values.size(), 17u);
        EXPECT_DOUBLE_EQ(g.curves[k].values[8], BioValue(BioCurves[k].period, 100)) << "today at the centre";
        EXPECT_DOUBLE_EQ(g.curves[k].values[0], BioValue(BioCurves[k].period, 92));
    }

    // Dual, the second subject active, three days back: the first subject's
    // curves come first.
    s.dual = true;
    s.active = 1;
    view.MoveDays(-3);
    g = BioGraph(s, kToday, view, W0);
    ASSERT_EQ(g.curves.size(), 6u);
    EXPECT_FALSE(g.curves[0].active);
    EXPECT_DOUBLE_EQ(g.curves[0].values[8], BioValue(33, 97));
    EXPECT_TRUE(g.curves[5].active);
    EXPECT_DOUBLE_EQ(g.curves[5].values[8], BioValue(23, 11));
    EXPECT_EQ(g.percents[BioPhysical], BioPercent(23, 11));
    EXPECT_EQ(BioGraph(s, kToday, view, W0, false).curves.size(), 3u) << "the printout leaves the other out";
}

struct PanelTextCase {
    const char *name;
    int daysLived; // by the active subject today
    int offset;
    bool dual;
    std::vector<const char *> lines;
};
class BioPanelText : public testing::TestWithParam<PanelTextCase> {};

TEST_P(BioPanelText, CommentOfTheDisplayedDayOrCompatibility)
{
    const PanelTextCase &c = GetParam();
    TBioSubjects s;
    s.active = 1;
    s.births = {kToday.addDays(-c.daysLived - 14), kToday.addDays(-c.daysLived)};
    s.dual = c.dual;
    TRecordedText text;
    WriteBioPanelText(text, TTextStyle(), s, kToday, c.offset);
    QStringList expected;
    for (const char *line : c.lines)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(text.LineTexts(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Days, BioPanelText,
    testing::Values(
        PanelTextCase{"BirthDayShown",
                      40,
                      40,
                      false,
                      {"JOUR EXTREME !!! Vos trois courbes sont à 0% ! Ne bougez plus... Il y a danger !!"}},
        PanelTextCase{"PhysicalZeroToday", 46, 0, false, {"JOUR CRITIQUE ! Evitez absolument tout effort physique !"}},
        PanelTextCase{
            "ThreeDaysBackFromACriticalDay", 31, 3, false, {"JOUR CRITIQUE ! Eviter absolument les émotions fortes !"}},
        // 100 days lived on the displayed day (three days back): the
        // forecast from there, 222 and 10526 days on.
        PanelTextCase{"ForecastFromTheDisplayedDay",
                      103,
                      3,
                      false,
                      {"Prévisions", "jour très critique (E, P) : 17/10/2024", "jour \"extrème\" : 02/01/2053"}},
        PanelTextCase{"DualIsTheCompatibilityWhateverTheDay",
                      103,
                      3,
                      true,
                      {"Compatibilités", " I: 15.2 (à éviter)", " E: 0.0 (incompatible)", " P: 21.7 (faible)",
                       " T: 12.3 (à éviter)"}}),
    [](const testing::TestParamInfo<PanelTextCase> &i) { return std::string(i.param.name); });

TEST(BioPrintout, TitleAndTheActiveSubjectsValues)
{
    TBioSubjects s;
    s.births = {TDateTime::fromYmd(1970, 5, 4), kToday.addDays(-100)};
    s.names = {QStringLiteral("Paul"), QStringLiteral("  Marie Martin ")};
    s.active = 1;
    s.dual = true;
    const TBioPrintout page = BioPrintout(s, kToday, TBioGraphView(), W0);
    EXPECT_EQ(page.title, QStringLiteral("Biorythme de Marie Martin né(e) le ")
                              + DateText(QStringLiteral("/"), kToday.addDays(-100)));
    EXPECT_EQ(page.labels, (std::array<QString, 3>{QStringLiteral("Intellectuel :"), QStringLiteral("Emotionnel :"),
                                                   QStringLiteral("Physique :")}));
    EXPECT_EQ(page.values, (std::array<QString, 3>{QStringLiteral("18% Moyen"), QStringLiteral("-43% Mou"),
                                                   QStringLiteral("81% Bien")}));
    EXPECT_EQ(page.graph.curves.size(), 3u) << "the other subject is not printed";
}

} // namespace
} // namespace agenda
