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

struct NoonZoneCase {
    const char *name;
    int year, month, day;
    int biasMinutes;
    bool daylight;
};

class NoonZone : public testing::TestWithParam<NoonZoneCase> {};

// The zone of the day, whatever the hour it is asked at: on the two days of
// the change, noon is already on the new side.
TEST_P(NoonZone, ParisAtNoonOfTheDate)
{
    const NoonZoneCase &c = GetParam();
    const TimeZoneInfo zone = LocalTimeZoneAtNoon(c.year, c.month, c.day);
    EXPECT_EQ(zone.biasMinutes, c.biasMinutes);
    EXPECT_EQ(zone.daylight, c.daylight);
}

INSTANTIATE_TEST_SUITE_P(
    Days, NoonZone,
    testing::Values(NoonZoneCase{"OrdinaryWinterDay", 2024, 1, 15, -60, false},
                    NoonZoneCase{"DayBeforeSummerTime", 2024, 3, 30, -60, false},
                    NoonZoneCase{"SummerTimeBegins", 2024, 3, 31, -120, true},
                    NoonZoneCase{"OrdinarySummerDay", 2024, 7, 1, -120, true},
                    NoonZoneCase{"SummerTimeEnds", 2024, 10, 27, -60, false}),
    [](const testing::TestParamInfo<NoonZoneCase> &i) { return std::string(i.param.name); });

TEST(SystemInfo, VersionOfAnotherExecutableIsUnknown)
{
    EXPECT_EQ(VersionText("/bin/sh", true, false), "?.?.?.?");
    const QString own = VersionText("", true, false);
    EXPECT_TRUE(own.contains(" (build ")) << own.toStdString();
    EXPECT_FALSE(VersionText("", false, false).contains("build"));
    EXPECT_EQ(VersionText("", true, true).count('.'), 3);
}
