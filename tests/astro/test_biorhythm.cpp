// Biorhythm percentages, verdicts, comments, forecast and compatibility.

#include "astro/biorhythm.h"
#include "core/common/date_utils.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

TEST(Biorhythm, DayCount100)
{
    const TBioPercents p = BioPercents(100);
    EXPECT_EQ(p.I, 18);
    EXPECT_EQ(p.E, -43);
    EXPECT_EQ(p.P, 81);
    EXPECT_EQ(BioValueText(p.I), QStringLiteral("18% Moyen"));
    EXPECT_EQ(BioValueText(p.E), QStringLiteral("-43% Mou"));
    EXPECT_EQ(BioValueText(p.P), QStringLiteral("81% Bien"));
    EXPECT_FALSE(BioComment(p));

    const TDateTime day = TDateTime::fromYmd(2003, 6, 18);
    const TBioForecast f = BioForecastFrom(100, day);
    EXPECT_EQ(f.criticalDays, 222);
    EXPECT_EQ(f.extremeDays, 10526);
    EXPECT_EQ(f.critical,
              QStringLiteral("jour très critique (E, P) : ") + DateText(QStringLiteral("/"), day.addDays(222)));
    EXPECT_EQ(f.extreme, QStringLiteral("jour \"extrème\" : ") + DateText(QStringLiteral("/"), day.addDays(10526)));

    TRecordedText text;
    WriteBioComment(text, TTextStyle(), 100, day);
    ASSERT_EQ(text.Lines().size(), 3u);
    EXPECT_EQ(text.LineTexts().at(0), QStringLiteral("Prévisions"));
    EXPECT_TRUE(text.Lines()[0].runs[0].style.bold);
    EXPECT_EQ(text.LineTexts().at(1), QStringLiteral("jour très critique (E, P) : 26/01/2004"));
    EXPECT_FALSE(text.Lines()[1].runs[0].style.bold);
}

TEST(Biorhythm, DayCountFromBirth)
{
    EXPECT_EQ(BioDayCount(TDateTime::fromYmd(2003, 6, 18), TDateTime::fromYmd(2003, 6, 18)), 0);
    EXPECT_EQ(BioDayCount(TDateTime::fromYmd(2003, 6, 18), TDateTime::fromYmd(2003, 3, 10)), 100);
    // No birth date: counted from day 0.
    EXPECT_EQ(BioDayCount(TDateTime::fromYmd(1900, 1, 1), TDateTime()), 2);
}

struct CommentCase {
    const char *name;
    int dayCount;
    const char *comment; // nullptr: the forecast
};
class BioCommentTest : public ::testing::TestWithParam<CommentCase> {};

TEST_P(BioCommentTest, FirstRuleThatApplies)
{
    const CommentCase &c = GetParam();
    const auto got = BioComment(BioPercents(c.dayCount));
    if (!c.comment) {
        EXPECT_FALSE(got);
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, QString::fromUtf8(c.comment));
}

INSTANTIATE_TEST_SUITE_P(
    Days, BioCommentTest,
    ::testing::Values(
        CommentCase{"BirthDay", 0, "JOUR EXTREME !!! Vos trois courbes sont à 0% ! Ne bougez plus... Il y a danger !!"},
        CommentCase{"Physical23", 23, "JOUR CRITIQUE ! Evitez absolument tout effort physique !"},
        CommentCase{"Emotional28", 28, "JOUR CRITIQUE ! Eviter absolument les émotions fortes !"},
        CommentCase{"Intellectual33", 33, "JOUR CRITIQUE ! Evitez absolument de réfléchir !"},
        CommentCase{"EmotionalAndPhysical", 644,
                    "JOUR TRES CRITIQUE !! Evitez absolument le sport. Côté émotions, soyez très vigilant."},
        CommentCase{"IntellectualAndEmotional", 924,
                    "JOUR TRES CRITIQUE !! Evitez absolument de réfléchir et sutout les émotions fortes."},
        CommentCase{"IntellectualAndPhysical", 759,
                    "JOUR TRES CRITIQUE !! Evitez absolument le sport et laissez votre cerveau se reposer."},
        CommentCase{"AllThreeAgain", 10626,
                    "JOUR EXTREME !!! Vos trois courbes sont à 0% ! Ne bougez plus... Il y a danger !!"},
        CommentCase{"Ordinary", 100, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BioComment, HighAndLowRules)
{
    auto comment = [](int I, int E, int P) { return BioComment({I, E, P}).value_or(QStringLiteral("(prévisions)")); };
    EXPECT_EQ(comment(100, 100, 100),
              QStringLiteral("GENIAL ! Vos trois courbes sont à 100% ! C'est un jour exceptionnel !! Jouez au loto!"));
    EXPECT_EQ(comment(95, 97, 99),
              QStringLiteral("JOUR SUPER ! Vos trois courbes sont presque au maximum ! Il fait en profiter"));
    EXPECT_EQ(comment(96, 50, 96),
              QStringLiteral("TRES BON JOUR ! Le mental et le physique sont à fond ! C'est le jour des records !"));
    EXPECT_EQ(comment(95, 96, 10), QStringLiteral("BON JOUR... Allez-y le moral est au plus haut !"));
    EXPECT_EQ(comment(-95, 3, -95),
              QStringLiteral("MAUVAIS JOUR ! Evitez le sport et les efforts et laissez votre cerveau se reposer."));
    EXPECT_EQ(comment(10, 10, -95), QStringLiteral("JOUR \"SANS\"... Pas d'effort physique aujourd'hui !"));
    EXPECT_EQ(comment(-94, -94, -94), QStringLiteral("(prévisions)"));
}

TEST(BioVerdict, Edges)
{
    const std::pair<int, const char *> rows[] = {
        {-100, "A plat"}, {-95, "A plat"}, {-94, "Mauvais"},  {-70, "Mauvais"}, {-69, "Mou"},    {-40, "Mou"},
        {-39, "Faible"},  {-15, "Faible"}, {-14, "Médiocre"}, {-1, "Médiocre"}, {0, "Danger !"}, {1, "Passable"},
        {15, "Passable"}, {16, "Moyen"},   {40, "Moyen"},     {41, "Normal"},   {70, "Normal"},  {71, "Bien"},
        {95, "Bien"},     {96, "Génial"},  {100, "Génial"}};
    for (const auto &[r, verdict] : rows)
        EXPECT_EQ(BioVerdict(r), QString::fromUtf8(verdict)) << r;
}

// Whichever pair crosses zero first is named. (Two pairs can never tie for the
// first place: the smallest of the three counts is always unique.)
TEST(BioForecast, NamesThePairThatComesFirst)
{
    const TDateTime day = TDateTime::fromYmd(2003, 1, 1);
    struct Case {
        int c;
        const char *pair;
        int days;
    };
    for (const Case k : {Case{0, "(E, P)", 322}, Case{322, "(E, I)", 140}, Case{644, "(I, P)", 115}}) {
        const TBioForecast f = BioForecastFrom(k.c, day);
        ASSERT_TRUE(f.critical) << k.c;
        EXPECT_TRUE(f.critical->contains(QString::fromLatin1(k.pair))) << k.c;
        EXPECT_EQ(f.criticalDays, k.days) << k.c;
        EXPECT_EQ(f.extremeDays, 10626 - k.c) << k.c;
    }
}

// Before the birth the day counts are negative; the next crossings are still
// the next days whose count is a multiple of the periods, never a period too
// far.
TEST(BioForecast, BeforeTheBirth)
{
    const TDateTime day = TDateTime::fromYmd(2003, 1, 1);
    // Five days before the birth: all three cross zero on the birth day
    // itself, which is the extreme day, and no pair comes first.
    const TBioForecast five = BioForecastFrom(-5, day);
    EXPECT_FALSE(five.critical) << five.critical.value_or(QString()).toStdString();
    EXPECT_EQ(five.extremeDays, 5);
    // 400 days before: emotional and physical cross together 322 days before
    // the birth, 78 days on.
    const TBioForecast far = BioForecastFrom(-400, day);
    ASSERT_TRUE(far.critical);
    EXPECT_TRUE(far.critical->startsWith(QStringLiteral("jour très critique (E, P) : ")));
    EXPECT_EQ(far.criticalDays, 78);
    EXPECT_EQ(far.extremeDays, 400);
}

TEST(BioCompatibility, SameDateAnd14DaysApart)
{
    const TDateTime b1 = TDateTime::fromYmd(1970, 3, 12);
    TRecordedText same;
    WriteBioCompatibility(same, TTextStyle(), b1, b1);
    EXPECT_EQ(same.LineTexts(),
              (QStringList{QStringLiteral("Compatibilités"), QStringLiteral(" I: 100.0 (excellente)"),
                           QStringLiteral(" E: 100.0 (excellente)"), QStringLiteral(" P: 100.0 (excellente)"),
                           QStringLiteral(" T: 100.0 (excellente)")}));
    EXPECT_TRUE(same.Lines()[0].runs[0].style.bold);
    EXPECT_EQ(same.Lines()[1].runs[0].style.colour, RGBColor(0, 128, 0));
    EXPECT_EQ(same.Lines()[2].runs[0].style.colour, RGBColor(0, 0, 255));
    EXPECT_EQ(same.Lines()[3].runs[0].style.colour, RGBColor(255, 0, 0));
    EXPECT_EQ(same.Lines()[4].runs[0].style.colour, RGBColor(0, 0, 0));

    const TDateTime b2 = b1.addDays(14);
    EXPECT_DOUBLE_EQ(BioCompatibility(28, b1, b2), 0.0);
    EXPECT_DOUBLE_EQ(BioCompatibility(28, b2, b1), 0.0);
    TRecordedText apart;
    WriteBioCompatibility(apart, TTextStyle(), b1, b2);
    EXPECT_EQ(apart.LineTexts().at(2), QStringLiteral(" E: 0.0 (incompatible)"));
}

TEST(BioCompatibility, Words)
{
    const std::pair<double, const char *> rows[] = {
        {100, "(excellente)"}, {95, "(excellente)"}, {94.9, "(très bonne)"}, {80, "(très bonne)"},   {60, "(bonne)"},
        {40, "(moyenne)"},     {20, "(faible)"},     {10, "(à éviter)"},     {9.9, "(incompatible)"}};
    for (const auto &[x, word] : rows)
        EXPECT_EQ(CompatibilityWord(x), QString::fromUtf8(word)) << x;
}

TEST(BioGraphDayCount, DesignWidthAndZoomLimits)
{
    EXPECT_EQ(BioGraphDayCount(339, 339, 1.0), 16);
    EXPECT_EQ(BioGraphDayCount(339, 339, 4.0), 64);
    EXPECT_EQ(BioGraphDayCount(339, 339, 0.3), 4);
    EXPECT_EQ(BioGraphDayCount(339, 339, 0.3125), 4); // 2.5 goes to the even 2
    EXPECT_EQ(BioGraphDayCount(678, 339, 1.0), 32);
}

// The miniature for a screen reader: the panel's curve names, in the order it
// lists them, with signed percentages.
TEST(BioMiniature, SpokenWithThePanelsNamesAndSignedValues)
{
    EXPECT_EQ(BioMiniatureSpoken({50, -20, 3}), QStringLiteral("Intellectuel : 50%, Emotionel : -20%, Physique : 3%"));
}

} // namespace
} // namespace agenda
