// The search window over the eleven agenda files of the data folder, 10,000
// generated lines each, and the delivered Agenda_DV.txt and Agenda_ST.txt of
// the program folder ("Chercher uniquement dans les fichiers AGENDA?.TXT"
// unticked):
//   BM_TextSearchShown  "Rechercher" clicked until the window is painted with
//                       its results: a frequent word (about 9,000 results) and
//                       a rare one (11)
//   BM_TextSearch       the search alone, without the window
//   BM_DateSearchShown  the same for a date
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_search

#include "agenda_generator.h"

#include "core/common/file_utils.h"
#include "core/common/text_file.h"
#include "core/editing/event_search.h"
#include "settings/params.h"
#include "ui/common/level_font.h"
#include "ui/dialogs/form_recherche.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace agenda;

const char *const kWords[] = {"dentiste", "E005000"};

struct TData {
    TData()
    {
        params.General.DataPath = data.path() + QLatin1Char('/');
        std::uint32_t seed = 1;
        for (const QString &name : AgendaFileNames())
            WriteTextLines(params.General.DataPath + name, bench::GenerateAgenda(10000, seed++));
        const QString program = programDir.path() + QLatin1Char('/');
        for (const char *name : {"Agenda_DV.txt", "Agenda_ST.txt"})
            QFile::copy(QStringLiteral(AGENDA_PROGRAM_DIR "/") + QLatin1String(name), program + QLatin1String(name));
        SetProgramDir(program);
    }
    QTemporaryDir data;
    QTemporaryDir programDir;
    TParams params;
};

TData &Data()
{
    static TData data;
    return data;
}

void BM_TextSearchShown(benchmark::State &state)
{
    TFormRecherche form(Data().params, {});
    form.findChild<QCheckBox *>(QStringLiteral("CheckBoxOnlyAgenda"))->setChecked(false);
    form.findChild<QLineEdit *>(QStringLiteral("EditText"))->setText(QLatin1String(kWords[state.range(0)]));
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.BitBtnSearchClick();
        // Lays the window out and paints it, the result list included.
        benchmark::DoNotOptimize(form.grab());
    }
    state.SetLabel(form.findChild<QLabel *>(QStringLiteral("Label2"))->text().toStdString());
}

void BM_TextSearch(benchmark::State &state)
{
    TEventSearch search(Data().params.General.DataPath, ProgramDir());
    TSearchCriteria criteria;
    criteria.text = QLatin1String(kWords[state.range(0)]);
    criteria.onlyAgenda = false;
    for (auto _ : state) {
        search.Search(criteria);
        benchmark::DoNotOptimize(search.Count());
    }
    state.SetLabel(search.CountLabel().toStdString() + ", " + std::to_string(search.LoadedLineCount()) + " lines");
}

void BM_DateSearchShown(benchmark::State &state)
{
    TFormRecherche form(Data().params, {});
    form.findChild<QCheckBox *>(QStringLiteral("CheckBoxOnlyAgenda"))->setChecked(false);
    form.findChild<QCheckBox *>(QStringLiteral("CheckBoxSearchText"))->setChecked(false);
    form.findChild<QCheckBox *>(QStringLiteral("CheckBoxSearchDate"))->setChecked(true);
    form.findChild<QDateEdit *>(QStringLiteral("DateTimePickerDate"))->setDate(QDate(2025, 3, 12));
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.BitBtnSearchClick();
        benchmark::DoNotOptimize(form.grab());
    }
    state.SetLabel(form.findChild<QLabel *>(QStringLiteral("Label2"))->text().toStdString());
}

BENCHMARK(BM_TextSearchShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateSearchShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    InstallProgramFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
