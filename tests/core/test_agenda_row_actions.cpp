// The agenda list's menu actions on a real agenda file: switching the flag R
// keeps the line as the user wrote it (an Easter-relative line stays one), and
// deleting a line forgets its remanent entries only once the file is saved.

#include "core/agenda/occurrence.h"
#include "core/common/clock.h"
#include "core/common/codec.h"
#include "core/common/text_file.h"
#include "core/editing/agenda_row_actions.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace agenda {
namespace {

using test::RecordingMessages;
using test::TempFolder;

const QString kPentecostMonday =
    QStringLiteral(R"("50","00","PAQU","???","???","2","c","","Lundi de Pentecôte","??","??","????")");
const QString kLoyer = QStringLiteral(R"("01","??","????","???","???","0","R","","Payer le loyer","??","??","????")");
const QString kFiller = QStringLiteral(R"("14","07","????","???","???","3","l","","Fête nationale","??","??","????")");

class RowActions : public testing::Test {
protected:
    TDateTime day(int d, int m, int y) const { return TDateTime::fromYmd(y, m, d); }
    QStringList fileLines() const { return ReadTextLines(path).value_or(QStringList()); }

    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    TempFolder dir;
    QString path = dir.file(QStringLiteral("Agenda.txt"));
    RecordingMessages messages;
    TREventList store;
};

TEST_F(RowActions, RemanenceOfAnEasterLineKeepsItsRule)
{
    dir.writeLines(QStringLiteral("Agenda.txt"), {kFiller, kPentecostMonday});
    messages.answers = {TAnswer::Yes, TAnswer::Yes};

    ASSERT_TRUE(ToggleEventRemanence(TAgEvent(kPentecostMonday, path), QStringLiteral("Lundi de Pentecôte"), store));
    const QString remanent =
        QStringLiteral(R"("50","00","PAQU","???","???","2","Rc","","Lundi de Pentecôte","??","??","????")");
    EXPECT_EQ(fileLines(), (QStringList{kFiller, remanent}));
    {
        // Next year the line still falls on Pentecost Monday, 9 June 2025.
        const TFixedClock nextYear(day(1, 1, 2025));
        const TAgendaRec read(fileLines().at(1), path);
        EXPECT_TRUE(OccursOn(read, day(9, 6, 2025)));
        EXPECT_FALSE(OccursOn(read, day(20, 5, 2025)));
    }

    store.Register(day(20, 5, 2024), remanent, path);
    ASSERT_TRUE(ToggleEventRemanence(TAgEvent(remanent, path), QStringLiteral("Lundi de Pentecôte"), store));
    EXPECT_EQ(fileLines(), (QStringList{kFiller, kPentecostMonday})) << "back to the line as it was";
    EXPECT_EQ(store.Count(), 0);
}

struct DeleteCase {
    const char *name;
    int fillerLines;  // lines of the file besides the deleted one
    bool failingSave; // the save runs into the file size limit
    bool changed;
};

void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeleteEvent : public RowActions, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteEvent, ForgetsTheRemanentEntriesOnlyOnceSaved)
{
    const DeleteCase &c = GetParam();
    QStringList lines{kLoyer};
    for (int i = 0; i < c.fillerLines; ++i)
        lines << kFiller;
    dir.writeLines(QStringLiteral("Agenda.txt"), lines);
    const QByteArray before = dir.read(QStringLiteral("Agenda.txt"));
    store.Register(day(1, 2, 2024), kLoyer, path)->Checked = true;
    store.Register(day(1, 3, 2024), kLoyer, path);
    messages.answers = {TAnswer::Yes};

    std::optional<test::FileSizeLimit> full;
    if (c.failingSave) {
        full.emplace(4096);
        ASSERT_TRUE(full->Holds());
    }
    const bool changed = DeleteAgendaEvent(TAgEvent(kLoyer, path), QStringLiteral("Payer le loyer"), store);
    full.reset();

    EXPECT_EQ(changed, c.changed);
    if (c.failingSave) {
        EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt")), before) << "the line stays in its file";
        EXPECT_EQ(store.Count(), 2) << "and so do its acknowledgements";
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("L'erreur [")));
        EXPECT_TRUE(
            messages.shown[1].text.endsWith(QStringLiteral("] s'est produit lors de la sauvegarde de ") + path));
    } else {
        EXPECT_FALSE(fileLines().contains(kLoyer));
        EXPECT_EQ(QFile::exists(path), c.fillerLines > 0) << "a file left without lines is removed";
        EXPECT_EQ(store.Count(), 0);
        EXPECT_EQ(messages.shown.size(), 1u) << "only the confirmation";
    }
}

INSTANTIATE_TEST_SUITE_P(RowActions, DeleteEvent,
                         testing::Values(DeleteCase{"Saved", 3, false, true},
                                         DeleteCase{"LastLineRemovesTheFile", 0, false, true},
                                         DeleteCase{"SaveFails", 200, true, false}),
                         [](const testing::TestParamInfo<DeleteCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace agenda
