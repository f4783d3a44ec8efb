// Every save of an agenda file run into a full disk at every byte it writes:
// the row menu's two actions and the editor's save. Whatever byte the disk
// refuses, the file and its ".bak" stay as they were, the user is told, and
// the change is still there to be saved again; a save that goes through leaves
// the new file and the previous one as its ".bak".

#include "core/agenda_editor.h"
#include "core/agenda_row_actions.h"
#include "core/clock.h"
#include "core/codec.h"
#include "core/file_utils.h"
#include "core/text_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace agenda {
namespace {

using test::RecordingMessages;
using test::TempFolder;

const QString kNoel = QStringLiteral(R"("25","12","????","???","???","0","","","Noël","??","??","????")");
const QString kLoyer = QStringLiteral(R"("01","??","????","???","???","0","R","","Payer le loyer","??","??","????")");
const QString kDentiste = QStringLiteral(R"("04","03","2024","???","???","1","","","Dentiste","??","??","????")");

// One save on a fresh data folder: Agenda.txt holding the case's lines, an
// older Agenda.txt.bak, and two acknowledgements of the remanent line.
struct TSaveRun {
    TempFolder dir;
    QString path = dir.file(QStringLiteral("Agenda.txt"));
    RecordingMessages messages;
    TREventList store;
    QByteArray before;
    QByteArray olderBak = "; une copie plus ancienne\r\n";

    explicit TSaveRun(const QStringList &lines)
    {
        dir.writeLines(QStringLiteral("Agenda.txt"), lines);
        dir.write(QStringLiteral("Agenda.txt.bak"), olderBak);
        before = dir.read(QStringLiteral("Agenda.txt"));
        store.Register(TDateTime::fromYmd(2024, 2, 1), kLoyer, path)->Checked = true;
        store.Register(TDateTime::fromYmd(2024, 3, 1), kLoyer, path);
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
    QStringList saved;  // the file's lines after a save that went through; empty: no file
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
    TAgendaEditor editor(run.dir.path(), run.store);
    editor.Load();
    editor.Select(0);
    editor.AppendLine(kDentiste);
    const bool saved = editor.Save() == TSaveResult::Saved;
    return {saved, editor.Modified() && editor.Count() == 4 && editor.SelectedLine()
                       && editor.SelectedLine()->Line == kDentiste};
}

TOutcome editorDeletesTheLastLine(TSaveRun &run)
{
    TAgendaEditor editor(run.dir.path(), run.store);
    editor.Load();
    editor.Select(0);
    editor.DeleteSelected();
    const bool saved = editor.Save() == TSaveResult::Saved;
    return {saved, editor.Modified() && editor.Count() == 0};
}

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
        TSaveRun run(c.lines);
        const TLimitedDiskSpace room(qint64(1) << 40, hardLinks);
        ASSERT_TRUE(c.save(run).saved);
        total = room.Written();
    }
    for (qint64 n = 0; n <= total; ++n) {
        SCOPED_TRACE(testing::Message() << "the disk takes " << n << " of " << total << " bytes");
        TSaveRun run(c.lines);
        TOutcome outcome;
        {
            const TLimitedDiskSpace room(n, hardLinks);
            outcome = c.save(run);
        }
        const QStringList texts = run.messages.texts();
        const bool told = !texts.isEmpty() && texts.last().startsWith(QStringLiteral("L'erreur ["))
                          && texts.last().endsWith(QStringLiteral("] s'est produit lors de la sauvegarde de ")
                                                   + run.path);
        if (n == total) {
            EXPECT_TRUE(outcome.saved) << "the whole save fits";
        }
        if (outcome.saved) {
            if (c.saved.isEmpty()) {
                EXPECT_FALSE(QFile::exists(run.path));
            } else {
                EXPECT_EQ(ReadTextLines(run.path), std::optional<QStringList>(c.saved));
            }
            EXPECT_EQ(run.dir.read(QStringLiteral("Agenda.txt.bak")).toStdString(), run.before.toStdString())
                << "the previous file";
            EXPECT_FALSE(told);
        } else {
            EXPECT_EQ(run.dir.read(QStringLiteral("Agenda.txt")).toStdString(), run.before.toStdString());
            EXPECT_EQ(run.dir.read(QStringLiteral("Agenda.txt.bak")).toStdString(), run.olderBak.toStdString());
            EXPECT_TRUE(told) << texts.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(outcome.changeHeld);
        }
        QStringList left = QDir(run.dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("Agenda.txt"));
        EXPECT_EQ(left, QStringList{QStringLiteral("Agenda.txt.bak")}) << "no temporary file is left behind";
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(AgendaSaves, FullDisk, testing::Combine(testing::Values(
    SaveCase{"RowMenuDeletesAnEvent", {kNoel, kLoyer, kNoel}, deleteLoyer, {kNoel, kNoel}},
    SaveCase{"RowMenuDeletesTheLastLine", {kLoyer}, deleteLoyer, {}},
    SaveCase{"RowMenuSwitchesRemanence", {kNoel, kLoyer, kNoel}, switchLoyer,
             {kNoel, QString(kLoyer).replace(QStringLiteral("\"R\""), QStringLiteral("\"\"")), kNoel}},
    SaveCase{"EditorAddsALine", {kLoyer, kNoel, kNoel}, editorAdds, {kLoyer, kNoel, kNoel, kDentiste}},
    SaveCase{"EditorDeletesTheLastLine", {kNoel}, editorDeletesTheLastLine, {}}),
    testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<SaveCase, bool>> &i) {
        return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) ? "_Linked" : "_Copied");
    });

} // namespace
} // namespace agenda
