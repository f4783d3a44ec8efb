// What the child of a started process gets (its arguments word for word, the
// null device, this process's folder and environment), what becomes of it
// (reaped once ended, detached ones in a session of their own that outlives
// the program) and which programs cannot be started.

#include "platform/process_runner.h"
#include "support/test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace agenda::platform {
namespace {

QString procEntry(qint64 pid)
{
    return QStringLiteral("/proc/%1").arg(pid);
}

// The state letter of /proc/<pid>/stat ('Z' for a zombie), or 0 once the
// process is gone.
char StateOf(qint64 pid)
{
    QFile stat(procEntry(pid) + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() ? text.at(close + 2) : 0;
}

// Whether the process left /proc within a generous deadline: a child of ours
// stays there as a zombie until it is reaped.
bool GoneFromProc(qint64 pid)
{
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (StateOf(pid) == 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

TEST(ProcessStart, TheChildGetsItsArgumentsWordForWordThisFolderAndEnvironment)
{
    test::TempFolder dir;
    const QString out = dir.file(QStringLiteral("out.txt"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    qputenv("AGENDA_PROCESS_MARK", "marque été");
    const QStringList words{
        QStringLiteral("a b"), QStringLiteral("\"q\""), QStringLiteral("it's"),  QString(),
        QStringLiteral("été"), QStringLiteral("*"),     QStringLiteral("$HOME"), QStringLiteral("x;y")};
    // The shell's own descriptors are read in a subshell, whose output alone
    // is redirected.
    const QString script = QStringLiteral("fds=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2); "
                                          "{ printf '%s\\n' \"$fds\"; pwd; printf '%s\\n' \"$AGENDA_PROCESS_MARK\"; "
                                          "printf '[%s]\\n' \"$@\"; } > \"$0\"");
    const bool started =
        StartProcess(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), script, out} + words, true);
    QDir::setCurrent(before);
    qunsetenv("AGENDA_PROCESS_MARK");
    ASSERT_TRUE(started);
    QString want = QStringLiteral("/dev/null\n/dev/null\n/dev/null\n") + QDir(dir.path()).canonicalPath()
                   + QStringLiteral("\nmarque été\n");
    for (const QString &w : words)
        want += QLatin1Char('[') + w + QStringLiteral("]\n");
    EXPECT_EQ(QString::fromUtf8(dir.read(QStringLiteral("out.txt"))), want);
}

TEST(ProcessStart, ADetachedChildHasASessionOfItsOwnAndIsReapedOnceEnded)
{
    qint64 sleeper = 0;
    ASSERT_TRUE(StartProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, false, &sleeper));
    ASSERT_GT(sleeper, 0);
    EXPECT_NE(::getsid(static_cast<pid_t>(sleeper)), ::getsid(0)) << "not in the session of the program";
    EXPECT_NE(StateOf(sleeper), 0) << "still runs";
    ::kill(static_cast<pid_t>(sleeper), SIGKILL);
    EXPECT_TRUE(GoneFromProc(sleeper)) << "state " << StateOf(sleeper);

    qint64 quick = 0;
    ASSERT_TRUE(StartProcess(QStringLiteral("true"), {}, false, &quick));
    EXPECT_TRUE(GoneFromProc(quick)) << "state " << StateOf(quick);
}

// Many commands running at once hold a bounded number of the program's
// descriptors, which it needs to open its files; each is still reaped.
TEST(ProcessStart, ManyRunningCommandsLeaveTheProgramItsDescriptors)
{
    const auto openDescriptors = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
    const auto before = openDescriptors();
    std::vector<qint64> sleepers(300);
    for (qint64 &pid : sleepers)
        ASSERT_TRUE(StartProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, false, &pid));
    EXPECT_LE(openDescriptors(), before + 70);
    for (const qint64 pid : sleepers)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    for (const qint64 pid : sleepers)
        EXPECT_TRUE(GoneFromProc(pid)) << pid << " state " << StateOf(pid);
}

// Where the copy of the test program that a death test starts writes the pid
// of its command: named after the test program, the copy's parent.
QString OutlivingPidFile(pid_t testProgram)
{
    return QDir::tempPath() + QStringLiteral("/agenda-outliving-%1.pid").arg(testProgram);
}

// The program that started a detached command ends (here a copy of this test
// program, which death tests start afresh): the command goes on.
TEST(ProcessStart, ADetachedChildOutlivesTheProgramThatStartedIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString pidFile = OutlivingPidFile(::getpid());
    QFile::remove(pidFile);
    EXPECT_EXIT(
        {
            // The death test's pipe is no descriptor of the program's: the
            // command would keep it open, and the test would wait for its end.
            for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
                if (fd.toInt() > 2)
                    ::fcntl(fd.toInt(), F_SETFD, FD_CLOEXEC);
            qint64 pid = 0;
            const bool started = StartProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, false, &pid);
            QFile file(OutlivingPidFile(::getppid()));
            const bool written = file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(pid)) > 0;
            file.close();
            std::_Exit(started && written ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qint64 pid = file.readAll().toLongLong();
    file.remove();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "the command still runs";
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

TEST(ProcessStart, AWaitRunsTheEventsAndReapsTheCommand)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    qint64 pid = 0;
    ASSERT_TRUE(StartProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("0.3")}, true, &pid));
    EXPECT_GT(ticks, 0) << "the events ran during the wait";
    EXPECT_EQ(StateOf(pid), 0) << "reaped by the time the wait returns";
}

TEST(ProcessStart, AnEndedWaitLeavesNoZombieWhenItsCommandEnds)
{
    QTimer::singleShot(50, [] { EndWaitsInProgress(); });
    qint64 pid = 0;
    ASSERT_TRUE(StartProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, true, &pid));
    ASSERT_NE(StateOf(pid), 0) << "goes on alone";
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    EXPECT_TRUE(GoneFromProc(pid)) << "state " << StateOf(pid);
}

// Programs that cannot be started, waited for or not.
struct UnstartableCase {
    const char *name;
    const char *program; // "@" stands for the fixture folder
};

class Unstartable : public testing::TestWithParam<std::tuple<UnstartableCase, bool>> {
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("data.txt"), "not a program");
        // Executable, but neither a binary nor a script with "#!".
        const QString garbage = dir.write(QStringLiteral("garbage"), "\x01\x02 not a program\n");
        QFile::setPermissions(garbage, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(dir.file(QStringLiteral("folder")));
    }
    test::TempFolder dir;
};

TEST_P(Unstartable, IsRefused)
{
    const auto &[row, wait] = GetParam();
    const QString program = QString::fromUtf8(row.program).replace(QStringLiteral("@"), dir.path());
    EXPECT_FALSE(StartProcess(program, {}, wait));
}

INSTANTIATE_TEST_SUITE_P(
    ProcessStart, Unstartable,
    testing::Combine(
        testing::Values(UnstartableCase{"Empty", ""}, UnstartableCase{"NowhereOnThePath", "no-such-program-agenda-xyz"},
                        UnstartableCase{"MissingPath", "@absent"}, UnstartableCase{"NotExecutable", "@data.txt"},
                        UnstartableCase{"Folder", "@folder"}, UnstartableCase{"NoKnownFormat", "@garbage"}),
        testing::Bool()),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Waited" : "Detached");
    });

} // namespace
} // namespace agenda::platform
