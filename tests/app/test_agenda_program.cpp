// The window program run as a user runs it: a program folder of its own with
// its ini/ folder, a settings store under XDG_CONFIG_HOME, the offscreen
// platform. What is on disk before and after each start is compared.

#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/startup.h"
#include "core/common/text_file.h"
#include "platform/single_instance.h"
#include "platform/system_info.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <vector>

using namespace agenda;

namespace {

constexpr int kTimeoutMs = 30000;

bool lockHeld(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Whether p runs still: state() alone tells what was last seen of it, and no
// event loop runs here to tell more.
bool stillRuns(QProcess &p)
{
    return !p.waitForFinished(0) && p.state() == QProcess::Running;
}

class AgendaProgram : public testing::Test {
protected:
    void SetUp() override
    {
        program = dir.file(QStringLiteral("program/"));
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("ini")));
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("run"))));
        // A copy, not a link: the program finds its folder from its own real path.
        for (const char *exe : {"agenda", "agenda-cli"})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(AGENDA_PROGRAM_DIR "/") + QLatin1String(exe), program + QLatin1String(exe)))
                << exe;
        ini = IniFileNameFor(program, platform::UserName());
        store = dir.file(QStringLiteral("config/Velquor/Agenda/registry.ini"));
        today = DateText(QStringLiteral("/"), TClock::Today());
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")));
        // The single-instance lock lives here: other tests running at the same
        // time do not see it.
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.file(QStringLiteral("run")));
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
            e.insert(it.key(), it.value());
        for (const QString &name : removed)
            e.remove(name);
        return e;
    }

    void start(QProcess &p, const QString &exe, const QStringList &arguments) const
    {
        p.setProcessEnvironment(environment());
        p.setProgram(program + exe);
        p.setArguments(arguments);
        p.start();
        ASSERT_TRUE(p.waitForStarted(kTimeoutMs)) << exe.toStdString();
    }

    // Runs to the end; the exit code, or -1 when it crashed or had to be killed.
    int run(const QStringList &arguments, QString *output = nullptr,
            const QString &exe = QStringLiteral("agenda")) const
    {
        QProcess p;
        start(p, exe, arguments);
        const int code = test::WaitForExitCode(p, kTimeoutMs);
        if (output)
            *output = QString::fromUtf8(p.readAllStandardOutput());
        return code;
    }

    void write(const QString &path, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Starts the window's copy and waits until it holds the lock file.
    void startFirstCopy(QProcess &first, const QString &lock) const
    {
        start(first, QStringLiteral("agenda"), {QStringLiteral("/A")});
        QElapsedTimer waited;
        waited.start();
        while (!lockHeld(lock) && waited.elapsed() < kTimeoutMs && stillRuns(first))
            QThread::msleep(20);
        ASSERT_TRUE(lockHeld(lock)) << "the first copy took the lock in " << lock.toStdString();
    }

    // A start while first runs ends at once, with code 0 and before first,
    // and changes no file; then first ends as usual.
    void expectSecondStartEndsAtOnce(QProcess &first) const
    {
        const auto before = snapshot();
        EXPECT_EQ(run({QStringLiteral("/A")}), 0);
        EXPECT_TRUE(stillRuns(first)) << "the second copy ended before the first";
        EXPECT_EQ(snapshot(), before);
        ASSERT_TRUE(first.waitForFinished(kTimeoutMs));
        EXPECT_EQ(first.exitCode(), 0);
    }

    // Every file below the temporary folder but the executables, with its bytes.
    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("/agenda")) || path.endsWith(QLatin1String("/agenda-cli"))
                || path.endsWith(QLatin1String(".lock")))
                continue;
            QFile f(path);
            files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        }
        return files;
    }

    void seedCheckedToday(int timeToClose) const
    {
        // With a birth date: without one the start would wait in the preferences.
        write(
            ini,
            "[General]\r\nTimeToClose=" + QByteArray::number(timeToClose)
                + "\r\nRunOnce=1\r\n\r\n[AstroBio]\r\nDateNaiss1=12/03/1970\r\n\r\n[REvent]\r\nDate0=01/03/2024\r\nChecked0=0\r\n"
                  "Event0=\"01\",\"03\",\"????\",\"???\",\"???\",\"0\",\"R\",\"\",\"Rappel\",\"??\",\"??\",\"????\"\r\n"
                  "SourceFn0=/home/agenda/Agenda.txt\r\n");
        write(store,
              "[Agenda]\r\nLastCheck=" + today.toLatin1() + "\r\nVersion=" + CurrentVersion().toLatin1() + "\r\n");
    }

    test::TempFolder dir;
    // Variables set for the program on top of the ones above, and variables unset.
    QMap<QString, QString> overrides;
    QStringList removed;
    QString program;
    QString ini;
    QString store;
    QString today;
};

TEST_F(AgendaProgram, AlreadyCheckedTodayEndsAtOnceAndWritesNothing)
{
    seedCheckedToday(1);
    const auto before = snapshot();
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AgendaProgram, ForcedStartOpensTheWindowAndSavesEveryKeyOnClosing)
{
    seedCheckedToday(1);
    const auto seeded = ReadTextLines(ini);
    ASSERT_TRUE(seeded);
    // The window comes back where it was and as large as it was.
    QStringList withGeometry{QStringLiteral("[Misc]"),     QStringLiteral("top=40"),    QStringLiteral("left=30"),
                             QStringLiteral("height=520"), QStringLiteral("width=500"), QString()};
    withGeometry << *seeded;
    withGeometry.insert(withGeometry.indexOf(QStringLiteral("RunOnce=1")) + 1, QStringLiteral("KeepWindowPos=1"));
    ASSERT_TRUE(WriteTextLines(ini, withGeometry));
    // A version that compares above the running one: written afresh on closing,
    // and no version history waiting for the user at start-up.
    write(store, "[Agenda]\r\nLastCheck=01/01/2020\r\nVersion=9.9\r\n");
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(run({QStringLiteral("/A")}), 0);
    EXPECT_GE(timer.elapsed(), 900) << "the window stayed open for its countdown";

    // The keys as the program lists them, in the file's order.
    QString listing;
    ASSERT_EQ(
        run({QStringLiteral("settings"), QStringLiteral("--settings"), ini}, &listing, QStringLiteral("agenda-cli")),
        0);
    QStringList tableKeys;
    for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        tableKeys << line.section(QLatin1Char('\t'), 0, 0);
    ASSERT_GT(tableKeys.size(), 60);
    EXPECT_EQ(tableKeys.mid(0, 5), (QStringList{"RootKey", "IniFileName", "ForceStart", "LastCheck", "Version"}));
    EXPECT_EQ(tableKeys.mid(tableKeys.size() - 4), (QStringList{"Date0", "Checked0", "Event0", "SourceFn0"}));
    tableKeys = tableKeys.mid(5, tableKeys.size() - 9);

    // Every key of the table is in the file, each section's keys in table order,
    // and the remanent event comes back.
    const auto lines = ReadTextLines(ini);
    ASSERT_TRUE(lines);
    std::map<QString, QStringList> bySection;
    QString section;
    QStringList all;
    for (const QString &line : *lines) {
        if (line.startsWith(QLatin1Char('[')))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(QLatin1Char('=')))
            bySection[section] << line.section(QLatin1Char('='), 0, 0);
    }
    for (const auto &[name, keys] : bySection) {
        if (name == QLatin1String("REvent")) {
            EXPECT_EQ(keys, (QStringList{"Date0", "Checked0", "Event0", "SourceFn0"}));
            continue;
        }
        all << keys;
        QStringList inTableOrder;
        for (const QString &k : tableKeys)
            if (keys.contains(k))
                inTableOrder << k;
        EXPECT_EQ(keys, inTableOrder) << name.toStdString();
    }
    EXPECT_EQ(all.size(), tableKeys.size());
    for (const QString &k : tableKeys)
        EXPECT_TRUE(all.contains(k)) << k.toStdString();
    EXPECT_TRUE(lines->contains(QStringLiteral("TimeToClose=1")));
    for (const char *kept : {"top=40", "left=30", "height=520", "width=500"})
        EXPECT_TRUE(lines->contains(QLatin1String(kept))) << kept;

    const auto storeLines = ReadTextLines(store);
    ASSERT_TRUE(storeLines);
    EXPECT_TRUE(storeLines->contains(QStringLiteral("LastCheck=") + today));
    EXPECT_TRUE(storeLines->contains(QStringLiteral("Version=") + CurrentVersion()));
}

TEST_F(AgendaProgram, SecondStartWhileTheFirstRunsEndsAtOnceAndTouchesNothing)
{
    seedCheckedToday(1);
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(startFirstCopy(first, dir.file(QStringLiteral("run/VQRAgenda.lock"))));
    expectSecondStartEndsAtOnce(first);
}

// The second start comes from another environment than the first (a log-on
// shell without XDG_RUNTIME_DIR, another session's runtime folder): its lock
// file is elsewhere, yet it ends at once.
struct EnvironmentCase {
    const char *name;
    const char *laterRuntime; // below the temporary folder; nullptr: XDG_RUNTIME_DIR unset
};

class StartFromAnotherEnvironment : public AgendaProgram, public testing::WithParamInterface<EnvironmentCase> {};

TEST_P(StartFromAnotherEnvironment, EndsAtOnceWhileTheFirstRuns)
{
    seedCheckedToday(1);
    QDir().mkpath(dir.file(QStringLiteral("tmp")));
    overrides[QStringLiteral("TMPDIR")] = dir.file(QStringLiteral("tmp"));
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(startFirstCopy(first, dir.file(QStringLiteral("run/VQRAgenda.lock"))));

    if (const char *runtime = GetParam().laterRuntime) {
        QDir().mkpath(dir.file(QLatin1String(runtime)));
        overrides[QStringLiteral("XDG_RUNTIME_DIR")] = dir.file(QLatin1String(runtime));
    } else {
        removed << QStringLiteral("XDG_RUNTIME_DIR");
    }
    expectSecondStartEndsAtOnce(first);
}

INSTANTIATE_TEST_SUITE_P(AgendaProgram, StartFromAnotherEnvironment,
                         testing::Values(EnvironmentCase{"WithoutRuntimeFolder", nullptr},
                                         EnvironmentCase{"WithAnotherRuntimeFolder", "run2"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Another local user takes the abstract name of this user's guard and keeps
// its queue full: the window opens all the same, guarded by its lock file.
TEST_F(AgendaProgram, AnotherUserOnTheGuardsNameDoesNotStopTheWindow)
{
    const QByteArray guard = platform::TSingleInstanceLock::SocketNameFor(QString::fromLatin1(kInstanceName));
    const test::ForeignNameHolder holder(guard, true);
    if (!holder.Held())
        GTEST_SKIP() << "no process of another user: " << holder.Error().toStdString();
    seedCheckedToday(1);
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(run({QStringLiteral("/A")}), 0);
    EXPECT_GE(timer.elapsed(), 900) << "the window stayed open for its countdown";
    const auto saved = ReadTextLines(ini);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->filter(QRegularExpression(QStringLiteral("^ForecastDay="))).isEmpty())
        << "the window saved every key on closing";
}

// The switches that only print work without a display: no window system is
// asked for (Qt would abort without one), whatever QT_QPA_PLATFORM says.
struct TerminalSwitchCase {
    const char *name;
    const char *exe;
    const char *argument;
    const char *platform; // QT_QPA_PLATFORM, nullptr: unset
    bool version;         // prints VersionLine(), else the help
};

class WithoutADisplay : public AgendaProgram, public testing::WithParamInterface<TerminalSwitchCase> {};

TEST_P(WithoutADisplay, PrintsAndEnds)
{
    const TerminalSwitchCase &c = GetParam();
    removed << QStringLiteral("DISPLAY") << QStringLiteral("WAYLAND_DISPLAY") << QStringLiteral("QT_QPA_PLATFORM");
    if (c.platform)
        overrides[QStringLiteral("QT_QPA_PLATFORM")] = QLatin1String(c.platform);
    const auto before = snapshot();
    QString output;
    ASSERT_EQ(run({QLatin1String(c.argument)}, &output, QLatin1String(c.exe)), 0);
    if (c.version) {
        EXPECT_EQ(output, VersionLine());
        EXPECT_EQ(output, QStringLiteral("Agenda ") + CurrentVersion() + QLatin1Char('\n')) << "as the about box says";
    } else {
        EXPECT_TRUE(output.startsWith(QStringLiteral("Usage: ") + QLatin1String(c.exe))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("--version"))) << output.toStdString();
    }
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(AgendaProgram, WithoutADisplay,
                         testing::Values(TerminalSwitchCase{"AgendaVersion", "agenda", "--version", nullptr, true},
                                         TerminalSwitchCase{"AgendaVersionOnXcb", "agenda", "--version", "xcb", true},
                                         TerminalSwitchCase{"AgendaHelp", "agenda", "--help", nullptr, false},
                                         TerminalSwitchCase{"AgendaHelpOnXcb", "agenda", "--help", "xcb", false},
                                         TerminalSwitchCase{"CliVersion", "agenda-cli", "--version", nullptr, true},
                                         TerminalSwitchCase{"CliHelp", "agenda-cli", "--help", nullptr, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The lock file cannot be had where it belongs: the runtime folder is full (a
// folder in place of the lock file stands for it, since the tests may run as
// root) or is not a folder at all. The lock moves to the next folder and the
// second start still ends at once.
struct LockFolderCase {
    const char *name;
    bool runtimeIsAFile; // otherwise the runtime folder holds a folder named like the lock file
    bool tempIsAFile;
    const char *lockFolder; // where the lock file is expected
};

class LockFolderUnusable : public AgendaProgram, public testing::WithParamInterface<LockFolderCase> {};

TEST_P(LockFolderUnusable, OneWindowAndTheSecondStartEndsAtOnce)
{
    seedCheckedToday(1);
    write(dir.file(QStringLiteral("not-a-folder")), "x");
    if (GetParam().runtimeIsAFile)
        overrides[QStringLiteral("XDG_RUNTIME_DIR")] = dir.file(QStringLiteral("not-a-folder"));
    else
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("run/VQRAgenda.lock"))));
    QDir().mkpath(dir.file(QStringLiteral("tmp")));
    overrides[QStringLiteral("TMPDIR")] =
        GetParam().tempIsAFile ? dir.file(QStringLiteral("not-a-folder")) : dir.file(QStringLiteral("tmp"));
    const QString lock =
        dir.file(QLatin1String(GetParam().lockFolder)) + QStringLiteral("/VQRAgenda-%1.lock").arg(::geteuid());

    QProcess first;
    ASSERT_NO_FATAL_FAILURE(startFirstCopy(first, lock));
    expectSecondStartEndsAtOnce(first);
}

INSTANTIATE_TEST_SUITE_P(AgendaProgram, LockFolderUnusable,
                         testing::Values(LockFolderCase{"RuntimeFolderFull", false, false, "tmp"},
                                         LockFolderCase{"RuntimeFolderIsAFile", true, false, "tmp"},
                                         LockFolderCase{"TemporaryFolderToo", true, true, "config"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A negative TimeToClose reads as 0: the window waits for the user instead of
// closing and saving in its first tick, before the event loop runs, and leaving
// a process without a window that holds the lock. Once that copy is gone, the
// next start opens and closes as usual.
TEST_F(AgendaProgram, NegativeTimeToCloseWaitsForTheUserAndTheNextStartWorks)
{
    seedCheckedToday(-1);
    const auto before = snapshot();
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(startFirstCopy(first, dir.file(QStringLiteral("run/VQRAgenda.lock"))));
    // A window closed by its first tick has saved the settings by the time its
    // event loop waits for events.
    ASSERT_TRUE(test::WaitUntilEventLoopWaits(first.processId(), kTimeoutMs))
        << "the first copy ended, or kept working, instead of waiting for the user";
    EXPECT_TRUE(stillRuns(first));
    EXPECT_TRUE(snapshot() == before) << "the window closed by itself and saved the settings";
    first.terminate();
    if (!first.waitForFinished(kTimeoutMs)) {
        first.kill();
        first.waitForFinished();
    }

    seedCheckedToday(1);
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(run({QStringLiteral("/A")}), 0);
    EXPECT_GE(timer.elapsed(), 900) << "the window stayed open for its countdown";
    const auto saved = ReadTextLines(ini);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->contains(QStringLiteral("TimeToClose=1")));
    EXPECT_FALSE(saved->filter(QRegularExpression(QStringLiteral("^ForecastDay="))).isEmpty())
        << "every key written on closing";
}

TEST_F(AgendaProgram, SettingsListingReadsWithoutCreatingAnything)
{
    const auto before = snapshot();
    QString listing;
    ASSERT_EQ(run({QStringLiteral("settings")}, &listing, QStringLiteral("agenda-cli")), 0);
    EXPECT_TRUE(listing.contains(QStringLiteral("\nForecastDay\t10\n"))) << "first-run defaults";
    EXPECT_TRUE(listing.contains(QStringLiteral("IniFileName\t") + ini + QLatin1Char('\n')));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("config"))));
}

} // namespace

namespace {

// A hundred starts at once, as a desktop that starts the program at log-on
// and again from its menu, or a script gone wrong, may give: one copy opens
// its window, the 99 others end with code 0 while it still runs, and the
// settings file that the one window writes on closing is whole.
struct StormCase {
    const char *name;
    bool firstRun; // no settings file: the window's copy waits for the user
};

class StartStorm : public AgendaProgram, public testing::WithParamInterface<StormCase> {
protected:
    static constexpr int kStarts = 100;

    // Starts every copy at once; returns once all but one have ended (or the
    // time is up), the one still running (or nullptr) in *window.
    std::vector<std::unique_ptr<QProcess>> storm(QProcess **window) const
    {
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int i = 0; i < kStarts; ++i) {
            copies.push_back(std::make_unique<QProcess>());
            copies.back()->setProcessEnvironment(environment());
            copies.back()->setProgram(program + QStringLiteral("agenda"));
            copies.back()->setArguments({QStringLiteral("/A")});
            copies.back()->start();
        }
        QElapsedTimer waited;
        waited.start();
        *window = nullptr;
        for (;;) {
            int running = 0;
            for (const auto &p : copies) {
                p->waitForFinished(0);
                if (p->state() != QProcess::NotRunning) {
                    ++running;
                    *window = p.get();
                }
            }
            if (running <= 1 || waited.elapsed() > kTimeoutMs) {
                if (running > 1)
                    *window = nullptr;
                return copies;
            }
            QThread::msleep(20);
        }
    }
};

TEST_P(StartStorm, OneWindowAndTheOthersEndWithCodeZero)
{
    QByteArray alone;
    if (!GetParam().firstRun) {
        // What one start alone leaves in the settings file.
        seedCheckedToday(3);
        ASSERT_EQ(run({QStringLiteral("/A")}), 0);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        alone = f.readAll();
        seedCheckedToday(3);
    }

    QProcess *window = nullptr;
    auto copies = storm(&window);
    ASSERT_NE(window, nullptr) << "all but one copy ended while one still ran";
    int endedWithZero = 0;
    for (const auto &p : copies)
        if (p.get() != window && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0)
            ++endedWithZero;
    EXPECT_EQ(endedWithZero, kStarts - 1);
    EXPECT_TRUE(lockHeld(dir.file(QStringLiteral("run/VQRAgenda.lock")))) << "the copy left holds the lock";

    if (GetParam().firstRun) {
        // It waits in its first-run box for the user: nobody else wrote a
        // settings file meanwhile.
        EXPECT_FALSE(QFileInfo::exists(ini));
        window->kill();
        window->waitForFinished(kTimeoutMs);
        return;
    }
    ASSERT_TRUE(window->waitForFinished(kTimeoutMs));
    EXPECT_EQ(window->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(window->exitCode(), 0);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alone) << "the settings file as one start alone writes it";
    QString listing;
    ASSERT_EQ(
        run({QStringLiteral("settings"), QStringLiteral("--settings"), ini}, &listing, QStringLiteral("agenda-cli")),
        0);
    EXPECT_TRUE(listing.contains(QStringLiteral("\nTimeToClose\t3\n")));
}

INSTANTIATE_TEST_SUITE_P(AgendaProgram, StartStorm,
                         testing::Values(StormCase{"FirstRunWithoutSettingsFile", true},
                                         StormCase{"NormalStart", false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
