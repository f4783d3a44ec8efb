// One repaint of the biorhythm panel with the window 1280 pixels wide (the
// graph 1134 wide: 54 days at zoom 1), as dragging asks for it, offscreen.
//   BM_PanelStep   a step of a drag: the displayed day moves, the values and
//                  the comment are written again, the whole panel repaints
//   BM_GraphPaint  the graph alone painted into an image (axes, day numbers,
//                  curves), by zoom (54 and 214 days) and with dual mode

#include "astro/biorhythm_graph.h"
#include "draw/biorhythm_curves.h"
#include "ui/main/biorhythm_panel.h"
#include "ui/main/panel_host.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace agenda;

const TDateTime kToday = TDateTime::fromYmd(2025, 3, 12);
// The panel at a 1280-pixel window: the window's page keeps a pixel each side.
constexpr int kPanelWidth = 1278;
constexpr int kGraphWidth = 1134;
constexpr int kGraphHeight = 140;

class TBenchHost : public TPanelHost {
public:
    TBenchHost()
    {
        params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 5, 4);
        params.AstroBio.Sujet[1].DateNaiss = TDateTime::fromYmd(1972, 5, 18);
    }
    TParams &Params() override { return params; }
    int ActiveSubject() const override { return 0; }
    void SetActiveSubject(int) override {}
    TDateTime ShownDay() const override { return kToday; }
    int BioDays(int subject) const override
    {
        return BioDayCount(kToday, params.AstroBio.Sujet[static_cast<size_t>(subject)].DateNaiss);
    }
    void SetManualClose() override {}
    bool RunModal(TMainWindowWhileOpen, const std::function<bool()> &window) override { return window(); }
    bool HasAgendaEditor() const override { return false; }
    void OpenAgendaEditor(int, const QString &, TEditorOpening) override {}

    TParams params;
};

void BM_PanelStep(benchmark::State &state)
{
    TBenchHost host;
    host.params.AstroBio.DualBio = state.range(0) != 0;
    TBioPanel panel(host);
    panel.setFixedSize(kPanelWidth, 164);
    panel.show();
    QApplication::processEvents();
    if (panel.Graph()->width() != kGraphWidth)
        state.SkipWithError("the graph is not 1134 pixels wide");
    int delta = 120;
    for (auto _ : state) {
        // A month back and forth: what a drag step does, a new displayed day.
        panel.WindowWheel(delta);
        delta = -delta;
        panel.repaint();
    }
}
BENCHMARK(BM_PanelStep)->Arg(0)->Arg(1)->ArgName("dual")->Unit(benchmark::kMillisecond);

void BM_GraphPaint(benchmark::State &state)
{
    TBioSubjects s;
    s.births = {TDateTime::fromYmd(1970, 5, 4), TDateTime::fromYmd(1972, 5, 18)};
    s.dual = state.range(1) != 0;
    TBioGraphView view;
    view.ZoomBy(static_cast<int>(state.range(0)), kGraphWidth);
    QImage image(kGraphWidth, kGraphHeight, QImage::Format_ARGB32_Premultiplied);
    state.counters["days"] = view.DayCount(kGraphWidth);
    for (auto _ : state) {
        image.fill(Qt::lightGray);
        QPainter p(&image);
        PaintBioGraph(p, image.rect(), BioGraph(s, kToday, view, kGraphWidth));
    }
}
// 0 pairs more: zoom 1, 54 days; 100 more: past the largest zoom, 4.0, 214 days.
BENCHMARK(BM_GraphPaint)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({100, 1})
    ->ArgNames({"pairs", "dual"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
