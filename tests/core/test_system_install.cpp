// What a system-wide installation changes: the program never writes under
// /usr, root included, and an upgrade is told from a downgrade by the version
// numbers rather than by their text.

#include "core/common/startup.h"
#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace agenda {
namespace {

struct VersionCase {
    const char *name;
    const char *older;
    const char *newer;
    bool isOlder;
};

class VersionOrder : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionOrder, ComparesTheNumbers)
{
    const VersionCase &c = GetParam();
    EXPECT_EQ(VersionOlder(QLatin1String(c.older), QLatin1String(c.newer)), c.isOlder);
}

INSTANTIATE_TEST_SUITE_P(Upgrade, VersionOrder,
                         testing::Values(VersionCase{"NextBuild", "1.0.0 (build 1)", "1.0.0 (build 2)", true},
                                         VersionCase{"TenthBuild", "1.0.0 (build 9)", "1.0.0 (build 10)", true},
                                         VersionCase{"BackToTheNinthBuild", "1.0.0 (build 10)", "1.0.0 (build 9)",
                                                     false},
                                         VersionCase{"TenthRelease", "1.0.9 (build 4)", "1.0.10 (build 1)", true},
                                         VersionCase{"Same", "1.0.0 (build 3)", "1.0.0 (build 3)", false},
                                         VersionCase{"WithoutBuild", "1.0.0", "1.0.0 (build 1)", true},
                                         VersionCase{"NothingStored", "", "1.0.0 (build 1)", true},
                                         VersionCase{"NewerMajor", "1.9.9 (build 99)", "2.0.0 (build 1)", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Root may write anywhere, and a settings file or an agenda file he left in
// /usr/lib/agenda would outlive the package's removal; the folder is the
// system's, so not the program's to write, whoever runs it.
TEST(SystemInstall, NothingIsWrittenUnderUsr)
{
    if (::geteuid() != 0 || !QFileInfo(QStringLiteral("/usr/lib")).isWritable())
        GTEST_SKIP() << "only root may write /usr/lib";
    EXPECT_FALSE(ProgramFolderWritable(QStringLiteral("/usr/lib/")));
    EXPECT_FALSE(ProgramFolderWritable(QStringLiteral("/usr")));
    EXPECT_FALSE(ProgramIniWritable(QStringLiteral("/usr/lib/")));
    EXPECT_EQ(UserIniPlaceFor(QStringLiteral("/usr/lib/")), TUserIniPlace::ConfigFolder);

    // A link from elsewhere into /usr leads there all the same; a folder whose
    // name only begins like it is not in it.
    test::TempFolder dir;
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/lib"), dir.file(QStringLiteral("lib"))));
    EXPECT_FALSE(ProgramFolderWritable(dir.file(QStringLiteral("lib/"))));
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("usr2"))));
    EXPECT_TRUE(ProgramFolderWritable(dir.file(QStringLiteral("usr2/"))));
    EXPECT_TRUE(ProgramIniWritable(dir.path()));
}

} // namespace
} // namespace agenda
