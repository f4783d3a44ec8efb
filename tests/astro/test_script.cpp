// The interpretation script language: line splitting and code pages, text lines,
// blocks, directives, every condition operator and the error lines.

#include "astro/script.h"
#include "astro/vocabulary.h"
#include "script_fixtures.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

using test::MakeChart;
using test::ScriptBytes;
using test::SetPoint;

// The Sun at 1° 40' Bélier, in house 12, which spans 0° Bélier (cusp 12 at
// 21000, cusp 1 at 600); Venus exactly on the ascendant, Mars exactly on cusp 2.
// Moon trine, Uranus sextile, Jupiter square, Saturn opposite the Sun.
TThemeAstral conditionChart()
{
    return MakeChart({100, 7300, 21300, 600, 2400, 5500, 10900, 3700, 14000, 17000, 19000, 12500, 8000},
                     {600, 2400, 4200, 6000, 7800, 9600, 11400, 13200, 15000, 16800, 18600, 21000});
}

// b holds the lines, runs and styles of a from its line from on.
void ExpectSameRecording(const TRecordedText &a, const TRecordedText &b, size_t from = 0)
{
    ASSERT_EQ(a.Lines().size() + from, b.Lines().size());
    for (size_t i = 0; i < a.Lines().size(); ++i) {
        const TRecordedText::Line &x = a.Lines()[i], &y = b.Lines()[from + i];
        EXPECT_EQ(x.ended, y.ended) << i;
        ASSERT_EQ(x.runs.size(), y.runs.size()) << i;
        for (size_t r = 0; r < x.runs.size(); ++r) {
            EXPECT_EQ(x.runs[r].text, y.runs[r].text) << i;
            EXPECT_TRUE(x.runs[r].style == y.runs[r].style) << i;
        }
    }
}

// Every script is run both from its split lines and, as the report runs it,
// straight from its bytes: the two must write the same.
class ScriptTest : public ::testing::Test {
protected:
    TThemeAstral chart = conditionChart();
    TScriptVariables variables;
    TRecordedText text;
    TReportWriter writer{text};

    QStringList run(const QByteArray &bytes)
    {
        const size_t before = text.Lines().size();
        RunScript(SplitScriptLines(bytes), chart, writer, variables);
        TRecordedText fromBytes;
        TReportWriter bytesWriter(fromBytes);
        RunScriptBytes(bytes, chart, bytesWriter, variables);
        ExpectSameRecording(fromBytes, text, before);
        return text.LineTexts();
    }
    // Lines written here are Windows-1252 already, as the delivered members are.
    QStringList run(const QStringList &lines) { return run(ScriptBytes(QStringList{"#WIND"} + lines)); }
};

// --- Lines -----------------------------------------------------------------

struct SplitCase {
    const char *name;
    QByteArray bytes;
    QStringList lines;
    friend void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.bytes.toStdString(); }
};

class SplitScriptLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitScriptLinesTest, Splits)
{
    EXPECT_EQ(SplitScriptLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitScriptLinesTest,
    ::testing::Values(SplitCase{"CrLf", QByteArray("a\r\nb\r\n"), {"a", "b"}},
                      SplitCase{"LoneLf", QByteArray("a\nb"), {"a", "b"}},
                      SplitCase{"LoneCr", QByteArray("a\rb\r"), {"a", "b"}},
                      SplitCase{"MixedWithEmptyLines", QByteArray("a\r\n\r\n\nb\r\rc"), {"a", "", "", "b", "", "c"}},
                      SplitCase{"CrCrLfIsTwoLineEnds", QByteArray("a\r\r\nb"), {"a", "", "b"}},
                      SplitCase{"FinalLineEndAddsNoEmptyLine", QByteArray("a\r\n"), {"a"}},
                      SplitCase{"NulEndsTheText", QByteArray("a\r\nb\0c\r\nd", 10), {"a", "b"}},
                      SplitCase{"CtrlZEndsTheText",
                                QByteArray("a\r\n\x1A"
                                           "b\r\n"),
                                {"a"}},
                      SplitCase{"Empty", QByteArray(), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(SplitScriptLinesTest, RunFromTheBytesReadsTheSameLines)
{
    const TThemeAstral chart = conditionChart();
    const TScriptVariables variables;
    TRecordedText lines, bytes;
    TReportWriter linesWriter(lines), bytesWriter(bytes);
    RunScript(SplitScriptLines(GetParam().bytes), chart, linesWriter, variables);
    RunScriptBytes(GetParam().bytes, chart, bytesWriter, variables);
    EXPECT_EQ(bytes.LineTexts(), lines.LineTexts());
    ExpectSameRecording(bytes, lines);
}

TEST(ScriptLines, KeepEveryByteForTheConversion)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0x1A)
            all += char(b);
    const QStringList lines = SplitScriptLines(all);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(EncodeCp1252(lines[0]), all);
}

TEST_F(ScriptTest, CodePage850IsConvertedUntilWind)
{
    // 0x82 is "é" and 0x85 "à" in code page 850; 0xE9 is "é" in Windows-1252 but
    // "Ú" in code page 850.
    const QByteArray bytes = QByteArray("D\x82j\x85 \xE9\r\n") + "#WIND\r\n" + "D\xE9j\xE0\r\n";
    EXPECT_EQ(run(bytes), (QStringList{QStringLiteral("Déjà Ú"), QStringLiteral("Déjà")}));
}

TEST_F(ScriptTest, EveryByteIsConvertedAsTheLinesAre)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0x1A && b != '#' && b != '{')
            all += char(b);
    run(all + "\r\n#WIND\r\n" + all + "\r\n");
}

// 0xB0, a shading block in code page 850, has no Windows-1252 twin and reads
// as "#" before "#WIND", also in a block being skipped; after it, it is "°".
TEST_F(ScriptTest, ShadingBlockReadsAsTheDirectiveSign)
{
    const QByteArray bytes = QByteArray("\xB0IFEQ SOL IN EAU\r\nnon\r\n#IFEQ SOL IN FEU\r\n\xB0"
                                        "ENDB\r\n"
                                        "toujours non\r\n\xB0"
                                        "ENDB\r\noui\r\n#WIND\r\n\xB0"
                                        "ENDB\r\n");
    EXPECT_EQ(run(bytes), (QStringList{QStringLiteral("oui"), QStringLiteral("°ENDB")}));
}

TEST_F(ScriptTest, WindInASkippedBlockKeepsTheConversion)
{
    const QByteArray bytes = QByteArray("#IFEQ SOL IN EAU\r\n#WIND\r\n#ENDB\r\n\x82t\x82\r\n");
    EXPECT_EQ(run(bytes), QStringList{QStringLiteral("été")});
}

TEST_F(ScriptTest, ConversionStartsAgainWithEveryRun)
{
    run(QByteArray("#WIND\r\n"));
    EXPECT_EQ(run(QByteArray("\x82\r\n")), QStringList{QStringLiteral("é")});
}

TEST_F(ScriptTest, LineKinds)
{
    const QStringList out = run(QStringList{"{ un commentaire", "", "Texte", "  ", "{", "Fin"});
    EXPECT_EQ(out, (QStringList{"", "Texte", "  ", "Fin"}));
}

// --- Text lines --------------------------------------------------------------

struct SubstitutionCase {
    const char *name;
    QString line;
    QString expected;
    friend void PrintTo(const SubstitutionCase &c, std::ostream *os) { *os << c.line.toStdString(); }
};

class SubstitutionTest : public ::testing::TestWithParam<SubstitutionCase> {};

TEST_P(SubstitutionTest, Substitutes)
{
    TScriptVariables v;
    v.Text[1] = QStringLiteral("42");
    v.Text[2] = QStringLiteral("Vierge");
    v.Text[8] = QStringLiteral("0");
    EXPECT_EQ(SubstituteTextVariables(GetParam().line, v), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Text, SubstitutionTest,
    ::testing::Values(
        SubstitutionCase{"Variable", "Il a %1% ans", "Il a 42 ans"}, SubstitutionCase{"SignLast", "100 %", "100 %"},
        SubstitutionCase{"SignSecondToLast", "100 %.", "100 %."}, SubstitutionCase{"NoClosingSign", "5 % de", "5 % de"},
        SubstitutionCase{"Adjacent", "%1%%2%", "42Vierge"}, SubstitutionCase{"LastVariable", "(%8%)", "(0)"},
        SubstitutionCase{"EmptyVariable", "[%3%]", "[]"},
        SubstitutionCase{"UnknownNameKeepsTheSign", "%9% et %a%", "%9% et %a%"},
        SubstitutionCase{"UnknownNameDoesNotHideTheNext", "100 % %1% ans", "100 % 42 ans"},
        SubstitutionCase{"SignRightBeforeAVariable", "%%1%%", "%42%"}, SubstitutionCase{"NoSign", "Texte", "Texte"},
        SubstitutionCase{"OnlyAVariable", "%2%", "Vierge"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScriptTest, SubstitutedValueHoldingASignIsWrittenAsIs)
{
    variables.Text[1] = QStringLiteral("%2%");
    variables.Text[2] = QStringLiteral("non");
    EXPECT_EQ(run(QStringList{"a %1% b"}), QStringList{"a %2% b"});
}

TEST_F(ScriptTest, MarkersMakeBoldOrItalicUnlessCentred)
{
    const QStringList out = run(QStringList{"@BTitre", "@Ipenché", "normal", "#JCEN", "@BTitre", "#JNOR", "@Bgras"});
    const auto &lines = text.Lines();
    ASSERT_EQ(out.size(), 5);
    EXPECT_EQ(out[0], "Titre");
    EXPECT_TRUE(lines[0].runs[0].style.bold);
    EXPECT_EQ(out[1], QStringLiteral("penché"));
    EXPECT_TRUE(lines[1].runs[0].style.italic);
    EXPECT_EQ(lines[2].runs[0].style, ReportNormalStyle());
    // (80 - 7) div 2 = 36 blanks, then the marker as text.
    EXPECT_EQ(out[3], QString(36, QLatin1Char(' ')) + "@BTitre");
    EXPECT_EQ(lines[3].runs[0].style, ReportNormalStyle());
    EXPECT_TRUE(lines[4].runs[0].style.bold);
}

TEST_F(ScriptTest, CentringCountsTheSubstitutedText)
{
    variables.Text[1] = QStringLiteral("Conjonction");
    const QString long79(79, QLatin1Char('x'));
    const QString long81(81, QLatin1Char('y'));
    const QStringList out = run(QStringList{"#JCEN", "Les %1%s", "", long79, long81, "ab"});
    EXPECT_EQ(out, (QStringList{QString(32, QLatin1Char(' ')) + "Les Conjonctions", "", long79, long81,
                                QString(39, QLatin1Char(' ')) + "ab"}));
}

TEST_F(ScriptTest, EveryRunStartsNotCentred)
{
    run(QStringList{"#JCEN"});
    EXPECT_EQ(writer.Justification(), TReportWriter::JustifyCentred);
    EXPECT_EQ(run(QStringList{"gauche"}).last(), "gauche");
}

// --- Blocks and directives -----------------------------------------------------

TEST_F(ScriptTest, FalseOuterBlockSkipsItsInnerBlocks)
{
    const QStringList out = run(QStringList{
        "avant",
        "#IFEQ SOL IN EAU", // false
        "sauté 1",
        "#IFEQ SOL IN FEU", // true, but not evaluated
        "sauté 2",
        "#ENDB",
        "sauté 3",
        "#XXXX",            // no error while skipping
        "#IFEQ SOL ZZ LUN", // nor here
        "#END.",            // nor the end
        "#ENDB",
        "#ENDB",
        "après",
    });
    EXPECT_EQ(out, (QStringList{"avant", QStringLiteral("après")}));
}

TEST_F(ScriptTest, TrueBlocksNest)
{
    const QStringList out = run(QStringList{
        "#IFEQ SOL IN FEU",
        "a",
        "#IFEQ LUN IN FEU",
        "b",
        "#IFEQ LUN IN EAU",
        "non",
        "#ENDB",
        "c",
        "#ENDB",
        "d",
        "#ENDB",
        "e",
    });
    EXPECT_EQ(out, (QStringList{"a", "b", "c", "d", "e"}));
}

TEST_F(ScriptTest, EndInsideATrueBlockEndsTheScript)
{
    EXPECT_EQ(run(QStringList{"a", "#IFEQ SOL IN FEU", "#IFEQ SOL IN BEL", "b", "#END.", "c", "#ENDB", "#ENDB", "d"}),
              (QStringList{"a", "b"}));
}

TEST_F(ScriptTest, EndbAtTheOuterLevelEndsTheRun)
{
    EXPECT_EQ(run(QStringList{"a", "#ENDB", "b"}), QStringList{"a"});
}

TEST_F(ScriptTest, BlockWithoutEndbRunsOrIsSkippedToTheEnd)
{
    EXPECT_EQ(run(QStringList{"#IFEQ SOL IN FEU", "a", "b"}), (QStringList{"a", "b"}));
    text.Clear();
    EXPECT_EQ(run(QStringList{"x", "#IFEQ SOL IN EAU", "a", "#IFEQ SOL IN FEU", "b", "#ENDB", "c"}), QStringList{"x"});
}

TEST_F(ScriptTest, KeywordIsTheFourCharactersAfterTheSign)
{
    const QStringList out =
        run(QStringList{"#ifeq SOL IN FEU", "#END", "#", "#JCENTRE", "centré", "#JNOR suite", "#ENDBLOC", "pas écrit"});
    EXPECT_EQ(out, (QStringList{"ERREUR DE SYNTAXE : #ifeq SOL IN FEU", "ERREUR DE SYNTAXE : #END",
                                "ERREUR DE SYNTAXE : #", QString(37, QLatin1Char(' ')) + QStringLiteral("centré")}));
}

TEST_F(ScriptTest, ErrorLinesAreTextLines)
{
    variables.Text[1] = QStringLiteral("x");
    const QStringList out = run(QStringList{"#JCEN", "#ABCD %1%", "#IFEQ SOL XX LUN", "non", "#ENDB", "suite"});
    const QString syntax = QStringLiteral("ERREUR DE SYNTAXE : #ABCD x");
    const QString operation = QStringLiteral("ERREUR D'OPERATION : XX");
    EXPECT_EQ(out, (QStringList{QString((80 - syntax.size()) / 2, QLatin1Char(' ')) + syntax,
                                QString((80 - operation.size()) / 2, QLatin1Char(' ')) + operation,
                                QString(37, QLatin1Char(' ')) + "suite"}));
}

// A damaged member must not exhaust the stack however deep its blocks nest.
TEST_F(ScriptTest, DeepNestingRuns)
{
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "#IFEQ SOL IN FEU\n";
    bytes += "fond\n";
    EXPECT_EQ(run(bytes), QStringList{"fond"});
}

// --- Conditions ---------------------------------------------------------------

struct ConditionCase {
    const char *name;
    QString line;
    bool holds;
    QStringList errors = {};
    QString point = {};
    QString op = {};
    friend void PrintTo(const ConditionCase &c, std::ostream *os) { *os << c.line.toStdString(); }
};

class ConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTest, Evaluates)
{
    const ConditionCase &c = GetParam();
    TScriptVariables v;
    v.VA1 = QStringLiteral("RAP");
    v.VA2 = QStringLiteral("004");
    v.Point = c.point;
    v.Operator = c.op;
    QStringList errors;
    EXPECT_EQ(EvaluateCondition(c.line, conditionChart(), v, &errors), c.holds);
    EXPECT_EQ(errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, ConditionTest,
    ::testing::Values(
        // IN: elements by sign mod 4, or one sign; an unknown code is sign 0.
        ConditionCase{"InElementFire", "#IFEQ SOL IN FEU", true},
        ConditionCase{"InElementOther", "#IFEQ SOL IN EAU", false},
        ConditionCase{"InElementWater", "#IFEQ JUP IN EAU", true},
        ConditionCase{"InElementAir", "#IFEQ URA IN AIR", true},
        ConditionCase{"InElementEarth", "#IFEQ SOL IN TER", false}, ConditionCase{"InSign", "#IFEQ LUN IN LIO", true},
        ConditionCase{"InOtherSign", "#IFEQ LUN IN VIE", false},
        ConditionCase{"AscendantSign", "#IFEQ ASC IN BEL", true},
        ConditionCase{"AscendantNotCancer", "#IFEQ ASC IN CAN", false},
        ConditionCase{"CuspSign", "#IFEQ M04 IN CAN", true},
        ConditionCase{"UnknownOperandIsWater", "#IFEQ XYZ IN EAU", true},
        ConditionCase{"UnknownSignCodeIsSign0", "#IFEQ SOL IN XYZ", false},
        ConditionCase{"UnknownAgainstUnknown", "#IFEQ XYZ IN ABC", true},
        ConditionCase{"ShortLine", "#IFEQ SOL IN FE", false},
        // IM: across 0° Bélier, on a cusp, past the last cusp.
        ConditionCase{"HouseAcrossAries", "#IFEQ SOL IM M12", true},
        ConditionCase{"HouseAcrossAriesBefore", "#IFEQ MER IM M12", true},
        ConditionCase{"NotTheNextHouse", "#IFEQ SOL IM M01", false},
        ConditionCase{"OnItsCusp", "#IFEQ VEN IM M01", true},
        ConditionCase{"NotOnTheNextCusp", "#IFEQ VEN IM M12", false},
        ConditionCase{"OnCusp2", "#IFEQ MAR IM M02", true}, ConditionCase{"NotHouse1", "#IFEQ MAR IM M01", false},
        ConditionCase{"NoHouse13", "#IFEQ SOL IM M13", false}, ConditionCase{"NoHouseCode", "#IFEQ SOL IM BEL", false},
        // ==
        ConditionCase{"Va1Equal", "#IFEQ VA1 == RAP", true}, ConditionCase{"Va1Differs", "#IFEQ VA1 == LEN", false},
        ConditionCase{"Va2Equal", "#IFEQ VA2 == 004", true}, ConditionCase{"CaseSensitive", "#IFEQ VA1 == rap", false},
        ConditionCase{"NotAComparisonVariable", "#IFEQ SOL == RAP", false, {"ERREUR DE VARIABLE : SOL"}},
        ConditionCase{"NoThirdComparisonVariable", "#IFEQ VA3 == RAP", false, {"ERREUR DE VARIABLE : VA3"}},
        // Aspects between points, angles and cusps.
        ConditionCase{"Conjunction", "#IFEQ SOL CO VEN", true},
        ConditionCase{"ConjunctionWithAngle", "#IFEQ SOL CO ASC", true},
        ConditionCase{"NoConjunctionAcross0", "#IFEQ SOL CO M12", false},
        ConditionCase{"Trine", "#IFEQ SOL TR LUN", true}, ConditionCase{"NotTrine", "#IFEQ SOL TR JUP", false},
        ConditionCase{"Sextile", "#IFEQ SOL SE URA", true}, ConditionCase{"Square", "#IFEQ SOL CA JUP", true},
        ConditionCase{"Opposition", "#IFEQ SOL OP SAT", true},
        ConditionCase{"AngleOpposition", "#IFEQ ASC OP M07", true},
        ConditionCase{"DissonantSquare", "#IFEQ SOL DI JUP", true},
        ConditionCase{"DissonantOpposition", "#IFEQ SOL DI SAT", true},
        ConditionCase{"NotDissonant", "#IFEQ SOL DI LUN", false},
        ConditionCase{"HarmoniousTrine", "#IFEQ SOL HA LUN", true},
        ConditionCase{"HarmoniousSextile", "#IFEQ SOL HA URA", true},
        ConditionCase{"NotHarmonious", "#IFEQ SOL HA SAT", false},
        // PR: no planet strictly between.
        ConditionCase{"FirstFromAscendant", "#IFEQ ASC PR VEN", true},
        ConditionCase{"BlockedFromAscendant", "#IFEQ ASC PR MAR", false},
        ConditionCase{"FirstBehindAscendant", "#IFEQ ASC PR SOL", true},
        ConditionCase{"BlockedBehindAscendant", "#IFEQ ASC PR MER", false},
        ConditionCase{"PlanetAheadBlocksItself", "#IFEQ SOL PR LUN", false},
        ConditionCase{"PlanetBehindDoesNotBlock", "#IFEQ SOL PR MER", true},
        ConditionCase{"TargetNeverBlocks", "#IFEQ MAR PR VEN", true},
        ConditionCase{"NotAPointUsesTheSun", "#IFEQ ASC PR XYZ", true, {"ERREUR DE VARIABLE (Plan2Index) : XYZ"}},
        ConditionCase{"AngleIsNoPoint", "#IFEQ MER PR ASC", false, {"ERREUR DE VARIABLE (Plan2Index) : ASC"}},
        // Variables as operand 1 and as operator.
        ConditionCase{"OperatorVariable", "#IFEQ SOL %1 LUN", true, {}, {}, "TR"},
        ConditionCase{"OperatorVariableOther", "#IFEQ SOL %1 LUN", false, {}, {}, "CO"},
        ConditionCase{"OperatorVariableEmpty", "#IFEQ SOL %1 LUN", false, {"ERREUR D'OPERATION : %1"}},
        ConditionCase{"OperatorVariableUnknown", "#IFEQ SOL %2 LUN", false, {"ERREUR D'OPERATION : %2"}, {}, "TR"},
        ConditionCase{"PointVariable", "#IFEQ %1  IN BEL", true, {}, "SOL"},
        ConditionCase{"PointVariableInHouse", "#IFEQ %1  IM M02", true, {}, "MAR"},
        ConditionCase{"PointAndOperatorVariables", "#IFEQ %1  %1 SAT", true, {}, "SOL", "OP"},
        ConditionCase{"PointVariableIsOperand1Only", "#IFEQ LUN CO %1 ", false, {}, "LUN"},
        // Anything else.
        ConditionCase{"UnknownOperator", "#IFEQ SOL XX LUN", false, {"ERREUR D'OPERATION : XX"}},
        ConditionCase{"LowerCaseOperator", "#IFEQ SOL in FEU", false, {"ERREUR D'OPERATION : in"}},
        ConditionCase{"NoOperator", "#IFEQ SOL", false, {"ERREUR D'OPERATION : "}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Condition, FireHoldsForBelierLionSagitaire)
{
    TThemeAstral chart = conditionChart();
    for (int sign = 1; sign <= 12; ++sign) {
        SetPoint(chart, PtSun, (sign - 1) * kArcMinutesPerSign + 900);
        EXPECT_EQ(EvaluateCondition("#IFEQ SOL IN FEU", chart, {}), sign == 1 || sign == 5 || sign == 9) << sign;
        EXPECT_TRUE(EvaluateCondition("#IFEQ SOL IN " + Signs[sign].code, chart, {})) << sign;
    }
}

TEST(Condition, HouseAcrossAriesHoldsItsWholeSpan)
{
    TThemeAstral chart = conditionChart();
    for (const auto &[P, inside] : std::vector<std::pair<int, bool>>{
             {20999, false}, {21000, true}, {21599, true}, {0, true}, {599, true}, {600, false}}) {
        SetPoint(chart, PtPluto, P);
        EXPECT_EQ(EvaluateCondition("#IFEQ PLU IM M12", chart, {}), inside) << P;
        EXPECT_EQ(EvaluateCondition("#IFEQ PLU IM M01", chart, {}), P == 600) << P;
    }
}

// A cusp on 0° Bélier is stored as 21600: the house it opens still begins there.
TEST(Condition, CuspStoredAs21600)
{
    TThemeAstral chart = conditionChart();
    test::SetCusp(chart, 1, 21600);
    SetPoint(chart, PtPluto, 0);
    EXPECT_TRUE(EvaluateCondition("#IFEQ PLU IM M01", chart, {}));
    EXPECT_FALSE(EvaluateCondition("#IFEQ PLU IM M12", chart, {}));
    SetPoint(chart, PtPluto, 21599);
    EXPECT_TRUE(EvaluateCondition("#IFEQ PLU IM M12", chart, {}));
    EXPECT_TRUE(EvaluateCondition("#IFEQ PLU CO ASC", chart, {}));
}

TEST_F(ScriptTest, OperatorVariableDrivesABlock)
{
    variables.Operator = QStringLiteral("TR");
    const QStringList script{"#IFEQ SOL %1 LUN", "Soleil et Lune en %1%", "#ENDB"};
    variables.Text[1] = QStringLiteral("Trigone");
    EXPECT_EQ(run(script), QStringList{"Soleil et Lune en Trigone"});
    variables.Operator = QStringLiteral("SE");
    EXPECT_EQ(run(script), QStringList{"Soleil et Lune en Trigone"}); // nothing more
}

} // namespace
} // namespace agenda
