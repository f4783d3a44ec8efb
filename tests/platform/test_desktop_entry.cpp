// The program on a freedesktop desktop: the configuration folder, the quoting
// of the Exec key, the launcher the log-on entry starts, and the entry itself.

#include "platform/desktop_entry.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace agenda::platform {
namespace {

// Sets XDG_CONFIG_HOME (or unsets it) for one test.
class ConfigHome {
public:
    explicit ConfigHome(const QByteArray &value)
        : m_old(qgetenv("XDG_CONFIG_HOME")),
          m_had(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        if (value.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", value);
    }
    ~ConfigHome()
    {
        if (m_had)
            qputenv("XDG_CONFIG_HOME", m_old);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QByteArray m_old;
    bool m_had;
};

TEST(DesktopEntry, ConfigurationFolderFollowsTheXdgRules)
{
    {
        const ConfigHome home("/tmp/cfg/");
        EXPECT_EQ(XdgConfigHome(), QStringLiteral("/tmp/cfg"));
        EXPECT_EQ(AutostartEntryPath(), QStringLiteral("/tmp/cfg/autostart/agenda.desktop"));
    }
    const QString fallback = QDir::homePath() + QStringLiteral("/.config");
    {
        const ConfigHome home{QByteArray()};
        EXPECT_EQ(XdgConfigHome(), fallback);
    }
    {
        const ConfigHome home("relative/cfg");
        EXPECT_EQ(XdgConfigHome(), fallback) << "a relative value is ignored";
    }
}

TEST(DesktopEntry, ExecArgumentsAreQuotedWhereTheyMustBe)
{
    EXPECT_EQ(DesktopExecArgument(QStringLiteral("/home/marie/.local/bin/agenda")),
              QStringLiteral("/home/marie/.local/bin/agenda"));
    EXPECT_EQ(DesktopExecArgument(QStringLiteral("/opt/mes programmes/agenda")),
              QStringLiteral("\"/opt/mes programmes/agenda\""));
    // Inside quotes ", `, $ and \ take a backslash, and the entry's string
    // escapes double every backslash: \" is written \\".
    EXPECT_EQ(DesktopExecArgument(QStringLiteral("/a\"b$c`d\\e")),
              QStringLiteral("\"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e\""));
    EXPECT_EQ(DesktopExecArgument(QStringLiteral("/100%/agenda")), QStringLiteral("/100%%/agenda"));
    EXPECT_EQ(DesktopExecArgument(QStringLiteral("/l'agenda")), QStringLiteral("\"/l'agenda\""));
}

TEST(DesktopEntry, TheLogOnEntryStartsTheInstalledLauncherThroughItsLink)
{
    test::TempFolder dir;
    const QString program = dir.file(QStringLiteral("prefix/lib/agenda/"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("prefix/bin"))));
    const QString exe = dir.write(QStringLiteral("prefix/lib/agenda/agenda"), "#!/bin/sh\n");
    // No launcher yet: the executable itself.
    EXPECT_EQ(InstalledLauncher(program, exe), exe);
    ASSERT_TRUE(QFile::link(QStringLiteral("../lib/agenda/agenda"), dir.file(QStringLiteral("prefix/bin/agenda"))));
    EXPECT_EQ(InstalledLauncher(program, exe), dir.file(QStringLiteral("prefix/bin/agenda")));
    // A launcher of another program, or a program folder elsewhere: the executable.
    const QString elsewhere = dir.write(QStringLiteral("build/program/agenda"), "#!/bin/sh\n");
    EXPECT_EQ(InstalledLauncher(dir.file(QStringLiteral("build/program/")), elsewhere), elsewhere);
    EXPECT_EQ(InstalledLauncher(program, elsewhere), elsewhere);
}

TEST(DesktopEntry, WritesAndRemovesTheLogOnEntry)
{
    test::TempFolder dir;
    const ConfigHome home(dir.file(QStringLiteral("config")).toLocal8Bit());
    QString error;
    ASSERT_TRUE(WriteAutostartEntry(QStringLiteral("/opt/mes programmes/bin/agenda"), &error)) << error.toStdString();
    QFile f(dir.file(QStringLiteral("config/autostart/agenda.desktop")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    f.close();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/mes programmes/bin/agenda\" /A\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=agenda\n")));

    bool existed = false;
    ASSERT_TRUE(RemoveAutostartEntry(&existed, &error));
    EXPECT_TRUE(existed);
    EXPECT_FALSE(QFileInfo::exists(f.fileName()));
    ASSERT_TRUE(RemoveAutostartEntry(&existed, &error)) << "nothing to remove is no failure";
    EXPECT_FALSE(existed);

    // The configuration folder is a file: the entry cannot be written, and says why.
    const ConfigHome blocked(dir.write(QStringLiteral("not-a-folder"), "x").toLocal8Bit());
    EXPECT_FALSE(WriteAutostartEntry(QStringLiteral("/usr/bin/agenda"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace agenda::platform
