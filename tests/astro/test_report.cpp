// The interpretation report: header, table, the sections in order with the
// variables each one sets, the influences, the optional node and black moon
// sections, and a missing archive.

#include "astro/interpretation.h"
#include "astro/position_table.h"
#include "astro/vocabulary.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/text_utils.h"
#include "script_fixtures.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace agenda {
namespace {

using test::MakeChart;
using test::ScriptBytes;

// Every planet in its own sign: Sun in Poissons, Moon in Taureau, Mercury in
// Gémeaux ... Pluto in Capricorne; cusp n in sign n (cusp 1 in Bélier).
TThemeAstral reportChart()
{
    std::array<std::int32_t, 13> points{};
    points[PtSun - 1] = 11 * kArcMinutesPerSign + 300;
    for (int p = PtMoon; p <= PtPluto; ++p)
        points[p - 1] = (p - 1) * kArcMinutesPerSign + 100 * p;
    points[PtNorthNode - 1] = 4000;
    points[PtBlackMoon - 1] = 9000;
    points[PtFortune - 1] = 15000;
    std::array<std::int32_t, 12> cusps{};
    for (int h = 1; h <= kHouseCount; ++h)
        cusps[h - 1] = (h - 1) * kArcMinutesPerSign + 300;
    TThemeAstral chart = MakeChart(points, cusps);
    chart.JD = 2454283.0868055;
    chart.SiderealGreenwich = 8.4;
    chart.SiderealLocal = 8.49;
    return chart;
}

QString member(int number)
{
    return ScriptMemberName(number);
}

// The members a report asks for, in order.
QStringList expectedMembers(int sunSign, bool node, bool blackMoon)
{
    std::vector<int> n = {0xFF00, 0x0000, sunSign, 0x0070, 0x0010, 0x12,   0x13,   0x14,   0x15,   0x0010,
                          0x16,   0x17,   0x18,    0x19,   0x1A,   0x0020, 0x0030, 0x0031, 0x0032, 0x0032,
                          0x0033, 0x0033, 0x0040,  0x41,   0x42,   0x43,   0x44,   0x45,   0x46,   0x0040,
                          0x47,   0x48,   0x49,    0x4A,   0x4B,   0x4C,   0x0050};
    for (int h = 0x51; h <= 0x5C; ++h)
        n.push_back(h);
    n.push_back(0x0060);
    for (int h = 0x61; h <= 0x6C; ++h)
        n.push_back(h);
    if (node)
        n.push_back(0x0080);
    if (blackMoon)
        n.insert(n.end(), {0x0090, 0x0091, 0x0092});
    n.insert(n.end(), {0x00A0, 0xFF01});
    QStringList names;
    for (int x : n)
        names << member(x);
    return names;
}

// Members that write their own name, and a record of the variables each run saw.
class SnapshotArchive : public TMemoryScriptArchive {
public:
    explicit SnapshotArchive(bool exists = true) : TMemoryScriptArchive(exists, QStringLiteral("/prog/ASTRO.ZIP"))
    {
        for (const QString &name : expectedMembers(12, true, true) + expectedMembers(1, true, true))
            Add(name, ScriptBytes({"#WIND", "[" + name + "]"}));
    }

    struct Run {
        QString name;
        TScriptVariables variables;
    };
    const TScriptVariables *variables = nullptr;
    std::vector<Run> runs;

    std::optional<QByteArray> Extract(const QString &name) override
    {
        runs.push_back({name, variables ? *variables : TScriptVariables()});
        return TMemoryScriptArchive::Extract(name);
    }
    // The variables seen by the n-th run (from 0) of a member.
    const TScriptVariables &seen(int number, int n = 0) const
    {
        for (const Run &r : runs)
            if (r.name == member(number) && n-- == 0)
                return r.variables;
        ADD_FAILURE() << member(number).toStdString() << " not run";
        static const TScriptVariables none;
        return none;
    }
};

class ReportTest : public ::testing::Test {
protected:
    TFixedClock clock{EncodeDateTime(2024, 3, 10, 9, 30, 0, 0)};
    TThemeAstral chart = reportChart();
    SnapshotArchive archive;
    TRecordedText text;
    const TDateTime instant = EncodeDateTime(2007, 7, 1, 14, 5, 0, 0);

    QStringList write(const QString &subject = QStringLiteral("  Thème actuel à Paris  "))
    {
        TInterpretationReport report(text, archive, chart);
        archive.variables = &report.Variables();
        report.Write(subject, instant);
        return text.LineTexts();
    }
    // The lines after the table's dashes.
    QStringList afterTable(const QStringList &lines) const
    {
        const qsizetype dashes = lines.indexOf(QString(80, QLatin1Char('-')));
        EXPECT_GE(dashes, 0);
        return lines.mid(dashes + 1);
    }
    static QStringList separator() { return {QString(), Spaces(39) + "*", Spaces(38) + "* *", QString()}; }
};

TEST_F(ReportTest, HeaderAndTable)
{
    const QStringList lines = write();
    const QStringList header{
        "",
        "",
        QStringLiteral("CALCULS ASTRONOMIQUES générés par Agenda"),
        "",
        QStringLiteral("Sujet              : Thème actuel à Paris"),
        QStringLiteral("Date du thème      : Dimanche 01/07/2007 à 14:05 GMT"),
        "",
        "Jour en calendrier Julien  : 2454283.09",
        QStringLiteral("Heure sidérale à Greenwich : 8.40"),
        QStringLiteral("Heure sidérale locale      : 8.49"),
        "",
        kPositionTableTitle,
        "",
    };
    ASSERT_GT(lines.size(), header.size());
    EXPECT_EQ(lines.mid(0, header.size()), header);
    EXPECT_TRUE(text.Lines()[2].runs[0].style.bold);
    EXPECT_FALSE(text.Lines()[4].runs[0].style.bold);

    TRecordedText table;
    TReportWriter tableWriter(table);
    WritePositionAspectTable(tableWriter, chart);
    EXPECT_EQ(lines.mid(header.size(), table.Lines().size()), table.LineTexts());
    EXPECT_EQ(lines[header.size() + table.Lines().size()], QString(80, QLatin1Char('-')));
}

TEST_F(ReportTest, MembersInOrder)
{
    write();
    EXPECT_EQ(archive.Requested(), expectedMembers(12, true, true));
}

TEST_F(ReportTest, NodeAndBlackMoonOnlyWhenAvailable)
{
    chart.PointValid[PtBlackMoon] = false;
    write();
    EXPECT_EQ(archive.Requested(), expectedMembers(12, true, false));

    archive.ClearRequested();
    chart.PointValid[PtNorthNode] = false;
    write();
    EXPECT_EQ(archive.Requested(), expectedMembers(12, false, false));
    const QStringList tail = afterTable(text.LineTexts());
    const QStringList expected = QStringList{"[DATA006C.TXT]"} + separator() + QStringList{"[DATA00A0.TXT]"}
                                 + separator() + QStringList{"[DATAFF01.TXT]", QString(80, QLatin1Char('-'))};
    EXPECT_EQ(tail.mid(tail.size() - expected.size()), expected);
}

TEST_F(ReportTest, ComputedChartsWithoutNodeOrBlackMoon)
{
    // The node's table starts in 1901; the black moon's ends with 2200, the
    // node's late in 2201.
    struct Case {
        int year;
        bool node, blackMoon;
    };
    for (const Case c :
         {Case{1850, false, true}, Case{2000, true, true}, Case{2201, true, false}, Case{1790, false, false}}) {
        const TDateTime at = EncodeDateTime(c.year, 6, 1, 12, 0, 0, 0);
        chart = ComputeChart(at, 48.867, 2.333);
        ASSERT_EQ(chart.PointValid[PtNorthNode], c.node) << c.year;
        ASSERT_EQ(chart.PointValid[PtBlackMoon], c.blackMoon) << c.year;
        archive.ClearRequested();
        text.Clear();
        write();
        EXPECT_EQ(archive.Requested(), expectedMembers(chart.PointSign[PtSun], c.node, c.blackMoon)) << c.year;
        const QStringList lines = text.LineTexts();
        // The table shows the missing points as unknown.
        EXPECT_EQ(lines.filter(QStringLiteral("??°??' ???")).size(), (c.node ? 0 : 1) + (c.blackMoon ? 0 : 1))
            << c.year;
    }
}

TEST_F(ReportTest, SectionsWithTheirHeadings)
{
    const QStringList lines = afterTable(write());
    const QStringList start = QStringList{"[DATAFF00.TXT]",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "SIGNE SOLAIRE POISSONS  ",
                                          "",
                                          "[DATA0000.TXT]",
                                          "",
                                          "",
                                          "",
                                          "SIGNE SOLAIRE POISSONS ASSOCIE AU SIGNE ASCENDANT BELIER    ",
                                          "",
                                          "[DATA000C.TXT]",
                                          "[DATA0070.TXT]"}
                              + separator() + QStringList{"[DATA0010.TXT]", "", "", "", "LUNE EN TAUREAU   ",    "",
                                                          "[DATA0012.TXT]", "", "", "", "MERCURE EN GEMEAUX   ", "",
                                                          "[DATA0013.TXT]", "", "", "", "VENUS EN CANCER    ",   ""};
    EXPECT_EQ(lines.mid(0, start.size()), start);

    auto boldLine = [&](const QString &t) {
        for (const auto &l : text.Lines())
            if (l.Text() == t)
                return l.runs.size() == 1 && l.runs[0].style.bold;
        return false;
    };
    EXPECT_TRUE(boldLine("SIGNE SOLAIRE POISSONS  "));
    EXPECT_TRUE(boldLine("PLUTON EN CAPRICORNE"));
    EXPECT_TRUE(boldLine("MAISON I EN BELIER    "));
    EXPECT_TRUE(boldLine("MAISON XII EN POISSONS  "));
    EXPECT_FALSE(boldLine("[DATA0000.TXT]"));

    // Houses: three empty lines, the heading, one empty line, the script.
    const qsizetype h12 = lines.indexOf("MAISON XII EN POISSONS  ");
    ASSERT_GE(h12, 3);
    EXPECT_EQ(lines.mid(h12 - 4, 7),
              (QStringList{"[DATA004B.TXT]", "", "", "", "MAISON XII EN POISSONS  ", "", "[DATA004C.TXT]"}));
    // Masters and planets in houses have no headings.
    const qsizetype m = lines.indexOf("[DATA0050.TXT]");
    ASSERT_GE(m, 0);
    QStringList masters;
    for (int h = 0x51; h <= 0x5C; ++h)
        masters << member(h);
    for (QString &x : masters)
        x = "[" + x + "]";
    EXPECT_EQ(lines.mid(m + 1, 12), masters);
}

TEST_F(ReportTest, VariablesOfEachSection)
{
    write();
    EXPECT_EQ(archive.seen(0xFF00).Text[1], "2024");
    EXPECT_EQ(archive.seen(0x0010, 0).VA1, "RAP");
    EXPECT_EQ(archive.seen(0x0012).VA1, "RAP");
    EXPECT_EQ(archive.seen(0x0010, 1).VA1, "LEN");
    EXPECT_EQ(archive.seen(0x001A).VA1, "LEN");

    const TScriptVariables &influences = archive.seen(0x0020);
    EXPECT_EQ(QStringList(influences.Text.begin() + 1, influences.Text.end()),
              (QStringList{"3", "3", "2", "3", "4", "3", "4", "0"}));
    EXPECT_EQ(influences.VA1, "000");
    EXPECT_EQ(influences.VA2, "011");

    const struct {
        int number, n;
        const char *text1, *op;
    } aspects[] = {{0x31, 0, "Conjonction", "CO"},
                   {0x32, 0, "Sextile", "SE"},
                   {0x32, 1, "Trigone", "TR"},
                   {0x33, 0, "Carré", "CA"},
                   {0x33, 1, "Opposition", "OP"}};
    for (const auto &a : aspects) {
        EXPECT_EQ(archive.seen(a.number, a.n).Text[1], QString::fromUtf8(a.text1));
        EXPECT_EQ(archive.seen(a.number, a.n).Operator, QLatin1String(a.op));
    }

    EXPECT_EQ(archive.seen(0x0040, 0).VA1, "RAP");
    EXPECT_EQ(archive.seen(0x0046).VA1, "RAP");
    EXPECT_EQ(archive.seen(0x0040, 1).VA1, "LEN");
    EXPECT_EQ(archive.seen(0x0047).VA1, "LEN");
    // Houses: the cusp's sign with its accents and the opposite sign.
    const struct {
        int house;
        const char *sign, *opposite, *rulerName, *rulerCode;
    } houses[] = {{1, "Bélier", "Balance", "MARS", "MAR"},       {2, "Taureau", "Scorpion", "VENUS", "VEN"},
                  {3, "Gémeaux", "Sagitaire", "MERCURE", "MER"}, {4, "Cancer", "Capricorne", "LUNE", "LUN"},
                  {5, "Lion", "Verseau", "SOLEIL", "SOL"},       {8, "Scorpion", "Taureau", "PLUTON", "PLU"},
                  {11, "Verseau", "Lion", "URANUS", "URA"},      {12, "Poissons", "Vierge", "NEPTUNE", "NEP"}};
    for (const auto &h : houses) {
        const TScriptVariables &house = archive.seen(0x40 + h.house);
        EXPECT_EQ(house.Text[1], QString::fromUtf8(h.sign)) << h.house;
        EXPECT_EQ(house.Text[2], QString::fromUtf8(h.opposite)) << h.house;
        const TScriptVariables &master = archive.seen(0x50 + h.house);
        EXPECT_EQ(master.Text[1], QLatin1String(h.rulerName)) << h.house;
        EXPECT_EQ(master.Point, QLatin1String(h.rulerCode)) << h.house;
    }
    // Variables keep their last value: the conclusion still sees the last master.
    EXPECT_EQ(archive.seen(0xFF01).Point, "NEP");
    EXPECT_EQ(archive.seen(0xFF01).VA2, "011");
}

TEST_F(ReportTest, AscendantScriptFollowsTheSunsSign)
{
    for (int sign = 1; sign <= 12; ++sign) {
        test::SetPoint(chart, PtSun, (sign - 1) * kArcMinutesPerSign + 10);
        archive.ClearRequested();
        write();
        ASSERT_GE(archive.Requested().size(), 3);
        EXPECT_EQ(archive.Requested()[2], member(sign));
    }
}

TEST_F(ReportTest, VariablesStartEmptyInEveryReport)
{
    write();
    archive.runs.clear();
    write();
    const TScriptVariables &first = archive.seen(0xFF00);
    EXPECT_EQ(first.Text[1], "2024");
    EXPECT_TRUE(first.Text[2].isEmpty());
    EXPECT_TRUE(first.VA1.isEmpty() && first.Point.isEmpty() && first.Operator.isEmpty());
}

TEST_F(ReportTest, MissingArchive)
{
    SnapshotArchive missing(false);
    TInterpretationReport report(text, missing, chart);
    report.Write(QStringLiteral("x"), instant);
    EXPECT_TRUE(missing.Requested().isEmpty());
    EXPECT_EQ(afterTable(text.LineTexts()), (QStringList{"", QStringLiteral("Fichier /prog/ASTRO.ZIP non trouvé."), "",
                                                         QString(80, QLatin1Char('-'))}));
}

TEST_F(ReportTest, MissingMembersContributeNothing)
{
    TMemoryScriptArchive empty;
    WriteInterpretation(text, empty, QStringLiteral("x"), chart, instant);
    const QStringList lines = afterTable(text.LineTexts());
    EXPECT_EQ(empty.Requested(), expectedMembers(12, true, true));
    EXPECT_TRUE(lines.filter(QStringLiteral("ERREUR")).isEmpty());
    EXPECT_EQ(lines.mid(0, 12), (QStringList{"", "", "", "", "SIGNE SOLAIRE POISSONS  ", "", "", "", "",
                                             "SIGNE SOLAIRE POISSONS ASSOCIE AU SIGNE ASCENDANT BELIER    ", ""}
                                 + separator().mid(0, 1)));
    EXPECT_EQ(lines.last(), QString(80, QLatin1Char('-')));
}

// The caller learns which scripts were left out and why, so that a report with
// only its header is not taken for a whole one.
TEST_F(ReportTest, ScriptsThatCannotBeHadAreGivenToTheCaller)
{
    EXPECT_TRUE(WriteInterpretation(text, archive, QStringLiteral("x"), chart, instant).empty());

    TMemoryScriptArchive some;
    some.Add(member(0xFF00), ScriptBytes({"#WIND", "intro"}));
    const std::vector<TScriptFailure> failures = WriteInterpretation(text, some, QStringLiteral("x"), chart, instant);
    QStringList failed;
    for (const TScriptFailure &f : failures) {
        failed << f.member;
        EXPECT_EQ(f.reason, kArchiveMemberMissing) << f.member.toStdString();
    }
    EXPECT_EQ(failed, expectedMembers(12, true, true).mid(1));

    // Written again with everything there: the earlier failures are gone.
    TInterpretationReport report(text, archive, chart);
    report.Write(QStringLiteral("x"), instant);
    EXPECT_TRUE(report.Failures().empty());
    // Without the archive the report says so itself.
    SnapshotArchive missing(false);
    EXPECT_TRUE(WriteInterpretation(text, missing, QStringLiteral("x"), chart, instant).empty());
}

TEST(ArchiveFailure, OneLineWithEachReasonOnceAndTheCount)
{
    EXPECT_TRUE(ArchiveFailureText(QStringLiteral("/p/ASTRO.ZIP"), {}).isEmpty());
    EXPECT_EQ(ArchiveFailureText(QStringLiteral("/p/ASTRO.ZIP"), {{QStringLiteral("DATA0000.TXT"), kArchiveNotZip}}),
              QStringLiteral("L'archive /p/ASTRO.ZIP n'a pas pu être lue : le fichier est tronqué ou n'est pas une "
                             "archive zip (1 texte manque au rapport)."));
    const std::vector<TScriptFailure> mixed{{QStringLiteral("DATA0000.TXT"), kArchiveWrongPassword},
                                            {QStringLiteral("DATA0001.TXT"), kArchiveMemberDamaged},
                                            {QStringLiteral("DATA0002.TXT"), kArchiveWrongPassword},
                                            {QStringLiteral("DATA0003.TXT"), QString()}};
    EXPECT_EQ(ArchiveFailureText(QStringLiteral("/p/ASTRO.ZIP"), mixed),
              QStringLiteral("L'archive /p/ASTRO.ZIP n'a pas pu être lue : le mot de passe est incorrect ; des textes "
                             "ne peuvent pas être lus (4 textes manquent au rapport)."));
    // Damaged members without a wrong password keep their own reason.
    EXPECT_EQ(ArchiveFailureText(QStringLiteral("/p/ASTRO.ZIP"), {mixed[1], mixed[1]}),
              QStringLiteral("L'archive /p/ASTRO.ZIP n'a pas pu être lue : des textes sont endommagés ou le mot de "
                             "passe est incorrect (2 textes manquent au rapport)."));
}

TEST_F(ReportTest, WritingAgainReplacesTheText)
{
    const QStringList first = write();
    EXPECT_EQ(write(), first);
}

TEST_F(ReportTest, ScriptsRunWithTheChartAndStartNotCentred)
{
    archive.Add(member(0x0000), ScriptBytes({"#JCEN", "#IFEQ SOL IN POI", "centre", "#ENDB"}));
    archive.Add(member(0x000C), ScriptBytes({"#IFEQ SOL IN BEL", "non", "#ENDB", "gauche"}));
    const QStringList lines = write();
    EXPECT_TRUE(lines.contains(Spaces(37) + "centre"));
    EXPECT_TRUE(lines.contains("gauche"));
    EXPECT_FALSE(lines.contains("non"));
}

// --- Influences -------------------------------------------------------------

struct ElementCase {
    const char *name;
    std::array<int, 4> E;
    const char *VA1;
};

class ElementLeaderTest : public ::testing::TestWithParam<ElementCase> {};

TEST_P(ElementLeaderTest, Leader)
{
    EXPECT_EQ(ElementLeader(GetParam().E), QLatin1String(GetParam().VA1));
}

INSTANTIATE_TEST_SUITE_P(
    Influences, ElementLeaderTest,
    ::testing::Values(ElementCase{"FireAndWater", {4, 2, 1, 4}, "011"},
                      ElementCase{"ThreeLeaders", {3, 3, 3, 2}, "000"}, ElementCase{"WaterAlone", {2, 2, 3, 4}, "004"},
                      ElementCase{"FireAlone", {5, 2, 2, 2}, "001"}, ElementCase{"EarthAlone", {2, 5, 2, 2}, "002"},
                      ElementCase{"AirAlone", {1, 2, 6, 2}, "003"}, ElementCase{"EarthAndFire", {4, 4, 2, 1}, "012"},
                      ElementCase{"EarthAndWater", {1, 4, 2, 4}, "013"}, ElementCase{"AirAndFire", {4, 1, 4, 2}, "014"},
                      ElementCase{"AirAndWater", {1, 2, 4, 4}, "015"}, ElementCase{"AirAndEarth", {1, 4, 4, 2}, "016"},
                      ElementCase{"PairNotAhead", {3, 3, 2, 3}, "000"}, ElementCase{"AllEqual", {3, 3, 3, 3}, "000"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ModalityCase {
    const char *name;
    std::array<int, 3> Q;
    const char *VA2;
};

class ModalityLeaderTest : public ::testing::TestWithParam<ModalityCase> {};

TEST_P(ModalityLeaderTest, Leader)
{
    EXPECT_EQ(ModalityLeader(GetParam().Q), QLatin1String(GetParam().VA2));
}

INSTANTIATE_TEST_SUITE_P(
    Influences, ModalityLeaderTest,
    ::testing::Values(ModalityCase{"First", {5, 3, 3}, "001"}, ModalityCase{"Second", {3, 5, 3}, "002"},
                      ModalityCase{"Third", {3, 3, 5}, "003"}, ModalityCase{"FirstAndThird", {4, 3, 4}, "011"},
                      ModalityCase{"SecondAndThird", {3, 4, 4}, "012"},
                      ModalityCase{"FirstAndSecond", {4, 4, 3}, "013"}, ModalityCase{"AllEqual", {4, 4, 4}, "000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Influences, CountPlanetsAndAscendant)
{
    TThemeAstral chart = reportChart();
    TInfluenceCounts c = CountInfluences(chart);
    EXPECT_EQ(c.E, (std::array<int, 4>{3, 3, 2, 3}));
    EXPECT_EQ(c.Q, (std::array<int, 3>{4, 3, 4}));
    // The ascendant counts; the node, black moon and fortune do not.
    test::SetCusp(chart, 1, 3 * kArcMinutesPerSign + 10); // Cancer: water, group 0
    test::SetPoint(chart, PtFortune, 4 * kArcMinutesPerSign);
    c = CountInfluences(chart);
    EXPECT_EQ(c.E, (std::array<int, 4>{2, 3, 2, 4}));
    EXPECT_EQ(c.Q, (std::array<int, 3>{4, 3, 4}));
    TScriptVariables v;
    SetInfluenceVariables(c, v);
    EXPECT_EQ(v.VA1, "004");
    EXPECT_EQ(v.Text[4], "4");
    EXPECT_EQ(v.Text[8], "0");
}

TEST(Influences, SignOutsideTheTableIsNotCounted)
{
    TThemeAstral chart = reportChart();
    chart.PointSign[PtMoon] = 0;
    chart.CuspSign[1] = 13;
    const TInfluenceCounts c = CountInfluences(chart);
    EXPECT_EQ(c.E[0] + c.E[1] + c.E[2] + c.E[3], 9);
    EXPECT_EQ(c.Q[0] + c.Q[1] + c.Q[2], 9);
}

TEST(ScriptMemberName, FourUpperCaseHexDigits)
{
    EXPECT_EQ(ScriptMemberName(0x12), "DATA0012.TXT");
    EXPECT_EQ(ScriptMemberName(0xFF00), "DATAFF00.TXT");
    EXPECT_EQ(ScriptMemberName(0x1A), "DATA001A.TXT");
}

} // namespace
} // namespace agenda
