// SIGTERM and SIGHUP brought to the event loop: the process lives on and the
// program hears of them there; afterwards the actions found come back.

#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace agenda::platform {
namespace {

// Lets the events run until the condition holds or 10 s have passed.
bool runUntil(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return condition();
}

void (*handlerOf(int signalNumber))(int)
{
    struct sigaction now {};
    ::sigaction(signalNumber, nullptr, &now);
    return now.sa_handler;
}

class TerminationSignals : public testing::TestWithParam<int> {};

TEST_P(TerminationSignals, ReachTheEventLoopThenTheFormerActionComesBack)
{
    const int number = GetParam();
    ASSERT_EQ(handlerOf(number), SIG_DFL);
    {
        TTerminationSignals catcher;
        ASSERT_TRUE(catcher.Catching());
        TTerminationSignals second;
        EXPECT_FALSE(second.Catching()) << "one object at a time";
        QList<int> received;
        QObject::connect(&catcher, &TTerminationSignals::received, [&](int n) { received << n; });
        ASSERT_EQ(::raise(number), 0);
        EXPECT_TRUE(received.isEmpty()) << "not inside the handler";
        EXPECT_TRUE(runUntil([&] { return !received.isEmpty(); }));
        EXPECT_EQ(received, QList<int>{number});
    }
    EXPECT_EQ(handlerOf(number), SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignals, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int> &i) {
                             return std::string(i.param == SIGTERM ? "Term" : "Hup");
                         });

} // namespace
} // namespace agenda::platform
