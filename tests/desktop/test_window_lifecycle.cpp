// The window program's life on a desktop with a window manager: where its
// windows open (inside the screen's available area, where the user left the
// main window), when the main window is first shown, and how it ends.

#include "desktop/desktop_program.h"

#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/text_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <signal.h>

using namespace agenda;
using namespace agenda::test;

namespace {

const QString kMainTitle = QStringLiteral("^Agenda [0-9]");
const QString kHistoryTitle = QStringLiteral("Historique des versions");
const QString kPreferencesTitle = QStringLiteral("Configuration d'AGENDA");
const QString kEditorTitle = QStringLiteral("Configuration des événements");

QString hexId(quint32 window)
{
    return QStringLiteral("0x") + QString::number(window, 16);
}

class WindowLifecycle : public DesktopProgram {
protected:
    // The value of key in the settings file, or nothing.
    std::optional<QString> setting(const QString &key) const
    {
        const auto lines = ReadTextLines(SettingsFile());
        if (!lines)
            return std::nullopt;
        for (const QString &line : *lines)
            if (line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1);
        return std::nullopt;
    }

    // A store whose version is older than the running one: the version
    // history opens at start-up.
    void seedOlderVersion() const { Write(StoreFile(), "[Agenda]\r\nLastCheck=01/01/2020\r\nVersion=0\r\n"); }

    // Every window of the program, mapped or not, whose title matches.
    quint32 anyWindow(const QString &titlePattern) const
    {
        const auto out = desktop->Tool(QStringLiteral("xdotool"),
                                       {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                                        QString::number(agenda->processId()), QStringLiteral("--name"), titlePattern});
        if (!out)
            return 0;
        const QStringList ids = out->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return ids.isEmpty() ? 0 : ids.first().trimmed().toUInt();
    }

    bool mapped(quint32 window) const
    {
        const auto out = desktop->Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hexId(window)});
        return out && out->contains(QLatin1String("IsViewable"));
    }

    // The screen less the panels, as the window manager gives it to its clients.
    QRect workArea() const
    {
        const auto out =
            desktop->Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
        if (!out)
            return {};
        const QStringList n = out->section(QLatin1Char('='), 1).split(QLatin1Char(','));
        if (n.size() < 4)
            return {};
        return QRect(n[0].trimmed().toInt(), n[1].trimmed().toInt(), n[2].trimmed().toInt(), n[3].trimmed().toInt());
    }

    // A panel along the bottom of the screen, height pixels high, that the
    // window manager keeps free of windows.
    void addBottomPanel(int height)
    {
        panel = std::make_unique<QProcess>();
        panel->setProcessEnvironment(desktop->Environment());
        const QString geometry = QStringLiteral("%1x%2+0+%3").arg(screenWidth).arg(height).arg(screenHeight - height);
        panel->start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), geometry, QStringLiteral("-title"),
                                                  QStringLiteral("panel"), QStringLiteral("panel")});
        ASSERT_TRUE(panel->waitForStarted(10000));
        // xmessage gives its window no process id: found by its title.
        quint32 w = 0;
        TDesktopSession::WaitFor([&] {
            const QStringList search{QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^panel$")};
            const auto out = desktop->Tool(QStringLiteral("xdotool"), search);
            w = out ? out->section(QLatin1Char('\n'), 0, 0).trimmed().toUInt() : 0;
            return w != 0;
        });
        ASSERT_NE(w, 0u);
        const QString strut = QStringLiteral("_NET_WM_STRUT_PARTIAL");
        ASSERT_TRUE(desktop->Tool(QStringLiteral("xprop"),
                                  {QStringLiteral("-id"), hexId(w), QStringLiteral("-f"), strut, QStringLiteral("32c"),
                                   QStringLiteral("-set"), strut,
                                   QStringLiteral("0,0,0,%1,0,0,0,0,0,0,0,%2").arg(height).arg(screenWidth - 1)}));
        ASSERT_TRUE(TDesktopSession::WaitFor([&] { return workArea().height() == screenHeight - height; }));
    }

    void TearDown() override
    {
        if (panel) {
            panel->kill();
            panel->waitForFinished(5000);
        }
        DesktopProgram::TearDown();
    }

    // The frame of a window once the window manager has left it alone for a
    // moment (it places, then frames).
    QRect settledFrame(quint32 window) const
    {
        QRect last = desktop->FrameGeometry(window);
        for (int calm = 0, round = 0; calm < 3 && round < 40; ++round) {
            QThread::msleep(100);
            const QRect now = desktop->FrameGeometry(window);
            calm = now == last ? calm + 1 : 0;
            last = now;
        }
        return last;
    }

    std::unique_ptr<QProcess> panel;
};

// ---------------------------------------------------------------------------
// Inside the screen

struct FitCase {
    const char *name;
    int width;
    int height;
    const char *scale;  // QT_SCALE_FACTOR, or nullptr
    int panelHeight;    // a panel at the bottom, or 0
    QByteArray general; // lines of [General]
    QByteArray misc;    // the [Misc] section with the stored geometry, or nothing
    bool editor;        // the editor is opened as well
};

void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowsFitTheScreen : public WindowLifecycle, public testing::WithParamInterface<FitCase> {
protected:
    WindowsFitTheScreen()
    {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
    }
};

TEST_P(WindowsFitTheScreen, FramesIncludedAfterTheWindowManagerPlacedThem)
{
    const FitCase &c = GetParam();
    if (c.panelHeight > 0) {
        ASSERT_NO_FATAL_FAILURE(addBottomPanel(c.panelHeight));
    }
    const QRect area = workArea();
    ASSERT_FALSE(area.isEmpty());
    SeedSettings("TimeToClose=0\r\n" + c.general, c.misc);
    if (c.scale)
        overrides.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.scale));
    StartProgram();
    const quint32 main = WaitForWindow();
    ASSERT_NE(main, 0u);
    const QRect mainFrame = settledFrame(main);
    EXPECT_TRUE(area.contains(mainFrame))
        << "main window " << mainFrame.x() << "," << mainFrame.y() << " " << mainFrame.width() << "x"
        << mainFrame.height() << " in " << area.width() << "x" << area.height();
    if (!c.editor)
        return;
    ASSERT_TRUE(desktop->Keys(main, {QStringLiteral("ctrl+n")}));
    const quint32 editor = WaitForWindow(kEditorTitle);
    ASSERT_NE(editor, 0u);
    const QRect editorFrame = settledFrame(editor);
    EXPECT_TRUE(area.contains(editorFrame))
        << "editor " << editorFrame.x() << "," << editorFrame.y() << " " << editorFrame.width() << "x"
        << editorFrame.height() << " in " << area.width() << "x" << area.height();
}

INSTANTIATE_TEST_SUITE_P(Settings, WindowsFitTheScreen,
                         testing::Values(
                             // A settings file without a geometry gives the screen's whole size.
                             FitCase{"NoGeometryInTheFile", 1280, 1024, nullptr, 0, {}, {}, false},
                             FitCase{"NoGeometryAboveAPanel", 1280, 1024, nullptr, 60, {}, {}, true},
                             FitCase{"StoredSizeLargerThanTheScreen", 1280, 1024, nullptr, 0, "KeepWindowSize=1\r\n",
                                     "[Misc]\r\nwidth=3000\r\nheight=2500\r\n", false},
                             FitCase{"StoredPositionOffTheScreen", 1280, 1024, nullptr, 0,
                                     "KeepWindowPos=1\r\nKeepWindowSize=1\r\n",
                                     "[Misc]\r\nleft=5000\r\ntop=3000\r\nwidth=600\r\nheight=500\r\n", false},
                             FitCase{"MainAndEditorAtScaleTwo", 1600, 1000, "2", 0, "KeepWindowSize=0\r\n", {}, true},
                             FitCase{"NoGeometryAtScaleTwo", 1600, 1000, "2", 0, {}, {}, true}),
                         [](const testing::TestParamInfo<FitCase> &i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------
// After an update

using AfterAnUpdate = WindowLifecycle;

// The version history is shown before the window: the place the window is
// given afterwards is its frame's, as the one it saves.
TEST_F(AfterAnUpdate, TheWindowComesBackWhereTheUserLeftItStartAfterStart)
{
    SeedSettings("TimeToClose=0\r\nKeepWindowPos=1\r\nKeepWindowSize=1\r\nStayOnTop=0\r\n",
                 "[Misc]\r\ntop=300\r\nleft=200\r\nwidth=500\r\nheight=480\r\n");
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        seedOlderVersion();
        StartProgram();
        const quint32 history = WaitForWindow(kHistoryTitle);
        ASSERT_NE(history, 0u);
        ASSERT_TRUE(desktop->Keys(history, {QStringLiteral("Return")}));
        const quint32 main = WaitForWindow();
        ASSERT_NE(main, 0u);
        EXPECT_EQ(settledFrame(main).topLeft(), QPoint(200, 300));
        ASSERT_TRUE(desktop->Keys(main, {QStringLiteral("Escape")}));
        ASSERT_EQ(WaitForEnd(), 0);
        EXPECT_EQ(setting(QStringLiteral("left")), QStringLiteral("200"));
        EXPECT_EQ(setting(QStringLiteral("top")), QStringLiteral("300"));
    }
}

// A first start: the preferences ask for a birth date, then the version
// history shows what changed. The main window waits for both, then is mapped
// once, at its place.
TEST_F(AfterAnUpdate, TheWindowIsShownOnceAtItsPlaceAfterTheHistory)
{
    Write(SettingsFile(), "[General]\r\nTimeToClose=0\r\nKeepWindowPos=1\r\nKeepWindowSize=1\r\nStayOnTop=0\r\n"
                          "DataPath="
                              + QFile::encodeName(DataFolder())
                              + "\r\n\r\n[Misc]\r\ntop=300\r\nleft=200\r\nwidth=500\r\nheight=480\r\n");
    seedOlderVersion();
    StartProgram();
    const quint32 preferences = WaitForWindow(kPreferencesTitle);
    ASSERT_NE(preferences, 0u);
    const quint32 main = anyWindow(kMainTitle);
    ASSERT_NE(main, 0u) << "the main window exists, not shown";
    EXPECT_FALSE(mapped(main));
    // OK: the birth date the preferences offer is taken.
    ASSERT_TRUE(desktop->Keys(preferences, {QStringLiteral("Return")}));
    const quint32 history = WaitForWindow(kHistoryTitle);
    ASSERT_NE(history, 0u);
    for (int look = 0; look < 10; ++look) {
        EXPECT_FALSE(mapped(main)) << "shown behind the version history";
        QThread::msleep(100);
    }
    ASSERT_TRUE(desktop->Keys(history, {QStringLiteral("Return")}));
    ASSERT_TRUE(TDesktopSession::WaitFor([&] { return mapped(main); }));
    const QRect first = desktop->FrameGeometry(main);
    EXPECT_EQ(first.topLeft(), QPoint(200, 300)) << "mapped at its place";
    EXPECT_EQ(settledFrame(main), first) << "and left there";
}

// ---------------------------------------------------------------------------
// Ending

class Ending : public WindowLifecycle {
protected:
    // An agenda line for today: level 0, flags, command, label.
    static QByteArray todayLine(const QByteArray &flags, const QByteArray &command, const QByteArray &label)
    {
        const TDateTime today = TClock::Today();
        return "\"" + QByteArray::number(today.day()).rightJustified(2, '0') + "\",\""
               + QByteArray::number(today.month()).rightJustified(2, '0') + "\",\"" + QByteArray::number(today.year())
               + "\",\"???\",\"???\",\"0\",\"" + flags + "\",\"" + command + "\",\"" + label
               + "\",\"??\",\"??\",\"????\"\r\n";
    }

    // A command that writes its process id to pidFile, then sleeps for ten
    // minutes.
    QByteArray slowCommand() const
    {
        const QString script = DataFolder() + QStringLiteral("slow.sh");
        Write(script, "#!/bin/sh\necho $$ > \"$1\"\nexec sleep 600\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return QFile::encodeName(script + QLatin1Char(' ') + pidFile());
    }
    QString pidFile() const { return DataFolder() + QStringLiteral("slow.pid"); }

    // The process of the slow command once it runs, or 0.
    qint64 slowProcess() const
    {
        qint64 pid = 0;
        TDesktopSession::WaitFor([&] {
            QFile f(pidFile());
            if (f.open(QIODevice::ReadOnly))
                pid = f.readAll().trimmed().toLongLong();
            return pid > 0;
        });
        return pid;
    }

    void TearDown() override
    {
        if (commandPid > 0)
            ::kill(static_cast<pid_t>(commandPid), SIGKILL);
        WindowLifecycle::TearDown();
    }

    bool running(qint64 pid) const { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

    qint64 commandPid = 0;
};

enum class TLeftOpen { Nothing, Preferences, Editor };

struct SignalCase {
    const char *name;
    int signalNumber;
    TLeftOpen leftOpen; // what is open when the signal comes
};

void PrintTo(const SignalCase &c, std::ostream *os)
{
    *os << c.name;
}

class EndingBySignal : public Ending, public testing::WithParamInterface<SignalCase> {
protected:
    bool gone(quint32 window) const { return !desktop->WindowsOf(agenda->processId()).contains(window); }
};

// The day's work: a remanent event of today ticked with the keyboard, then
// the signal.
TEST_P(EndingBySignal, SavesTheDaysWorkThenEnds)
{
    const SignalCase &c = GetParam();
    // Today's rows only, the user's file last.
    SeedSettings("TimeToClose=0\r\n", "[Agenda]\r\nCalendarMode=0\r\nForecastDay=0\r\nRecall=0\r\n");
    Write(DataFolder() + QStringLiteral("Agenda.txt"), todayLine("R", "", "Rappel"));
    StartProgram();
    const quint32 main = WaitForWindow();
    ASSERT_NE(main, 0u);
    // The window takes its keys in order: once the preferences that the last
    // key opens are there, the tick was taken.
    ASSERT_TRUE(desktop->Keys(main, {QStringLiteral("End"), QStringLiteral("space"), QStringLiteral("ctrl+p")}));
    const quint32 preferences = WaitForWindow(kPreferencesTitle);
    ASSERT_NE(preferences, 0u);
    if (c.leftOpen != TLeftOpen::Preferences) {
        ASSERT_TRUE(desktop->Keys(preferences, {QStringLiteral("Escape")}));
        ASSERT_TRUE(TDesktopSession::WaitFor([&] { return gone(preferences) && mapped(main); }));
    }
    if (c.leftOpen == TLeftOpen::Editor) {
        ASSERT_TRUE(desktop->Keys(main, {QStringLiteral("ctrl+n")}));
        ASSERT_NE(WaitForWindow(kEditorTitle), 0u);
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(agenda->processId()), c.signalNumber), 0);
    EXPECT_EQ(WaitForEnd(), 0) << "ended by itself";
    const auto lines = ReadTextLines(SettingsFile());
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->contains(QStringLiteral("Checked0=1"))) << lines->join(QLatin1Char('|')).toStdString();
    const auto store = ReadTextLines(StoreFile());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->contains(QStringLiteral("LastCheck=") + DateText(QStringLiteral("/"), TClock::Today())));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingBySignal,
                         testing::Values(SignalCase{"Term", SIGTERM, TLeftOpen::Nothing},
                                         SignalCase{"Hup", SIGHUP, TLeftOpen::Nothing},
                                         SignalCase{"TermWithThePreferencesOpen", SIGTERM, TLeftOpen::Preferences},
                                         SignalCase{"HupWithTheEditorOpen", SIGHUP, TLeftOpen::Editor}),
                         [](const testing::TestParamInfo<SignalCase> &i) { return std::string(i.param.name); });

struct WaitCase {
    const char *name;
    int signalNumber; // 0: Escape on the main window
};

void PrintTo(const WaitCase &c, std::ostream *os)
{
    *os << c.name;
}

class EndingDuringAWait : public Ending, public testing::WithParamInterface<WaitCase> {};

// Today's refresh waits for a command with "W": asked to close, the window
// stops waiting, saves and closes, and the command goes on alone.
TEST_P(EndingDuringAWait, EndsTheWaitSavesAndLeavesTheCommandRunning)
{
    SeedSettings("TimeToClose=0\r\n");
    Write(DataFolder() + QStringLiteral("Agenda.txt"), todayLine("XW", slowCommand(), "Sauvegarde"));
    StartProgram();
    const quint32 main = WaitForWindow();
    ASSERT_NE(main, 0u);
    commandPid = slowProcess();
    ASSERT_GT(commandPid, 0) << "the command runs";
    if (GetParam().signalNumber == 0)
        ASSERT_TRUE(desktop->Keys(main, {QStringLiteral("Escape")}));
    else
        ASSERT_EQ(::kill(static_cast<pid_t>(agenda->processId()), GetParam().signalNumber), 0);
    EXPECT_EQ(WaitForEnd(), 0) << "closed without waiting for the command";
    EXPECT_TRUE(running(commandPid)) << "the command goes on";
    const auto store = ReadTextLines(StoreFile());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->contains(QStringLiteral("LastCheck=") + DateText(QStringLiteral("/"), TClock::Today())))
        << "saved";
}

INSTANTIATE_TEST_SUITE_P(Requests, EndingDuringAWait, testing::Values(WaitCase{"Escape", 0}, WaitCase{"Term", SIGTERM}),
                         [](const testing::TestParamInfo<WaitCase> &i) { return std::string(i.param.name); });

} // namespace
