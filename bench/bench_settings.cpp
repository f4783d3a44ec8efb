// The settings file with many remanent events, as a huge agenda with events
// that stay listed leaves it: written at close and read at the next start.

#include "core/agenda/remanent.h"
#include "settings/ini_document.h"
#include "settings/settings_file.h"

#include <benchmark/benchmark.h>

namespace {

using namespace agenda;

TREventList manyEvents(int count)
{
    TREventList store;
    for (int i = 0; i < count; ++i)
        store.AddLoaded(TDateTime::fromYmd(2026, 1 + i % 12, 1 + i % 28), i % 3 == 0,
                        QStringLiteral("\"%1\",\"01\",\"????\",\"\",\"\",\"0\",\"R\",\"\",\"Événement %2\",\"\",\"\"")
                            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                            .arg(i),
                        QStringLiteral("Agenda.txt"));
    return store;
}

TIniDocument settingsWith(const TREventList &store)
{
    TIniDocument doc =
        TIniDocument::FromLines({QStringLiteral("[General]"), QStringLiteral("DataPath=/home/paul/agenda/"), QString(),
                                 QStringLiteral("[AstroBio]"), QStringLiteral("NomComplet1=Paul Martin"), QString()});
    WriteREvents(store, doc);
    return doc;
}

void BM_WriteRemanentEvents(benchmark::State &state)
{
    const TREventList store = manyEvents(static_cast<int>(state.range(0)));
    const TIniDocument read = settingsWith(store);
    for (auto _ : state) {
        TIniDocument doc = read;
        WriteREvents(store, doc);
        benchmark::DoNotOptimize(doc.Bytes());
    }
}
BENCHMARK(BM_WriteRemanentEvents)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadRemanentEvents(benchmark::State &state)
{
    const QByteArray bytes = settingsWith(manyEvents(static_cast<int>(state.range(0)))).Bytes();
    for (auto _ : state) {
        TREventList store;
        ReadREvents(TIniDocument::FromBytes(bytes), store);
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(BM_ReadRemanentEvents)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
