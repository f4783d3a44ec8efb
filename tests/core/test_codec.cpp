// The codec between Windows-1252 files and QString.

#include "core/common/codec.h"
#include "core/common/text_file.h"
#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace agenda;

TEST(Codec, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = DecodeCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeCp1252(text), all);
    for (int b = 0; b < 256; ++b)
        EXPECT_TRUE(IsCp1252Char(text[b])) << b;
}

TEST(Codec, KnownCharacters)
{
    struct Row {
        unsigned char byte;
        char16_t unicode;
    };
    const Row rows[] = {{0x80, u'€'},
                        {0x8C, u'Œ'},
                        {0x9C, u'œ'},
                        {0x92, u'’'},
                        {0x85, u'…'},
                        {0x96, u'–'},
                        {0xE9, u'é'},
                        {0xC7, u'Ç'},
                        {0xA0, 0x00A0},
                        {0xFF, u'ÿ'},
                        // The five bytes Windows-1252 leaves undefined keep their own value.
                        {0x81, 0x0081},
                        {0x8D, 0x008D},
                        {0x8F, 0x008F},
                        {0x90, 0x0090},
                        {0x9D, 0x009D}};
    for (const Row &r : rows) {
        EXPECT_EQ(DecodeCp1252(QByteArray(1, static_cast<char>(r.byte)))[0].unicode(), r.unicode) << int(r.byte);
        EXPECT_EQ(EncodeCp1252(QString(QChar(r.unicode))), QByteArray(1, static_cast<char>(r.byte)));
    }
}

TEST(Codec, UnrepresentableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(EncodeCp1252(QStringLiteral("a\u4E2Db\u0080")), QByteArray("a?b?"));
    EXPECT_FALSE(IsCp1252Char(QChar(0x0080))); // a C1 control that 1252 gives to €
    EXPECT_FALSE(IsCp1252Char(QChar(0x2603)));
}

// A character outside the first 65,536 is two UTF-16 units but one character:
// it becomes one "?", in a plain encoding as in an agenda file written to disk.
struct UnmappableCase {
    const char *name;
    const char16_t *text;
    const char *bytes;
};

class CodecUnmappable : public ::testing::TestWithParam<UnmappableCase> {};

TEST_P(CodecUnmappable, IsOneQuestionMarkACharacter)
{
    const QString text = QString::fromUtf16(GetParam().text);
    const QByteArray want(GetParam().bytes);
    EXPECT_EQ(EncodeCp1252(text), want);
    EXPECT_EQ(TextBytes({text}), want + "\r\n");
    test::TempFolder dir;
    ASSERT_TRUE(WriteTextLines(dir.file("Agenda.txt"), {text}));
    EXPECT_EQ(dir.read("Agenda.txt"), want + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Codec, CodecUnmappable,
                         ::testing::Values(UnmappableCase{"Emoji", u"F\U0001F382te", "F?te"},
                                           UnmappableCase{"TwoEmojisInARow", u"\U0001F382\U0001F389!", "??!"},
                                           UnmappableCase{"EmojiLast", u"\u00E9t\u00E9 \U0001F31E", "\xE9t\xE9 ?"},
                                           UnmappableCase{"BmpCharacter", u"a\u4E2Db", "a?b"},
                                           // Halves of a pair without their other half: each one is a "?".
                                           UnmappableCase{"LoneHighSurrogate",
                                                          u"a\xD83C"
                                                          u"b",
                                                          "a?b"},
                                           UnmappableCase{"LoneLowSurrogate",
                                                          u"a\xDF82"
                                                          u"b",
                                                          "a?b"},
                                           UnmappableCase{"HighSurrogateAtTheEnd", u"a\xD83C", "a?"},
                                           UnmappableCase{"LowThenHigh", u"\xDF82\xD83C", "??"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Codec, Cp850GoesToWindows1252)
{
    // Every byte of code page 850: letters keep their identity, line drawing becomes
    // ASCII. Checked against the Unicode mapping of code page 850.
    const char16_t cp850[128] = {
        u'Ç',   u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
        u'É',   u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'ø', u'£', u'Ø', u'×', u'ƒ',
        u'á',   u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'®', u'¬', u'½', u'¼', u'¡', u'«', u'»',
        u'░',   u'▒', u'▓', u'│', u'┤', u'Á', u'Â', u'À', u'©', u'╣', u'║', u'╗', u'╝', u'¢', u'¥', u'┐',
        u'└',   u'┴', u'┬', u'├', u'─', u'┼', u'ã', u'Ã', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'¤',
        u'ð',   u'Ð', u'Ê', u'Ë', u'È', u'ı', u'Í', u'Î', u'Ï', u'┘', u'┌', u'█', u'▄', u'¦', u'Ì', u'▀',
        u'Ó',   u'ß', u'Ô', u'Ò', u'õ', u'Õ', u'µ', u'þ', u'Þ', u'Ú', u'Û', u'Ù', u'ý', u'Ý', u'¯', u'´',
        0x00AD, u'±', u'‗', u'¾', u'¶', u'§', u'÷', u'¸', u'°', u'¨', u'·', u'¹', u'³', u'²', u'■', 0x00A0};
    for (int b = 0; b < 256; ++b) {
        const QChar got = DecodeCp850(QByteArray(1, static_cast<char>(b)))[0];
        if (b < 128) {
            EXPECT_EQ(got.unicode(), b);
            continue;
        }
        const QChar want(cp850[b - 128]);
        if (IsCp1252Char(want))
            EXPECT_EQ(got, want) << b;
        else
            EXPECT_TRUE(got.unicode() < 128 && QStringLiteral("+-|#_i").contains(got)) << b;
    }
    EXPECT_EQ(Cp850ToCp1252("\x82t\x82"), QByteArray("\xE9t\xE9"));
}

TEST(TextFile, SplitsOnEveryLineEndAndStopsAtCtrlZ)
{
    const QByteArray bytes("un\r\ndeux\ntrois\rquatre\r\n\r\nsix \x1A"
                           "apres\r\n");
    const QStringList want = {"un", "deux", "trois", "quatre", "", "six "};
    EXPECT_EQ(SplitTextLines(bytes), want);
    EXPECT_EQ(SplitTextLines("sans fin"), QStringList{"sans fin"});
    EXPECT_TRUE(SplitTextLines("").isEmpty());
}

TEST(TextFile, WritesCrLfAndRereadsByteForByte)
{
    test::TempFolder dir;
    QByteArray raw;
    for (int b = 32; b < 256; ++b)
        raw.append(static_cast<char>(b));
    const QStringList lines = {DecodeCp1252(raw), "  trailing blanks  ", ""};
    QString error;
    ASSERT_TRUE(WriteTextLines(dir.file("a.txt"), lines, &error)) << error.toStdString();
    EXPECT_EQ(dir.read("a.txt"), raw + "\r\n  trailing blanks  \r\n\r\n");
    const auto back = ReadTextLines(dir.file("a.txt"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, lines);
    EXPECT_FALSE(ReadTextLines(dir.file("missing.txt")).has_value());
}

TEST(TextFile, FailedWriteReportsAndChangesNothing)
{
    test::TempFolder dir;
    QString error;
    // A folder in the way of the final rename: the write fails, the folder and
    // its content stay, and no temporary file is left behind.
    dir.write("sub/x", "content");
    EXPECT_FALSE(WriteTextLines(dir.file("sub"), {"new"}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dir.read("sub/x"), QByteArray("content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    error.clear();
    EXPECT_FALSE(WriteTextLines(dir.file("nofolder/a.txt"), {"new"}, &error));
    EXPECT_FALSE(error.isEmpty());
}
