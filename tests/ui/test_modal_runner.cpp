// The runner of the secondary windows over a stand-in main window: what it
// pauses and hides while the window is open, when ApplySettings follows, and
// that everything comes back after an exception, a nested window, a main
// window closed meanwhile and a request to quit the program.

#include "event_loop.h"

#include "ui/common/modal_runner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace agenda {
namespace {

// A main window that records what the runner does to it.
class StandInWindow : public QWidget {
public:
    bool closed = false;
    bool refusesToClose = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refusesToClose) {
            event->ignore();
            return;
        }
        closed = true;
        event->accept();
    }
};

class StandInHost : public TModalHost {
public:
    StandInHost()
    {
        window.resize(200, 100);
        window.show();
    }
    QWidget &MainWindow() override { return window; }
    void SetTimerAndActions(bool on) override
    {
        timerAndActions = on;
        switches.push_back(on);
    }
    bool TimerAndActionsOn() const override { return timerAndActions; }
    void ApplySettings() override
    {
        ++applied;
        visibleWhenApplied = window.isVisible();
        clockWhenApplied = timerAndActions;
    }
    bool MainWindowClosed() const override { return window.closed; }

    StandInWindow window;
    bool timerAndActions = true;
    std::vector<bool> switches;
    int applied = 0;
    bool visibleWhenApplied = false;
    bool clockWhenApplied = false;
};

// What the main window looks like from inside the secondary window.
struct Inside {
    bool visible = true;
    bool timerAndActions = true;
    bool paused = false;
};

struct RunCase {
    const char *name;
    TMainWindowWhileOpen mode;
    bool changed;
};

class ModalRunnerRun : public testing::TestWithParam<RunCase> {};

TEST_P(ModalRunnerRun, PausesHidesPerModeAndAppliesOnlyAChange)
{
    const RunCase &c = GetParam();
    StandInHost host;
    TModalRunner runner(host);
    Inside inside;
    const bool answer = runner.Run(c.mode, [&] {
        inside = {host.window.isVisible(), host.timerAndActions, runner.Paused()};
        return c.changed;
    });
    EXPECT_EQ(answer, c.changed);
    EXPECT_EQ(inside.visible, c.mode == TMainWindowWhileOpen::Visible);
    EXPECT_FALSE(inside.timerAndActions);
    EXPECT_TRUE(inside.paused);
    EXPECT_TRUE(host.window.isVisible());
    EXPECT_TRUE(host.timerAndActions);
    EXPECT_FALSE(runner.Paused());
    EXPECT_EQ(host.switches, (std::vector<bool>{false, true}));
    EXPECT_EQ(host.applied, c.changed ? 1 : 0);
    if (c.changed) {
        EXPECT_TRUE(host.visibleWhenApplied) << "applied once the window is back";
        EXPECT_TRUE(host.clockWhenApplied) << "and its clock runs again";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModalRunnerRun,
                         testing::Values(RunCase{"HiddenChanged", TMainWindowWhileOpen::Hidden, true},
                                         RunCase{"HiddenUnchanged", TMainWindowWhileOpen::Hidden, false},
                                         RunCase{"VisibleChanged", TMainWindowWhileOpen::Visible, true},
                                         RunCase{"VisibleUnchanged", TMainWindowWhileOpen::Visible, false}),
                         [](const testing::TestParamInfo<RunCase> &i) { return std::string(i.param.name); });

TEST(ModalRunner, PutsBackTheStateItFound)
{
    StandInHost host;
    host.timerAndActions = false;
    host.window.hide();
    TModalRunner runner(host);
    runner.Run(TMainWindowWhileOpen::Hidden, [] { return false; });
    EXPECT_FALSE(host.timerAndActions) << "a clock that was off stays off";
    EXPECT_FALSE(host.window.isVisible()) << "a window not yet shown is not shown";
}

TEST(ModalRunner, NestedWindowsKeepTheClockOffUntilTheOuterOneCloses)
{
    StandInHost host;
    TModalRunner runner(host);
    Inside afterInner;
    runner.Run(TMainWindowWhileOpen::Visible, [&] {
        runner.Run(TMainWindowWhileOpen::Hidden, [] { return false; });
        afterInner = {host.window.isVisible(), host.timerAndActions, runner.Paused()};
        return false;
    });
    EXPECT_TRUE(afterInner.visible) << "the inner window hid it and shows it again";
    EXPECT_FALSE(afterInner.timerAndActions) << "the outer window is still open";
    EXPECT_TRUE(afterInner.paused);
    EXPECT_TRUE(host.timerAndActions);
    EXPECT_EQ(host.switches, (std::vector<bool>{false, true}));

    {
        TModalRunner::TPause outer(runner);
        {
            TModalRunner::TPause inner(runner);
        }
        EXPECT_FALSE(host.timerAndActions);
    }
    EXPECT_TRUE(host.timerAndActions);
}

TEST(ModalRunner, AWindowThatThrowsLeavesEverythingAsItWas)
{
    StandInHost host;
    TModalRunner runner(host);
    EXPECT_THROW(runner.Run(TMainWindowWhileOpen::Hidden,
                            []() -> bool { throw std::runtime_error("the window could not be built"); }),
                 std::runtime_error);
    EXPECT_TRUE(host.window.isVisible());
    EXPECT_TRUE(host.timerAndActions);
    EXPECT_FALSE(runner.Paused());
    EXPECT_EQ(host.applied, 0);
}

TEST(ModalRunner, AMainWindowClosedMeanwhileIsNotShownAgainAndOpensNothingMore)
{
    StandInHost host;
    TModalRunner runner(host);
    const bool changed = runner.Run(TMainWindowWhileOpen::Hidden, [&] {
        host.window.close();
        return true;
    });
    EXPECT_TRUE(changed);
    EXPECT_FALSE(host.window.isVisible());
    EXPECT_EQ(host.applied, 0) << "nothing to apply to a closed window";
    EXPECT_FALSE(runner.Paused());
    bool opened = false;
    EXPECT_FALSE(runner.Run(TMainWindowWhileOpen::Visible, [&] { return opened = true; }));
    EXPECT_FALSE(opened);
}

struct QuitCase {
    const char *name;
    TMainWindowWhileOpen mode;
    bool refusesToClose;
    bool visibleAfter;
};

class ModalRunnerQuit : public testing::TestWithParam<QuitCase> {};

// The program is asked to quit while the window is open (the session ends):
// Qt ends the window's event loop. The main window closes, hidden or not, so
// that its settings are saved; nothing is applied.
TEST_P(ModalRunnerQuit, ClosesTheMainWindowInsteadOfShowingItAgain)
{
    const QuitCase &c = GetParam();
    StandInHost host;
    host.window.refusesToClose = c.refusesToClose;
    TModalRunner runner(host);
    bool loopEnded = false;
    bool changed = false;
    QTimer::singleShot(0, [&] {
        changed = runner.Run(c.mode, [&] {
            loopEnded = test::QuitEndsADialogsLoop();
            return true;
        });
    });
    // The quit ends the main loop too; this only ends a test that went wrong.
    EXPECT_EQ(test::ExecUntilQuit(), 0);
    EXPECT_TRUE(loopEnded) << "the quit ended the window's loop";
    EXPECT_TRUE(changed);
    EXPECT_EQ(host.window.closed, !c.refusesToClose);
    EXPECT_EQ(host.window.isVisible(), c.visibleAfter);
    EXPECT_EQ(host.applied, 0);
    EXPECT_FALSE(runner.Paused());
    EXPECT_TRUE(host.timerAndActions);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModalRunnerQuit,
                         testing::Values(QuitCase{"Hidden", TMainWindowWhileOpen::Hidden, false, false},
                                         QuitCase{"Visible", TMainWindowWhileOpen::Visible, false, false},
                                         QuitCase{"HiddenRefusingToClose", TMainWindowWhileOpen::Hidden, true, true}),
                         [](const testing::TestParamInfo<QuitCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace agenda
