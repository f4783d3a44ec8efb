// Another program writes into an agenda file while the agenda list's menu or
// the search window asks the user about one of its lines. What it wrote must
// survive the answer: the change is made on the file as it is then, or, when
// the line is no longer there as it was, nothing is written at all.

#include "core/agenda/agenda_files.h"
#include "core/common/clock.h"
#include "core/common/text_file.h"
#include "core/editing/agenda_row_actions.h"
#include "core/editing/event_search.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace agenda {
namespace {

using test::RecordingMessages;
using test::TempFolder;

const QString kNoel = QStringLiteral(R"("25","12","????","???","???","0","","","Noël","??","??","????")");
const QString kLoyer = QStringLiteral(R"("01","??","????","???","???","2","R","","Payer le loyer","??","??","????")");
const QString kLoyerNotRemanent =
    QStringLiteral(R"("01","??","????","???","???","2","","","Payer le loyer","??","??","????")");
const QString kDentiste = QStringLiteral(R"("12","03","2024","???","???","1","","","Dentiste","??","??","????")");
const QString kAdded = QStringLiteral(R"("14","02","????","???","???","0","","","Ajouté ailleurs","??","??","????")");
const QString kLoyerMoved =
    QStringLiteral(R"("05","??","????","???","???","2","R","","Payer le loyer","??","??","????")");

// One of the three actions on kLoyer, answered yes; true when it says the file
// was changed.
struct ActionCase {
    const char *name;
    std::function<bool(const QString &path, const QString &folder, TREventList &store)> run;
    QStringList done;    // the lines of kOutside once the action is made there
    QString notDoneText; // what the message says was not done
};

struct OutsideCase {
    const char *name;
    std::function<void(const TempFolder &dir)> write; // what the other program does
    bool lineStays;
};

void PrintTo(const ActionCase &c, std::ostream *os)
{
    *os << c.name;
}

void PrintTo(const OutsideCase &c, std::ostream *os)
{
    *os << c.name;
}

const QStringList kBefore{kNoel, kLoyer, kDentiste};
const QStringList kOutside{kAdded, kNoel, kLoyer, kDentiste};

const ActionCase kActions[] = {
    {"RowDelete",
     [](const QString &path, const QString &, TREventList &store) {
         return DeleteAgendaEvent(TAgEvent(kLoyer, path), QStringLiteral("Payer le loyer"), store);
     },
     {kAdded, kNoel, kDentiste},
     QStringLiteral("l'événement n'a pas été supprimé.")},
    {"RowRemanence",
     [](const QString &path, const QString &, TREventList &store) {
         return ToggleEventRemanence(TAgEvent(kLoyer, path), QStringLiteral("Payer le loyer"), store);
     },
     {kAdded, kNoel, kLoyerNotRemanent, kDentiste},
     QStringLiteral("l'événement n'a pas été modifié.")},
    {"SearchDelete",
     [](const QString &, const QString &folder, TREventList &store) {
         TEventSearch search(folder, folder);
         TSearchCriteria criteria;
         criteria.text = QStringLiteral("loyer");
         search.Search(criteria);
         EXPECT_EQ(search.Count(), 1);
         return search.Delete(0, store) == TDeleteOutcome::Deleted;
     },
     {kAdded, kNoel, kDentiste},
     QStringLiteral("l'événement n'a pas été supprimé.")},
};

const OutsideCase kOutsideChanges[] = {
    {"AddsALine", [](const TempFolder &dir) { dir.writeLines(QStringLiteral("Agenda.txt"), kOutside); }, true},
    {"ChangesTheLine",
     [](const TempFolder &dir) {
         dir.writeLines(QStringLiteral("Agenda.txt"), {kAdded, kNoel, kLoyerMoved, kDentiste});
     },
     false},
    {"RemovesTheLine",
     [](const TempFolder &dir) {
         dir.writeLines(QStringLiteral("Agenda.txt"), {kAdded, kNoel});
     },
     false},
    {"RemovesTheFile", [](const TempFolder &dir) { QFile::remove(dir.file(QStringLiteral("Agenda.txt"))); }, false},
};

class OutsideLineChange : public testing::TestWithParam<std::tuple<ActionCase, OutsideCase>> {
protected:
    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    TempFolder dir;
    QString path = dir.file(QStringLiteral("Agenda.txt"));
    RecordingMessages messages;
    TREventList store;
};

TEST_P(OutsideLineChange, SurvivesTheAnswer)
{
    // Named, not bound: a lambda below captures them.
    const ActionCase &action = std::get<0>(GetParam());
    const OutsideCase &outside = std::get<1>(GetParam());
    dir.writeLines(QStringLiteral("Agenda.txt"), kBefore);
    store.Register(TDateTime::fromYmd(2024, 3, 1), kLoyer, path);
    QByteArray written; // the file as the other program left it
    bool done = false;
    messages.whileShown = [&] {
        if (done)
            return;
        done = true;
        outside.write(dir);
        written = QFile::exists(path) ? dir.read(QStringLiteral("Agenda.txt")) : QByteArray();
    };
    messages.answers = {TAnswer::Yes};

    const bool changed = action.run(path, dir.path(), store);

    ASSERT_TRUE(done) << "the question was asked";
    EXPECT_EQ(changed, outside.lineStays);
    if (outside.lineStays) {
        EXPECT_EQ(ReadTextLines(path).value_or(QStringList()), action.done) << "made on what the file holds now";
        EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt.bak")), written) << "the backup is the file just before";
        EXPECT_EQ(messages.shown.size(), 1u) << "only the confirmation";
        EXPECT_EQ(store.Count(), 0) << "the line's remanent entries went with it";
        return;
    }
    EXPECT_EQ(QFile::exists(path), !written.isEmpty());
    if (!written.isEmpty()) {
        EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt")), written) << "nothing written";
    }
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak"))) << "no backup made";
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Le fichier ") + path
                                          + QStringLiteral(" a été modifié par un autre programme ; ")
                                          + action.notDoneText);
    EXPECT_EQ(messages.shown[1].kind, TMessageKind::Warning);
    EXPECT_EQ(store.Count(), 1) << "the remanent entries stay with the line";
}

INSTANTIATE_TEST_SUITE_P(AgendaLines, OutsideLineChange,
                         testing::Combine(testing::ValuesIn(kActions), testing::ValuesIn(kOutsideChanges)),
                         [](const testing::TestParamInfo<OutsideLineChange::ParamType> &i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

} // namespace
} // namespace agenda
