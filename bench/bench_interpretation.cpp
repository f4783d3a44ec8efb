// The interpretation report of one fixed chart (01/07/2007 14:05 GMT, Paris)
// from the built ASTRO.ZIP of the program folder:
//   ReportToText          written to text as agenda-cli report prints it
//   InterpretationWindow  written into the interpretation window, which is
//                         then shown until it has painted the start of the report
//   InterpretationWindowLaidOut
//                         the same, until the box is laid out to its end (its
//                         scroll bars' range): the layout goes on after the
//                         window shows, in steps between events
// The window should take no more than three times the text.
//
//   build/bench/bench_interpretation

#include "archive/zip_script_archive.h"
#include "astro/chart.h"
#include "astro/interpretation.h"
#include "astro/script_archive.h"
#include "astro/text_sink.h"
#include "ui/dialogs/form_interprete.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace agenda;

const TDateTime kInstant(TDateTime::fromYmd(2007, 7, 1).serial() + (14 * 60 + 5) / 1440.0);
const QString kArchive = QStringLiteral(AGENDA_PROGRAM_DIR "/ASTRO.ZIP");
const QString kPassword = QStringLiteral(AGENDA_ASTRO_PASSWORD);
const QString kSubject = QStringLiteral("  Thème actuel à Paris");

void ReportToText(benchmark::State &state)
{
    const TThemeAstral chart = ComputeChart(kInstant, 48.867, 2.333);
    TZipScriptArchive archive(kArchive, kPassword);
    for (auto _ : state) {
        TRecordedText text;
        const auto failures = WriteInterpretation(text, archive, kSubject, chart, kInstant);
        const QByteArray out = text.PlainText().toUtf8();
        benchmark::DoNotOptimize(out.data());
        if (!failures.empty())
            state.SkipWithError("the archive lacks texts");
    }
}
BENCHMARK(ReportToText)->Unit(benchmark::kMillisecond);

// The window as the astrology panel opens it: made, filled, then shown. Making
// and closing it is not timed.
template <typename Shown>
void OpenWindow(benchmark::State &state, Shown shown)
{
    const TThemeAstral chart = ComputeChart(kInstant, 48.867, 2.333);
    TZipScriptArchive archive(kArchive, kPassword);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TFormInterprete>();
        state.ResumeTiming();
        form->WriteReport(archive, kSubject, chart, kInstant);
        form->show();
        shown(*form);
        state.PauseTiming();
        if (!form->ArchiveNote().isEmpty())
            state.SkipWithError("the archive lacks texts");
        form.reset();
        state.ResumeTiming();
    }
}

void InterpretationWindow(benchmark::State &state)
{
    OpenWindow(state, [](TFormInterprete &form) { benchmark::DoNotOptimize(form.grab().cacheKey()); });
}
BENCHMARK(InterpretationWindow)->Unit(benchmark::kMillisecond);

void InterpretationWindowLaidOut(benchmark::State &state)
{
    OpenWindow(state, [](TFormInterprete &form) {
        benchmark::DoNotOptimize(form.grab().cacheKey());
        const QSizeF size = form.Text()->document()->documentLayout()->documentSize();
        benchmark::DoNotOptimize(size.height());
    });
}
BENCHMARK(InterpretationWindowLaidOut)->Unit(benchmark::kMillisecond);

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
