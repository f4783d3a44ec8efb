// The RTF reader, seen through a recording sink: each line is written as its
// alignment and its runs with their styles, so a table row shows the whole
// result of a small document. Then the two delivered documents, and input that
// is not well-formed RTF.

#include "astro/rtf_reader.h"

#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace agenda {
namespace {

// "C:" for a centred line, then each run as text|style: b, i, u, the size, the
// colour in hex when it is not the default, the family when there is one.
QString describe(const TRecordedText &text)
{
    QStringList lines;
    for (const TRecordedText::Line &l : text.Lines()) {
        QStringList runs;
        for (const TRecordedText::Run &r : l.runs) {
            QString style;
            if (r.style.bold)
                style += QLatin1Char('b');
            if (r.style.italic)
                style += QLatin1Char('i');
            if (r.style.underline)
                style += QLatin1Char('u');
            style += QString::number(r.style.pointSize);
            if (r.style.colour != kDefaultTextColour)
                style += QStringLiteral(" #%1").arg(r.style.colour, 6, 16, QLatin1Char('0'));
            if (!r.style.family.isEmpty())
                style += QLatin1Char(' ') + r.style.family;
            runs << r.text + QLatin1Char('|') + style;
        }
        lines << (l.align == TTextAlign::Centre ? QStringLiteral("C:") : QStringLiteral("L:"))
                     + runs.join(QStringLiteral(" + "));
    }
    return lines.join(QLatin1Char('\n'));
}

QString read(const QByteArray &rtf)
{
    TRecordedText text;
    ReadRtf(rtf, text);
    return describe(text);
}

struct RtfCase {
    const char *name;
    const char *rtf;
    const char *expected; // UTF-8; lines separated by "\n"
};

class RtfRead : public testing::TestWithParam<RtfCase> {};

TEST_P(RtfRead, GivesTheRunsAndLines)
{
    EXPECT_EQ(read(GetParam().rtf), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfRead,
    testing::Values(
        RtfCase{"Paragraphs", R"({\rtf1\ansi Bonjour\par Monde\line fin})", "L:Bonjour|12\nL:Monde|12\nL:fin|12"},
        RtfCase{"FileLineEndsAreNoText", "{\\rtf1 Bon\r\njour}", "L:Bonjour|12"},
        RtfCase{"BoldItalicUnderlineOnAndOff", R"({\rtf1 a\b b\b0 c\i d\i0\ul e\ulnone f\uldb g\ul0 h})",
                "L:a|12 + b|b12 + c|12 + d|i12 + e|u12 + f|12 + g|u12 + h|12"},
        RtfCase{"GroupsPutTheStyleBack", R"({\rtf1 {\b\i gras }normal})", "L:gras |bi12 + normal|12"},
        RtfCase{"PlainResetsTheCharacters", R"({\rtf1\b\fs40 a\plain b})", "L:a|b20 + b|12"},
        RtfCase{"SizesInHalfPoints", R"({\rtf1\fs36 grand\fs23 x\fs0 y})", "L:grand|18 + xy|12"},
        RtfCase{"ColourTable",
                R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue128;}\cf1 rouge\cf2 bleu\cf0 auto\cf9 hors})",
                "L:rouge|12 #0000ff + bleu|12 #800000 + autohors|12"},
        RtfCase{"FontTableAndDefaultFont",
                R"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern{\*\panose 02}Courier New;}}a\f0 b\f7 c})",
                "L:a|12 Courier New + b|12 Arial + c|12"},
        RtfCase{"HexBytesAreWindows1252", R"({\rtf1 \'e9t\'e9 \'80 \'9c})", "L:été € œ|12"},
        RtfCase{"RawBytesAreWindows1252", "{\\rtf1 \xE9t\xE9}", "L:été|12"},
        RtfCase{"UnicodeWithFallback", R"({\rtf1 \u8364? \uc2\u8212 ab c})", "L:€ — c|12"},
        RtfCase{"FallbackCountsAnEscapeAsOneCharacter", R"({\rtf1\u233\'65x})", "L:éx|12"},
        RtfCase{"NegativeUnicodeAndSurrogatePairs", R"({\rtf1\u-10179?\u-8704?!})", "L:\xF0\x9F\x98\x80!|12"},
        RtfCase{"UnicodeControlCharactersAreNoText", R"({\rtf1 a\u10?b\u13?c\u9?d\u127?e\u-65526?f\u31?g})",
                "L:abcdefg|12"},
        RtfCase{"LoneSurrogateBecomesReplacement", R"({\rtf1\u55357?x})", "L:\xEF\xBF\xBDx|12"},
        RtfCase{"UnicodeSkipStopsAtABrace", R"({\rtf1\uc3\u233{a}b})", "L:éab|12"},
        RtfCase{"SkippedDestinations",
                R"({\rtf1{\*\generator Foo;}{\info{\title T}}{\stylesheet{\s0 Normal;}}{\pict\bin3 {}}}Texte})",
                "L:Texte|12"},
        RtfCase{"FieldShowsItsResult", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt lien}}})", "L:lien|12"},
        RtfCase{"CentredParagraphs", R"({\rtf1\qc Titre\par\pard Corps\par{\qc a\par}b})",
                "C:Titre|12\nL:Corps|12\nC:a|12\nL:b|12"},
        RtfCase{"EscapedSymbols", R"({\rtf1 a\{b\}c\\d\~e\-f\_g})",
                "L:a{b}c\\d\xC2\xA0"
                "ef\xE2\x80\x91g|12"},
        RtfCase{"NamedPunctuation", R"({\rtf1\lquote a\rquote  \ldblquote b\rdblquote \emdash\endash\bullet\tab x})",
                "L:‘a’ “b”—–•\tx|12"},
        RtfCase{"EmptyParagraphKeepsItsSize", R"({\rtf1\fs40 a\par\par b})", "L:a|20\nL:|20\nL:b|20"},
        RtfCase{"TextAfterTheDocumentIsIgnored", R"({\rtf1 a}b)", "L:a|12"},
        RtfCase{"NotRtfIsPlainText", "ligne 1\r\nligne \xE9", "L:ligne 1|12\nL:ligne é|12"},
        RtfCase{"ByteOrderMarkAndBlanksBeforeTheDocument", "\xEF\xBB\xBF \r\n{\\rtf1 a}", "L:a|12"},
        // Malformed documents: whatever was read is kept.
        RtfCase{"UnclosedGroups", R"({\rtf1 {\b a)", "L:a|b12"},
        RtfCase{"StrayClosingBraces", R"({\rtf1 a}}}}b)", "L:a|12"},
        RtfCase{"TruncatedHexAtTheEnd", R"({\rtf1 a\'e)", "L:a|12"},
        RtfCase{"HexCutByTheEnd", R"({\rtf1 a\')", "L:a|12"},
        RtfCase{"HexThatIsNotHex", R"({\rtf1 a\'zz b})", "L:azz b|12"},
        RtfCase{"LoneBackslashAtTheEnd", "{\\rtf1 a\\", "L:a|12"},
        RtfCase{"HugeSize", R"({\rtf1\fs99999999999999999999 a\fs-5 b})", "L:a|200 + b|12"},
        RtfCase{"HugeBinaryLength", R"({\rtf1 a\bin99999999999 b})", "L:a|12"},
        RtfCase{"HugeUnicodeSkip", R"({\rtf1\uc999999\u233 abcdefghijkl})", "L:éijkl|12"},
        RtfCase{"ColourOutOfRange", R"({\rtf1{\colortbl;\red999\green-4\blue300;}\cf1 a})", "L:a|12 #ff00ff"},
        RtfCase{"DestinationInTheOuterGroupIsNotSkipped", R"({\rtf1\* a\info b})", "L: ab|12"}),
    [](const auto &info) { return std::string(info.param.name); });

// Far deeper than any saved state: no recursion, no crash, and the text of
// every depth is read.
TEST(RtfMalformed, HundredThousandNestedGroups)
{
    const int depth = 100000;
    const QByteArray closed = "{\\rtf1 " + QByteArray(depth, '{') + "\\b x" + QByteArray(depth, '}') + " y}";
    EXPECT_EQ(read(closed), QStringLiteral("L:x|b12 +  y|12")) << "the outer groups' state comes back";
    const QByteArray open = "{\\rtf1 " + QByteArray(depth, '{') + "x";
    EXPECT_EQ(read(open), QStringLiteral("L:x|12"));
    const QByteArray skipped = "{\\rtf1 {\\*" + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "}y}";
    EXPECT_EQ(read(skipped), QStringLiteral("L:y|12"));
}

// Every byte of a document cut anywhere: never a crash, never a line end
// inside a run.
TEST(RtfMalformed, EveryPrefixOfADocumentReads)
{
    const QByteArray doc = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;})"
                           R"(\qc\b\fs28\cf1 Titre\'e9\u8364?\par\pard{\*\x y}\i z\bin2 ab\tab})";
    for (qsizetype n = 0; n <= doc.size(); ++n) {
        TRecordedText text;
        ReadRtf(doc.left(n), text);
        for (const TRecordedText::Line &l : text.Lines())
            for (const TRecordedText::Run &r : l.runs)
                EXPECT_FALSE(r.text.contains(QLatin1Char('\n')) || r.text.contains(QLatin1Char('\r'))) << n;
    }
}

// The delivered documents, as the program folder holds them: RTF, read
// without a control word leaking into the text, with headings in bold and
// the accents of their French.
class DeliveredRtf : public testing::TestWithParam<const char *> {};

TEST_P(DeliveredRtf, ReadsAsStyledFrenchText)
{
    QFile f(QStringLiteral(AGENDA_PROGRAM_DIR "/") + QString::fromLatin1(GetParam()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << GetParam();
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(LooksLikeRtf(bytes));
    EXPECT_FALSE(bytes.contains("\xC3")) << "Windows-1252, not UTF-8";
    TRecordedText text;
    ReadRtf(bytes, text);
    const QString plain = text.PlainText();
    EXPECT_GT(text.Lines().size(), 10u);
    EXPECT_FALSE(plain.contains(QLatin1Char('\\'))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QLatin1Char('{')) || plain.contains(QLatin1Char('}'))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("é")));
    bool bold = false, plainRun = false;
    for (const TRecordedText::Line &l : text.Lines())
        for (const TRecordedText::Run &r : l.runs) {
            bold = bold || (r.style.bold && !r.text.trimmed().isEmpty());
            plainRun = plainRun || !r.style.bold;
        }
    EXPECT_TRUE(bold && plainRun);
}

INSTANTIATE_TEST_SUITE_P(Documents, DeliveredRtf, testing::Values("version.rtf", "heure.rtf"), [](const auto &info) {
    return std::string(info.param).substr(0, std::string(info.param).find('.'));
});

TEST(DeliveredRtfContent, VersionHistoryNamesTheRunningVersion)
{
    QFile f(QStringLiteral(AGENDA_PROGRAM_DIR "/version.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TRecordedText text;
    ReadRtf(f.readAll(), text);
    EXPECT_TRUE(text.PlainText().contains(QStringLiteral("Version 1.0.0")));
}

TEST(DeliveredRtfContent, TimeHelpExplainsTheCorrectionInFrance)
{
    QFile f(QStringLiteral(AGENDA_PROGRAM_DIR "/heure.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TRecordedText text;
    ReadRtf(f.readAll(), text);
    const QString plain = text.PlainText();
    EXPECT_TRUE(plain.contains(QStringLiteral("heure d'été")));
    EXPECT_TRUE(plain.contains(QStringLiteral("GMT")));
}

} // namespace
} // namespace agenda
