// The main window on one huge agenda file, as a user starting it sees it: the
// window made and started, its list filled, a close asked while it fills.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_huge_agenda [LINES] [FORECAST] [SOUND] [CLOSE_MS]
//     LINES     generated agenda lines (default 1000000), in files of 500,000 at most
//               (Agenda.txt, Agenda0.txt, ...): a million of them is 83 MB, above the
//               64 MiB a single file may have
//     FORECAST  ForecastDay (default 15)
//     SOUND     1: level sounds on, as the default settings have them (default 1)
//     CLOSE_MS  a close asked this long after the start, as Escape would (default 500;
//               0: none, and the time to fill the list is printed)
//
// The generated lines with R register thousands of remanent entries, which the
// settings file keeps: the save on closing takes long (it is not what is
// measured here), so the program ends without it once the figures are out.
//
// One configuration a run, so that the peak RSS (getrusage) is that run's; the
// files are written by a child process, which the figure leaves out. It
// prints the time until the list's first paint, until the refresh had listed
// every row, the longest stretch the event loop did not run in (a 10 ms
// timer's largest gap), when the asked close was carried out, the rows and the
// peak RSS. Files are written before the clock starts and are not counted.

#include "agenda_generator.h"

#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/startup.h"
#include "core/common/text_file.h"
#include "settings/params.h"
#include "settings/settings_file.h"
#include "ui/main/agenda_area.h"
#include "ui/main/agenda_list_view.h"
#include "ui/main/form_agenda.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using namespace agenda;

long PeakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// When the window takes a close event between ticks: the close is carried out.
class TCloseSeen : public QObject {
public:
    TCloseSeen(const QElapsedTimer &clock, const TFormAgenda *&window) : m_clock(clock), m_window(window) {}
    qint64 at = -1;
    // Prints the figures and ends the program: the save would follow.
    std::function<void()> report;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && at < 0 && m_window && m_window->TickComplete()) {
            at = m_clock.elapsed();
            std::printf("close asked: carried out at %lld ms\n", static_cast<long long>(at));
            if (report)
                report();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
    const TFormAgenda *&m_window;
};

class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(const QElapsedTimer &clock) : m_clock(clock) {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at < 0)
            at = m_clock.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int forecast = argc > 2 ? std::atoi(argv[2]) : 15;
    const bool sound = argc > 3 ? std::atoi(argv[3]) != 0 : true;
    const int closeMs = argc > 4 ? std::atoi(argv[4]) : 500;
    QTemporaryDir program, data, config;
    const pid_t writer = fork();
    if (writer == 0) {
        bool written = WriteTextLines(program.path() + QStringLiteral("/Agenda_DV.txt"), {});
        constexpr int kPerFile = 500000;
        for (int k = 0; k * kPerFile < lines && written; ++k) {
            const QString name = k == 0 ? QStringLiteral("/Agenda.txt") : QStringLiteral("/Agenda%1.txt").arg(k - 1);
            written = WriteTextLines(data.path() + name,
                                     bench::GenerateAgenda(std::min(kPerFile, lines - k * kPerFile), 20250901u + k));
        }
        _exit(written ? 0 : 1);
    }
    int status = 0;
    if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_huge_agenda: cannot write the agenda files\n");
        return 1;
    }
    QApplication app(argc, argv);
    SetProgramDir(program.path() + QLatin1Char('/'));
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TSettingsEnvironment environment;
    environment.storePath = config.path() + QStringLiteral("/registry.ini");
    environment.userName = QStringLiteral("paul");
    TParams params;
    DefaultSettings(params, environment);
    params.IniFileName = program.path() + QStringLiteral("/ini/agenda_paul.ini");
    params.General.DataPath = data.path() + QLatin1Char('/');
    params.General.TimeToClose = 0;
    params.General.StayOnTop = false;
    params.ForecastDay = forecast;
    params.Sound = sound;
    params.AstroBio.Sujet[0].NomComplet = QStringLiteral("Paul");
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
    params.LastCheck = TClock::Today().addDays(-1);
    params.Version = CurrentVersion();
    const long rssBefore = PeakRssKiB();

    QElapsedTimer clock;
    clock.start();
    TFirstPaint firstPaint(clock);
    qint64 lastBeat = 0, longestGap = 0;
    int rowsSeen = 0;
    std::unique_ptr<TFormAgenda> window;
    QTimer beat;
    beat.setInterval(10);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (window)
            rowsSeen = std::max(rowsSeen, window->Grid().RowCount());
        longestGap = std::max(longestGap, now - lastBeat);
        lastBeat = now;
    });
    beat.start();

    window = std::make_unique<TFormAgenda>(params, environment, TFormAgendaParts{});
    const TFormAgenda *watched = window.get();
    TCloseSeen closeSeen(clock, watched);
    window->installEventFilter(&closeSeen);
    window->AgendaArea().List()->viewport()->installEventFilter(&firstPaint);
    QTimer asked;
    asked.setSingleShot(true);
    if (closeMs > 0) {
        QObject::connect(&asked, &QTimer::timeout, window.get(), [&] { window->close(); });
        asked.start(closeMs);
    }
    // Start() fills the list; a window that lets its events run meanwhile may
    // have carried out the close before it returns.
    int rows = 0;
    qint64 filledAt = -1;
    auto report = [&] {
        rows = std::max(rows, std::max(rowsSeen, window->Grid().RowCount()));
        const long rssPeak = PeakRssKiB();
        std::printf("lines %d  forecast %d  sound %d  rows %s%d\n", lines, forecast, sound ? 1 : 0,
                    closeMs > 0 ? "at least " : "", rows);
        std::printf("first paint of the list   %8lld ms\n", static_cast<long long>(firstPaint.at));
        if (filledAt >= 0)
            std::printf("every row listed          %8lld ms\n", static_cast<long long>(filledAt));
        std::printf("longest event-loop gap    %8lld ms\n", static_cast<long long>(longestGap));
        if (closeMs > 0 && closeSeen.at < 0)
            std::printf("close asked at %d ms: dropped\n", closeMs);
        std::printf("peak RSS                  %8.1f MiB (%.1f MiB before the window)\n", rssPeak / 1024.0,
                    rssBefore / 1024.0);
        std::fflush(stdout);
        _exit(0);
    };
    closeSeen.report = report;
    window->Start();
    filledAt = clock.elapsed();
    rows = window->Grid().RowCount();
    // Long enough for a close asked before to be seen, if it was kept.
    const qint64 until = clock.elapsed() + 2000;
    while (clock.elapsed() < until)
        app.processEvents(QEventLoop::AllEvents, 20);
    report();
}
