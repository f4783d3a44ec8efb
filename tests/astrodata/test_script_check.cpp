// The script check must catch the mistakes it is there for, or the archive tests
// would pass on scripts the interpreter mishandles.

#include "script_check.h"

#include <gtest/gtest.h>

namespace agenda::test {
namespace {

ScriptRules masterRules()
{
    ScriptRules r;
    r.number = 0x51;
    r.textVariables = {{'1', 7}};
    r.pointVariable = true;
    return r;
}

TEST(ScriptCheckTest, AcceptsASoundScript)
{
    const QStringList lines = {"#WIND",
                               "{ commentaire",
                               "#JCEN",
                               "TITRE",
                               "#JNOR",
                               "",
                               "@B%1%, maître de la maison I",
                               "#IFEQ %1  IM M07",
                               "#IFEQ SOL HA ASC",
                               "@IEn maison VII.",
                               "#ENDB",
                               "#ENDB",
                               "#END."};
    EXPECT_EQ(CheckScript(lines, masterRules()), QStringList());
}

struct Fault {
    const char *name;
    QStringList lines; // after the "#WIND" line
    const char *problem;
};

void PrintTo(const Fault &f, std::ostream *os)
{
    *os << f.lines.join(" | ").toStdString();
}

class ScriptCheckFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(ScriptCheckFaultTest, IsReported)
{
    const QStringList problems = CheckScript(QStringList{"#WIND"} + GetParam().lines, masterRules());
    EXPECT_TRUE(problems.join('\n').contains(QString::fromUtf8(GetParam().problem)))
        << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptCheckFaultTest,
    ::testing::Values(Fault{"UnclosedBlock", {"#IFEQ SOL IN FEU", "Feu"}, "left open"},
                      Fault{"StrayEndb", {"Texte", "#ENDB"}, "closes no block"},
                      Fault{"MisspelledDirective", {"#ENDIF"}, "unknown directive"},
                      Fault{"LowerCaseDirective", {"#ifeq SOL IN FEU", "x", "#ENDB"}, "unknown directive"},
                      Fault{"ShiftedColumns", {"#IFEQ SOL  IN FEU", "x", "#ENDB"}, "not in the form"},
                      Fault{"UnknownOperator", {"#IFEQ SOL EQ FEU", "x", "#ENDB"}, "unknown operator"},
                      Fault{"UnknownCode", {"#IFEQ SUN IN FEU", "x", "#ENDB"}, "unknown operand"},
                      Fault{"ElementForAHouse", {"#IFEQ SOL IM FEU", "x", "#ENDB"}, "IM takes a house"},
                      Fault{"HouseForASign", {"#IFEQ SOL IN M01", "x", "#ENDB"}, "IN takes an element"},
                      Fault{"ComparisonOnAPoint", {"#IFEQ SOL == RAP", "x", "#ENDB"}, "== compares VA1"},
                      Fault{"ComparisonNotSetHere", {"#IFEQ VA1 == RAP", "x", "#ENDB"}, "not set for this script"},
                      Fault{"OperatorVariableNotSetHere", {"#IFEQ SOL %1 LUN", "x", "#ENDB"}, "operator variable"},
                      Fault{"TextVariableNotSetHere", {"Les %2% maisons"}, "%2% is not set"},
                      Fault{"StrayPercent", {"A 100 % de"}, "outside a variable"},
                      Fault{"MarkerWhileCentred", {"#JCEN", "@BTitre", "#JNOR"}, "centred line"},
                      Fault{"TooWide", {QString(79, 'x')}, "wider than the report"},
                      Fault{"VariableMakesItTooWide", {"%1%" + QString(72, 'x')}, "wider than the report"},
                      Fault{"TextAfterEndb", {"#IFEQ SOL IN FEU", "x", "#ENDB fin"}, "text after the directive"},
                      Fault{"LateWind", {"x", "#WIND"}, "#WIND after the first line"}),
    [](const ::testing::TestParamInfo<Fault> &info) { return std::string(info.param.name); });

TEST(ScriptCheckTest, WantsTheWindMarkerFirst)
{
    EXPECT_TRUE(CheckScript({"Texte"}, masterRules()).join('\n').contains("first line is not #WIND"));
}

TEST(ScriptCheckTest, SplitsOnlyCrLf)
{
    QStringList problems;
    EXPECT_EQ(SplitCrLf("a\r\nb\r\n", &problems), QStringList({"a", "b"}));
    EXPECT_TRUE(problems.isEmpty());
    SplitCrLf("a\nb\r\n", &problems);
    SplitCrLf("a\r\nb", &problems);
    EXPECT_EQ(problems.size(), 2);
}

} // namespace
} // namespace agenda::test
