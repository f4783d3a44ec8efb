// Every save of an agenda file run into a full disk at every byte it writes:
// the row menu's two actions and the editor's save. Whatever byte the disk
// refuses, the file and its ".bak" stay as they were, the user is told, and
// the change is still there to be saved again; a save that goes through leaves
// the new file and the previous one as its ".bak".

#include "core/common/clock.h"
#include "core/common/codec.h"
#include "core/common/file_utils.h"
#include "core/common/text_file.h"
#include "core/editing/agenda_editor.h"
#include "core/editing/agenda_row_actions.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <tuple>

namespace agenda {
namespace {

using test::RecordingMessages;
using test::TempFolder;

const QString kNoel = QStringLiteral(R"("25","12","????","???","???","0","","","Noël","??","??","????")");
const QString kLoyer = QStringLiteral(R"("01","??","????","???","???","0","R","","Payer le loyer","??","??","????")");
const QString kDentiste = QStringLiteral(R"("04","03","2024","???","???","1","","","Dentiste","??","??","????")");

// One save in a data folder: Agenda.txt holding the case's lines, an older
// Agenda.txt.bak, and two acknowledgements of the remanent line.
struct TSaveRun {
    QString folder;
    QString path = folder + QStringLiteral("Agenda.txt");
    RecordingMessages messages;
    TREventList store;
    QByteArray before;
    QByteArray olderBak = "; une copie plus ancienne\r\n";

    // written false: the files are there already.
    TSaveRun(const QString &dataFolder, const QStringList &lines, bool written = false) : folder(dataFolder)
    {
        before = TextBytes(lines);
        if (!written) {
            write(QStringLiteral("Agenda.txt"), before);
            write(QStringLiteral("Agenda.txt.bak"), olderBak);
        }
        store.Register(TDateTime::fromYmd(2024, 2, 1), kLoyer, path)->Checked = true;
        store.Register(TDateTime::fromYmd(2024, 3, 1), kLoyer, path);
    }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(folder + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QByteArray read(const QString &name) const
    {
        QFile f(folder + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

struct TOutcome {
    bool saved = false;
    // Whether what the user asked for is still held where it can be saved
    // again (the editor's list, the remanent acknowledgements of a line that
    // stayed in its file).
    bool changeHeld = false;
};

struct SaveCase {
    const char *name;
    QStringList lines;
    std::function<TOutcome(TSaveRun &)> save;
    QStringList saved; // the file's lines after a save that went through; empty: no file
};

void PrintTo(const SaveCase &c, std::ostream *os)
{
    *os << c.name;
}

TOutcome deleteLoyer(TSaveRun &run)
{
    run.messages.answers = {TAnswer::Yes};
    const bool saved = DeleteAgendaEvent(TAgEvent(kLoyer, run.path), QStringLiteral("Payer le loyer"), run.store);
    return {saved, !saved && run.store.Count() == 2};
}

TOutcome switchLoyer(TSaveRun &run)
{
    run.messages.answers = {TAnswer::Yes};
    const bool saved = ToggleEventRemanence(TAgEvent(kLoyer, run.path), QStringLiteral("Payer le loyer"), run.store);
    return {saved, !saved && run.store.Count() == 2};
}

TOutcome editorAdds(TSaveRun &run)
{
    TAgendaEditor editor(run.folder, run.store);
    editor.Load();
    editor.Select(0);
    editor.AppendLine(kDentiste);
    const bool saved = editor.Save() == TSaveResult::Saved;
    return {saved, editor.Modified() && editor.Count() == 4 && editor.SelectedLine()
                       && editor.SelectedLine()->Line == kDentiste};
}

TOutcome editorDeletesTheLastLine(TSaveRun &run)
{
    TAgendaEditor editor(run.folder, run.store);
    editor.Load();
    editor.Select(0);
    editor.DeleteSelected();
    const bool saved = editor.Save() == TSaveResult::Saved;
    return {saved, editor.Modified() && editor.Count() == 0};
}

// What is wrong after the save; nothing when all held.
QStringList faultsAfter(const SaveCase &c, const TSaveRun &run, const TOutcome &outcome)
{
    QStringList faults;
    const QStringList texts = run.messages.texts();
    const bool told = !texts.isEmpty() && texts.last().startsWith(QStringLiteral("L'erreur ["))
                      && texts.last().endsWith(QStringLiteral("] s'est produit lors de la sauvegarde de ") + run.path);
    if (outcome.saved) {
        if (c.saved.isEmpty() ? QFile::exists(run.path) : ReadTextLines(run.path) != std::optional(c.saved))
            faults << QStringLiteral("saved, but the file is not the new one");
        if (run.read(QStringLiteral("Agenda.txt.bak")) != run.before)
            faults << QStringLiteral("saved, but the .bak is not the previous file");
        if (told)
            faults << QStringLiteral("saved, but a failure was shown");
    } else {
        if (run.read(QStringLiteral("Agenda.txt")) != run.before)
            faults << QStringLiteral("failed, and the file changed");
        if (run.read(QStringLiteral("Agenda.txt.bak")) != run.olderBak)
            faults << QStringLiteral("failed, and the .bak changed");
        if (!told)
            faults << QStringLiteral("failed without the message: ") + texts.join(QLatin1Char('|'));
        if (!outcome.changeHeld)
            faults << QStringLiteral("failed, and the change is gone");
    }
    QStringList left = QDir(run.folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("Agenda.txt"));
    left.removeAll(QStringLiteral(".remplissage"));
    if (left != QStringList{QStringLiteral("Agenda.txt.bak")})
        faults << QStringLiteral("files left behind: ") + left.join(QLatin1Char(' '));
    return faults;
}

const SaveCase kSaveCases[] = {
    {"RowMenuDeletesAnEvent", {kNoel, kLoyer, kNoel}, deleteLoyer, {kNoel, kNoel}},
    {"RowMenuDeletesTheLastLine", {kLoyer}, deleteLoyer, {}},
    {"RowMenuSwitchesRemanence",
     {kNoel, kLoyer, kNoel},
     switchLoyer,
     {kNoel, QString(kLoyer).replace(QStringLiteral("\"R\""), QStringLiteral("\"\"")), kNoel}},
    {"EditorAddsALine", {kLoyer, kNoel, kNoel}, editorAdds, {kLoyer, kNoel, kNoel, kDentiste}},
    {"EditorDeletesTheLastLine", {kNoel}, editorDeletesTheLastLine, {}},
};

// With hard links the previous file is kept as ".bak" without taking room;
// without them it is copied, and that copy too can meet the full disk.
class FullDisk : public testing::TestWithParam<std::tuple<SaveCase, bool>> {};

TEST_P(FullDisk, AtAnyByteKeepsTheFileItsBackupAndTheChange)
{
    const SaveCase &c = std::get<0>(GetParam());
    const bool hardLinks = std::get<1>(GetParam());
    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};

    qint64 total = 0;
    {
        const TempFolder dir;
        TSaveRun run(dir.path(), c.lines);
        const TLimitedDiskSpace room(qint64(1) << 40, hardLinks);
        ASSERT_TRUE(c.save(run).saved);
        total = room.Written();
    }
    // How many faults the loop below injects (one per byte, and the save that fits).
    RecordProperty("faults_injected", static_cast<int>(total + 1));
    for (qint64 n = 0; n <= total; ++n) {
        const TempFolder dir;
        TSaveRun run(dir.path(), c.lines);
        TOutcome outcome;
        {
            const TLimitedDiskSpace room(n, hardLinks);
            outcome = c.save(run);
        }
        const QStringList faults = faultsAfter(c, run, outcome);
        ASSERT_TRUE(faults.isEmpty()) << "the disk took " << n << " of " << total
                                      << " bytes: " << faults.join(QStringLiteral("; ")).toStdString();
        ASSERT_TRUE(n < total || outcome.saved) << "the whole save fits";
    }
}

INSTANTIATE_TEST_SUITE_P(AgendaSaves, FullDisk, testing::Combine(testing::ValuesIn(kSaveCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<SaveCase, bool>> &i) {
                             return std::string(std::get<0>(i.param).name)
                                    + (std::get<1>(i.param) ? "_Linked" : "_Copied");
                         });

// The same saves on a real file system that is full: a small tmpfs. Only the
// save that removes the file goes through, its ".bak" being a second name.
class RealFullDisk : public testing::TestWithParam<SaveCase> {};

TEST_P(RealFullDisk, KeepsTheFileItsBackupAndTheChange)
{
    const SaveCase &c = GetParam();
    const std::optional<int> code = test::OnAFullDisk(
        [&](const QString &folder) { TSaveRun(folder, c.lines); },
        [&](const QString &folder) {
            const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
            TSaveRun run(folder, c.lines, true);
            const TOutcome outcome = c.save(run);
            QStringList faults = faultsAfter(c, run, outcome);
            // The system's reason, in French.
            if (!outcome.saved
                && !run.messages.texts()
                        .value(run.messages.texts().size() - 1)
                        .contains(QStringLiteral("[Aucun espace disponible sur le périphérique]")))
                faults << QStringLiteral("not said in French: ") + run.messages.texts().join(QLatin1Char('|'));
            if (!faults.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(faults.join(QStringLiteral("; "))));
            return faults.isEmpty() ? (outcome.saved ? 10 : 0) : 1;
        });
    if (!code)
        GTEST_SKIP() << "this machine does not let the test mount a small file system (tmpfs)";
    EXPECT_EQ(*code, c.saved.isEmpty() ? 10 : 0) << "0: failed as it should, 10: saved, 1: a fault (above)";
}

INSTANTIATE_TEST_SUITE_P(AgendaSaves, RealFullDisk, testing::ValuesIn(kSaveCases),
                         [](const testing::TestParamInfo<SaveCase> &i) { return std::string(i.param.name); });

// A row action on a file the disk gives back only in part: writing back what
// was read would cut off the rest, so the file is left alone and the user told.
struct PartReadCase {
    const char *name;
    std::function<TOutcome(TSaveRun &)> act;
};

void PrintTo(const PartReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class PartlyRead : public testing::TestWithParam<PartReadCase> {};

TEST_P(PartlyRead, FileIsLeftAsItWas)
{
    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    const TempFolder dir;
    TSaveRun run(dir.path(), {kNoel, kLoyer, kNoel, kNoel});
    TOutcome outcome;
    {
        // The two first lines come, then the disk fails.
        const TFailingReads failing(TextBytes({kNoel, kLoyer}).size());
        outcome = GetParam().act(run);
    }
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(run.read(QStringLiteral("Agenda.txt")).toStdString(), run.before.toStdString());
    EXPECT_EQ(run.read(QStringLiteral("Agenda.txt.bak")).toStdString(), run.olderBak.toStdString());
    EXPECT_EQ(run.store.Count(), 2);
    ASSERT_EQ(run.messages.texts().size(), 1) << run.messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(run.messages.texts()[0], QStringLiteral("Impossible de lire le fichier ") + run.path
                                           + QStringLiteral(" : Erreur d'entrée/sortie"));
}

INSTANTIATE_TEST_SUITE_P(RowMenu, PartlyRead,
                         testing::Values(PartReadCase{"DeleteAnEvent", deleteLoyer},
                                         PartReadCase{"SwitchRemanence", switchLoyer}),
                         [](const testing::TestParamInfo<PartReadCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace agenda
