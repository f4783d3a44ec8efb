// agenda-cli chart, ephemeris and bio, run as the user runs them.

#include "core/common/date_time.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace agenda;
using agenda::test::RunCli;

namespace {

QStringList lines(const QString &out)
{
    QStringList l = out.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

TEST(CliChart, TsvHasOneRowPerField)
{
    const auto r = RunCli({QStringLiteral("chart"), QStringLiteral("--gmt"), QStringLiteral("21/06/2003 10:30"),
                           QStringLiteral("--lat"), QStringLiteral("48.867"), QStringLiteral("--lon"),
                           QStringLiteral("2.333"), QStringLiteral("--tsv")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList rows = lines(r.out);
    QStringList names;
    for (const QString &row : rows) {
        const QStringList cells = row.split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 2) << row.toStdString();
        names << cells[0];
    }
    QStringList want = {QStringLiteral("JD"), QStringLiteral("SiderealGreenwich"), QStringLiteral("SiderealLocal")};
    for (const char *field : {"CuspPos", "CuspSign", "CuspDeg", "CuspMin"})
        for (int n = 1; n <= 12; ++n)
            want << QLatin1String(field) + QString::number(n);
    for (const char *field : {"PointPos", "PointSign", "PointDeg", "PointMin"})
        for (int n = 1; n <= 13; ++n)
            want << QLatin1String(field) + QString::number(n);
    for (int n = 11; n <= 13; ++n)
        want << QStringLiteral("PointValid") + QString::number(n);
    EXPECT_EQ(names, want);
    EXPECT_EQ(rows[0], QStringLiteral("JD\t2452811.937500"));
    EXPECT_TRUE(rows[1].section(QLatin1Char('\t'), 1).contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d{6}$"))));
    EXPECT_EQ(rows.last(), QStringLiteral("PointValid13\t1"));
    // The Sun two days before the solstice: 29° Gémeaux.
    EXPECT_EQ(rows[names.indexOf(QStringLiteral("PointSign1"))], QStringLiteral("PointSign1\t3"));
    EXPECT_EQ(rows[names.indexOf(QStringLiteral("PointDeg1"))], QStringLiteral("PointDeg1\t29"));
}

TEST(CliChart, TableAsTheReportWritesIt)
{
    const auto r = RunCli({QStringLiteral("chart"), QStringLiteral("--gmt"), QStringLiteral("01/07/2007 14:05")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList l = lines(r.out);
    ASSERT_GE(l.size(), 2 + 31 + 1);
    EXPECT_EQ(l[0], QStringLiteral("    POSITIONS PLANETAIRES                        ASPECTS REMARQUABLES"));
    EXPECT_EQ(l[1], QString());
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("Soleil             ")));
    EXPECT_TRUE(l[13].startsWith(QStringLiteral("    POSITIONS DES MAISONS             ")));
    EXPECT_TRUE(l[32].startsWith(QStringLiteral("Part de la fortune ")));
    EXPECT_EQ(l.last(), QString(80, QLatin1Char('-')));
    for (int i = 2; i < l.size() - 1; ++i)
        EXPECT_GE(l[i].size(), 38) << i;
}

// The wheel as a file, through the picture plugin of the program folder.
class CliChartPicture : public ::testing::Test {
protected:
    agenda::test::CliResult run(const QStringList &pictureOptions)
    {
        return RunCli(QStringList{QStringLiteral("chart"), QStringLiteral("--gmt"), QStringLiteral("01/07/2007 14:05"),
                                  QStringLiteral("--lat"), QStringLiteral("48.867"), QStringLiteral("--lon"),
                                  QStringLiteral("2.333")}
                      + pictureOptions);
    }
    agenda::test::TempFolder folder;
};

TEST_F(CliChartPicture, SvgAndPngOfTheWheel)
{
    const QString svg = folder.file(QStringLiteral("wheel.svg")), png = folder.file(QStringLiteral("wheel.png"));
    const auto r = run({QStringLiteral("--svg"), svg, QStringLiteral("--png"), png});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("    POSITIONS PLANETAIRES"))) << "the table as without a picture";

    const QString text = QString::fromUtf8(folder.read(QStringLiteral("wheel.svg")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml")));
    EXPECT_TRUE(text.contains(QStringLiteral("viewBox=\"0 0 1000 1000\"")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("<title>Thème actuel à Paris le Dimanche 01/07/2007 à 14:05 GMT</title>")));
    EXPECT_TRUE(text.contains(QStringLiteral("stroke=\"#0000ff\""))) << "the signs' pen";
    EXPECT_TRUE(text.contains(QStringLiteral("stroke=\"#ff0000\""))) << "the axes' pen";
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("</svg>")));
    EXPECT_FALSE(text.contains(QStringLiteral("font-size=\"-"))) << "no font without a size";

    const QByteArray bytes = folder.read(QStringLiteral("wheel.png"));
    ASSERT_GT(bytes.size(), 24);
    EXPECT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // IHDR: width and height, big-endian, 1000 each.
    EXPECT_EQ(bytes.mid(16, 8), QByteArray("\0\0\x03\xe8\0\0\x03\xe8", 8));
}

TEST_F(CliChartPicture, AFileThatCannotBeWrittenIsAFailure)
{
    const QString path = folder.file(QStringLiteral("no/such/folder/wheel.svg"));
    const auto r = run({QStringLiteral("--svg"), path});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("agenda-cli: ") + path + QStringLiteral(" non écrit : ")))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

struct PluginCase {
    const char *name;
    const char *plugin; // what lies at lib/agenda_picture.so beside the copy, or nothing
    const char *says;
};
class CliChartPictureWithout : public ::testing::TestWithParam<PluginCase> {};

TEST_P(CliChartPictureWithout, SaysWhyAndWritesNothing)
{
    // A copy of agenda-cli in a folder of its own, with or without a plugin.
    agenda::test::TempFolder folder;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), folder.file(QStringLiteral("agenda-cli"))));
    QFile(folder.file(QStringLiteral("agenda-cli"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (GetParam().plugin) {
        QDir().mkpath(folder.file(QStringLiteral("lib")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(AGENDA_PROGRAM_DIR "/") + QLatin1String(GetParam().plugin),
                                folder.file(QStringLiteral("lib/agenda_picture.so"))));
    }
    QProcess p;
    const QString svg = folder.file(QStringLiteral("wheel.svg"));
    p.start(folder.file(QStringLiteral("agenda-cli")),
            {QStringLiteral("chart"), QStringLiteral("--gmt"), QStringLiteral("01/07/2007 14:05"),
             QStringLiteral("--svg"), svg});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("agenda-cli: aucune image écrite : "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(GetParam().says))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(svg));
}

INSTANTIATE_TEST_SUITE_P(Plugins, CliChartPictureWithout,
                         testing::Values(PluginCase{"Missing", nullptr, "lib/agenda_picture.so est absent"},
                                         PluginCase{"AnotherPlugin", "lib/agenda_sound.so",
                                                    "n'est pas le module d'images d'agenda-cli"},
                                         PluginCase{"NoLibrary", "Agenda_DV.txt",
                                                    "ne peut pas être chargé : ce n'est pas un module, ou une "
                                                    "bibliothèque dont il dépend manque"}),
                         [](const testing::TestParamInfo<PluginCase> &i) { return std::string(i.param.name); });

struct BadCase {
    const char *name;
    std::vector<const char *> args;
};
class CliBadArguments : public ::testing::TestWithParam<BadCase> {};

TEST_P(CliBadArguments, ExitTwoWithOneLine)
{
    QStringList args;
    for (const char *a : GetParam().args)
        args << QString::fromUtf8(a);
    const auto r = RunCli(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_EQ(lines(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("agenda-cli: ")));
}

INSTANTIATE_TEST_SUITE_P(Commands, CliBadArguments,
                         ::testing::Values(BadCase{"ChartBadDate", {"chart", "--gmt", "31/02/2003 10:00"}},
                                           BadCase{"ChartBadTime", {"chart", "--gmt", "01/02/2003 24:00"}},
                                           BadCase{"ChartLatAlone", {"chart", "--lat", "48"}},
                                           BadCase{"ChartLatNotANumber", {"chart", "--lat", "nord", "--lon", "2"}},
                                           BadCase{"ChartLonOutOfRange", {"chart", "--lat", "48", "--lon", "181"}},
                                           BadCase{"ChartUnknownOption", {"chart", "--sky"}},
                                           BadCase{"ChartStrayArgument", {"chart", "maintenant"}},
                                           BadCase{"ReportStrayArgument", {"report", "maintenant"}},
                                           BadCase{"ReportLonAlone", {"report", "--lon", "2"}},
                                           BadCase{"EphemerisBadDate", {"ephemeris", "--date", "31022003"}},
                                           BadCase{"EphemerisBadTime", {"ephemeris", "--time", "25:00"}},
                                           BadCase{"EphemerisBadOffset", {"ephemeris", "--tz-offset", "est"}},
                                           BadCase{"BioNoBirthDate", {"bio"}},
                                           BadCase{"BioBadSubject", {"bio", "--subject", "3", "--birth", "01011990"}},
                                           BadCase{"BioBadBirth", {"bio", "--birth", "1990"}},
                                           BadCase{"BioDualNeedsBoth", {"bio", "--dual", "--birth", "01011990"}},
                                           BadCase{"BioSecondSubjectWithoutBirth",
                                                   {"bio", "--subject", "2", "--birth", "01011990"}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CliEphemeris, DayOfParisWithFixtureFiles)
{
    test::TempFolder dir;
    dir.writeLines(QStringLiteral("Agenda_CI.txt"),
                   {QStringLiteral("\"Zéro [A]\""), QStringLiteral("\"Un [B]\""), QStringLiteral("\"Deux [C]\"")});
    dir.writeLines(QStringLiteral("Agenda_ST.txt"),
                   {QStringLiteral("; saints"), QStringLiteral("\"21\",\"06\",\"\",\"\",\"ST\",\"St Rodolphe\"")});
    dir.writeLines(QStringLiteral("Agenda_EP.txt"),
                   {QStringLiteral("\"??\",\"06\",\"\",\"\",\"EP\",\"Un jour de juin\"")});
    const auto r = RunCli({QStringLiteral("ephemeris"), QStringLiteral("--date"), QStringLiteral("21062003"),
                           QStringLiteral("--time"), QStringLiteral("16:07"), QStringLiteral("--tz-offset"),
                           QStringLiteral("-2"), QStringLiteral("--program-dir"), dir.path()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList l = lines(r.out);
    const char *authors[3] = {"A", "B", "C"};
    const int pick = TDateTime::fromYmd(2003, 6, 21).dayNumber() % 3;
    EXPECT_TRUE(l.contains(QStringLiteral("Auteur : ") + QLatin1String(authors[pick])));
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("Salutation : C'est l'heure du \"quatre heures\", ")));
    for (const QString &want :
         {QStringLiteral("Date : samedi 21 juin 2003"), QStringLiteral("Jour : 172/193"),
          QStringLiteral("Semaine : 25"), QStringLiteral("Fête(s) : St Rodolphe"),
          QStringLiteral("Ephéméride : Un jour de juin"), QStringLiteral("Ville 1 : Paris"),
          QStringLiteral("  Lever du Soleil : 05:47"), QStringLiteral("  Coucher du Soleil : 21:58")})
        EXPECT_TRUE(l.contains(want)) << want.toStdString() << "\n" << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("  Durée du jour : 16h10 (")));
    EXPECT_TRUE(l.last().startsWith(QStringLiteral("Lune : ")));
    EXPECT_TRUE(l.last().endsWith(QStringLiteral("Dernier quartier")));
}

// Without --tz-offset the day's own offset is taken, not that of the hour given:
// on the day summer time begins, 00:05 is still in winter time.
TEST(CliEphemeris, DaySummerTimeBeginsInTheDaysOffset)
{
    test::TempFolder dir;
    for (const char *time : {"00:05", "03:30"}) {
        const auto r =
            RunCli({QStringLiteral("ephemeris"), QStringLiteral("--date"), QStringLiteral("31032024"),
                    QStringLiteral("--time"), QLatin1String(time), QStringLiteral("--lat"), QStringLiteral("48.867"),
                    QStringLiteral("--lon"), QStringLiteral("2.333"), QStringLiteral("--program-dir"), dir.path()});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList l = lines(r.out);
        EXPECT_TRUE(l.contains(QStringLiteral("  Lever du Soleil : 07:30"))) << time << "\n" << r.out.toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral("  Coucher du Soleil : 20:21"))) << time << "\n" << r.out.toStdString();
    }
}

TEST(CliEphemeris, PolarDayAndMissingFiles)
{
    test::TempFolder dir;
    const auto r =
        RunCli({QStringLiteral("ephemeris"), QStringLiteral("--date"), QStringLiteral("21062003"),
                QStringLiteral("--lat"), QStringLiteral("78.2"), QStringLiteral("--lon"), QStringLiteral("15"),
                QStringLiteral("--tz-offset"), QStringLiteral("-2"), QStringLiteral("--program-dir"), dir.path()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList l = lines(r.out);
    EXPECT_TRUE(l.contains(QStringLiteral("Citation : \"Le fichier des citations est vide ou manquant.\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("Fête(s) : Aucune fête pour ce jour.")));
    EXPECT_TRUE(l.contains(QStringLiteral("Lieu : lon:15.000  lat:78.200")));
    EXPECT_TRUE(l.contains(QStringLiteral("  Lever du Soleil : --:--")));
    EXPECT_TRUE(l.contains(QStringLiteral("  Remarque : Soleil levé toute la journée")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Agenda_ST.txt non trouvé")));
}

TEST(CliBio, HundredDaysAndCompatibility)
{
    const auto r = RunCli({QStringLiteral("bio"), QStringLiteral("--date"), QStringLiteral("18062003"),
                           QStringLiteral("--birth"), QStringLiteral("10032003")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList l = lines(r.out);
    ASSERT_EQ(l.size(), 8);
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("né(e) le 10/03/2003, le 18/06/2003 (100 jours)")));
    EXPECT_EQ(l.mid(1), (QStringList{QStringLiteral("Intellectuel : 18% Moyen"), QStringLiteral("Emotionel : -43% Mou"),
                                     QStringLiteral("Physique : 81% Bien"), QString(), QStringLiteral("Prévisions"),
                                     QStringLiteral("jour très critique (E, P) : 26/01/2004"),
                                     QStringLiteral("jour \"extrème\" : 12/04/2032")}));

    const auto dual =
        RunCli({QStringLiteral("bio"), QStringLiteral("--date"), QStringLiteral("18062003"), QStringLiteral("--birth"),
                QStringLiteral("10032003"), QStringLiteral("--birth2"), QStringLiteral("10032003"),
                QStringLiteral("--dual"), QStringLiteral("--subject"), QStringLiteral("2")});
    ASSERT_EQ(dual.code, 0) << dual.err.toStdString();
    const QStringList d = lines(dual.out);
    EXPECT_EQ(d.mid(d.size() - 5),
              (QStringList{QStringLiteral("Compatibilités"), QStringLiteral(" I: 100.0 (excellente)"),
                           QStringLiteral(" E: 100.0 (excellente)"), QStringLiteral(" P: 100.0 (excellente)"),
                           QStringLiteral(" T: 100.0 (excellente)")}));
    EXPECT_TRUE(d[0].startsWith(QStringLiteral("Biorythme de Sujet 2 ")));
}

} // namespace

// agenda-cli report: the whole interpretation from the delivered archive, and the
// not-found line without it.
TEST(CliReport, WritesTheInterpretationFromTheDeliveredArchive)
{
    const auto r =
        RunCli({QStringLiteral("report"), QStringLiteral("--gmt"), QStringLiteral("01/07/2007 14:05"),
                QStringLiteral("--lat"), QStringLiteral("48.867"), QStringLiteral("--lon"), QStringLiteral("2.333")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList l = r.out.split(QLatin1Char('\n'));
    EXPECT_TRUE(l.contains(QStringLiteral("Sujet              : Thème actuel à Paris")));
    EXPECT_TRUE(l.contains(QStringLiteral("Date du thème      : Dimanche 01/07/2007 à 14:05 GMT")));
    EXPECT_TRUE(l.contains(QStringLiteral("SIGNE SOLAIRE CANCER    ")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("ERREUR")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("non trouvé")));
    EXPECT_GT(l.size(), 300);
    EXPECT_EQ(l[l.size() - 2], QString(80, QLatin1Char('-')));

    const auto marked = RunCli({QStringLiteral("report"), QStringLiteral("--gmt"), QStringLiteral("01/07/2007 14:05"),
                                QStringLiteral("--markup")});
    EXPECT_TRUE(marked.out.contains(QStringLiteral("**CALCULS ASTRONOMIQUES générés par Agenda**")));
}

TEST(CliReport, WithoutTheArchiveSaysSo)
{
    test::TempFolder dir;
    const auto r = RunCli({QStringLiteral("report"), QStringLiteral("--gmt"), QStringLiteral("01/07/2007 14:05"),
                           QStringLiteral("--program-dir"), dir.path(), QStringLiteral("--subject-text"),
                           QStringLiteral("  Essai  ")});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Sujet              : Essai\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Fichier ") + dir.path() + QStringLiteral("ASTRO.ZIP non trouvé.")));
    EXPECT_EQ(RunCli({QStringLiteral("report"), QStringLiteral("--gmt"), QStringLiteral("1/7/2007")}).code, 2);
}

// An archive that is not there to be read, whatever stands in its place, is
// told as an unreadable one is: the report as the window shows it (with its
// not-found line), one line on standard error naming the archive and why, and
// exit code 1. A FIFO is never opened, so the report does not wait on it.
struct AbsentArchiveCase {
    const char *name;
    const char *reason;
};

class CliReportAbsentArchive : public ::testing::TestWithParam<AbsentArchiveCase> {};

TEST_P(CliReportAbsentArchive, SaysSoAndFails)
{
    test::TempFolder dir;
    const QString archive = dir.file(QStringLiteral("ASTRO.ZIP"));
    const std::string kind = GetParam().name;
    if (kind == "Folder") {
        ASSERT_TRUE(QDir().mkpath(archive + QStringLiteral("/sub")));
    } else if (kind == "Fifo") {
        ASSERT_EQ(::mkfifo(QFile::encodeName(archive).constData(), 0600), 0);
    } else if (kind == "DevZero") {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), archive));
    }
    const auto r = RunCli({QStringLiteral("report"), QStringLiteral("--gmt"), QStringLiteral("01/07/2007 14:05"),
                           QStringLiteral("--lat"), QStringLiteral("48.867"), QStringLiteral("--lon"),
                           QStringLiteral("2.333"), QStringLiteral("--program-dir"), dir.path()});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    const QStringList out = lines(r.out);
    EXPECT_TRUE(out.contains(QStringLiteral("Date du thème      : Dimanche 01/07/2007 à 14:05 GMT")));
    EXPECT_TRUE(out.contains(QStringLiteral("Fichier ") + archive + QStringLiteral(" non trouvé.")));
    ASSERT_FALSE(out.isEmpty());
    EXPECT_EQ(out.last(), QString(80, QLatin1Char('-')));
    EXPECT_EQ(lines(r.err),
              QStringList{QStringLiteral("agenda-cli: L'archive ") + archive + QStringLiteral(" n'a pas pu être lue : ")
                          + QString::fromUtf8(GetParam().reason)
                          + QStringLiteral(" (l'interprétation manque au rapport).")});
}

INSTANTIATE_TEST_SUITE_P(Report, CliReportAbsentArchive,
                         ::testing::Values(AbsentArchiveCase{"Missing", "le fichier n'existe pas"},
                                           AbsentArchiveCase{"Folder", "c'est un dossier"},
                                           AbsentArchiveCase{"Fifo", "ce n'est pas un fichier ordinaire"},
                                           AbsentArchiveCase{"DevZero", "ce n'est pas un fichier ordinaire"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A report whose texts cannot be read is no success: the header and the table
// are printed, then one line on standard error names the archive and the reason,
// and the exit code is 1.
struct UnreadableArchiveCase {
    const char *name;
    bool wrongPassword; // otherwise a copy of the archive cut in half
    const char *reason;
};

class CliReportUnreadableArchive : public ::testing::TestWithParam<UnreadableArchiveCase> {};

TEST_P(CliReportUnreadableArchive, SaysSoAndFails)
{
    const QString delivered = QStringLiteral(AGENDA_PROGRAM_DIR "/ASTRO.ZIP");
    QFile zip(delivered);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly)) << "the build delivers ASTRO.ZIP";
    const QByteArray bytes = zip.readAll();
    test::TempFolder dir;
    QStringList args{QStringLiteral("report"), QStringLiteral("--gmt"),  QStringLiteral("01/07/2007 14:05"),
                     QStringLiteral("--lat"),  QStringLiteral("48.867"), QStringLiteral("--lon"),
                     QStringLiteral("2.333")};
    QString archive = delivered;
    if (GetParam().wrongPassword) {
        args << QStringLiteral("--settings")
             << dir.write(QStringLiteral("agenda_test.ini"), "[AstroBio]\r\nArchivePassword=pas le bon\r\n");
    } else {
        archive = dir.write(QStringLiteral("ASTRO.ZIP"), bytes.left(bytes.size() / 2));
        args << QStringLiteral("--program-dir") << dir.path();
    }
    const auto r = RunCli(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Date du thème      : Dimanche 01/07/2007 à 14:05 GMT")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("SIGNE SOLAIRE CANCER    ")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("non trouvé")));
    const QStringList err = lines(r.err);
    ASSERT_EQ(err.size(), 1) << r.err.toStdString();
    EXPECT_TRUE(err[0].startsWith(QStringLiteral("agenda-cli: L'archive ") + archive
                                  + QStringLiteral(" n'a pas pu être lue : ")))
        << err[0].toStdString();
    EXPECT_TRUE(err[0].contains(QString::fromUtf8(GetParam().reason))) << err[0].toStdString();
    EXPECT_TRUE(err[0].endsWith(QStringLiteral(" textes manquent au rapport)."))) << err[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Report, CliReportUnreadableArchive,
    ::testing::Values(UnreadableArchiveCase{"WrongPassword", true, "le mot de passe est incorrect"},
                      UnreadableArchiveCase{"TruncatedCopy", false,
                                            "le fichier est tronqué ou n'est pas une archive zip"}),
    [](const auto &info) { return std::string(info.param.name); });
