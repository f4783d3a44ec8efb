// agenda-cli next, expand and today, run as a user would.

#include "core/common/codec.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace agenda::test;

namespace {

QString ev(const char *d, const char *m, const char *y, const char *rule, const char *level, const char *flags,
           const char *command, const char *label)
{
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"???\",\"%5\",\"%6\",\"%7\",\"%8\",\"??\",\"??\",\"????\"")
        .arg(QLatin1String(d), QLatin1String(m), QLatin1String(y), QLatin1String(rule), QLatin1String(level),
             QLatin1String(flags), QString::fromUtf8(command), QString::fromUtf8(label));
}

} // namespace

TEST(CliNext, ListsTheDatesWithTheLabelOfEach)
{
    const auto r = RunCli({"next", "--from", "01012024", "--days", "800",
                           ev("12", "03", "????", "???", "7", "D", "", "Anniversaire de Paul ([A-1970] ans)")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "12/03/2024\tAnniversaire de Paul (54 ans)\n12/03/2025\tAnniversaire de Paul (55 ans)\n");
    const auto fridays =
        RunCli({"next", "--from", "01052024", "--days", "62", ev("??", "??", "????", "VE1", "0", "", "", "Bilan")});
    EXPECT_EQ(fridays.out, "31/05/2024\tBilan\n28/06/2024\tBilan\n");
    const auto never = RunCli({"next", "--days", "10", ev("31", "02", "????", "???", "0", "", "", "x")});
    EXPECT_EQ(never.code, 0);
    EXPECT_TRUE(never.out.isEmpty());
}

// An Easter-relative line is a date of the year it is read in; over a range of
// several years it is read again in each, as the window reads it when that year
// comes. Easter: 31/03/2024, 20/04/2025, 05/04/2026.
struct NextCase {
    const char *name;
    const char *from;
    const char *days;
    QString line;
    const char *out;
};

void PrintTo(const NextCase &c, std::ostream *os)
{
    *os << c.name;
}

class CliNextOverYears : public testing::TestWithParam<NextCase> {};

TEST_P(CliNextOverYears, ListsEachYearsDates)
{
    const NextCase &c = GetParam();
    const auto r = RunCli({"next", "--from", c.from, "--days", c.days, c.line});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8(c.out));
}

INSTANTIATE_TEST_SUITE_P(CliNext, CliNextOverYears,
                         testing::Values(NextCase{"PentecostMondayInTwoYears", "01012024", "800",
                                                  ev("50", "00", "PAQU", "???", "2", "c", "", "Lundi de Pentecôte"),
                                                  "20/05/2024\tLundi de Pentecôte\n09/06/2025\tLundi de Pentecôte\n"},
                                         NextCase{"OnlyTheNextYearsDate", "01122024", "200",
                                                  ev("50", "00", "PAQU", "???", "2", "c", "", "Lundi de Pentecôte"),
                                                  "09/06/2025\tLundi de Pentecôte\n"},
                                         NextCase{"GoodFridayOverThreeYearEdges", "01062024", "1000",
                                                  ev("-2", "00", "PAQUES", "???", "0", "", "", "Vendredi saint [A]"),
                                                  "18/04/2025\tVendredi saint 2025\n03/04/2026\tVendredi saint 2026\n"},
                                         // Sundays from Easter on: in January 2025 the line starts from Easter 2025.
                                         NextCase{"RuleFromEasterStartsAgainEachYear", "20122024", "20",
                                                  ev("00", "00", "PAQU", "DIM", "0", "", "", "Dimanche"),
                                                  "22/12/2024\tDimanche\n29/12/2024\tDimanche\n"},
                                         NextCase{"ThePlainLineIsUnchanged", "30122024", "4",
                                                  ev("??", "??", "????", "???", "0", "", "", "[j]"),
                                                  "30/12/2024\t30\n31/12/2024\t31\n01/01/2025\t1\n02/01/2025\t2\n"},
                                         NextCase{"TheCalendarEndsIn9999", "30129999", "10",
                                                  ev("??", "??", "????", "???", "0", "", "", "x"),
                                                  "30/12/9999\tx\n31/12/9999\tx\n"}),
                         [](const testing::TestParamInfo<NextCase> &i) { return std::string(i.param.name); });

TEST(CliNextAndExpand, BadArgumentsGiveOneLineAndCodeTwo)
{
    const QString line = ev("01", "??", "????", "???", "0", "", "", "Loyer");
    for (const QStringList &args :
         {QStringList{"next"}, QStringList{"next", "--days", "36601", line}, QStringList{"next", "--days", "0", line},
          QStringList{"next", "--days", "x", line}, QStringList{"next", "--from", "2024-13-01", line},
          QStringList{"next", line, line}, QStringList{"expand"}, QStringList{"expand", "--date", "99999999", "x"}}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
    EXPECT_EQ(RunCli({"next", "--days", "36600", line}).code, 0);
}

TEST(CliExpand, ExpandsBracketsForTheDate)
{
    const auto r = RunCli(
        {"expand", "--date", "12032024", "Noces [A-1999:M], le [j:2]/[m:2], dans 7 j : [D+7:D]; âge [A-1970]: x"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Noces d'Argent, le 12/03, dans 7 j : 19032024; âge 54: x\n");
}

class CliToday : public testing::Test {
protected:
    TempFolder program, data, config;
    QStringList env{"XDG_CONFIG_HOME=" + config.path()};

    void SetUp() override
    {
        program.writeLines("Agenda_DV.txt", {"; fêtes", ev("14", "07", "????", "???", "3", "l", "", "Fête nationale")});
        data.writeLines("Agenda.txt", {ev("12", "07", "2025", "???", "0", "D", "", "Dentiste"),
                                       ev("12", "07", "????", "???", "1", "X", "echo \"\"[j:2]/[m:2]\"\"", "Rappel"),
                                       ev("13", "07", "????", "???", "0", "", "", "Demain mais niveau 0"),
                                       ev("10", "07", "????", "???", "0", "R", "", "Rémanent")});
        program.write("ini/agenda_test.ini", "[Agenda]\r\nForceLevelMode=0\r\nCalendarMode=0\r\nRecall=7\r\n");
    }
    QStringList args(const QString &date, const QString &lastCheck) const
    {
        return {"today",       "--tsv",     "--date",        date,
                "--lastcheck", lastCheck,   "--settings",    program.file("ini/agenda_test.ini"),
                "--data",      data.path(), "--program-dir", program.path()};
    }
};

TEST_F(CliToday, RowsThenActions)
{
    const QByteArray before = data.read("Agenda.txt");
    const auto r = RunCli(args("12072025", "11072025"), env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString want = QStringLiteral("CE JOUR\tSam\t12/07/2025\t\tDentiste\n"
                                        "CE JOUR\tSam\t12/07/2025\t\tRappel\n"
                                        "J+2\tLun\t14/07/2025\t\tFête nationale\n"
                                        "ACTION CE JOUR Sam 12/07/2025 :  Dentiste\n"
                                        "ACTION RUN echo \"12/07\"\n");
    EXPECT_EQ(r.out, want);
    // Read-only: the agenda file is unchanged and no settings store appeared.
    EXPECT_EQ(data.read("Agenda.txt"), before);
    EXPECT_TRUE(QDir(config.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(CliToday, MissedDaysComeFirstAndRemanentRowsAreMarked)
{
    const auto r = RunCli(args("12072025", "08072025"), env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList rows = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows[0], "J-2\tJeu\t10/07/2025\tX\tRémanent");
    EXPECT_TRUE(rows[1].startsWith("CE JOUR\tSam\t12/07/2025\t"));
}

TEST_F(CliToday, ADayWithoutEventsSaysSo)
{
    data.writeLines("Agenda.txt", {"; rien"});
    const auto r = RunCli(args("01022025", "31012025"), env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("CE JOUR\tSam\t01/02/2025\t\tAucun événement aujourd'hui...\n"));
}

TEST_F(CliToday, MissingFilesAreRowsNotErrors)
{
    TempFolder empty;
    const auto r = RunCli({"today", "--tsv", "--date", "12072025", "--settings", program.file("ini/agenda_test.ini"),
                           "--data", empty.path(), "--program-dir", empty.path()},
                          env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("!! Fichier Agenda_DV.txt non trouvé")));
    EXPECT_TRUE(
        r.out.contains(QStringLiteral("!! Fichier Agenda.txt ou Agenda?.txt non trouvé dans [") + empty.path() + "]"));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Aucun événement"))) << "the message rows are rows";
    EXPECT_EQ(RunCli({"today", "--settings", "/nonexistent.ini"}, env).code, 1);
    EXPECT_EQ(RunCli({"today", "--date", "1207"}, env).code, 2);
}

// A FIFO among the agenda files used to hang agenda-cli, and a link to
// /dev/zero to exhaust its memory; RunCli's timeout turns a hang into a failure.
TEST_F(CliToday, FilesThatAreNotReadAreNamedAndTheOthersListed)
{
    const QByteArray events = data.read("Agenda.txt");
    data.write("Agenda1.txt", events);
    QFile::remove(data.file("Agenda.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(data.file("Agenda.txt")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", data.file("Agenda0.txt")));
    const auto r = RunCli(args("12072025", "11072025"), env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString end = QStringLiteral(" n'est pas un fichier ordinaire : il est ignoré.");
    const QString fifo = QStringLiteral("Le fichier ") + data.file("Agenda.txt") + end;
    const QString zero = QStringLiteral("Le fichier ") + data.file("Agenda0.txt") + end;
    EXPECT_EQ(r.err, "agenda-cli: " + fifo + "\nagenda-cli: " + zero + "\n");
    EXPECT_TRUE(r.out.startsWith("\t\t\t\t!! " + fifo + "\n\t\t\t\t!! " + zero + "\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("CE JOUR\tSam\t12/07/2025\t\tDentiste\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ACTION CE JOUR Sam 12/07/2025 :  Dentiste\n")) << r.out.toStdString();
}

// A command the window could not start is not listed as started: the window's
// message goes to standard error and the exit code says so, after the whole
// listing.
TEST_F(CliToday, CommandsThatCannotBeStartedAreReportedOnStandardError)
{
    const QByteArray tooLong = "true " + QByteArray(1020, 'x');
    data.writeLines("Agenda.txt",
                    {ev("12", "07", "????", "???", "0", "X", tooLong.constData(), "Longue"),
                     ev("12", "07", "????", "???", "0", "XW", "no-such-program-agenda-xyz [j:2]", "Absent"),
                     ev("12", "07", "????", "???", "0", "X", "true", "Bon")});
    const auto r = RunCli(args("12072025", "11072025"), env);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QStringLiteral("CE JOUR\tSam\t12/07/2025\t\tLongue\n"
                                    "CE JOUR\tSam\t12/07/2025\t\tAbsent\n"
                                    "CE JOUR\tSam\t12/07/2025\t\tBon\n"
                                    "J+2\tLun\t14/07/2025\t\tFête nationale\n"
                                    "ACTION RUN true\n"));
    EXPECT_EQ(r.err, QStringLiteral("agenda-cli: La commande de l'événement « Longue » n'a pas pu être lancée : "
                                    "la ligne de commande dépasse 1024 caractères.\n"
                                    "agenda-cli: La commande de l'événement « Absent » n'a pas pu être lancée : "
                                    "le programme « no-such-program-agenda-xyz » est introuvable.\n"));
}
