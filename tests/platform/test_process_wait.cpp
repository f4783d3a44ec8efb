// The wait for a started process, and its end asked from outside while the
// process runs (the window closing): the process goes on alone.

#include "platform/process_runner.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>

namespace agenda::platform {
namespace {

TEST(ProcessWait, EndedFromTheEventLoopTheProcessGoesOnAlone)
{
    int asked = 0;
    // Due at once, it runs in the first event loop: the wait's.
    QTimer::singleShot(0, [&] {
        ++asked;
        EndWaitsInProgress();
    });
    qint64 pid = 0;
    ASSERT_TRUE(StartProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, true, &pid));
    EXPECT_EQ(asked, 1) << "the events ran during the wait";
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "the process still runs";
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

TEST(ProcessWait, NothingToEndOutsideAWait)
{
    EndWaitsInProgress();
    qint64 pid = 0;
    ASSERT_TRUE(StartProcess(QStringLiteral("/bin/true"), {}, true, &pid));
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "waited for to its end";
}

} // namespace
} // namespace agenda::platform
