// The preferences' log-on box below its window: the entry's presence is the
// box's state, and "OK" writes or removes it only when the box says otherwise.

#include "core/common/logon_start.h"
#include "platform/desktop_entry.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace agenda {
namespace {

const QByteArray kOwnEntry = "[Desktop Entry]\nType=Application\nName=Agenda\nExec=/opt/mine/agenda /A /S\n";

class LogonStart : public testing::Test {
protected:
    LogonStart() { qputenv("XDG_CONFIG_HOME", dir.file(QStringLiteral("config")).toLocal8Bit()); }
    ~LogonStart() override { qunsetenv("XDG_CONFIG_HOME"); }

    QString entry() const { return dir.file(QStringLiteral("config/autostart/agenda.desktop")); }
    void writeOwnEntry() const
    {
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("config/autostart"))));
        dir.write(QStringLiteral("config/autostart/agenda.desktop"), kOwnEntry);
    }

    test::TempFolder dir;
    const QString program = QStringLiteral("/opt/agenda/");
    const QString exe = QStringLiteral("/opt/agenda/agenda");
};

struct LogonCase {
    const char *name;
    bool entryBefore;
    bool wanted;
};

class LogonStartBox : public LogonStart, public testing::WithParamInterface<LogonCase> {};

TEST_P(LogonStartBox, TheEntryFollowsTheBox)
{
    const LogonCase &c = GetParam();
    if (c.entryBefore)
        writeOwnEntry();
    EXPECT_EQ(LogonStartEnabled(), c.entryBefore);

    EXPECT_EQ(ApplyLogonStart(c.wanted, program, exe), std::nullopt);
    EXPECT_EQ(LogonStartEnabled(), c.wanted);
    EXPECT_EQ(QFileInfo::exists(entry()), c.wanted);
    if (c.wanted && c.entryBefore) {
        EXPECT_EQ(dir.read(QStringLiteral("config/autostart/agenda.desktop")), kOwnEntry)
            << "an entry already there is the user's: it stays as it is";
    } else if (c.wanted) {
        EXPECT_EQ(dir.read(QStringLiteral("config/autostart/agenda.desktop")),
                  platform::AutostartEntryText(exe).toUtf8());
    } else if (!c.entryBefore) {
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("config/autostart")))) << "nothing is made";
    }
}

INSTANTIATE_TEST_SUITE_P(LogonStart, LogonStartBox,
                         testing::Values(LogonCase{"TickedWritesTheEntry", false, true},
                                         LogonCase{"UntickedRemovesIt", true, false},
                                         LogonCase{"StillTickedKeepsTheUsersEntry", true, true},
                                         LogonCase{"StillUntickedMakesNothing", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A link to an entry that is gone is still an entry the desktop tries, so the
// box shows it ticked, and unticking removes the link.
TEST_F(LogonStart, ADanglingLinkCounts)
{
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("config/autostart"))));
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("gone.desktop")), entry()));
    EXPECT_TRUE(LogonStartEnabled());
    EXPECT_EQ(ApplyLogonStart(false, program, exe), std::nullopt);
    EXPECT_FALSE(QFileInfo(entry()).isSymLink());
}

// A change that fails says so and what follows from it; the box shows the
// truth next time.
TEST_F(LogonStart, AFailureIsSaid)
{
    dir.write(QStringLiteral("config/autostart"), "not a folder");
    const auto written = ApplyLogonStart(true, program, exe);
    ASSERT_TRUE(written);
    EXPECT_TRUE(
        written->startsWith(QStringLiteral("Le fichier ") + entry() + QStringLiteral(" n'a pas pu être écrit : ")))
        << written->toStdString();
    EXPECT_TRUE(written->endsWith(QStringLiteral(". AGENDA ne démarrera pas à l'ouverture de session.")));
    EXPECT_FALSE(LogonStartEnabled());

    QFile::remove(dir.file(QStringLiteral("config/autostart")));
    ASSERT_TRUE(QDir().mkpath(entry() + QStringLiteral("/inside")));
    const auto removed = ApplyLogonStart(false, program, exe);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(
        removed->startsWith(QStringLiteral("Le fichier ") + entry() + QStringLiteral(" n'a pas pu être supprimé : ")))
        << removed->toStdString();
    EXPECT_TRUE(removed->endsWith(QStringLiteral(". AGENDA démarrera encore à l'ouverture de session.")));
    EXPECT_TRUE(LogonStartEnabled());
}

} // namespace
} // namespace agenda
