// Signs, points, houses and the aspect windows.

#include "astro/vocabulary.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

// The report's columns depend on these widths.
TEST(Vocabulary, LabelWidths)
{
    for (int s = 1; s <= 12; ++s)
        EXPECT_EQ(Signs[s].name.size(), 10) << s;
    for (int p = 1; p <= 13; ++p) {
        EXPECT_EQ(Points[p].name.size(), p <= 10 ? 9 : 18) << p;
        EXPECT_EQ(Points[p].shortName.size(), 4) << p;
    }
    for (int h = 1; h <= 12; ++h) {
        EXPECT_EQ(Houses[h].shortLabel.size(), 4) << h;
        EXPECT_EQ(Houses[h].longLabel.size(), 18) << h;
    }
    for (const TAspectInfo &a : Aspects)
        EXPECT_EQ(a.name.size(), 13) << a.name.toStdString();
}

TEST(Vocabulary, CodesLookUpBothWays)
{
    for (int s = 1; s <= 12; ++s)
        EXPECT_EQ(SignOfCode(Signs[s].code), s);
    for (int h = 1; h <= 12; ++h)
        EXPECT_EQ(HouseOfCode(Houses[h].code), h);
    for (int p = 1; p <= 13; ++p)
        EXPECT_EQ(PointOfCode(Points[p].code), p);
    for (const char *bad : {"", "bel", "XXX", "M13", "M1", "???"}) {
        EXPECT_EQ(SignOfCode(QString::fromLatin1(bad)), 0) << bad;
        EXPECT_EQ(HouseOfCode(QString::fromLatin1(bad)), 0) << bad;
        EXPECT_EQ(PointOfCode(QString::fromLatin1(bad)), 0) << bad;
    }
    EXPECT_EQ(AspectOfScriptCode(QStringLiteral("TR")), AspTrine);
    EXPECT_EQ(AspectOfScriptCode(QString()), -1);
}

TEST(Vocabulary, ElementsModalitiesAndRulers)
{
    const char *elements[13] = {"", "FEU", "TER", "AIR", "EAU", "FEU", "TER", "AIR", "EAU", "FEU", "TER", "AIR", "EAU"};
    const int modality[13] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    const int opposite[13] = {0, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(ElementCodes[ElementOfSign(s)], QString::fromLatin1(elements[s])) << s;
        EXPECT_EQ(ModalityOfSign(s), modality[s]) << s;
        EXPECT_EQ(OppositeSign(s), opposite[s]) << s;
    }
    EXPECT_EQ(Signs[1].ruler, PtMars);
    EXPECT_EQ(Signs[8].ruler, PtPluto);
    EXPECT_EQ(Signs[12].ruler, PtNeptune);
}

TEST(Vocabulary, PositionOfCode)
{
    TThemeAstral c;
    for (int n = 1; n <= 12; ++n) {
        c.CuspPos[n] = n * 100;
        c.CuspSign[n] = n;
    }
    for (int n = 1; n <= 13; ++n) {
        c.PointPos[n] = 5000 + n;
        c.PointSign[n] = 13 - n;
    }
    EXPECT_EQ(PositionOfCode(c, QStringLiteral("ASC")).longitude, 100);
    EXPECT_EQ(PositionOfCode(c, QStringLiteral("FDC")).longitude, 400);
    EXPECT_EQ(PositionOfCode(c, QStringLiteral("MDC")).sign, 10);
    EXPECT_EQ(PositionOfCode(c, QStringLiteral("M07")).longitude, 700);
    EXPECT_EQ(PositionOfCode(c, QStringLiteral("PFO")).longitude, 5013);
    EXPECT_EQ(PositionOfCode(c, QStringLiteral("LUN")).sign, 11);
    const TCodePosition none = PositionOfCode(c, QStringLiteral("ZZZ"));
    EXPECT_FALSE(none.known);
    EXPECT_EQ(none.sign, 0);
    EXPECT_EQ(none.longitude, 0);
}

struct AspectCase {
    const char *name;
    int kind;
    int separation; // arc-minutes
    bool holds;
    int angle;
};
class AspectWindowTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectWindowTest, EdgesOfTheWindows)
{
    const AspectCase &c = GetParam();
    for (const auto &[p1, p2] : {std::pair{0, c.separation}, std::pair{c.separation, 0}}) {
        const TAspectResult r = AspectTest(c.kind, p1, p2);
        EXPECT_EQ(r.holds, c.holds);
        if (c.holds) {
            EXPECT_EQ(r.angle, c.angle);
        }
    }
}

constexpr int deg(int d, int m = 0)
{
    return d * 60 + m;
}

INSTANTIATE_TEST_SUITE_P(Windows, AspectWindowTest,
                         ::testing::Values(AspectCase{"Conj_9d59", AspConjunction, deg(9, 59), true, 9},
                                           AspectCase{"Conj_10d", AspConjunction, deg(10), false, 0},
                                           AspectCase{"Conj_350d59", AspConjunction, deg(350, 59), false, 0},
                                           AspectCase{"Conj_351d", AspConjunction, deg(351), true, 9},
                                           AspectCase{"Conj_Full360", AspConjunction, deg(360), true, 0},
                                           AspectCase{"SemiSextile_32d30", AspSemiSextile, deg(32, 30), true, 32},
                                           AspectCase{"SemiSextile_33d", AspSemiSextile, deg(33), false, 0},
                                           AspectCase{"SemiSextile_328d", AspSemiSextile, deg(328), false, 0},
                                           AspectCase{"SemiSextile_329d30", AspSemiSextile, deg(329, 30), true, 31},
                                           AspectCase{"SemiSextile_332d", AspSemiSextile, deg(332), false, 0},
                                           AspectCase{"SemiSquare_317d", AspSemiSquare, deg(317), true, 43},
                                           AspectCase{"Sextile_296d", AspSextile, deg(296), true, 64},
                                           AspectCase{"Sextile_295d", AspSextile, deg(295), false, 0},
                                           AspectCase{"Square_84d", AspSquare, deg(84), true, 84},
                                           AspectCase{"Square_97d", AspSquare, deg(97), false, 0},
                                           AspectCase{"Square_264d", AspSquare, deg(264), true, 96},
                                           AspectCase{"Trine_248d", AspTrine, deg(248), true, 112},
                                           AspectCase{"Sesqui_223d", AspSesquiquadrate, deg(223), true, 137},
                                           AspectCase{"Quincunx_212d", AspQuincunx, deg(212), true, 148},
                                           AspectCase{"Opposition_171d", AspOpposition, deg(171), true, 171},
                                           AspectCase{"Opposition_189d59", AspOpposition, deg(189, 59), true, 189},
                                           AspectCase{"Opposition_190d", AspOpposition, deg(190), false, 0},
                                           AspectCase{"Opposition_170d59", AspOpposition, deg(170, 59), false, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AspectTest, UnknownKindNeverHolds)
{
    EXPECT_FALSE(AspectTest(-1, 0, 0).holds);
    EXPECT_FALSE(AspectTest(kAspectCount, 0, 0).holds);
}

} // namespace
} // namespace agenda
