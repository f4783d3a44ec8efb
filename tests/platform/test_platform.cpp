// The thin OS layer: one copy per user, names, time zone, version.

#include "platform/single_instance.h"
#include "platform/system_info.h"

#include <QTemporaryDir>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace agenda::platform;

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    {
        SingleInstanceLock first("VQRAgendaTest");
        ASSERT_TRUE(first.acquired());
        EXPECT_EQ(first.lockPath(), runtime.path() + "/VQRAgendaTest.lock");
        SingleInstanceLock second("VQRAgendaTest");
        EXPECT_FALSE(second.acquired());
        SingleInstanceLock other("SomethingElse");
        EXPECT_TRUE(other.acquired());
    }
    SingleInstanceLock again("VQRAgendaTest");
    EXPECT_TRUE(again.acquired());
}

TEST(SingleInstance, FallsBackToTheTemporaryFolderWithTheUserId)
{
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent-agenda-runtime", 1);
    const QString p = SingleInstanceLock::lockPathFor("VQRAgenda");
    EXPECT_TRUE(p.endsWith(QStringLiteral("/VQRAgenda-%1.lock").arg(::geteuid()))) << p.toStdString();
    ::unsetenv("XDG_RUNTIME_DIR");
}

TEST(SystemInfo, NamesAndZone)
{
    EXPECT_FALSE(UserName().isEmpty());
    EXPECT_LE(UserName().size(), 256);
    EXPECT_LE(ComputerName().size(), 256);
    // The tests run with TZ=Europe/Paris.
    const TimeZoneInfo winter = LocalTimeZoneAt(1704067200);  // 2024-01-01 00:00 UTC
    EXPECT_EQ(winter.biasMinutes, -60);
    EXPECT_FALSE(winter.daylight);
    const TimeZoneInfo summer = LocalTimeZoneAt(1719792000);  // 2024-07-01 00:00 UTC
    EXPECT_EQ(summer.biasMinutes, -120);
    EXPECT_TRUE(summer.daylight);
}

TEST(SystemInfo, VersionOfAnotherExecutableIsUnknown)
{
    EXPECT_EQ(VersionText("/bin/sh", true, false), "?.?.?.?");
    const QString own = VersionText("", true, false);
    EXPECT_TRUE(own.contains(" (build ")) << own.toStdString();
    EXPECT_FALSE(VersionText("", false, false).contains("build"));
    EXPECT_EQ(VersionText("", true, true).count('.'), 3);
}
