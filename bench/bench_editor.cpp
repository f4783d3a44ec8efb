// The agenda editor on a generated agenda file of 10,000 lines (and 1,000 and
// 100,000 for the trend):
//   BM_OpenAndShow  the window created, the file loaded, the window shown and
//                   painted with its list, as a user opening the editor sees it
//   BM_Load         the file loaded into the editor's model alone
//   BM_EditAndSave  one line changed through the window's fields and
//                   "&Modifier", then the file saved (its ".bak" copy, the
//                   check that nobody changed it, the write)
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_editor

#include "agenda_generator.h"

#include "core/common/text_file.h"
#include "core/editing/agenda_editor.h"
#include "settings/params.h"
#include "ui/common/level_font.h"
#include "ui/dialogs/form_config_agenda.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace agenda;

struct TData {
    explicit TData(int lines)
    {
        params.General.DataPath = dir.path() + QLatin1Char('/');
        WriteTextLines(params.General.DataPath + QStringLiteral("Agenda.txt"), bench::GenerateAgenda(lines));
    }
    QTemporaryDir dir;
    TParams params;
};

void BM_OpenAndShow(benchmark::State &state)
{
    TData data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TEditorMemory memory;
        TFormConfigAgenda form(data.params);
        form.Open(memory, 0, QString(), {});
        form.show();
        // Lays the window out and paints it, list included.
        benchmark::DoNotOptimize(form.grab());
        state.PauseTiming();
        form.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_Load(benchmark::State &state)
{
    TData data(static_cast<int>(state.range(0)));
    TAgendaEditor editor(data.params.General.DataPath, data.params.REvents);
    for (auto _ : state) {
        editor.Load();
        benchmark::DoNotOptimize(editor.Count());
    }
}

void BM_EditAndSave(benchmark::State &state)
{
    TData data(static_cast<int>(state.range(0)));
    TEditorMemory memory;
    TFormConfigAgenda form(data.params);
    form.Open(memory, 0, QString(), {});
    form.show();
    TAgendaEditor &editor = form.Editor();
    int line = editor.Count() / 2;
    // An event line to change.
    while (line < editor.Count() && !editor.Ticked(line))
        ++line;
    auto *label = form.findChild<QLineEdit *>(QStringLiteral("EditLibelle"));
    int round = 0;
    for (auto _ : state) {
        form.RzCheckList1Click(line);
        label->setText(QStringLiteral("Changé %1").arg(++round));
        form.FieldChanged();
        form.BitBtnOKClick();
        if (editor.Save() != TSaveResult::Saved)
            state.SkipWithError("the save failed");
    }
}

} // namespace

BENCHMARK(BM_OpenAndShow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditAndSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallProgramFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
