// What the astrology panel shows: which chart the title strip cycles to, the
// chart of the present minute or of a birth with its title and GMT time, the
// list of positions, the sign picture's name and the printed header.

#include "astro/chart_panel.h"

#include <gtest/gtest.h>

#include <vector>

namespace agenda {
namespace {

TDateTime at(int y, int m, int d, int h, int n, int s = 0)
{
    return TDateTime(TDateTime::fromYmd(y, m, d).serial() + (h * 3600 + n * 60 + s) / 86400.0);
}

TChartSources sources(bool birth1, bool birth2)
{
    TChartSources s;
    s.places[0] = {48.867, 2.333, QStringLiteral("Paris")};
    s.places[1] = {45.767, 4.833, QStringLiteral("Lyon")};
    s.subjects[0] = {QStringLiteral("Paul"),
                     birth1 ? TDateTime::fromYmd(1970, 3, 12) : TDateTime(),
                     TDateTime((14 * 60 + 30) / 1440.0),
                     {43.616, 1.433, QStringLiteral("Toulouse")}};
    s.subjects[1] = {QStringLiteral("Marie"),
                     birth2 ? TDateTime::fromYmd(1975, 6, 21) : TDateTime(),
                     TDateTime((6 * 60 + 15) / 1440.0),
                     {47.383, 0.7, QStringLiteral("Tours")}};
    return s;
}

struct CycleCase {
    const char *name;
    bool birth1, birth2;
    int start;
    std::vector<int> visits; // after each click
};

class AstralCycle : public testing::TestWithParam<CycleCase> {};

TEST_P(AstralCycle, TheStripVisitsTheChartsThatExist)
{
    const CycleCase &c = GetParam();
    const TChartSources s = sources(c.birth1, c.birth2);
    int index = c.start;
    std::vector<int> visited;
    for (size_t k = 0; k < c.visits.size(); ++k)
        visited.push_back(index = NextAstralIndex(index, s));
    EXPECT_EQ(visited, c.visits);
}

INSTANTIATE_TEST_SUITE_P(Subjects, AstralCycle,
                         testing::Values(CycleCase{"BothBirthDates", true, true, 0, {1, 2, 3, 0}},
                                         CycleCase{"NoSecondBirthDate", true, false, 0, {1, 2, 0}},
                                         CycleCase{"OnlyTheSecond", false, true, 0, {1, 3, 0}},
                                         CycleCase{"NoBirthDate", false, false, 0, {1, 0, 1}},
                                         CycleCase{"AStoredSubjectWithoutBirthMovesOn", true, false, 3, {0, 1}},
                                         CycleCase{"AStoredValueOutOfRangeStartsFromPlaceOne", true, true, 7, {1, 2}},
                                         CycleCase{"ANegativeStoredValue", true, true, -1, {1}}),
                         [](const testing::TestParamInfo<CycleCase> &i) { return std::string(i.param.name); });

TEST(ShownChart, ThePresentSkyIsTakenInGmtAtThePlace)
{
    TShownChart shown;
    // 16:05:30 in Paris in summer is 14:05:30 GMT.
    ComputeShownChart(shown, sources(true, true), AstralPlace1, at(2007, 7, 1, 16, 5, 30), -120);
    EXPECT_EQ(shown.title, QStringLiteral("  Thème actuel à Paris"));
    EXPECT_EQ(shown.gmtText, QStringLiteral("14:05"));
    EXPECT_NEAR(shown.instantGmt.serial(), at(2007, 7, 1, 14, 5, 30).serial(), 1e-9);
    const TThemeAstral expected = ComputeChart(at(2007, 7, 1, 14, 5), 48.867, 2.333);
    EXPECT_EQ(shown.chart.PointPos, expected.PointPos);
    EXPECT_EQ(shown.chart.CuspPos, expected.CuspPos);

    ComputeShownChart(shown, sources(true, true), AstralPlace2, at(2007, 1, 10, 9, 0), -60);
    EXPECT_EQ(shown.title, QStringLiteral("  Thème actuel à Lyon"));
    EXPECT_EQ(shown.gmtText, QStringLiteral("08:00"));
    EXPECT_EQ(shown.chart.CuspPos, ComputeChart(at(2007, 1, 10, 8, 0), 45.767, 4.833).CuspPos);
}

TEST(ShownChart, ABirthChartIsTheBirthDatePlusTimeAtTheBirthPlace)
{
    TShownChart shown;
    const TChartSources s = sources(true, true);
    ComputeShownChart(shown, s, AstralSubject1, at(2030, 1, 1, 12, 0), -60);
    EXPECT_EQ(shown.title, QStringLiteral("  Thème de Paul né(e) à Toulouse"));
    EXPECT_EQ(shown.gmtText, QStringLiteral("14:30"));
    EXPECT_EQ(shown.chart.CuspPos, ComputeChart(at(1970, 3, 12, 14, 30), 43.616, 1.433).CuspPos);

    ComputeShownChart(shown, s, AstralSubject2, at(2030, 1, 1, 12, 0), -60);
    EXPECT_EQ(shown.title, QStringLiteral("  Thème de Marie né(e) à Tours"));
    EXPECT_EQ(shown.gmtText, QStringLiteral("06:15"));
    EXPECT_EQ(shown.chart.PointPos, ComputeChart(at(1975, 6, 21, 6, 15), 47.383, 0.7).PointPos);
}

struct NameCase {
    const char *name;
    const char *given;
    const char *shown;
};

class SubjectName : public testing::TestWithParam<NameCase> {};

TEST_P(SubjectName, ABlankNameIsInconnu)
{
    TChartSources s = sources(true, true);
    s.subjects[0].name = QString::fromUtf8(GetParam().given);
    TShownChart shown;
    ComputeShownChart(shown, s, AstralSubject1, at(2030, 1, 1, 12, 0), 0);
    EXPECT_EQ(shown.title, QStringLiteral("  Thème de ") + QString::fromUtf8(GetParam().shown)
                               + QStringLiteral(" né(e) à Toulouse"));
}

INSTANTIATE_TEST_SUITE_P(Names, SubjectName,
                         testing::Values(NameCase{"Empty", "", "Inconnu"}, NameCase{"Blanks", "   ", "Inconnu"},
                                         NameCase{"AName", "Jean Dupont", "Jean Dupont"}),
                         [](const testing::TestParamInfo<NameCase> &i) { return std::string(i.param.name); });

TEST(ShownChart, AStoredSubjectWithoutBirthDateIsShownAsItIs)
{
    TShownChart shown;
    ComputeShownChart(shown, sources(true, false), AstralSubject2, at(2030, 1, 1, 12, 0), 0);
    EXPECT_EQ(shown.title, QStringLiteral("  Thème de Marie né(e) à Tours"));
    EXPECT_EQ(shown.gmtText, QStringLiteral("06:15"));
    EXPECT_EQ(shown.instantGmt.dayNumber(), 0);
}

TEST(ShownChart, AStoredIndexOutOfRangeShowsThePresentSkyAtPlaceOne)
{
    TShownChart shown;
    for (int index : {4, 99, -1}) {
        ComputeShownChart(shown, sources(true, true), index, at(2007, 7, 1, 16, 5), -120);
        EXPECT_EQ(shown.title, QStringLiteral("  Thème actuel à Paris")) << index;
    }
}

TThemeAstral handMade()
{
    TThemeAstral c;
    for (int p = 1; p <= kPointCount; ++p) {
        c.PointSign[p] = p % 12 + 1;
        c.PointDeg[p] = p + 2;
        c.PointMin[p] = 5 * p;
    }
    for (int h = 1; h <= kHouseCount; ++h) {
        c.CuspSign[h] = (h + 6) % 12 + 1;
        c.CuspDeg[h] = 29 - h;
        c.CuspMin[h] = h;
    }
    return c;
}

TEST(ChartList, PlanetsThenTheFortune)
{
    EXPECT_EQ(ChartListTitle(TChartListMode::Planets), QStringLiteral("Planètes"));
    const QStringList lines = ChartListLines(handMade(), TChartListMode::Planets);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral(" Sole:  03°05 TAU"));
    EXPECT_EQ(lines[1], QStringLiteral(" Lune:  04°10 GEM"));
    EXPECT_EQ(lines[9], QStringLiteral(" Plut:  12°50 VER"));
    EXPECT_EQ(lines[10], QString());
    EXPECT_EQ(lines[11], QStringLiteral(" Fort:  15°65 TAU")) << "the record's minute, whatever it holds";
}

TEST(ChartList, HousesFromTheAscendant)
{
    EXPECT_EQ(ChartListTitle(TChartListMode::Houses), QStringLiteral("Maisons"));
    const QStringList lines = ChartListLines(handMade(), TChartListMode::Houses);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral(" Asc.:  28°01 SCO"));
    EXPECT_EQ(lines[1], QStringLiteral(" II  :  27°02 SAG"));
    EXPECT_EQ(lines[3], QStringLiteral(" FC  :  25°04 VER"));
    EXPECT_EQ(lines[11], QStringLiteral(" XII :  17°12 BAL"));
}

TEST(ChartList, ASignOutOfTheTableReadsAsUnknown)
{
    TThemeAstral c = handMade();
    c.PointSign[1] = 0;
    EXPECT_EQ(ChartListLines(c, TChartListMode::Planets)[0], QStringLiteral(" Sole:  03°05 ???"));
}

TEST(ChartPanelTexts, SignPictureNames)
{
    EXPECT_EQ(SignPictureName(1), QStringLiteral("SigneBel"));
    EXPECT_EQ(SignPictureName(9), QStringLiteral("SigneSag"));
    EXPECT_EQ(SignPictureName(12), QStringLiteral("SignePoi"));
    EXPECT_EQ(SignPictureName(0), QStringLiteral("SigneBel"));
    EXPECT_EQ(SignPictureName(13), QStringLiteral("SigneBel"));
}

TEST(ChartPanelTexts, PrintHeader)
{
    EXPECT_EQ(ChartPrintHeader(QStringLiteral("  Thème actuel à Paris"), at(2007, 7, 1, 14, 5, 40)),
              QStringLiteral("Thème actuel à Paris le Dimanche 01/07/2007 à 14:05 GMT"));
    EXPECT_EQ(ChartPrintHeader(QStringLiteral("  Thème de Paul né(e) à Lyon"), at(1970, 3, 12, 14, 30)),
              QStringLiteral("Thème de Paul né(e) à Lyon le Jeudi 12/03/1970 à 14:30 GMT"));
}

} // namespace
} // namespace agenda
