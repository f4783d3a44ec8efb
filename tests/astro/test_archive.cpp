// ASTRO.ZIP read through libzip: real archives with encrypted members, built in a
// temporary folder.

#include "archive/zip_script_archive.h"
#include "astro/interpretation.h"
#include "astro/script_archive.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"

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
        {"DATA0000.TXT", script}, {"DATA0001.TXT", QByteArray()},  {"DATA0002.TXT", full},
        {"DATA0003.TXT", tooBig}, {"DATA0004.TXT", script, false},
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

// A member whose flags claim an encryption the library does not know (one bit
// of its general-purpose flags set in a damaged copy) is damaged, and the
// archive's other members still come out. Asked to open such a member, the
// library leaks: a build with LeakSanitizer fails this test unless the
// reader refuses the member before opening it.
TEST(ZipArchive, MemberWithAnUnknownEncryptionIsDamaged)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("ASTRO.ZIP"));
    WriteZip(path, {{"DATA0000.TXT", QByteArray("#WIND\r\nSoleil\r\n")}, {"DATA0001.TXT", QByteArray("Lune\r\n")}});
    QByteArray bytes = folder.read(QStringLiteral("ASTRO.ZIP"));
    // The flags of the first member, in its local header and in its entry of
    // the central directory: bit 6 asks for the strong encryption.
    const qsizetype local = bytes.indexOf("PK\x03\x04");
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    ASSERT_EQ(local, 0);
    ASSERT_GT(central, 0);
    bytes[local + 6] = static_cast<char>(bytes[local + 6] | 0x40);
    bytes[central + 8] = static_cast<char>(bytes[central + 8] | 0x40);
    folder.write(QStringLiteral("ASTRO.ZIP"), bytes);

    TZipScriptArchive archive(path, QStringLiteral("vesko"));
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0000.TXT")));
        EXPECT_EQ(archive.LastError(), kArchiveMemberDamaged);
        EXPECT_EQ(archive.Extract(QStringLiteral("DATA0001.TXT")), QByteArray("Lune\r\n"));
    }
}

// Why a member could not be had, as the report passes it on to the user.
struct ReasonCase {
    const char *name;
    const char *password;
    const char *member;
    enum { Whole, HalfOfIt, FirstBytes, Absent } file;
    const QString *reason;
};

class ZipArchiveReasons : public ZipArchiveTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(ZipArchiveReasons, AreGivenForTheLastExtract)
{
    const ReasonCase &c = GetParam();
    const QByteArray bytes = folder.read(QStringLiteral("ASTRO.ZIP"));
    if (c.file == ReasonCase::Absent)
        QFile::remove(path);
    else if (c.file == ReasonCase::HalfOfIt)
        folder.write(QStringLiteral("ASTRO.ZIP"), bytes.left(bytes.size() / 2));
    else if (c.file == ReasonCase::FirstBytes)
        folder.write(QStringLiteral("ASTRO.ZIP"), bytes.left(10));
    TZipScriptArchive archive(path, QString::fromUtf8(c.password));
    EXPECT_FALSE(archive.Extract(QString::fromUtf8(c.member)));
    EXPECT_EQ(archive.LastError(), *c.reason);
    // A member that is read clears the reason.
    if (c.file == ReasonCase::Whole) {
        ASSERT_TRUE(archive.Extract(QStringLiteral("DATA0004.TXT")));
        EXPECT_TRUE(archive.LastError().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archive, ZipArchiveReasons,
    ::testing::Values(ReasonCase{"MissingMember", "vesko", "DATA0070.TXT", ReasonCase::Whole, &kArchiveMemberMissing},
                      ReasonCase{"TooLarge", "vesko", "DATA0003.TXT", ReasonCase::Whole, &kArchiveMemberTooLarge},
                      ReasonCase{"CutShort", "vesko", "DATA0000.TXT", ReasonCase::HalfOfIt, &kArchiveNotZip},
                      ReasonCase{"OnlyTheFirstBytes", "vesko", "DATA0000.TXT", ReasonCase::FirstBytes, &kArchiveNotZip},
                      ReasonCase{"NoFile", "vesko", "DATA0000.TXT", ReasonCase::Absent, &kArchiveUnreadable}),
    [](const auto &info) { return std::string(info.param.name); });

// A zip bomb: a member of 64 MiB of blanks deflates to some 64 KB, and its
// directory entries claim it holds 100 bytes, so that the declared size
// passes the check. Reading stops once the bound is passed, with the member
// named as too large, and no more than the bound is ever held.
TEST(ZipArchive, BombMemberThatLiesAboutItsSizeIsRefused)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("ASTRO.ZIP"));
    const QByteArray bomb(64 * 1024 * 1024, ' ');
    WriteZip(path, {{"DATA0000.TXT", bomb, false}, {"DATA0001.TXT", QByteArray("#WIND\r\nTexte\r\n"), false}});
    QByteArray bytes = folder.read(QStringLiteral("ASTRO.ZIP"));
    ASSERT_LT(bytes.size(), 1024 * 1024);
    // The uncompressed size of the first member: at 22 in its local header, at
    // 24 in its central directory entry.
    auto setSize = [&](qsizetype at) {
        const quint32 claimed = 100;
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = static_cast<char>((claimed >> (8 * k)) & 0xFF);
    };
    const qsizetype local = bytes.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_EQ(local, 0);
    ASSERT_GT(central, 0);
    setSize(local + 22);
    setSize(central + 24);
    folder.write(QStringLiteral("ASTRO.ZIP"), bytes);

    TZipScriptArchive archive(path, QStringLiteral("vesko"));
    EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0000.TXT")));
    EXPECT_EQ(archive.LastError(), kArchiveMemberTooLarge);
    const auto other = archive.Extract(QStringLiteral("DATA0001.TXT"));
    ASSERT_TRUE(other) << "the archive's other members are still read";
    EXPECT_EQ(*other, QByteArray("#WIND\r\nTexte\r\n"));
}

// The one-byte check of the traditional encryption lets one wrong password in
// 256 through to the CRC test, so a single member may also read as damaged;
// over several members the password is named.
TEST(ZipArchive, WrongPasswordIsNamed)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("ASTRO.ZIP"));
    const char *names[] = {"DATA0000.TXT", "DATA0001.TXT", "DATA0002.TXT", "DATA0003.TXT", "DATA0004.TXT"};
    std::vector<ZipMember> members;
    for (const char *name : names)
        members.push_back({name, QByteArray("#WIND\r\nUn texte assez long pour le CRC.\r\n")});
    WriteZip(path, members);
    for (const QString &password : {QStringLiteral("faux"), QString()}) {
        TZipScriptArchive archive(path, password);
        int named = 0;
        for (const char *name : names) {
            EXPECT_FALSE(archive.Extract(QString::fromLatin1(name)));
            const QString reason = archive.LastError();
            EXPECT_TRUE(reason == kArchiveWrongPassword || reason == kArchiveMemberDamaged) << reason.toStdString();
            named += reason == kArchiveWrongPassword;
        }
        EXPECT_GT(named, 0) << password.toStdString();
    }
}

// A report reads all its members from one opening of the file, and each
// member, with the reason it cannot be had, is what an Extract of its own gives.
struct ReadingCase {
    const char *name;
    const char *password;
    enum { Whole, HalfOfIt, FirstBytes, Absent } file;
};

class ZipArchiveReading : public ZipArchiveTest, public ::testing::WithParamInterface<ReadingCase> {
protected:
    void SetUp() override
    {
        ZipArchiveTest::SetUp();
        const QByteArray bytes = folder.read(QStringLiteral("ASTRO.ZIP"));
        switch (GetParam().file) {
        case ReadingCase::Whole:
            break;
        case ReadingCase::HalfOfIt:
            folder.write(QStringLiteral("ASTRO.ZIP"), bytes.left(bytes.size() / 2));
            break;
        case ReadingCase::FirstBytes:
            folder.write(QStringLiteral("ASTRO.ZIP"), bytes.left(10));
            break;
        case ReadingCase::Absent:
            QFile::remove(path);
            break;
        }
    }
    QString password() const { return QString::fromUtf8(GetParam().password); }

    struct Got {
        std::optional<QByteArray> bytes;
        QString reason;
    };
    static Got extract(TZipScriptArchive &archive, const QString &name)
    {
        Got g{archive.Extract(name), QString()};
        g.reason = archive.LastError();
        return g;
    }
};

TEST_P(ZipArchiveReading, GivesWhatSeparateExtractsGiveFromOneOpening)
{
    // Asked twice, in another case, missing, too large, stored without
    // encryption, then asked again after others.
    const QStringList names{"DATA0000.TXT", "DATA0000.TXT", "data0001.txt", "DATA0070.TXT", "DATA0070.TXT",
                            "DATA0003.TXT", "DATA0004.TXT", "DATA0002.TXT", "DATA0000.TXT"};
    std::vector<Got> separately;
    for (const QString &name : names) {
        TZipScriptArchive alone(path, password());
        separately.push_back(extract(alone, name));
    }
    TZipScriptArchive archive(path, password());
    std::vector<Got> together;
    {
        const TScriptArchiveReading reading(archive);
        for (const QString &name : names)
            together.push_back(extract(archive, name));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(together[size_t(i)].bytes, separately[size_t(i)].bytes) << names[i].toStdString();
        EXPECT_EQ(together[size_t(i)].reason, separately[size_t(i)].reason) << names[i].toStdString();
    }
    EXPECT_EQ(archive.OpenCount(), 1);

    // Done reading: the next member opens the file again.
    extract(archive, QStringLiteral("DATA0000.TXT"));
    EXPECT_EQ(archive.OpenCount(), 2);
}

TEST_P(ZipArchiveReading, AWholeReportOpensTheFileOnce)
{
    TFixedClock clock{EncodeDateTime(2024, 3, 10, 9, 30, 0, 0)};
    const TDateTime instant = EncodeDateTime(2007, 7, 1, 14, 5, 0, 0);
    const TThemeAstral chart = ComputeChart(instant, 48.867, 2.333);
    TRecordedText text;
    TZipScriptArchive archive(path, password());
    const std::vector<TScriptFailure> failures =
        WriteInterpretation(text, archive, QStringLiteral("x"), chart, instant);
    // Without the file the report says so and opens nothing.
    EXPECT_EQ(archive.OpenCount(), GetParam().file == ReadingCase::Absent ? 0 : 1);
    // The same failures, with the same reasons, as members read one by one.
    for (const TScriptFailure &f : failures) {
        TZipScriptArchive alone(path, password());
        EXPECT_FALSE(alone.Extract(f.member)) << f.member.toStdString();
        EXPECT_EQ(f.reason, alone.LastError()) << f.member.toStdString();
    }
    EXPECT_EQ(failures.empty(), GetParam().file == ReadingCase::Absent);
}

INSTANTIATE_TEST_SUITE_P(Archive, ZipArchiveReading,
                         ::testing::Values(ReadingCase{"RightPassword", "vesko", ReadingCase::Whole},
                                           ReadingCase{"WrongPassword", "faux", ReadingCase::Whole},
                                           ReadingCase{"NoPassword", "", ReadingCase::Whole},
                                           ReadingCase{"CutShort", "vesko", ReadingCase::HalfOfIt},
                                           ReadingCase{"OnlyTheFirstBytes", "vesko", ReadingCase::FirstBytes},
                                           ReadingCase{"NoFile", "vesko", ReadingCase::Absent}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MemoryArchive, MissingMembersAndArchiveHaveTheirReasons)
{
    TMemoryScriptArchive archive;
    archive.Add(QStringLiteral("DATA0000.TXT"), "a");
    EXPECT_FALSE(archive.Extract(QStringLiteral("DATA0001.TXT")));
    EXPECT_EQ(archive.LastError(), kArchiveMemberMissing);
    EXPECT_TRUE(archive.Extract(QStringLiteral("DATA0000.TXT")));
    EXPECT_TRUE(archive.LastError().isEmpty());
    TMemoryScriptArchive absent(false);
    EXPECT_FALSE(absent.Extract(QStringLiteral("DATA0000.TXT")));
    EXPECT_EQ(absent.LastError(), kArchiveUnreadable);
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
