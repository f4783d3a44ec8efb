// The ephemeris texts of the day: greeting, long date, day numbers, quotation,
// saints and ephemerides. (Core functions; kept beside the other ephemeris
// tests.)

#include "core/window/ephemeris_day.h"

#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace agenda {
namespace {

struct GreetingCase {
    const char *name;
    int hhmm, day, month, year;
    const char *text;
};
class GreetingTest : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(GreetingTest, TableEdges)
{
    const GreetingCase &c = GetParam();
    EXPECT_EQ(GreetingText(c.hhmm, c.day, c.month, c.year, QStringLiteral("Jean")), QString::fromUtf8(c.text));
}

// 18 June 2003 is a Wednesday; 7 June and 8 November 2003 are Saturdays.
INSTANTIATE_TEST_SUITE_P(
    Times, GreetingTest,
    ::testing::Values(GreetingCase{"Midnight", 0, 18, 6, 2003, "Que faites-vous ici à cette heure ? Jean"},
                      GreetingCase{"Dawn", 400, 18, 6, 2003, "Vous travaillez à l'aube, Jean"},
                      GreetingCase{"Before8", 759, 18, 6, 2003, "Bon début de matinée, Jean"},
                      GreetingCase{"Coffee", 800, 18, 6, 2003, "Un petit café ?, Jean"},
                      GreetingCase{"CoffeeEnd", 804, 18, 6, 2003, "Un petit café ?, Jean"},
                      GreetingCase{"AfterCoffee", 805, 18, 6, 2003, "Bonne matinée, Jean"},
                      GreetingCase{"Pause", 1002, 18, 6, 2003, "Une petite pause, Jean"},
                      GreetingCase{"AfterPause", 1003, 18, 6, 2003, "Bonne matinée, Jean"},
                      GreetingCase{"Lunch", 1219, 18, 6, 2003, "Il est l'heure de déjeuner, Jean"},
                      GreetingCase{"FourOClock", 1607, 18, 6, 2003, "C'est l'heure du \"quatre heures\", Jean"},
                      GreetingCase{"Afternoon", 1700, 18, 6, 2003, "Bonne après-midi, Jean"},
                      GreetingCase{"Film", 2049, 18, 6, 2003, "Vite ! Le film va commencer, Jean"},
                      GreetingCase{"Evening", 2050, 18, 6, 2003, "Bonne soirée, Jean"},
                      GreetingCase{"Night", 2230, 18, 6, 2003, "Bonne nuit, Jean"},
                      GreetingCase{"FirstSaturday", 2230, 7, 6, 2003, "C'est le premier Samedi du mois (!!!),Jean"},
                      GreetingCase{"SecondSaturday", 2230, 8, 11, 2003, "Bonne nuit, Jean"},
                      GreetingCase{"FirstSaturdayEvening", 2159, 7, 6, 2003, "Bonne soirée, Jean"}),
    [](const auto &info) { return std::string(info.param.name); });

// A name of megabytes (a damaged settings file) is cut where the header band
// shows it; one of the largest length is shown whole.
TEST(Greeting, AHugeNameIsCutWhereTheGreetingShowsIt)
{
    const QString prefix = GreetingPrefix(1000, 18, 6, 2003);
    const QString longest(kMaxGreetingName, QLatin1Char('P'));
    EXPECT_EQ(GreetingText(1000, 18, 6, 2003, longest), prefix + longest);
    const QString huge(10 * 1024 * 1024, QLatin1Char('P'));
    EXPECT_EQ(GreetingText(1000, 18, 6, 2003, huge), prefix + longest + QChar(0x2026));
}

TEST(LongDate, LowerCaseLettersOnly)
{
    EXPECT_EQ(LongDateText(18, 6, 2003), QStringLiteral("mercredi 18 juin 2003"));
    EXPECT_EQ(LongDateText(1, 2, 2004), QStringLiteral("dimanche 1 février 2004"));
    EXPECT_EQ(LongDateText(15, 8, 2003), QStringLiteral("vendredi 15 août 2003"));
}

TEST(DayNumbers, DayOfYearAndDaysLeft)
{
    EXPECT_EQ(DayOfYearText(1, 1, 2003), QStringLiteral("1/364"));
    EXPECT_EQ(DayOfYearText(18, 6, 2003), QStringLiteral("169/196"));
    EXPECT_EQ(DayOfYearText(31, 12, 2004), QStringLiteral("366/0"));
}

class QuotationTest : public ::testing::Test {
protected:
    test::TempFolder folder;
};

TEST_F(QuotationTest, OneLineADayInTurn)
{
    const QString path = folder.writeLines(QStringLiteral("Agenda_CI.txt"),
                                           {QStringLiteral("\"Un [A]\""), QStringLiteral("ignorée"),
                                            QStringLiteral(" \"pas au début [B]\""), QStringLiteral("\"Deux [B]\""),
                                            QString(), QStringLiteral("\"Trois  [C]\"")});
    const QStringList lines = ReadQuotationLines(path);
    ASSERT_EQ(lines.size(), 3);
    const int day = TDateTime::fromYmd(2003, 6, 18).dayNumber();
    QStringList authors;
    for (int k = 0; k < 4; ++k)
        authors << SplitQuotation(PickQuotation(lines, day + k)).author;
    const int first = day % 3;
    const QStringList order = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(authors[k], order[(first + k) % 3]) << k;
    EXPECT_EQ(SplitQuotation(PickQuotation(lines, 2)).quotation, QStringLiteral("\"Trois\""));
    // A day before 30/12/1899 still picks a line.
    EXPECT_EQ(SplitQuotation(PickQuotation(lines, -1)).author, QStringLiteral("C"));
}

TEST_F(QuotationTest, MissingOrEmptyFile)
{
    const TQuotation missing =
        QuotationOfDay(folder.file(QStringLiteral("absent.txt")), TDateTime::fromYmd(2003, 6, 18));
    EXPECT_EQ(missing.quotation, QStringLiteral("\"Le fichier des citations est vide ou manquant.\""));
    EXPECT_EQ(missing.author, QStringLiteral("Agenda"));
    const QString empty = folder.writeLines(QStringLiteral("vide.txt"), {QStringLiteral("pas de guillemet")});
    EXPECT_EQ(QuotationOfDay(empty, TDateTime::fromYmd(2003, 6, 18)).author, QStringLiteral("Agenda"));
}

TEST(SplitQuotation, Forms)
{
    struct Case {
        const char *text, *quotation, *author;
    };
    for (const Case c : {Case{"La vie est belle [Moi]", "\"La vie est belle\"", "Moi"},
                         Case{"  Espaces   [ X ]", "\"Espaces\"", " X "},
                         Case{"Sans auteur", "\"Format de la citation non reconnu.\"", "Agenda"},
                         Case{"Crochet [ouvert", "\"Format de la citation non reconnu.\"", "Agenda"},
                         Case{"A ]b[ c", "\"A ]b\"", ""}}) {
        const TQuotation q = SplitQuotation(QString::fromUtf8(c.text));
        EXPECT_EQ(q.quotation, QString::fromUtf8(c.quotation)) << c.text;
        EXPECT_EQ(q.author, QString::fromUtf8(c.author)) << c.text;
    }
}

TEST(DayPattern, Matching)
{
    struct Case {
        const char *field, *value;
        bool match;
    };
    for (const Case c : {Case{"??", "15", true}, Case{"?5", "05", true}, Case{"?5", "15", true}, Case{"?5", "25", true},
                         Case{"?5", "14", false}, Case{"05", "05", true}, Case{"05", "15", false},
                         Case{"1?", "19", true}, Case{"1?", "21", false}, Case{"015", "01", false}})
        EXPECT_EQ(DayPatternMatches(QString::fromLatin1(c.field), QString::fromLatin1(c.value)), c.match)
            << c.field << " / " << c.value;
}

class DayFileTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    QString writeSaints()
    {
        // Windows-1252 bytes: "é" is 0xE9.
        return folder.write(QStringLiteral("Agenda_ST.txt"),
                            QByteArray("; fêtes\r\n"
                                       "\r\n"
                                       "\"15\",\"01\",\"\",\"\",\"EP\",\"pas un saint\"\r\n"
                                       "\"??\",\"01\",\"\",\"\",\"ST\",\"Tout janvier\"\r\n"
                                       "\"15\",\"01\",\"\",\"\",\"ST\",\"St R\xe9my\"\r\n"
                                       "  ;\"15\",\"02\",\"\",\"\",\"ST\",\"commentaire\"\r\n"
                                       "\"?5\",\"02\",\"\",\"\",\"ST\",\"Les 5 de f\xe9vrier\"\r\n"));
    }
};

TEST_F(DayFileTest, FirstMatchingLineOfTheKindWins)
{
    const QString path = writeSaints();
    EXPECT_EQ(ReadDayFile(path, QStringLiteral("15"), QStringLiteral("01"), QStringLiteral("ST")).text,
              QStringLiteral("Tout janvier"));
    EXPECT_EQ(ReadDayFile(path, QStringLiteral("15"), QStringLiteral("01"), QStringLiteral("EP")).text,
              QStringLiteral("pas un saint"));
    EXPECT_EQ(ReadDayFile(path, QStringLiteral("25"), QStringLiteral("02"), QStringLiteral("ST")).text,
              QStringLiteral("Les 5 de février"));
    const TDayFileResult none = ReadDayFile(path, QStringLiteral("16"), QStringLiteral("02"), QStringLiteral("ST"));
    EXPECT_TRUE(none.fileFound);
    EXPECT_FALSE(none.text);
}

TEST_F(DayFileTest, SaintsAndEphemeridesWithDefaults)
{
    writeSaints();
    const TSaintsAndEphemerides r = SaintsAndEphemerides(folder.path(), 5, 2);
    EXPECT_EQ(r.saints, QStringLiteral("Les 5 de février"));
    EXPECT_EQ(r.ephemeris, QStringLiteral("Aucun éphéméride pour ce jour."));
    EXPECT_EQ(r.fileMessages,
              QStringList{QStringLiteral("Fichier ") + folder.file(QStringLiteral("Agenda_EP.txt")) + " non trouvé"});
    EXPECT_EQ(SaintsAndEphemerides(folder.path(), 16, 2).saints, QStringLiteral("Aucune fête pour ce jour."));
}

// A day file that is there but is no regular file (a FIFO would block the
// reading) is named for what it is, not as missing.
TEST_F(DayFileTest, ARefusedDayFileIsNamedAsRefused)
{
    writeSaints();
    const QString events = folder.file(QStringLiteral("Agenda_EP.txt"));
    ASSERT_TRUE(QDir().mkpath(events));
    const TSaintsAndEphemerides r = SaintsAndEphemerides(folder.path(), 5, 2);
    EXPECT_EQ(r.saints, QStringLiteral("Les 5 de février"));
    EXPECT_EQ(r.ephemeris, QStringLiteral("Aucun éphéméride pour ce jour."));
    EXPECT_EQ(r.fileMessages, QStringList{RefusedFileText(events, TReadStatus::NotRegular)});
}

} // namespace
} // namespace agenda
