// The report's table of positions and aspects, and the panel's position list.

#include "astro/position_table.h"
#include "astro/vocabulary.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

// Twelve longitudes, pairwise in no aspect window at all: ten planets, then an
// ascendant and a midheaven.
constexpr int kQuiet[12] = {900, 2520, 4200, 5850, 7530, 10860, 12540, 14190, 17520, 19200, 20820, 15870};

TThemeAstral chartAt(const std::array<int, 10> &planets, int asc, int mc)
{
    TThemeAstral c;
    auto set = [](int P, std::int32_t &sign, std::int32_t &degree, std::int32_t &minute) {
        const TSignDegMin s = SplitLongitude(P);
        sign = s.sign;
        degree = s.degree;
        minute = s.minute;
    };
    for (int p = 1; p <= 10; ++p)
        c.PointPos[p] = planets[p - 1];
    c.PointPos[11] = 3000;
    c.PointPos[12] = 6000;
    c.PointPos[13] = 9000;
    c.PointValid[11] = c.PointValid[12] = c.PointValid[13] = true;
    for (int p = 1; p <= 13; ++p)
        set(c.PointPos[p], c.PointSign[p], c.PointDeg[p], c.PointMin[p]);
    for (int h = 1; h <= 12; ++h)
        c.CuspPos[h] = NormaliseArcMinutes(asc + (h - 1) * 1800);
    c.CuspPos[10] = mc;
    for (int h = 1; h <= 12; ++h)
        set(c.CuspPos[h], c.CuspSign[h], c.CuspDeg[h], c.CuspMin[h]);
    return c;
}

std::array<int, 10> quietPlanets()
{
    std::array<int, 10> p{};
    for (int i = 0; i < 10; ++i)
        p[i] = kQuiet[i];
    return p;
}

struct Table {
    QStringList left, right;
};

Table writeTable(const TThemeAstral &chart)
{
    TRecordedText text;
    TReportWriter writer(text);
    WritePositionAspectTable(writer, chart);
    Table t;
    for (const auto &line : text.Lines()) {
        EXPECT_TRUE(line.ended);
        EXPECT_EQ(line.runs.size(), 2u); // WriteText then WriteLine
        t.left << line.runs.at(0).text;
        t.right << (line.runs.size() > 1 ? line.runs[1].text : QString());
    }
    return t;
}

TEST(PositionAspectTable, WithoutAspectsAllTenPlanetsAreDominant)
{
    const Table t = writeTable(chartAt(quietPlanets(), kQuiet[10], kQuiet[11]));
    ASSERT_EQ(t.left.size(), 31);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(t.right[i], QStringLiteral("Planète dominante ") + Points[i + 1].name + QStringLiteral(" :  0"));
    for (int i = 10; i < 31; ++i)
        EXPECT_EQ(t.right[i], QString()) << i;
}

TEST(PositionAspectTable, LeftColumnLayout)
{
    TThemeAstral c = chartAt(quietPlanets(), kQuiet[10], kQuiet[11]);
    c.PointValid[PtNorthNode] = false;
    c.PointPos[PtNorthNode] = 0;
    const Table t = writeTable(c);
    for (const QString &l : t.left)
        EXPECT_EQ(l.size(), 38) << l.toStdString();
    // Sun at 900 = 15° 00' Bélier.
    EXPECT_EQ(t.left[0], QStringLiteral("Soleil             15°00' BEL         "));
    EXPECT_EQ(t.left[10], QString(38, QLatin1Char(' ')));
    EXPECT_EQ(t.left[11], QStringLiteral("    POSITIONS DES MAISONS             "));
    EXPECT_EQ(t.left[12], QString(38, QLatin1Char(' ')));
    // Cusp 1 at 20820 = 17° 00' Poissons.
    EXPECT_EQ(t.left[13], QStringLiteral("I   Ascendant      17°00' POI         "));
    EXPECT_EQ(t.left[26], QStringLiteral("     POSITIONS DIVERSES               "));
    EXPECT_EQ(t.left[28], QStringLiteral("Noeud Lunaire Nord ??°??' ???         "));
    // Black moon at 6000 = 10° 00' Cancer; fortune 9000 = 0° 00' Vierge.
    EXPECT_EQ(t.left[29], QStringLiteral("Lune Noire         10°00' CAN         "));
    EXPECT_EQ(t.left[30], QStringLiteral("Part de la fortune  0°00' VIE         "));
}

TEST(PositionAspectTable, GroupsShowTheNameOnceAndAreSeparatedByOneEmptyLine)
{
    // Sun, Moon, Mercury and the ascendant together; everything else quiet.
    std::array<int, 10> p = quietPlanets();
    p[1] = p[2] = p[0];
    const Table t = writeTable(chartAt(p, p[0], kQuiet[11]));
    const QString blank13(13, QLatin1Char(' '));
    const QStringList want = {
        QStringLiteral("Conjonction   Soleil    - Lune         0°"),
        blank13 + QStringLiteral(" Soleil    - Mercure      0°"),
        blank13 + QStringLiteral(" Lune      - Mercure      0°"),
        blank13 + QStringLiteral(" Soleil    - Asc.         0°"),
        blank13 + QStringLiteral(" Lune      - Asc.         0°"),
        blank13 + QStringLiteral(" Mercure   - Asc.         0°"),
        QString(),
        QStringLiteral("Planète dominante Soleil    :  6"),
        QStringLiteral("Planète dominante Lune      :  6"),
        QStringLiteral("Planète dominante Mercure   :  6"),
    };
    ASSERT_EQ(t.right.size(), 31);
    EXPECT_EQ(t.right.mid(0, want.size()), want);
    for (int i = static_cast<int>(want.size()); i < 31; ++i)
        EXPECT_EQ(t.right[i], QString()) << i;
    // The entries share their lines with the positions on the left.
    EXPECT_TRUE(t.left[7].startsWith(Points[8].name));
}

TEST(PositionAspectTable, LinesBeyond31HaveAnEmptyLeftColumn)
{
    std::array<int, 10> p{};
    p.fill(900);
    const Table t = writeTable(chartAt(p, 900, kQuiet[11]));
    // 45 pairs and 10 ascendant entries, the separator, 10 dominant lines.
    ASSERT_EQ(t.right.size(), 45 + 10 + 1 + 10);
    EXPECT_TRUE(t.left[30].startsWith(Points[13].name));
    for (int i = 31; i < t.left.size(); ++i)
        EXPECT_EQ(t.left[i], QString(38, QLatin1Char(' ')));
    EXPECT_EQ(t.right.last(), QStringLiteral("Planète dominante Pluton    : 20"));
}

// Nine planets together and the Moon 30° away: 36 conjunctions (2 each), nine
// semi-sextiles (1 each).
TEST(PositionAspectTable, MinorAspectsWeighOne)
{
    std::array<int, 10> p{};
    p.fill(900);
    p[1] = 2700;
    const TThemeAstral c = chartAt(p, 4200, 1800);
    const auto w = PlanetWeights(c);
    EXPECT_EQ(w[PtMoon], 9);
    for (int d : {1, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(w[d], 17) << d;

    const Table t = writeTable(c);
    ASSERT_EQ(t.right.size(), 36 + 1 + 9 + 1 + 9);
    EXPECT_EQ(t.right[36], QString());
    EXPECT_EQ(t.right[37], QStringLiteral("Semi-Sextile  Soleil    - Lune        30°"));
    EXPECT_EQ(t.right[38], QString(13, QLatin1Char(' ')) + QStringLiteral(" Lune      - Mercure     30°"));
    EXPECT_EQ(t.right[46], QString());
    EXPECT_EQ(t.right[47], QStringLiteral("Planète dominante Soleil    : 17"));
    EXPECT_EQ(t.right[48], QStringLiteral("Planète dominante Mercure   : 17"));
}

TEST(ChartPositionList, PlanetsAndHousesModes)
{
    const TThemeAstral c = chartAt(quietPlanets(), kQuiet[10], kQuiet[11]);
    const QStringList planets = ChartPositionList(c, false);
    ASSERT_EQ(planets.size(), 12);
    EXPECT_EQ(planets[0], QStringLiteral(" Sole:  15°00 BEL"));
    EXPECT_EQ(planets[10], QString());
    EXPECT_EQ(planets[11], QStringLiteral(" Fort:  00°00 VIE"));
    const QStringList houses = ChartPositionList(c, true);
    ASSERT_EQ(houses.size(), 12);
    EXPECT_EQ(houses[0], QStringLiteral(" Asc.:  17°00 POI"));
    EXPECT_TRUE(houses[9].startsWith(QStringLiteral(" MC  :  ")));
}

} // namespace
} // namespace agenda
