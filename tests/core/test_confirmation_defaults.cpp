// Which button Enter presses in the questions that stand before a change of an
// agenda file: "&Non" where the answer "&Oui" destroys lines, so that a hurried
// Enter keeps them; "&Oui" where it keeps the user's work.

#include "core/common/clock.h"
#include "core/editing/agenda_editor.h"
#include "core/editing/agenda_row_actions.h"
#include "core/editing/event_search.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace agenda {
namespace {

using test::RecordingMessages;
using test::TempFolder;

const QString kLoyer = QStringLiteral(R"("01","??","????","???","???","2","R","","Payer le loyer","??","??","????")");

struct Fixture {
    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    TempFolder data;
    TempFolder program;
    RecordingMessages messages;
    TREventList store;
    QString path() const { return data.file(QStringLiteral("Agenda.txt")); }
};

struct QuestionCase {
    const char *name;
    // Asks the question; the recorder answers it with Enter's button.
    std::function<void(Fixture &)> ask;
    TAnswer enter;
};

// Failures name the row.
void PrintTo(const QuestionCase &c, std::ostream *os)
{
    *os << c.name;
}

class QuestionBeforeAChange : public testing::TestWithParam<QuestionCase> {};

TEST_P(QuestionBeforeAChange, HasTheDefaultButtonItsAnswerCallsFor)
{
    Fixture f;
    f.data.writeLines(QStringLiteral("Agenda.txt"), {kLoyer});
    f.messages.answers = {GetParam().enter};
    GetParam().ask(f);
    ASSERT_EQ(f.messages.shown.size(), 1u) << f.messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.messages.shown[0].defaultAnswer, GetParam().enter);
    if (GetParam().enter == TAnswer::No) {
        EXPECT_TRUE(QFile::exists(f.path())) << "Enter kept the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Confirmations, QuestionBeforeAChange,
                         testing::Values(QuestionCase{"EmptyingTheEditorsFile",
                                                      [](Fixture &f) {
                                                          TAgendaEditor editor(f.data.path(), f.store);
                                                          editor.Load();
                                                          EXPECT_FALSE(editor.EmptyFile());
                                                      },
                                                      TAnswer::No},
                                         QuestionCase{"DeletingASearchResult",
                                                      [](Fixture &f) {
                                                          TEventSearch search(f.data.path(), f.program.path());
                                                          TSearchCriteria c;
                                                          c.text = QStringLiteral("loyer");
                                                          search.Search(c);
                                                          EXPECT_EQ(search.Delete(0, f.store),
                                                                    TDeleteOutcome::Declined);
                                                      },
                                                      TAnswer::No},
                                         QuestionCase{"DeletingARowOfTheList",
                                                      [](Fixture &f) {
                                                          EXPECT_FALSE(DeleteAgendaEvent(
                                                              TAgEvent(kLoyer, f.path()),
                                                              QStringLiteral("Payer le loyer"), f.store));
                                                      },
                                                      TAnswer::No},
                                         QuestionCase{"SavingTheEditorsChanges",
                                                      [](Fixture &f) {
                                                          TAgendaEditor editor(f.data.path(), f.store);
                                                          editor.Load();
                                                          editor.Select(0);
                                                          editor.DeleteSelected();
                                                          EXPECT_TRUE(editor.AskToSave());
                                                      },
                                                      TAnswer::Yes}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace agenda
