// The chart wheel rendered into images: the mapping keeps circles round in any
// area, dots and glyphs land where their longitudes say, glyphs of points
// close together are stacked outwards, chords of near points are widened, and
// squares and oppositions are dashed on paper without colour only.

#include "draw/chart_glyphs.h"
#include "draw/chart_wheel.h"

#include "astro/vocabulary.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace agenda {
namespace {

constexpr int kDeg = 60; // arc-minutes

// A hand-made chart: every planet, the part of fortune, the node, the black
// moon and every cusp at the given longitudes (arc-minutes), the split fields
// filled in.
TThemeAstral chartWith(std::array<std::int32_t, kPointCount + 1> points,
                       std::array<std::int32_t, kHouseCount + 1> cusps)
{
    TThemeAstral c;
    c.PointPos = points;
    c.CuspPos = cusps;
    for (int p = 1; p <= kPointCount; ++p) {
        const TSignDegMin s = SplitLongitude(points[p]);
        c.PointSign[p] = s.sign;
        c.PointDeg[p] = s.degree;
        c.PointMin[p] = s.minute;
    }
    for (int h = 1; h <= kHouseCount; ++h) {
        const TSignDegMin s = SplitLongitude(cusps[h]);
        c.CuspSign[h] = s.sign;
        c.CuspDeg[h] = s.degree;
        c.CuspMin[h] = s.minute;
    }
    c.PointValid[PtNorthNode] = c.PointValid[PtBlackMoon] = c.PointValid[PtFortune] = true;
    return c;
}

// Cusps every 30° from 0° Bélier.
std::array<std::int32_t, kHouseCount + 1> evenCusps()
{
    std::array<std::int32_t, kHouseCount + 1> cusps{};
    for (int h = 1; h <= kHouseCount; ++h)
        cusps[h] = (h - 1) * 30 * kDeg;
    return cusps;
}

// Everything at one longitude, but for the points set afterwards.
std::array<std::int32_t, kPointCount + 1> allAt(int degrees)
{
    std::array<std::int32_t, kPointCount + 1> p{};
    for (int k = 1; k <= kPointCount; ++k)
        p[k] = degrees * kDeg;
    return p;
}

QImage render(const TThemeAstral &chart, QSize size, bool printing = false, bool colourPrint = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    SetWheelMapping(p, size);
    DrawChartWheel(p, printing, colourPrint, chart);
    p.end();
    return image;
}

// The device pixel of a point of the wheel's frame in an image of size.
QPoint pixelOf(QPointF wheel, QSize size)
{
    // The painter's frame: whole pixels to the centre.
    const int centreX = size.width() / 2;
    const int centreY = size.height() / 2;
    const double scale = std::min(centreX, centreY) / 1000.0;
    return QPoint(static_cast<int>(std::lround(centreX + wheel.x() * scale)),
                  static_cast<int>(std::lround(centreY - wheel.y() * scale)));
}

// The darkest grey level within one pixel of a place.
int darkestAround(const QImage &image, QPoint at)
{
    int darkest = 255;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            darkest = std::min(darkest, qGray(image.pixel(at + QPoint(dx, dy))));
    return darkest;
}

bool redAround(const QImage &image, QPoint at)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb c = image.pixel(at + QPoint(dx, dy));
            if (qRed(c) - qGreen(c) > 100)
                return true;
        }
    return false;
}

TEST(ChartWheel, CirclesStayRoundInAWideArea)
{
    // Points and cusps out of the way of the four directions looked at.
    const TThemeAstral chart = chartWith(allAt(225), evenCusps());
    const QSize size(1600, 1000); // 1000 logical units are 500 pixels
    const QImage image = render(chart, size);
    const QPoint centre(800, 500);
    for (QPoint direction : {QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
        EXPECT_LT(darkestAround(image, centre + direction * 300), 128) << "outer circle, 600 units";
        EXPECT_LT(darkestAround(image, centre + direction * 200), 128) << "inner circle, 400 units";
    }
    // Stretched to the width, the outer circle would pass 480 pixels right.
    EXPECT_EQ(darkestAround(image, centre + QPoint(480, 0)), 255);
    EXPECT_EQ(darkestAround(image, pixelOf(WheelPoint(500, 2.5), size)), 255) << "between the circles and the ticks";
}

struct DotCase {
    const char *name;
    int degrees;
    QSize size;
};

class ChartWheelDot : public testing::TestWithParam<DotCase> {};

TEST_P(ChartWheelDot, APlanetsDotLandsWhereItsLongitudeSays)
{
    const DotCase &c = GetParam();
    auto points = allAt(300);
    points[PtMars] = c.degrees * kDeg;
    const QImage image = render(chartWith(points, evenCusps()), c.size);
    const QPoint dot = pixelOf(WheelPoint(620, c.degrees), c.size);
    EXPECT_EQ(qGray(image.pixel(dot)), 0) << "the dot's centre";
    const double scale = std::min(c.size.width() / 2, c.size.height() / 2) / 1000.0;
    const int inside = static_cast<int>(10 * scale);
    EXPECT_LT(qGray(image.pixel(dot + QPoint(inside, 0))), 32) << "filled, 15 units across";
    // Mars alone there: half-way between its dot and the inner circle nothing.
    EXPECT_EQ(darkestAround(image, pixelOf(WheelPoint(510, c.degrees + 2.5), c.size)), 255);
}

INSTANTIATE_TEST_SUITE_P(Places, ChartWheelDot,
                         testing::Values(DotCase{"HundredDegreesInASquare", 100, QSize(2000, 2000)},
                                         DotCase{"TwoHundredTwelveDegreesInATallArea", 212, QSize(1000, 1600)},
                                         DotCase{"ThirtyFourDegreesInAPanel", 34, QSize(326, 357)}),
                         [](const testing::TestParamInfo<DotCase> &i) { return std::string(i.param.name); });

struct StackCase {
    const char *name;
    std::vector<std::pair<int, int>> points; // point, degrees (the others far away)
    std::vector<std::pair<int, int>> radii;  // point, radius of its glyph
};

class ChartWheelStack : public testing::TestWithParam<StackCase> {};

TEST_P(ChartWheelStack, GlyphsOfNearPointsStackOutwards)
{
    // The points not listed each in a place of their own, 20° apart.
    std::array<std::int32_t, kPointCount + 1> points{};
    for (int p = 1; p <= kPointCount; ++p)
        points[p] = (140 + 20 * p) * kDeg;
    for (auto [point, degrees] : GetParam().points)
        points[point] = degrees * kDeg;
    const auto radii = PointGlyphRadii(chartWith(points, evenCusps()));
    for (auto [point, radius] : GetParam().radii)
        EXPECT_EQ(radii[point], radius) << "point " << point;
    EXPECT_EQ(radii[PtNorthNode], 0) << "never drawn";
    EXPECT_EQ(radii[PtBlackMoon], 0) << "never drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartWheelStack,
    testing::Values(StackCase{"FourDegreesApart", {{PtSun, 100}, {PtVenus, 104}}, {{PtSun, 725}, {PtVenus, 800}}},
                    StackCase{"ThreeWithinFiveDegrees",
                              {{PtSun, 100}, {PtMercury, 102}, {PtJupiter, 104}},
                              {{PtSun, 725}, {PtMercury, 800}, {PtJupiter, 875}}},
                    StackCase{
                        "FiveDegreesApartAreNotNear", {{PtSun, 100}, {PtMoon, 105}}, {{PtSun, 725}, {PtMoon, 725}}},
                    StackCase{"AcrossZeroBelier", {{PtMars, 358}, {PtSaturn, 1}}, {{PtMars, 725}, {PtSaturn, 800}}},
                    StackCase{"TheFortuneCountsTheNodeDoesNot",
                              {{PtPluto, 50}, {PtNorthNode, 51}, {PtFortune, 52}},
                              {{PtPluto, 725}, {PtFortune, 800}}}),
    [](const testing::TestParamInfo<StackCase> &i) { return std::string(i.param.name); });

TEST(ChartWheel, StackedGlyphsAreDrawnAtTheirRadii)
{
    auto points = allAt(300);
    points[PtSun] = 100 * kDeg;
    points[PtMercury] = 102 * kDeg;
    points[PtFortune] = 104 * kDeg;
    const QSize size(2000, 2000);
    const QImage image = render(chartWith(points, evenCusps()), size);
    // The Sun's centre disc at 725, the fortune's crossed diagonals at 875.
    EXPECT_EQ(qGray(image.pixel(pixelOf(WheelPoint(725, 100), size))), 0);
    EXPECT_LT(darkestAround(image, pixelOf(WheelPoint(875, 104), size)), 64);
    // Nothing where the fortune's glyph would be alone.
    EXPECT_EQ(darkestAround(image, pixelOf(WheelPoint(725, 104), size)), 255);
}

TEST(ChartWheel, TheNodeAndTheBlackMoonAreNotDrawn)
{
    auto points = allAt(300);
    points[PtNorthNode] = 100 * kDeg;
    points[PtBlackMoon] = 160 * kDeg;
    const QSize size(2000, 2000);
    const QImage image = render(chartWith(points, evenCusps()), size);
    for (int degrees : {100, 160}) {
        EXPECT_EQ(darkestAround(image, pixelOf(WheelPoint(620, degrees), size)), 255);
        EXPECT_EQ(darkestAround(image, pixelOf(WheelPoint(725, degrees), size)), 255);
    }
}

struct ChordCase {
    const char *name;
    int from, to;      // arc-minutes
    double endA, endB; // degrees expected
};

class ChordEndsTest : public testing::TestWithParam<ChordCase> {};

TEST_P(ChordEndsTest, NearEndsMoveApartAlongTheShortWay)
{
    const ChordCase &c = GetParam();
    const TChordEnds ends = ChordEnds(c.from, c.to);
    EXPECT_DOUBLE_EQ(ends.from, c.endA);
    EXPECT_DOUBLE_EQ(ends.to, c.endB);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChordEndsTest,
                         testing::Values(ChordCase{"OneDegreeApartSpansFive", 100 * kDeg, 101 * kDeg, 98, 103},
                                         ChordCase{"GivenInEitherOrder", 101 * kDeg, 100 * kDeg, 98, 103},
                                         ChordCase{"SixDegreesApartStayAsTheyAre", 100 * kDeg, 106 * kDeg, 100, 106},
                                         ChordCase{"AcrossZeroBelierSpansFiveToo", 30, 359 * kDeg + 30, 2.5, 357.5},
                                         ChordCase{"AFarPairAcrossZeroStaysAsItIs", 10 * kDeg, 300 * kDeg, 10, 300}),
                         [](const testing::TestParamInfo<ChordCase> &i) { return std::string(i.param.name); });

TEST(ChartWheel, AChordAcrossZeroBelierIsDrawnFiveDegreesWide)
{
    auto points = allAt(225);
    points[PtSun] = 30;               // 0° 30'
    points[PtMoon] = 359 * kDeg + 30; // 359° 30'
    const QSize size(2000, 2000);
    const QImage image = render(chartWith(points, evenCusps()), size);
    // The conjunction's chords at 645 and 655 from 357.5° to 2.5°: their ends
    // lie outside the one degree between the two planets.
    for (double r : {645.0, 655.0}) {
        EXPECT_LT(darkestAround(image, pixelOf(WheelPoint(r, 2.2), size)), 160) << r;
        EXPECT_LT(darkestAround(image, pixelOf(WheelPoint(r, 357.8), size)), 160) << r;
    }
}

struct DashCase {
    const char *name;
    bool printing;
    bool colourPrint;
    bool dashed;
};

class ChartWheelDashes : public testing::TestWithParam<DashCase> {};

TEST_P(ChartWheelDashes, SquaresAreDashedOnPaperWithoutColourOnly)
{
    // The Sun and the Moon square; everything else together at 225°, in no
    // aspect with either.
    auto points = allAt(225);
    points[PtSun] = 0;
    points[PtMoon] = 90 * kDeg;
    std::array<std::int32_t, kHouseCount + 1> cusps{};
    cusps.fill(225 * kDeg);
    const QSize size(2000, 2000);
    const QImage image = render(chartWith(points, cusps), size, GetParam().printing, GetParam().colourPrint);
    int red = 0, samples = 0;
    for (int k = 10; k <= 90; ++k) {
        const double t = k / 100.0;
        const QPointF along = QPointF(WheelPoint(400, 0)) * (1 - t) + QPointF(WheelPoint(400, 90)) * t;
        red += redAround(image, pixelOf(along, size));
        ++samples;
    }
    if (GetParam().dashed) {
        EXPECT_LT(red, samples * 3 / 4);
        EXPECT_GT(red, samples / 4);
    } else {
        EXPECT_EQ(red, samples);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ChartWheelDashes,
                         testing::Values(DashCase{"OnScreen", false, false, false},
                                         DashCase{"PrintedInColour", true, true, false},
                                         DashCase{"PrintedWithoutColour", true, false, true}),
                         [](const testing::TestParamInfo<DashCase> &i) { return std::string(i.param.name); });

struct MiddleCase {
    const char *name;
    int cusp, next; // arc-minutes of the house's cusp and the next one
    int middle;
};

class HouseMiddleTest : public testing::TestWithParam<MiddleCase> {};

TEST_P(HouseMiddleTest, HalfTheForwardDistance)
{
    TThemeAstral chart;
    chart.CuspPos[12] = GetParam().cusp;
    chart.CuspPos[1] = GetParam().next;
    EXPECT_EQ(HouseMiddle(chart, 12), GetParam().middle);
}

INSTANTIATE_TEST_SUITE_P(Houses, HouseMiddleTest,
                         testing::Values(MiddleCase{"Plain", 200 * kDeg, 230 * kDeg, 215 * kDeg},
                                         MiddleCase{"AcrossZeroBelier", 350 * kDeg, 20 * kDeg, 5 * kDeg},
                                         MiddleCase{"NextCuspStoredAs21600", 340 * kDeg, 21600, 350 * kDeg},
                                         MiddleCase{"OddDistanceHalvedDown", 100, 201, 150}),
                         [](const testing::TestParamInfo<MiddleCase> &i) { return std::string(i.param.name); });

TEST(ChartGlyphs, EveryGlyphHasStrokesWithinSixtyUnits)
{
    auto check = [](const TGlyph &g, const std::string &what) {
        ASSERT_FALSE(g.empty()) << what;
        const TGlyphBounds b = GlyphBounds(g);
        EXPECT_GE(b.left, -60) << what;
        EXPECT_LE(b.right, 60) << what;
        EXPECT_GE(b.bottom, -60) << what;
        EXPECT_LE(b.top, 60) << what;
        EXPECT_GE(b.right - b.left, 20) << what << " is visible";
    };
    for (int s = 1; s <= 12; ++s)
        check(SignGlyph(s), "sign " + std::to_string(s));
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13})
        check(PointGlyph(p), "point " + std::to_string(p));
    for (int n = 1; n <= 12; ++n) {
        check(RomanGlyph(n), "house " + std::to_string(n));
        EXPECT_DOUBLE_EQ(GlyphBounds(RomanGlyph(n)).top, 30);
        EXPECT_DOUBLE_EQ(GlyphBounds(RomanGlyph(n)).bottom, -30);
    }
    for (const char *l : {"DS", "FC", "MC"}) {
        check(AxisLabelGlyph(l), l);
        EXPECT_DOUBLE_EQ(GlyphBounds(AxisLabelGlyph(l)).left, -35);
        EXPECT_DOUBLE_EQ(GlyphBounds(AxisLabelGlyph(l)).right, 35);
    }
    EXPECT_TRUE(PointGlyph(PtNorthNode).empty());
    EXPECT_TRUE(SignGlyph(13).empty());
}

TEST(ChartWheel, SignGlyphsTurnWithTheWheel)
{
    // Bélier's stem runs from the horns' meeting point inwards: at 15°, its
    // lowest point (0, -25) lies 25 units inside radius 500, not below it.
    const TThemeAstral chart = chartWith(allAt(225), evenCusps());
    const QSize size(2000, 2000);
    const QImage image = render(chart, size);
    const QPointF at = WheelPoint(500, 15);
    const double a = (90 - 15) / 57.2958;
    auto turned = [&](double u, double v) {
        return at + QPointF(u * std::cos(a) + v * std::sin(a), -u * std::sin(a) + v * std::cos(a));
    };
    const QRgb stem = image.pixel(pixelOf(turned(0, -15), size));
    EXPECT_GT(qBlue(stem) - qRed(stem), 100) << "pen 2 is blue";
    EXPECT_EQ(darkestAround(image, pixelOf(at + QPointF(0, -15), size)), 255) << "upright it would be here";
}

TEST(ChartPage, TheHeaderAtTheTopLeftAndTheWheelOverThePage)
{
    // A page in the proportions of A4: the wheel takes its width.
    const QSize page(1240, 1754);
    QImage image(page, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintChartPage(p, page, QStringLiteral("Thème actuel à Paris le Dimanche 01/07/2007 à 14:05 GMT"),
                   QFont(QStringLiteral("DejaVu Sans"), 30), false, chartWith(allAt(225), evenCusps()));
    p.end();
    int header = 0;
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 600; ++x)
            header += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(header, 200) << "the header's letters";
    EXPECT_EQ(darkestAround(image, QPoint(5, 5)), 255) << "from (10, 10)";
    // The outer circle 600/1000 of the half width from the page's centre.
    const QPoint centre(620, 877);
    EXPECT_LT(darkestAround(image, centre + QPoint(0, -372)), 128);
    EXPECT_LT(darkestAround(image, centre + QPoint(0, 372)), 128);
    EXPECT_LT(darkestAround(image, centre + QPoint(-372, 0)), 128);
}

} // namespace
} // namespace agenda
