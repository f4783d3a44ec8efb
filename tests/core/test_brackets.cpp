// Bracket expressions in labels and commands, worked out against 12 March 2024.

#include "core/agenda/brackets.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

struct BracketCase {
    const char *name;
    const char *text;
    const char *expected;
};

void PrintTo(const BracketCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExpandBracketsTest : public testing::TestWithParam<BracketCase> {};

TEST_P(ExpandBracketsTest, GivesTheValue)
{
    const BracketCase &c = GetParam();
    EXPECT_EQ(ExpandBrackets(QString::fromUtf8(c.text), TDateTime::fromYmd(2024, 3, 12)), QString::fromUtf8(c.expected))
        << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExpandBracketsTest,
    testing::Values(
        BracketCase{"Age", "([A-1970] ans)", "(54 ans)"},
        BracketCase{"WeddingName", "Noces [A-1999:M]", "Noces d'Argent"},
        BracketCase{"WeddingNameUnknown", "[51:M]", "?"}, BracketCase{"DayAndMonthPadded", "[j:2]/[m:2]", "12/03"},
        BracketCase{"DayAndMonthPlain", "[j]/[m]/[A]", "12/3/2024"}, BracketCase{"DateInAWeek", "[D+7:D]", "19032024"},
        BracketCase{"DateAsYYYYMMDD", "[D:R]", "20240312"}, BracketCase{"DateAsDDMMYY", "[D:d]", "120324"},
        BracketCase{"FourDigits", "[A-1970:4]", "0054"}, BracketCase{"CutNotLastDigits", "[A:2]", "20"},
        BracketCase{"NegativeCut", "[0-12:2]", "-1"}, BracketCase{"ShortYear", "[a]", "24"},
        BracketCase{"NoPrecedence", "[A-1970*2]", "108"}, BracketCase{"BlankIsOperandZero", "[A * 2]", "0"},
        BracketCase{"BlanksAroundMinus", "[A - 1970]", "54"},
        BracketCase{"DivisionTruncatesTowardZero", "[0-7/2]", "-3"},
        BracketCase{"DivisionByZeroSkipped", "[A/0]", "2024"},
        BracketCase{"ColonAfterBracketIsText", "Age [A-1970]: x", "Age 54: x"},
        BracketCase{"EmptyFormatIsDecimal", "[A:]", "2024"}, BracketCase{"UnknownFormatDisappears", "a[A:x]b", "ab"},
        BracketCase{"EmptyExpression", "[]", "0"},
        BracketCase{"UnclosedRunsToTheEnd", "Né il y a [A-1970", "Né il y a 54"},
        BracketCase{"OpeningInsideIsOperandZero", "[[A]]", "2024]"}, BracketCase{"ClosingAloneIsText", "a]b", "a]b"},
        BracketCase{"DateOutOfRangeGivesNothing", "<[D*100000:D]>", "<>"}, BracketCase{"NoBrackets", "Noël", "Noël"}),
    [](const testing::TestParamInfo<BracketCase> &info) { return std::string(info.param.name); });

TEST(ExpandBracketsText, TakesTheDateAsDDMMYYYY)
{
    EXPECT_EQ(ExpandBrackets(QStringLiteral("[A-1970]"), QStringLiteral("12032024")), QStringLiteral("54"));
    // Not a date: the text stays as it is.
    EXPECT_EQ(ExpandBrackets(QStringLiteral("[A-1970]"), QStringLiteral("31022024")), QStringLiteral("[A-1970]"));
}

} // namespace
} // namespace agenda
