// The thin OS layer: one copy per user, names, time zone, version.

#include "platform/single_instance.h"
#include "platform/system_info.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace agenda::platform;

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    {
        TSingleInstanceLock first("VQRAgendaTest");
        ASSERT_TRUE(first.Acquired());
        EXPECT_EQ(first.LockPath(), runtime.path() + "/VQRAgendaTest.lock");
        TSingleInstanceLock second("VQRAgendaTest");
        EXPECT_FALSE(second.Acquired());
        TSingleInstanceLock other("SomethingElse");
        EXPECT_TRUE(other.Acquired());
    }
    TSingleInstanceLock again("VQRAgendaTest");
    EXPECT_TRUE(again.Acquired());
}

TEST(SingleInstance, FallsBackToTheTemporaryFolderWithTheUserId)
{
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent-agenda-runtime", 1);
    const QString p = TSingleInstanceLock::LockPathFor("VQRAgenda");
    EXPECT_TRUE(p.endsWith(QStringLiteral("/VQRAgenda-%1.lock").arg(::geteuid()))) << p.toStdString();
    ::unsetenv("XDG_RUNTIME_DIR");
}

// The folders of the lock as the environment names them. A "full" or
// unwritable folder is simulated by a path that is a file: the tests may run as
// root, whom permissions do not stop.
class LockFolders : public testing::Test {
protected:
    LockFolders()
    {
        for (const char *name : {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CONFIG_HOME"})
            saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                                     : std::nullopt);
        for (const char *dir : {"run", "tmp", "config", "ini"})
            QDir().mkpath(path(dir));
        // A folder where no lock file can be made: one of the same name is there.
        QDir().mkpath(path("full"));
        QFile f(path("file"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ~LockFolders() override
    {
        for (const auto &[name, value] : saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    QString path(const char *name) const { return base.path() + QLatin1Char('/') + QLatin1String(name); }
    // "file", "full" and the folders above, "none" for a path that does not
    // exist, "" to leave the variable unset.
    void point(const char *variable, const char *target) const
    {
        if (*target)
            qputenv(variable, QFile::encodeName(path(target)));
        else
            qunsetenv(variable);
    }
    // A name of its own, so that the abstract socket is not shared with other
    // tests running at the same time.
    QString instanceName(const char *row) const
    {
        return QStringLiteral("VQRAgendaTest-%1-%2").arg(QLatin1String(row)).arg(::getpid());
    }
    // The state a lock of that name gets in another process.
    static TSingleInstanceLock::TState stateInAnotherProcess(const QString &name, const QStringList &more)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            TSingleInstanceLock lock(name, more);
            ::_exit(static_cast<int>(lock.LockState()));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return static_cast<TSingleInstanceLock::TState>(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
    }

    QTemporaryDir base;
    std::vector<std::pair<const char *, std::optional<QByteArray>>> saved;
};

struct FallbackCase {
    const char *name;
    const char *runtime, *temp, *config;
    bool programIni;        // the program's ini/ folder is offered
    const char *lockFolder; // "" when no lock file can be had: the socket alone guards
    bool runtimeName;       // the lock file has the plain name, without the user id
};

class LockFallbacks : public LockFolders, public testing::WithParamInterface<FallbackCase> {};

TEST_P(LockFallbacks, FirstFolderThatWorksAndASecondCopyIsRefused)
{
    const FallbackCase &c = GetParam();
    point("XDG_RUNTIME_DIR", c.runtime);
    point("TMPDIR", c.temp);
    point("XDG_CONFIG_HOME", c.config);
    const QStringList more = c.programIni ? QStringList{path("ini")} : QStringList{};
    const QString name = instanceName(c.name);
    QDir().mkpath(path("full") + QLatin1Char('/') + name + QStringLiteral(".lock"));
    QString want;
    if (*c.lockFolder)
        want = path(c.lockFolder) + QLatin1Char('/') + name
               + (c.runtimeName ? QStringLiteral(".lock") : QStringLiteral("-%1.lock").arg(::geteuid()));
    {
        TSingleInstanceLock first(name, more);
        ASSERT_EQ(first.LockState(), TSingleInstanceLock::TState::Acquired);
        EXPECT_EQ(first.LockPath(), want);
        EXPECT_TRUE(first.HoldsSocket());
        // Another open file description in this process, and another process.
        TSingleInstanceLock second(name, more);
        EXPECT_EQ(second.LockState(), TSingleInstanceLock::TState::HeldElsewhere);
        EXPECT_FALSE(second.Acquired());
        EXPECT_EQ(stateInAnotherProcess(name, more), TSingleInstanceLock::TState::HeldElsewhere);
    }
    EXPECT_EQ(stateInAnotherProcess(name, more), TSingleInstanceLock::TState::Acquired) << "released with the first";
}

INSTANTIATE_TEST_SUITE_P(
    SingleInstance, LockFallbacks,
    testing::Values(FallbackCase{"RuntimeFolder", "run", "tmp", "config", true, "run", true},
                    FallbackCase{"RuntimeIsAFile", "file", "tmp", "config", true, "tmp", false},
                    FallbackCase{"RuntimeFull", "full", "tmp", "config", true, "tmp", false},
                    FallbackCase{"RuntimeMissing", "none", "tmp", "config", true, "tmp", false},
                    FallbackCase{"RuntimeUnset", "", "tmp", "config", true, "tmp", false},
                    FallbackCase{"TempIsAFileToo", "file", "file", "config", true, "config", false},
                    FallbackCase{"OnlyTheProgramFolder", "file", "file", "file", true, "ini", false},
                    FallbackCase{"NoFolderAtAll", "file", "file", "file", false, "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LockFolders, ALinkInPlaceOfTheLockFileIsNotFollowed)
{
    point("XDG_RUNTIME_DIR", "run");
    point("TMPDIR", "tmp");
    const QString name = instanceName("Link");
    ASSERT_TRUE(QFile::link(path("file"), path("run") + QLatin1Char('/') + name + QStringLiteral(".lock")));
    TSingleInstanceLock lock(name);
    ASSERT_TRUE(lock.Acquired());
    EXPECT_EQ(lock.LockPath(), path("tmp") + QLatin1Char('/') + name + QStringLiteral("-%1.lock").arg(::geteuid()));
}

// Takes the abstract name without listening on it, as a process of another
// user could.
class SquattedName {
public:
    explicit SquattedName(const QByteArray &id) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, id.constData(), static_cast<size_t>(id.size()));
        bound = ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address),
                       static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + id.size()))
                == 0;
    }
    ~SquattedName() { ::close(m_fd); }
    bool bound = false;

private:
    int m_fd;
};

TEST_F(LockFolders, ANameTakenByNoCopyNeitherBlocksNorGuards)
{
    point("XDG_RUNTIME_DIR", "file");
    point("TMPDIR", "tmp");
    point("XDG_CONFIG_HOME", "file");
    const QString name = instanceName("Squatted");
    const SquattedName squatter(TSingleInstanceLock::SocketNameFor(name));
    ASSERT_TRUE(squatter.bound);
    {
        TSingleInstanceLock withAFile(name);
        EXPECT_EQ(withAFile.LockState(), TSingleInstanceLock::TState::Acquired) << "the lock file is enough";
        EXPECT_FALSE(withAFile.HoldsSocket());
    }
    // Nothing left at all: this copy cannot tell whether it is the first.
    point("TMPDIR", "file");
    TSingleInstanceLock unguarded(name);
    EXPECT_EQ(unguarded.LockState(), TSingleInstanceLock::TState::Unguarded);
    EXPECT_FALSE(unguarded.Acquired());
    EXPECT_TRUE(unguarded.LockPath().isEmpty());
}

// Starts of one user whose environments differ (a log-on shell without
// XDG_RUNTIME_DIR, a desktop with it, another runtime folder) put their lock
// files in different folders; the socket's name, made of the user id alone,
// still tells the later start that a copy runs.
struct EnvironmentCase {
    const char *name;
    const char *firstRuntime, *laterRuntime; // as for point(): "" leaves the variable unset
};

class OneGuardForTheUser : public LockFolders, public testing::WithParamInterface<EnvironmentCase> {};

TEST_P(OneGuardForTheUser, WhateverTheEnvironment)
{
    const EnvironmentCase &c = GetParam();
    point("TMPDIR", "tmp");
    point("XDG_CONFIG_HOME", "config");
    const QString name = instanceName(c.name);
    point("XDG_RUNTIME_DIR", c.firstRuntime);
    const QByteArray firstSocket = TSingleInstanceLock::SocketNameFor(name);
    TSingleInstanceLock first(name);
    ASSERT_EQ(first.LockState(), TSingleInstanceLock::TState::Acquired);
    ASSERT_TRUE(first.HoldsSocket());

    point("XDG_RUNTIME_DIR", c.laterRuntime);
    EXPECT_EQ(TSingleInstanceLock::SocketNameFor(name), firstSocket);
    ASSERT_NE(TSingleInstanceLock::LockPathFor(name), first.LockPath()) << "a lock file of its own";
    EXPECT_EQ(stateInAnotherProcess(name, {}), TSingleInstanceLock::TState::HeldElsewhere);
    TSingleInstanceLock later(name);
    EXPECT_EQ(later.LockState(), TSingleInstanceLock::TState::HeldElsewhere);
}

INSTANTIATE_TEST_SUITE_P(SingleInstance, OneGuardForTheUser,
                         testing::Values(EnvironmentCase{"RuntimeFolderThenNone", "run", ""},
                                         EnvironmentCase{"NoneThenRuntimeFolder", "", "run"},
                                         EnvironmentCase{"AnotherRuntimeFolder", "run", "ini"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Another user holds the name: whether it keeps its queue full, so that no
// connection tells who listens, or lets the connection through to show
// that it is not this user, the start goes on, guarded by its lock file.
struct ForeignCase {
    const char *name;
    bool fullQueue;
};

class ForeignHolder : public LockFolders, public testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignHolder, DoesNotStopTheStart)
{
    point("XDG_RUNTIME_DIR", "run");
    point("TMPDIR", "tmp");
    const QString name = instanceName(GetParam().name);
    const agenda::test::ForeignNameHolder holder(TSingleInstanceLock::SocketNameFor(name), GetParam().fullQueue);
    if (!holder.Held())
        GTEST_SKIP() << "no process of another user: " << holder.Error().toStdString();
    {
        TSingleInstanceLock lock(name);
        EXPECT_EQ(lock.LockState(), TSingleInstanceLock::TState::Acquired);
        EXPECT_FALSE(lock.HoldsSocket());
        EXPECT_EQ(lock.LockPath(), path("run") + QLatin1Char('/') + name + QStringLiteral(".lock"));
        EXPECT_EQ(stateInAnotherProcess(name, {}), TSingleInstanceLock::TState::HeldElsewhere)
            << "the lock file still keeps a second copy out";
    }
    // Without any folder for a lock file, nothing guards this start.
    point("XDG_RUNTIME_DIR", "file");
    point("TMPDIR", "file");
    point("XDG_CONFIG_HOME", "file");
    EXPECT_EQ(stateInAnotherProcess(name, {}), TSingleInstanceLock::TState::Unguarded);
}

INSTANTIATE_TEST_SUITE_P(SingleInstance, ForeignHolder,
                         testing::Values(ForeignCase{"KeepsItsQueueFull", true}, ForeignCase{"Listens", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The socket alone guards (no folder takes a lock file) and every later start
// leaves a connection behind: the copy answers them, so that the fortieth start
// still finds it, as the first did.
TEST_F(LockFolders, ACopyStillFoundAfterManyStarts)
{
    point("XDG_RUNTIME_DIR", "file");
    point("TMPDIR", "file");
    point("XDG_CONFIG_HOME", "file");
    const QString name = instanceName("ManyStarts");
    TSingleInstanceLock first(name);
    ASSERT_EQ(first.LockState(), TSingleInstanceLock::TState::Acquired);
    ASSERT_TRUE(first.LockPath().isEmpty());
    first.AnswerProbes();
    for (int start = 1; start <= 40; ++start) {
        ASSERT_EQ(stateInAnotherProcess(name, {}), TSingleInstanceLock::TState::HeldElsewhere) << "start " << start;
        QCoreApplication::processEvents();
    }
}

TEST(SystemInfo, NamesAndZone)
{
    EXPECT_FALSE(UserName().isEmpty());
    EXPECT_LE(UserName().size(), 256);
    EXPECT_LE(ComputerName().size(), 256);
    // The tests run with TZ=Europe/Paris.
    const TTimeZoneInfo winter = LocalTimeZoneAt(1704067200); // 2024-01-01 00:00 UTC
    EXPECT_EQ(winter.biasMinutes, -60);
    EXPECT_FALSE(winter.daylight);
    const TTimeZoneInfo summer = LocalTimeZoneAt(1719792000); // 2024-07-01 00:00 UTC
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
    const TTimeZoneInfo zone = LocalTimeZoneAtNoon(c.year, c.month, c.day);
    EXPECT_EQ(zone.biasMinutes, c.biasMinutes);
    EXPECT_EQ(zone.daylight, c.daylight);
}

INSTANTIATE_TEST_SUITE_P(Days, NoonZone,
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
