// agenda-astropack on sources of the tests' own: what it writes, what it refuses,
// and that an unchanged rebuild leaves the archive alone.

#include "zip_reading.h"

#include "core/common/codec.h"
#include "support/test_support.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace agenda::test {
namespace {

struct PackResult {
    int exitCode = -1;
    QString errors;
};

PackResult Pack(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(AGENDA_ASTROPACK), arguments);
    if (!p.waitForFinished(30000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

class PackerTest : public ::testing::Test {
protected:
    QString archive() const { return dir.file("OUT.ZIP"); }
    PackResult pack(const QStringList &sources, const QStringList &options = {}) const
    {
        QStringList args = options;
        args << archive();
        for (const QString &s : sources)
            args << dir.file(s);
        return Pack(args);
    }
    TempFolder dir;
};

TEST_F(PackerTest, WritesWindows1252MembersMarkedForTheInterpreter)
{
    dir.write("DATAFF00.txt", "Fin."); // no line end at the end of the file
    dir.write("DATA0012.txt", QString::fromUtf8("{ Lune\n#IFEQ LUN IN TAU\n@BLune exaltée — 5 €\n#ENDB\n\n").toUtf8());
    const PackResult r = pack({"DATAFF00.txt", "DATA0012.txt"}, {"--password", "secret"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();

    ZipHandle zip = OpenZip(archive());
    ASSERT_TRUE(zip);
    ASSERT_EQ(zip_get_num_entries(zip.get(), 0), 2);
    EXPECT_STREQ(zip_get_name(zip.get(), 0, 0), "DATA0012.TXT"); // fixed order, whatever the command line
    EXPECT_STREQ(zip_get_name(zip.get(), 1, 0), "DATAFF00.TXT");

    const QByteArray expected = "#WIND\r\n{ Lune\r\n#IFEQ LUN IN TAU\r\n"
                                + EncodeCp1252(QString::fromUtf8("@BLune exaltée — 5 €")) + "\r\n#ENDB\r\n\r\n";
    EXPECT_EQ(ReadZipMember(zip.get(), "DATA0012.TXT", "secret"), expected);
    EXPECT_EQ(ReadZipMember(zip.get(), "DATAFF00.TXT", "secret"), QByteArray("#WIND\r\nFin.\r\n"));
    EXPECT_FALSE(ReadZipMember(zip.get(), "DATA0012.TXT", "vesko"));

    zip_stat_t a, b;
    ASSERT_EQ(zip_stat_index(zip.get(), 0, 0, &a), 0);
    ASSERT_EQ(zip_stat_index(zip.get(), 1, 0, &b), 0);
    EXPECT_EQ(a.mtime, b.mtime); // a fixed time, not the time of the build
}

TEST_F(PackerTest, DefaultPasswordIsTheProgramsDefault)
{
    dir.write("DATA0000.txt", "Soleil");
    ASSERT_EQ(pack({"DATA0000.txt"}).exitCode, 0);
    ZipHandle zip = OpenZip(archive());
    ASSERT_TRUE(zip);
    EXPECT_EQ(ReadZipMember(zip.get(), "DATA0000.TXT", "vesko"), QByteArray("#WIND\r\nSoleil\r\n"));
}

TEST_F(PackerTest, UnchangedSourcesLeaveTheArchiveAsItWas)
{
    dir.write("DATA0000.txt", "Soleil\n");
    ASSERT_EQ(pack({"DATA0000.txt"}).exitCode, 0);
    const QByteArray first = dir.read("OUT.ZIP");
    ASSERT_EQ(pack({"DATA0000.txt"}).exitCode, 0);
    EXPECT_EQ(dir.read("OUT.ZIP"), first);

    dir.write("DATA0000.txt", "Soleil levant\n");
    ASSERT_EQ(pack({"DATA0000.txt"}).exitCode, 0);
    ZipHandle zip = OpenZip(archive());
    ASSERT_TRUE(zip);
    EXPECT_EQ(ReadZipMember(zip.get(), "DATA0000.TXT", "vesko"), QByteArray("#WIND\r\nSoleil levant\r\n"));
}

struct Refusal {
    const char *name;
    const char *file;
    QByteArray bytes;
    const char *message; // part of the error the build shows
};

void PrintTo(const Refusal &r, std::ostream *os)
{
    *os << r.file;
}

class PackerRefusalTest : public PackerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PackerRefusalTest, StopsTheBuildAndKeepsTheArchive)
{
    dir.write("DATA0000.txt", "Soleil\n");
    ASSERT_EQ(pack({"DATA0000.txt"}).exitCode, 0);
    const QByteArray before = dir.read("OUT.ZIP");

    dir.write(GetParam().file, GetParam().bytes);
    const PackResult r = pack({"DATA0000.txt", GetParam().file});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.errors.contains(QString::fromUtf8(GetParam().message))) << r.errors.toStdString();
    EXPECT_EQ(dir.read("OUT.ZIP"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PackerRefusalTest,
    ::testing::Values(
        Refusal{"CharacterOutsideWindows1252", "DATA0012.txt", QString::fromUtf8("Lune\nMars → Vénus\n").toUtf8(),
                "DATA0012.txt:2: '→' (U+2192) has no Windows-1252 form"},
        Refusal{"Tab", "DATA0012.txt", "Lune\tPleine\n", "DATA0012.txt:1: control character U+0009"},
        Refusal{"InvalidUtf8", "DATA0012.txt", "B\xe9lier\n", "not valid UTF-8"},
        Refusal{"OwnWindMarker", "DATA0012.txt", "{ x\n#WIND\nLune\n", "DATA0012.txt:2: remove the #WIND line"},
        Refusal{"LowerCaseHexDigits", "DATA00ff.txt", "Lune\n", "four upper-case hexadecimal digits"},
        Refusal{"NotAScriptName", "notes.txt", "Lune\n", "four upper-case hexadecimal digits"}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

} // namespace
} // namespace agenda::test
