// The built ASTRO.ZIP: every script the report runs is there, packed as the
// report reads it, and sound as a script.

#include "script_check.h"
#include "zip_reading.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace agenda::test {
namespace {

const char *const kArchive = AGENDA_PROGRAM_DIR "/ASTRO.ZIP";

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zip = OpenZip(kArchive);
        ASSERT_TRUE(zip) << "no readable archive at " << kArchive;
    }
    ZipHandle zip;
};

class ScriptMemberTest : public ArchiveTest, public ::testing::WithParamInterface<ScriptRules> {};

TEST_P(ScriptMemberTest, IsEncryptedDeflatedAndASoundScript)
{
    const ScriptRules &rules = GetParam();
    const QString name = MemberName(rules.number);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(zip.get(), name.toLatin1().constData(), 0, &st), 0) << name.toStdString() << " is missing";
    EXPECT_EQ(st.encryption_method, ZIP_EM_TRAD_PKWARE) << name.toStdString();
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << name.toStdString();

    const std::optional<QByteArray> bytes = ReadZipMember(zip.get(), name, AGENDA_ASTRO_PASSWORD);
    ASSERT_TRUE(bytes) << name.toStdString() << " does not extract with the password";
    QStringList problems;
    const QStringList lines = SplitCrLf(*bytes, &problems);
    problems += CheckScript(lines, rules);
    EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << " (" << rules.section.toStdString() << "):\n  "
                                    << problems.join("\n  ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Report, ScriptMemberTest, ::testing::ValuesIn(ArchiveScripts()),
                         [](const ::testing::TestParamInfo<ScriptRules> &info) {
                             return MemberName(info.param.number).left(8).toStdString();
                         });

TEST_F(ArchiveTest, HoldsOnlyTheReportsScripts)
{
    std::set<QString> expected;
    for (const ScriptRules &r : ArchiveScripts())
        expected.insert(MemberName(r.number));
    const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip.get(), zip_uint64_t(i), 0));
        EXPECT_TRUE(expected.count(name)) << name.toStdString() << " is run by no step of the report";
    }
    EXPECT_EQ(size_t(n), expected.size());
}

TEST_F(ArchiveTest, NoScriptExtractsWithoutThePassword)
{
    const QByteArray right = AGENDA_ASTRO_PASSWORD;
    for (const char *password : {static_cast<const char *>(nullptr), "", "wrong", "VESKO", "vesk"}) {
        if (password && right == password)
            continue;
        for (const ScriptRules &r : ArchiveScripts())
            EXPECT_FALSE(ReadZipMember(zip.get(), MemberName(r.number), password))
                << MemberName(r.number).toStdString() << " opened with password \"" << (password ? password : "(none)")
                << "\"";
    }
}

} // namespace
} // namespace agenda::test
