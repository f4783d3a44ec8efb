// The astrology panel's costs: one chart by either ephemeris (the precise one's
// goal: 2 ms at most), the wheel painted into a 1000 × 1000 image, and
// the panel's minute refresh (the chart of the moment, its list, the wheel at
// the panel's size); the sunshine graph's days, worked out once a day, and its
// painting, every minute while shown.
//
//   build/bench/bench_chart

#include "astro/chart_panel.h"
#include "astro/precise_chart.h"
#include "astro/sunshine.h"
#include "draw/chart_wheel.h"
#include "draw/sunshine_graph.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace agenda;

const TDateTime kNow(TDateTime::fromYmd(2007, 7, 1).serial() + (16 * 60 + 5) / 1440.0);

TChartSources sources()
{
    TChartSources s;
    s.places[0] = {48.867, 2.333, QStringLiteral("Paris")};
    s.places[1] = {45.767, 4.833, QStringLiteral("Lyon")};
    return s;
}

void paintWheel(QImage &image, const TThemeAstral &chart)
{
    image.fill(Qt::white);
    QPainter p(&image);
    SetWheelMapping(p, image.size());
    DrawChartWheel(p, false, false, chart);
}

// One chart of each ephemeris, the minute moving on as the panel's does.
void ChartBuiltIn(benchmark::State &state)
{
    int minute = 0;
    for (auto _ : state) {
        const TThemeAstral chart = ComputeChart(TDateTime(kNow.serial() + (minute++ % 1440) / 1440.0), 48.867, 2.333);
        benchmark::DoNotOptimize(chart.PointPos.data());
    }
}
BENCHMARK(ChartBuiltIn)->Unit(benchmark::kMicrosecond);

void ChartPrecise(benchmark::State &state)
{
    int minute = 0;
    for (auto _ : state) {
        const TThemeAstral chart =
            ComputeChart(TDateTime(kNow.serial() + (minute++ % 1440) / 1440.0), 48.867, 2.333, TEphemeris::Precise);
        benchmark::DoNotOptimize(chart.PointPos.data());
    }
}
BENCHMARK(ChartPrecise)->Unit(benchmark::kMicrosecond);

void WheelInto1000x1000(benchmark::State &state)
{
    const TThemeAstral chart = ComputeChart(kNow, 48.867, 2.333);
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paintWheel(image, chart);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(WheelInto1000x1000)->Unit(benchmark::kMillisecond);

void PanelMinuteRefresh(benchmark::State &state)
{
    const TChartSources s = sources();
    TShownChart shown;
    // PanelAstro's wheel at the window's design size.
    QImage image(326, 357, QImage::Format_ARGB32_Premultiplied);
    int minute = 0;
    for (auto _ : state) {
        ComputeShownChart(shown, s, AstralPlace1, TDateTime(kNow.serial() + (minute++ % 1440) / 1440.0), -120);
        const QStringList lines = ChartListLines(shown.chart, TChartListMode::Planets);
        benchmark::DoNotOptimize(lines.size());
        paintWheel(image, shown.chart);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PanelMinuteRefresh)->Unit(benchmark::kMillisecond);

void SunGraphDaysOfTwoPlaces(benchmark::State &state)
{
    for (auto _ : state) {
        const TSunGraphDays a = SunGraphDays(48.867, 2.333, kNow, LocalZoneAtNoon);
        const TSunGraphDays b = SunGraphDays(45.767, 4.833, kNow, LocalZoneAtNoon);
        benchmark::DoNotOptimize(a.times.data());
        benchmark::DoNotOptimize(b.times.data());
    }
}
BENCHMARK(SunGraphDaysOfTwoPlaces)->Unit(benchmark::kMillisecond);

void SunGraphPaint(benchmark::State &state)
{
    const TSunGraphDays a = SunGraphDays(48.867, 2.333, kNow, LocalZoneAtNoon);
    const TSunGraphDays b = SunGraphDays(45.767, 4.833, kNow, LocalZoneAtNoon);
    TSunGraphPicture picture{&a, &b, kSunGraphDaysBefore, kNow.timeOfDay()};
    QImage image(466, 110, QImage::Format_ARGB32_Premultiplied);
    const QFont font(QStringLiteral("DejaVu Sans"), 8);
    for (auto _ : state) {
        QPainter p(&image);
        PaintSunGraph(p, image.size(), picture, font);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(SunGraphPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
