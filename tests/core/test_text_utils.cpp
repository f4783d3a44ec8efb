// Text helpers: their edges are part of the agenda file format.

#include "core/common/text_utils.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace agenda;

struct PadCase {
    const char *name;
    bool left;
    QString text;
    int width;
    char ch;
    QString want;
};

class Pad : public testing::TestWithParam<PadCase> {};

TEST_P(Pad, CutsOrFills)
{
    const PadCase &c = GetParam();
    const QString got =
        c.left ? PadLeft(c.text, c.width, QLatin1Char(c.ch)) : PadRight(c.text, c.width, QLatin1Char(c.ch));
    EXPECT_EQ(got, c.want);
}

INSTANTIATE_TEST_SUITE_P(Text, Pad,
                         testing::Values(PadCase{"LeftCutsTheEnd", true, "123", 2, '0', "12"},
                                         PadCase{"LeftFillsInFront", true, "7", 3, '0', "007"},
                                         PadCase{"RightCutsPaques", false, "PAQUES", 4, '?', "PAQU"},
                                         PadCase{"RightFillsWildcard", false, "5", 2, '?', "5?"},
                                         PadCase{"RightExactWidth", false, "ab", 2, '?', "ab"},
                                         PadCase{"RightEmptyToBlanks", false, "", 3, ' ', "   "},
                                         PadCase{"ZeroWidth", false, "abc", 0, ' ', ""}),
                         [](const auto &info) { return std::string(info.param.name); });

struct IntCase {
    const char *name;
    QString text;
    int want;
};

class LeadingInt : public testing::TestWithParam<IntCase> {};

TEST_P(LeadingInt, Reads)
{
    EXPECT_EQ(ReadLeadingInt(GetParam().text), GetParam().want) << GetParam().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Text, LeadingInt,
                         testing::Values(IntCase{"Plain", "12", 12}, IntCase{"LeadingBlank", " 7", 7},
                                         IntCase{"StopsAtWildcard", "5?", 5}, IntCase{"Negative", "-2", -2},
                                         IntCase{"SignDroppedWhenStopped", "-2?", 2}, IntCase{"NoDigits", "??", 0},
                                         IntCase{"Empty", "", 0}, IntCase{"DollarHex", "$1F", 31},
                                         IntCase{"ZeroXHex", "0x1f", 31}, IntCase{"XHex", "X10", 16},
                                         IntCase{"NegativeHexToEnd", "-$10", -16}, IntCase{"Plus", "+15", 15},
                                         IntCase{"ZeroThenDigits", "05", 5}, IntCase{"OnlySign", "-", 0},
                                         IntCase{"StopsBeforeOverflow", "99999999999", 999999999},
                                         IntCase{"MaxInt", "2147483647", 2147483647},
                                         IntCase{"BlankThenSignIsNotSkippedTwice", "  - 3", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Text, FindTextPositions)
{
    EXPECT_EQ(FindText("b", "abcb"), 2);
    EXPECT_EQ(FindText("b", "abcb", false, true), 3);
    EXPECT_EQ(FindText("B", "abcb"), 0);
    EXPECT_EQ(FindText("B", "abcb", true), 2);
    EXPECT_EQ(FindText("", "abc"), 0);
    EXPECT_EQ(FindLastText("b", "abcb"), 4);
    EXPECT_EQ(FindLastText("abcd", "abc"), 0);
    EXPECT_EQ(FindLastText("B", "abcb", true), 4);
}

// Only A-Z and a-z are folded: an accented capital is not the same letter
// as its small form, as the agenda has always compared.
TEST(Text, FindTextIgnoresTheCaseOfAToZOnly)
{
    EXPECT_EQ(FindText(QStringLiteral("noël"), QStringLiteral("Joyeux Noël"), true), 8);
    EXPECT_EQ(FindText(QStringLiteral("NOËL"), QStringLiteral("Joyeux Noël"), true), 0);
    EXPECT_EQ(FindText(QStringLiteral("ÉLO"), QStringLiteral("Élodie"), true), 1);
    EXPECT_EQ(FindText(QStringLiteral("élo"), QStringLiteral("Élodie"), true), 0);
    EXPECT_EQ(FindText(QStringLiteral("ËL"), QStringLiteral("NOËL"), true, true), 5);
    EXPECT_EQ(FindLastText(QStringLiteral("É"), QStringLiteral("éÉé"), true), 2);
}

TEST(Text, SubstringsAreOneBasedAndSafe)
{
    EXPECT_EQ(MidStr("abcdef", 2, 3), "bcd");
    EXPECT_EQ(MidStr("abcdef", 4, 0), "def");
    EXPECT_EQ(MidStr("abc", 9, 2), "");
    EXPECT_EQ(SubStr("abcdef", 2, 4), "bcd");
    EXPECT_EQ(SubStr("abcdef", 4, 2), "");
    EXPECT_EQ(LeftStr("abc", 5), "abc");
    EXPECT_EQ(RightStr("abc", 2), "bc");
    EXPECT_EQ(LeftStr("abc", -1), "");
}

TEST(Text, NextTokenConsumesTheSeparator)
{
    QString t = "  un; deux;trois";
    EXPECT_EQ(NextToken(t, ";"), "un");
    EXPECT_EQ(t, " deux;trois");
    EXPECT_EQ(NextToken(t, ";"), "deux");
    EXPECT_EQ(NextToken(t, ";"), "trois");
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(NextToken(t, ";"), "");
}

TEST(Text, SmallEditors)
{
    EXPECT_EQ(RemoveFirst("a-b-c", "-"), "ab-c");
    EXPECT_EQ(RemoveChar("a-b-c", QLatin1Char('-')), "abc");
    EXPECT_EQ(RemoveSpaces(" a b "), "ab");
    EXPECT_EQ(ReplaceChar("a.b.c", QLatin1Char('.'), QLatin1Char('/')), "a/b/c");
    EXPECT_EQ(DoubleChar("dit \"oui\"", QLatin1Char('"')), "dit \"\"oui\"\"");
    EXPECT_EQ(OneLine(QStringLiteral("a\r\nb\rc\nd\x1A\te")), "a  b c d \te");
    EXPECT_EQ(StripEnclosing("\"x\"", QLatin1Char('"'), QLatin1Char('"')), "x");
    EXPECT_EQ(StripEnclosing("\"", QLatin1Char('"'), QLatin1Char('"')), "\"");
    EXPECT_EQ(StripEnclosing("\"x", QLatin1Char('"'), QLatin1Char('"')), "x");
    EXPECT_TRUE(IsBlank(u""));
    EXPECT_TRUE(IsBlank(u"   "));
    EXPECT_FALSE(IsBlank(u" x "));
}

TEST(Text, UpperNoAccentFoldsFrenchSmallLettersOnly)
{
    EXPECT_EQ(UpperNoAccent(QStringLiteral("àâäçèéêëîïôöùûü")), "AAACEEEEIIOOUUU");
    EXPECT_EQ(UpperNoAccent(QStringLiteral("Mercredi")), "MERCREDI");
    // Capitals with accents and letters outside the French set stay as they are.
    EXPECT_EQ(UpperNoAccent(QStringLiteral("Éñá")), QStringLiteral("Éñá"));
}

TEST(Text, NumberTexts)
{
    EXPECT_EQ(IntText(5, true), "+5");
    EXPECT_EQ(IntText(0, true), "+0");
    EXPECT_EQ(IntText(-5, true), "-5");
    EXPECT_EQ(CountText(2, " jour"), "2 jours");
    EXPECT_EQ(CountText(1, " jour"), "1 jour");
    EXPECT_EQ(CountText(0, " jour"), "0 jour");
    EXPECT_EQ(IntTextBlankZero(0), "");
    EXPECT_EQ(IntTextBlankZero(12), "12");
    EXPECT_EQ(ByteText(257), "1");
    EXPECT_EQ(WordText(65537), "1");
    EXPECT_EQ(ByteHex(0x1AB), "AB");
    EXPECT_EQ(WordHex(0xFF00), "FF00");
    EXPECT_EQ(WordHex(0x12), "0012");
    EXPECT_EQ(FixedText(3.14159, 8, 2, true), "    3.14");
    EXPECT_EQ(FixedText(-2.5, 0, 1, true), "-2.5");
    EXPECT_EQ(Sign(-0.1), -1);
    EXPECT_EQ(Sign(0.0), 0);
    EXPECT_EQ(Sign(7.0), 1);
}
