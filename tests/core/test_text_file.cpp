// Outside text files that are not read: a FIFO, a device, a folder, a file
// above the size limit. Each is refused at once, named in the message, and the
// loading goes on with the next file.

#include "core/agenda/agenda_files.h"
#include "core/agenda/compiled_agenda.h"
#include "core/common/codec.h"
#include "core/common/text_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace agenda {
namespace {

using test::TempFolder;

const QString kLoyer =
    QStringLiteral("\"01\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"Loyer\",\"??\",\"??\",\"????\"");

QString notRegular(const QString &path)
{
    return QStringLiteral("Le fichier ") + path + QStringLiteral(" n'est pas un fichier ordinaire : il est ignoré.");
}

QString tooLarge(const QString &path)
{
    return QStringLiteral("Le fichier ") + path
           + QStringLiteral(" est trop volumineux (plus de 64 Mo) : il est ignoré.");
}

// A sparse file: as large as wanted without taking the room.
void makeSized(const QString &path, qint64 size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
}

struct RefusedCase {
    const char *name;
    std::function<void(const QString &path)> make;
    TReadStatus status;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedFile : public testing::TestWithParam<RefusedCase> {
protected:
    void SetUp() override
    {
        path = dir.file(QStringLiteral("Agenda.txt"));
        GetParam().make(path);
        other = dir.writeLines(QStringLiteral("Agenda0.txt"), {kLoyer});
    }
    QString message() const { return GetParam().status == TReadStatus::TooLarge ? tooLarge(path) : notRegular(path); }

    TempFolder dir;
    QString path;
    QString other;
};

TEST_P(RefusedFile, IsNotReadAndIsNamed)
{
    const TFileBytes read = ReadFileBytes(path);
    EXPECT_EQ(read.status, GetParam().status);
    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_EQ(RefusedFileText(path, read.status), message());
    EXPECT_FALSE(ReadTextLines(path).has_value());
}

TEST_P(RefusedFile, AgendaListsGoOnWithTheNextFile)
{
    TAgendaList list;
    QString refusal;
    EXPECT_TRUE(list.LoadFromFile(path, &refusal)) << "the file is there, it is not missing";
    EXPECT_EQ(refusal, message());
    EXPECT_EQ(list.Count(), 0);
    refusal.clear();
    EXPECT_TRUE(list.LoadFromFile(other, &refusal));
    EXPECT_TRUE(refusal.isEmpty());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), kLoyer);

    TCompiledAgenda compiled;
    EXPECT_TRUE(compiled.LoadFromFile(path, &refusal));
    EXPECT_EQ(refusal, message());
    EXPECT_TRUE(compiled.LoadFromFile(other));
    ASSERT_EQ(compiled.Count(), 1);
    EXPECT_EQ(compiled.Line(0), kLoyer);
}

INSTANTIATE_TEST_SUITE_P(
    TextFile, RefusedFile,
    testing::Values(
        RefusedCase{"Fifo", [](const QString &p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
                    TReadStatus::NotRegular},
        RefusedCase{"LinkToDevZero", [](const QString &p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
                    TReadStatus::NotRegular},
        RefusedCase{"Folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }, TReadStatus::NotRegular},
        RefusedCase{"AboveTheLimit", [](const QString &p) { makeSized(p, kMaxTextFileSize + 1); },
                    TReadStatus::TooLarge}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST(TextFile, LinksToRegularFilesAndFilesUpToTheLimitAreRead)
{
    TempFolder dir;
    const QString target = dir.writeLines(QStringLiteral("real.txt"), {kLoyer});
    const QString link = dir.file(QStringLiteral("Agenda.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(ReadTextLines(link), QStringList{kLoyer});

    const QString full = dir.file(QStringLiteral("full.txt"));
    makeSized(full, kMaxTextFileSize);
    const TFileBytes read = ReadFileBytes(full);
    EXPECT_EQ(read.status, TReadStatus::Ok);
    EXPECT_EQ(read.bytes.size(), kMaxTextFileSize);

    EXPECT_EQ(ReadFileBytes(dir.file(QStringLiteral("none.txt"))).status, TReadStatus::Missing);
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("gone.txt")), dir.file(QStringLiteral("dangling.txt"))));
    EXPECT_EQ(ReadFileBytes(dir.file(QStringLiteral("dangling.txt"))).status, TReadStatus::Missing);
}

// Read in pieces, a file splits into the lines it splits into whole, whatever
// piece a CR, its LF or the Ctrl-Z falls in.
TEST(TextFile, LinesOfPiecesAreTheLinesOfTheWhole)
{
    const QByteArray bytes("un\r\ndeux\ntrois\rquatre\r\r\n\r\n\xe9t\xe9 \r\x1A"
                           "apr\xe8s\r\nencore\r\n");
    const QStringList whole = SplitTextLines(bytes);
    ASSERT_EQ(whole.size(), 7);
    for (qsizetype size = 1; size <= bytes.size(); ++size) {
        QStringList lines;
        const auto take = [&lines](QByteArrayView line) { lines << DecodeCp1252(line); };
        TTextLineSplitter splitter;
        for (qsizetype at = 0; at < bytes.size(); at += size)
            splitter.Add(QByteArrayView(bytes).sliced(at, std::min(size, bytes.size() - at)), take);
        splitter.Finish(take);
        EXPECT_EQ(lines, whole) << size;
    }
    QStringList unended;
    TTextLineSplitter splitter;
    const auto take = [&unended](QByteArrayView line) { unended << DecodeCp1252(line); };
    splitter.Add("sans", take);
    splitter.Add(" fin", take);
    splitter.Finish(take);
    EXPECT_EQ(unended, QStringList{QStringLiteral("sans fin")});
}

} // namespace
} // namespace agenda
