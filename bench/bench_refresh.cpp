// The refresh of today's agenda on generated agenda files of 1,000, 10,000 and
// 100,000 lines, with ForecastDay 15 and Recall 7 (the last check a week and a
// day ago, so 7 missed days + today + 15 days ahead = 23 days are scanned).
//   BM_Refresh   the whole refresh as the window runs it: reading the files,
//                scanning, building the rows (kept, as the window keeps them)
//   BM_OccursOn  the occurrence test alone over the compiled lines
//   BM_Load      reading and compiling the file
// Counters: per_OccursOn is time / (event lines x 23 days); peak_RSS_MiB is the
// process's peak so far.

#include "agenda_generator.h"

#include "core/agenda/agenda_refresh.h"
#include "core/agenda/compiled_agenda.h"
#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/text_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace agenda;

constexpr int kForecastDay = 15;
constexpr int kRecall = 7;
constexpr int kDaysScanned = kRecall + 1 + kForecastDay;
const TDateTime kToday = TDateTime::fromYmd(2025, 3, 12);

struct TFiles {
    explicit TFiles(int lines)
    {
        WriteTextLines(dir.path() + QStringLiteral("/Agenda_DV.txt"), bench::GenerateAgenda(50, 7));
        WriteTextLines(dir.path() + QStringLiteral("/Agenda.txt"), bench::GenerateAgenda(lines));
    }
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QTemporaryDir dir;
};

class TNoActions : public TTodayActions {
public:
    void ShowEventDialog(const QString &) override {}
    std::optional<QString> StartCommand(const QString &, bool) override { return std::nullopt; }
    void CommandRefused(const QString &) override {}
};

double peakRssMiB()
{
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_Refresh(benchmark::State &state)
{
    const TFiles files(static_cast<int>(state.range(0)));
    const TFixedClock clock(TDateTime(kToday.serial() + 0.5));
    SetProgramDir(files.folder());
    TAgendaOptions options;
    options.DataPath = files.folder();
    options.ForecastDay = kForecastDay;
    options.Recall = kRecall;
    options.Sound = false;
    TREventList store;
    TAgendaGrid grid(options, store);
    TNoActions actions;
    TAgendaRefresh refresh(options, store, grid, actions);
    for (auto _ : state) {
        options.LastCheck = kToday.addDays(-kRecall - 1);
        refresh.RefreshAgenda(kToday.day(), kToday.month(), kToday.year());
        benchmark::DoNotOptimize(grid.RowCount());
    }
    TCompiledAgenda list;
    refresh.LoadAgendaFiles(list);
    state.counters["events"] = list.Count();
    state.counters["rows"] = grid.RowCount();
    state.counters["per_OccursOn"] =
        benchmark::Counter(static_cast<double>(list.Count()) * kDaysScanned,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_RSS_MiB"] = peakRssMiB();
    SetProgramDir(QString());
}

void BM_OccursOn(benchmark::State &state)
{
    const TFiles files(static_cast<int>(state.range(0)));
    const TFixedClock clock(kToday);
    TCompiledAgenda list;
    list.LoadFromFile(files.folder() + QStringLiteral("Agenda.txt"));
    std::vector<TDayInfo> days;
    for (int d = -kRecall; d <= kForecastDay; ++d)
        days.push_back(TDayInfo::Of(kToday.addDays(d)));
    long long hits = 0;
    for (auto _ : state) {
        // Line by line over the days, as the refresh tests them.
        for (int k = 0, n = list.Count(); k < n; ++k) {
            const TOccurrencePattern &pattern = list.Pattern(k);
            for (const TDayInfo &day : days)
                hits += pattern.OccursOn(day);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits_per_refresh"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["per_OccursOn"] =
        benchmark::Counter(static_cast<double>(list.Count()) * kDaysScanned,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State &state)
{
    const TFiles files(static_cast<int>(state.range(0)));
    const TFixedClock clock(kToday);
    qsizetype bytes = 0;
    for (auto _ : state) {
        TCompiledAgenda list;
        list.LoadFromFile(files.folder() + QStringLiteral("Agenda.txt"));
        bytes = list.ByteSize();
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["per_line"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["held_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

BENCHMARK(BM_Refresh)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OccursOn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
