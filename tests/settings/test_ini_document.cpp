// The INI document: names without regard to case, everything it does not know
// kept in place, the 8-bit text kept byte for byte, failures reported.

#include "settings/ini_document.h"

#include "support/test_support.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace agenda;

namespace {

const QByteArray kFile = "; written by hand\r\n"
                         "[General]\r\n"
                         "TimeToClose=5\r\n"
                         "  DataPath = /home/marie/agenda\r\n"
                         "\r\n"
                         "[Autre programme]\r\n"
                         "Clef=valeur \xe9t\xe9\r\n"
                         "ligne sans signe\r\n"
                         "\r\n"
                         "[Misc]\r\n"
                         "top=10\r\n";

TEST(IniDocument, NamesCompareWithoutCase)
{
    const TIniDocument doc = TIniDocument::FromBytes(kFile);
    EXPECT_EQ(doc.Value(QStringLiteral("general"), QStringLiteral("TIMETOCLOSE")), QStringLiteral("5"));
    EXPECT_EQ(doc.Value(QStringLiteral("GENERAL"), QStringLiteral("datapath")), QStringLiteral(" /home/marie/agenda"));
    EXPECT_EQ(doc.Value(QStringLiteral("autre PROGRAMME"), QStringLiteral("clef")), QStringLiteral("valeur été"));
    EXPECT_FALSE(doc.HasKey(QStringLiteral("General"), QStringLiteral("top")));
    EXPECT_EQ(doc.SectionNames(), (QStringList{"General", "Autre programme", "Misc"}));
}

TEST(IniDocument, UnchangedDocumentWritesBackByteForByte)
{
    EXPECT_EQ(TIniDocument::FromBytes(kFile).Bytes(), kFile);
}

TEST(IniDocument, ChangesTouchOnlyTheirOwnLines)
{
    TIniDocument doc = TIniDocument::FromBytes(kFile);
    doc.SetValue(QStringLiteral("GENERAL"), QStringLiteral("timetoclose"), QStringLiteral("30"));
    doc.SetValue(QStringLiteral("General"), QStringLiteral("RunOnce"), QStringLiteral("1"));
    doc.SetValue(QStringLiteral("Agenda"), QStringLiteral("Recall"), QStringLiteral("3"));
    EXPECT_EQ(doc.Bytes(), QByteArray("; written by hand\r\n"
                                      "[General]\r\n"
                                      "TimeToClose=30\r\n" // the file's own spelling of the key
                                      "  DataPath = /home/marie/agenda\r\n"
                                      "RunOnce=1\r\n" // after the last key, before the blank line
                                      "\r\n"
                                      "[Autre programme]\r\n"
                                      "Clef=valeur \xe9t\xe9\r\n"
                                      "ligne sans signe\r\n"
                                      "\r\n"
                                      "[Misc]\r\n"
                                      "top=10\r\n"
                                      "\r\n"
                                      "[Agenda]\r\n"
                                      "Recall=3\r\n"));
}

TEST(IniDocument, ClearedSectionKeepsItsPlace)
{
    TIniDocument doc = TIniDocument::FromBytes("[REvent]\r\nDate0=01/01/2020\r\nEvent0=x\r\n\r\n[Misc]\r\ntop=1\r\n");
    doc.ClearSection(QStringLiteral("revent"));
    doc.SetValue(QStringLiteral("REvent"), QStringLiteral("Date0"), QStringLiteral("02/02/2020"));
    EXPECT_EQ(doc.Bytes(), QByteArray("[REvent]\r\nDate0=02/02/2020\r\n\r\n[Misc]\r\ntop=1\r\n"));
    doc.EraseSection(QStringLiteral("REVENT"));
    EXPECT_EQ(doc.Bytes(), QByteArray("[Misc]\r\ntop=1\r\n"));
}

// Keys are found through an index of each section: every change that moves
// lines must leave each look-up on the right line, the first of a key given
// twice, whatever its case.
TEST(IniDocument, LookUpsStayRightThroughEveryChange)
{
    TIniDocument doc = TIniDocument::FromBytes("[S]\r\nA=1\r\nB=2\r\na=twice\r\n\r\n[T]\r\nC=3\r\n[s]\r\nD=4\r\n");
    auto value = [&doc](const char *section, const char *key) {
        return doc.Value(QString::fromLatin1(section), QString::fromLatin1(key)).value_or(QStringLiteral("-"));
    };
    EXPECT_EQ(value("s", "a"), QStringLiteral("1"));
    EXPECT_EQ(value("S", "d"), QStringLiteral("4")) << "a section given twice is read as one";

    doc.SetValue(QStringLiteral("S"), QStringLiteral("Z"), QStringLiteral("new"), {QStringLiteral("A"), QString()});
    EXPECT_EQ(value("S", "Z"), QStringLiteral("new"));
    EXPECT_EQ(value("S", "B"), QStringLiteral("2")) << "moved down by the key put after A";

    doc.SetValue(QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("5")); // at the end
    doc.SetValue(QStringLiteral("S"), QStringLiteral("e"), QStringLiteral("6")); // the same key
    EXPECT_EQ(value("S", "E"), QStringLiteral("6"));

    doc.RemoveKey(QStringLiteral("S"), QStringLiteral("A"));
    EXPECT_EQ(value("S", "a"), QStringLiteral("-")) << "both lines of A are gone";
    EXPECT_EQ(value("S", "B"), QStringLiteral("2"));
    EXPECT_EQ(value("S", "E"), QStringLiteral("6"));

    doc.ClearSection(QStringLiteral("S"));
    EXPECT_EQ(value("S", "B"), QStringLiteral("-"));
    doc.SetValue(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("again"));
    EXPECT_EQ(value("S", "b"), QStringLiteral("again"));
    EXPECT_EQ(value("T", "C"), QStringLiteral("3"));
    EXPECT_EQ(doc.Bytes(), QByteArray("[S]\r\nB=again\r\n\r\n[T]\r\nC=3\r\n[s]\r\n"));
}

TEST(IniDocument, EveryByteOfAValueSurvives)
{
    // All bytes but the three that end a line or the file.
    QByteArray value;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0x1A)
            value += static_cast<char>(b);
    const QByteArray file = "[S]\r\nk=" + value + "\r\n";
    TIniDocument doc = TIniDocument::FromBytes(file);
    const QString v = doc.ReadString(QStringLiteral("S"), QStringLiteral("k"));
    TIniDocument other;
    other.SetValue(QStringLiteral("S"), QStringLiteral("k"), v);
    EXPECT_EQ(other.Bytes(), file);
}

// A name with an emoji, which the file cannot hold, is saved with one "?" for it
// and reads back so.
TEST(IniDocument, AnEmojiInAValueIsOneQuestionMark)
{
    TIniDocument doc;
    doc.SetValue(QStringLiteral("AstroBio"), QStringLiteral("NomComplet1"), QString::fromUtf16(u"Zo\u00E9 \U0001F382"));
    EXPECT_EQ(doc.Bytes(), QByteArray("[AstroBio]\r\nNomComplet1=Zo\xE9 ?\r\n"));
    EXPECT_EQ(
        TIniDocument::FromBytes(doc.Bytes()).ReadString(QStringLiteral("AstroBio"), QStringLiteral("NomComplet1")),
        QString::fromUtf16(u"Zo\u00E9 ?"));
}

TEST(IniDocument, LineBreaksInAValueCannotMakeNewKeys)
{
    TIniDocument doc;
    doc.SetValue(QStringLiteral("S"), QStringLiteral("name"), QStringLiteral("a\r\n[Misc]\ntop=99"));
    const TIniDocument back = TIniDocument::FromBytes(doc.Bytes());
    EXPECT_FALSE(back.HasSection(QStringLiteral("Misc")));
    EXPECT_EQ(back.Keys(QStringLiteral("S")), QStringList{"name"});
}

// A device that accepts a few bytes and then fails, like a full disk.
// What an editor may put around the text: a UTF-8 byte-order mark before it, a
// Ctrl-Z (the end of the file) with more text behind. The document means only
// what lies between; the rest is written back as it was.
struct FramedCase {
    const char *name;
    QByteArray file;
    std::optional<QString> a; // the value of [General] A as read
    QByteArray unchanged;     // the file written back without a change
    QByteArray withB;         // after setting [General] B=2
};

void PrintTo(const FramedCase &c, std::ostream *os)
{
    *os << c.name;
}

class FramedDocument : public testing::TestWithParam<FramedCase> {};

TEST_P(FramedDocument, MeansOnlyTheTextBetweenAndWritesTheRestBack)
{
    const FramedCase &c = GetParam();
    TIniDocument doc = TIniDocument::FromBytes(c.file);
    EXPECT_EQ(doc.Value(QStringLiteral("General"), QStringLiteral("A")), c.a);
    EXPECT_FALSE(doc.HasSection(QStringLiteral("Autre"))) << "nothing after the Ctrl-Z is read";
    EXPECT_EQ(doc.Bytes(), c.unchanged);
    EXPECT_EQ(TIniDocument::FromBytes(doc.Bytes()), doc);
    doc.SetValue(QStringLiteral("General"), QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(doc.Bytes(), c.withB);
    EXPECT_EQ(doc.SectionNames().size(), 1) << "the first section is not added a second time";
}

INSTANTIATE_TEST_SUITE_P(
    IniDocument, FramedDocument,
    testing::Values(FramedCase{"ByteOrderMark", "\xEF\xBB\xBF[General]\r\nA=1\r\n", QStringLiteral("1"),
                               "\xEF\xBB\xBF[General]\r\nA=1\r\n", "\xEF\xBB\xBF[General]\r\nA=1\r\nB=2\r\n"},
                    FramedCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", std::nullopt, "\xEF\xBB\xBF",
                               "\xEF\xBB\xBF[General]\r\nB=2\r\n"},
                    FramedCase{"CtrlZInAComment", "[General]\r\nA=1\r\n; x \x1a\r\n[Autre]\r\nB=9\r\n",
                               QStringLiteral("1"), "[General]\r\nA=1\r\n; x \r\n\x1a\r\n[Autre]\r\nB=9\r\n",
                               "[General]\r\nA=1\r\n; x \r\nB=2\r\n\x1a\r\n[Autre]\r\nB=9\r\n"},
                    FramedCase{"MarkAndCtrlZ", "\xEF\xBB\xBF[General]\r\nA=1\r\n\x1a\x1a[Autre]", QStringLiteral("1"),
                               "\xEF\xBB\xBF[General]\r\nA=1\r\n\x1a\x1a[Autre]",
                               "\xEF\xBB\xBF[General]\r\nA=1\r\nB=2\r\n\x1a\x1a[Autre]"}),
    [](const testing::TestParamInfo<FramedCase> &info) { return std::string(info.param.name); });

class FailingDevice : public QBuffer {
public:
    explicit FailingDevice(qint64 room) : m_room(room) {}

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        if (pos() + len > m_room) {
            setErrorString(QStringLiteral("Plus de place sur le disque"));
            return -1;
        }
        return QBuffer::writeData(data, len);
    }

private:
    qint64 m_room;
};

TEST(IniDocument, FailedWriteIsReportedWithTheDevicesText)
{
    FailingDevice device(8);
    device.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_FALSE(TIniDocument::FromBytes(kFile).WriteTo(device, &error));
    EXPECT_EQ(error, QStringLiteral("Plus de place sur le disque"));
}

TEST(IniDocument, MissingFileIsEmptyButAnUnreadableOneIsAnError)
{
    test::TempFolder dir;
    QString error;
    const auto missing = TIniDocument::Load(dir.file(QStringLiteral("none.ini")), &error);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->SectionNames().isEmpty());
    QDir().mkpath(dir.file(QStringLiteral("a_folder.ini")));
    EXPECT_FALSE(TIniDocument::Load(dir.file(QStringLiteral("a_folder.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
