// ASTRO.ZIP read through libzip: real archives with encrypted members, built in a
// temporary folder.

#include "astro/script_archive.h"
#include "core/file_utils.h"

#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <zip.h>

#include <memory>
#include <vector>

namespace agenda {
namespace {

struct ZipMember {
    const char *name;
    QByteArray bytes;
    bool encrypted = true;
};

// Writes an archive of deflated members, encrypted with the traditional PKWARE
// scheme under password.
void WriteZip(const QString &path, const std::vector<ZipMember> &members, const char *password = "vesko")
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr) << error;
    for (const ZipMember &m : members) {
        // libzip reads the buffer when the archive is closed; members outlives it.
        zip_source_t *src = zip_source_buffer(z, m.bytes.constData(), static_cast<zip_uint64_t>(m.bytes.size()), 0);
        ASSERT_NE(src, nullptr);
        const zip_int64_t index = zip_file_add(z, m.name, src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << zip_strerror(z);
        ASSERT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9), 0);
        if (m.encrypted) {
            ASSERT_EQ(zip_file_set_encryption(z, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, password), 0)
                << zip_strerror(z);
        }
    }
    ASSERT_EQ(zip_close(z), 0);
}

class ZipArchiveTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    QString path = folder.file(QStringLiteral("ASTRO.ZIP"));
    const QByteArray script = QByteArray("#WIND\r\nSoleil en B\xE9lier\r\n");
    const QByteArray full = QByteArray(kMaxScriptMemberSize, ' ');
    const QByteArray tooBig = QByteArray(kMaxScriptMemberSize + 1, ' ');
    std::vector<ZipMember> members{
        {"DATA0000.TXT", script},
        {"DATA0001.TXT", QByteArray()},
        {"DATA0002.TXT", full},
        {"DATA0003.TXT", tooBig},
        {"DATA0004.TXT", script, false},
    };

    void SetUp() override { WriteZip(path, members); }
};

TEST_F(ZipArchiveTest, RightPasswordExtractsTheMember)
{
    TZipScriptArchive archive(path, QStringLiteral("vesko"));
    EXPECT_TRUE(archive.Exists());
    EXPECT_EQ(archive.Path(), path);
    EXPECT_EQ(archive.Extract(QStringLiteral("DATA0000.TXT")), script);
    EXPECT_EQ(archive.Extract(QStringLiteral("DATA0001.TXT")), QByteArray());
    // Opened afresh each time: the same member twice.
    EXPECT_EQ(archive.Extract(QStringLiteral("DATA0000.TXT")), script);
}

TEST_F(ZipArchiveTest, NamesMatchWithoutCase)
{
    TZipScriptArchive archive(path, QStringLiteral("vesko"));
    EXPECT_EQ(archive.Extract(QStringLiteral("data0000.txt")), script);
}

TEST_F(ZipArchiveTest, WrongOrNoPasswordGivesNothing)
{
    for (const QString &password : {QStringLiteral("Vesko"), QStringLiteral("vesk"), QString()}) {
        TZipScriptArchive archive(path, password);
        EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0000.TXT"))) << password.toStdString();
        // A member stored without encryption reads whatever the password.
        EXPECT_EQ(archive.Extract(QStringLiteral("DATA0004.TXT")), script);
    }
}

TEST_F(ZipArchiveTest, MissingMemberGivesNothing)
{
    TZipScriptArchive archive(path, QStringLiteral("vesko"));
    EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0070.TXT")));
    EXPECT_FALSE(archive.Extract(QString()));
}

TEST_F(ZipArchiveTest, MembersUpToTheBoundAreRead)
{
    TZipScriptArchive archive(path, QStringLiteral("vesko"));
    EXPECT_EQ(archive.Extract(QStringLiteral("DATA0002.TXT")), full);
    EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0003.TXT")));
}

TEST(ZipArchive, MissingArchive)
{
    test::TempFolder folder;
    TZipScriptArchive archive(folder.file(QStringLiteral("ASTRO.ZIP")), QStringLiteral("vesko"));
    EXPECT_FALSE(archive.Exists());
    EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0000.TXT")));
}

TEST(ZipArchive, DamagedArchiveGivesNothing)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("ASTRO.ZIP"));
    // Bytes that do not deflate, so that the member's data fills the file and
    // offset 1000 lies inside it.
    QByteArray noise(4000, Qt::Uninitialized);
    unsigned x = 12345;
    for (char &c : noise) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    WriteZip(path, {{"DATA0000.TXT", noise}});
    QByteArray bytes = folder.read(QStringLiteral("ASTRO.ZIP"));
    ASSERT_GT(bytes.size(), 4000);
    for (qsizetype i = 1000; i < 1008; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    folder.write(QStringLiteral("ASTRO.ZIP"), bytes);
    TZipScriptArchive archive(path, QStringLiteral("vesko"));
    EXPECT_TRUE(archive.Exists());
    EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0000.TXT")));

    folder.write(QStringLiteral("ASTRO.ZIP"), QByteArray("PK\x03\x04 pas une archive"));
    EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0000.TXT")));
}

TEST(ZipArchive, DefaultPathIsInTheProgramFolder)
{
    SetProgramDir(QStringLiteral("/opt/agenda"));
    EXPECT_EQ(DefaultArchivePath(), QStringLiteral("/opt/agenda/ASTRO.ZIP"));
    SetProgramDir(QString());
}

TEST(MemoryArchive, RecordsEveryRequest)
{
    TMemoryScriptArchive archive;
    archive.Add(QStringLiteral("DATA0000.TXT"), "a");
    EXPECT_EQ(archive.Extract(QStringLiteral("DATA0000.TXT")), QByteArray("a"));
    EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0001.TXT")));
    EXPECT_EQ(archive.Requested(), (QStringList{QStringLiteral("DATA0000.TXT"), QStringLiteral("DATA0001.TXT")}));
}

} // namespace
} // namespace agenda
