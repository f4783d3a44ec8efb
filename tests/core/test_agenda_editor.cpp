// The agenda file editor's model on real files in a temporary data folder: how
// the controls' values become lines, what each change does to the list, the
// remanent store and the file, and saves that meet another program's change
// or a full disk.

#include "core/common/clock.h"
#include "core/common/codec.h"
#include "core/common/file_utils.h"
#include "core/common/text_file.h"
#include "core/editing/agenda_editor.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace agenda {
namespace {

using test::RecordingMessages;
using test::TempFolder;

const QString kNoel = QStringLiteral(R"("25","12","????","???","???","0","","","Noël","??","??","????")");
const QString kLoyer = QStringLiteral(R"("01","??","????","???","???","2","R","","Payer le loyer","??","??","????")");
const QString kPentecote = QStringLiteral(R"("49","00","PAQU","???","???","2","c","","Pentecôte","??","??","????")");
const QString kDentiste = QStringLiteral(R"("04","03","2024","???","???","1","","","Dentiste","??","??","????")");
const QString kReunion = QStringLiteral(R"("??","??","????","2LU","???","1","","","Réunion","??","??","????")");

class Editor : public testing::Test {
protected:
    // Tuesday 12 March 2024: Pentecost is on 19 May.
    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    TempFolder data;
    RecordingMessages messages;
    TREventList store;

    QString path(const QString &name = QStringLiteral("Agenda.txt")) const { return data.file(name); }
    QStringList fileLines(const QString &name = QStringLiteral("Agenda.txt")) const
    {
        return ReadTextLines(path(name)).value_or(QStringList{QStringLiteral("<no file>")});
    }
    // An editor on Agenda.txt holding lines, line selected.
    std::unique_ptr<TAgendaEditor> open(const QStringList &lines, int selected = 0)
    {
        data.writeLines(QStringLiteral("Agenda.txt"), lines);
        auto editor = std::make_unique<TAgendaEditor>(data.path(), store);
        editor->Load();
        editor->Select(selected);
        return editor;
    }
    static TEditorFields shown(const TAgendaEditor &editor) { return FieldsOf(*editor.SelectedLine()); }
};

// --- Controls to line ---------------------------------------------------------

struct EditCase {
    const char *name;
    QString line;
    std::function<void(TEditorFields &)> edit;
    QString written;
    QString display;
};

class EditedLine : public Editor, public testing::WithParamInterface<EditCase> {};

TEST_P(EditedLine, IsWrittenAsTheControlsSay)
{
    const EditCase &c = GetParam();
    auto editor = open({c.line});
    TEditorFields f = shown(*editor);
    c.edit(f);
    editor->FieldsChanged(f);
    EXPECT_TRUE(editor->Editing());
    ASSERT_TRUE(editor->Modify(f));
    EXPECT_FALSE(editor->Editing());
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(editor->Line(0).Line, c.written);
    if (!c.display.isEmpty()) {
        EXPECT_EQ(editor->DisplayText(0), c.display);
    }
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Editor, EditedLine,
    testing::Values(
        EditCase{"DateOneSlashFiveSlash", kNoel, [](TEditorFields &f) { f.date = QStringLiteral("1/5/"); },
                 QStringLiteral(R"("01","05","????","???","???","0","","","Noël","??","??","????")"),
                 QStringLiteral("01/05/????   Noël")},
        EditCase{"EmptyDateBox",
                 kNoel,
                 [](TEditorFields &f) { f.date.clear(); },
                 QStringLiteral(R"("00","00","????","???","???","0","","","Noël","??","??","????")"),
                 {}},
        EditCase{"ShortYearFilledInFront",
                 kNoel,
                 [](TEditorFields &f) { f.date = QStringLiteral("25/12/24"); },
                 QStringLiteral(R"("25","12","??24","???","???","0","","","Noël","??","??","????")"),
                 {}},
        EditCase{"MondayEveryWeek",
                 kNoel,
                 [](TEditorFields &f) {
                     f.weekday = true;
                     f.weekdayEntry = 1;
                 },
                 QStringLiteral(R"("25","12","????","LUN","???","0","","","Noël","??","??","????")"),
                 {}},
        EditCase{"SecondMondayFromTheEnd",
                 kNoel,
                 [](TEditorFields &f) {
                     f.weekday = true;
                     f.weekdayEntry = 1;
                     f.weekdayOrdinal = QStringLiteral("2");
                     f.fromEnd = true;
                 },
                 QStringLiteral(R"("25","12","????","LU2","???","0","","","Noël","??","??","????")"),
                 {}},
        EditCase{"SecondMonday",
                 kNoel,
                 [](TEditorFields &f) {
                     f.weekday = true;
                     f.weekdayEntry = 1;
                     f.weekdayOrdinal = QStringLiteral("2");
                 },
                 QStringLiteral(R"("25","12","????","2LU","???","0","","","Noël","??","??","????")"),
                 {}},
        EditCase{"WeekdayRuleUnticked",
                 kReunion,
                 [](TEditorFields &f) { f.weekday = false; },
                 QStringLiteral(R"("??","??","????","???","???","1","","","Réunion","??","??","????")"),
                 {}},
        EditCase{"EveryFifteenDays",
                 kNoel,
                 [](TEditorFields &f) {
                     f.cycle = true;
                     f.cycleEntry = 0;
                     f.cycleCount = QStringLiteral("15");
                 },
                 QStringLiteral(R"("25","12","????","???","15J","0","","","Noël","??","??","????")"),
                 {}},
        EditCase{"EveryYear",
                 kNoel,
                 [](TEditorFields &f) {
                     f.cycle = true;
                     f.cycleEntry = 3;
                     f.cycleCount = QStringLiteral("1");
                 },
                 QStringLiteral(R"("25","12","????","???","01A","0","","","Noël","??","??","????")"),
                 {}},
        EditCase{"FlagsInTheirOrderHolidayFlagsKept",
                 QStringLiteral(R"("14","07","????","???","???","3","l","","Fête nationale","??","??","????")"),
                 [](TEditorFields &f) { f.R = f.N = f.W = f.X = f.D = f.O = true; },
                 QStringLiteral(R"("14","07","????","???","???","3","ODXWNRl","","Fête nationale","??","??","????")"),
                 {}},
        EditCase{
            "QuotesDoubled", kNoel,
            [](TEditorFields &f) {
                f.label = QStringLiteral(R"(Dire "joyeux Noël")");
                f.command = QStringLiteral(R"(notify-send "Noël")");
            },
            QStringLiteral(
                R"("25","12","????","???","???","0","","notify-send ""Noël""","Dire ""joyeux Noël""","??","??","????")"),
            QStringLiteral(R"(25/12/????   Dire "joyeux Noël")")},
        EditCase{"LineEndsInATextBecomeBlanks",
                 kNoel,
                 [](TEditorFields &f) { f.label = QStringLiteral("Noël\r\nen famille\x1a"); },
                 QStringLiteral(R"("25","12","????","???","???","0","","","Noël  en famille ","??","??","????")"),
                 {}},
        EditCase{"EasterRuleKeptWhenTheLabelChanges", kPentecote,
                 [](TEditorFields &f) { f.label = QStringLiteral("Pentecôte (férié)"); },
                 QStringLiteral(R"x("49","00","PAQU","???","???","2","c","","Pentecôte (férié)","??","??","????")x"),
                 QStringLiteral("19/05/2024   Pentecôte (férié)")},
        EditCase{"EasterLineWithAChangedDateIsADate",
                 kPentecote,
                 [](TEditorFields &f) { f.date = QStringLiteral("20/05/2024"); },
                 QStringLiteral(R"("20","05","2024","???","???","2","c","","Pentecôte","??","??","????")"),
                 {}},
        EditCase{"LevelOutsideTheListKept",
                 QStringLiteral(R"("25","12","????","???","???","150","","","Noël","??","??","????")"),
                 [](TEditorFields &f) { f.label = QStringLiteral("Noël !"); },
                 QStringLiteral(R"("25","12","????","???","???","150","","","Noël !","??","??","????")"),
                 {}},
        EditCase{"CommentText", QStringLiteral("; à trier"), [](TEditorFields &f) { f.label = QStringLiteral("trié"); },
                 QStringLiteral(";trié"), QStringLiteral("trié")}),
    [](const testing::TestParamInfo<EditCase> &i) { return std::string(i.param.name); });

// Values the line format cannot hold are refused, naming the field; the line
// and the controls stay as they were, still being edited.
struct RefusedCase {
    const char *name;
    std::function<void(TEditorFields &)> edit;
    const char *field;
};

class RefusedValue : public Editor, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedValue, IsRefusedByModifyAndAdd)
{
    auto editor = open({kNoel});
    TEditorFields f = shown(*editor);
    GetParam().edit(f);
    editor->FieldsChanged(f);
    EXPECT_FALSE(editor->Modify(f));
    EXPECT_FALSE(editor->Add(f));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Warning);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(GetParam().field)))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(editor->Count(), 1);
    EXPECT_EQ(editor->Line(0).Line, kNoel);
    EXPECT_TRUE(editor->Editing());
    EXPECT_FALSE(editor->Modified());
}

INSTANTIATE_TEST_SUITE_P(Editor, RefusedValue,
                         testing::Values(RefusedCase{"OrdinalTen",
                                                     [](TEditorFields &f) {
                                                         f.weekday = true;
                                                         f.weekdayEntry = 5;
                                                         f.weekdayOrdinal = QStringLiteral("10");
                                                     },
                                                     "rang du jour"},
                                         RefusedCase{"NegativeOrdinal",
                                                     [](TEditorFields &f) {
                                                         f.weekday = true;
                                                         f.weekdayEntry = 5;
                                                         f.weekdayOrdinal = QStringLiteral("-1");
                                                     },
                                                     "rang du jour"},
                                         RefusedCase{"CountOfAHundred",
                                                     [](TEditorFields &f) {
                                                         f.cycle = true;
                                                         f.cycleEntry = 0;
                                                         f.cycleCount = QStringLiteral("100");
                                                     },
                                                     "intervalle"}),
                         [](const testing::TestParamInfo<RefusedCase> &i) { return std::string(i.param.name); });

TEST_F(Editor, AnOrdinalOrCountTheFormatHoldsIsAccepted)
{
    auto editor = open({kNoel});
    TEditorFields f = shown(*editor);
    f.weekday = true;
    f.weekdayEntry = 5;
    f.weekdayOrdinal = QStringLiteral("9");
    f.cycle = true;
    f.cycleEntry = 2;
    f.cycleCount = QStringLiteral("99");
    ASSERT_TRUE(editor->Modify(f));
    EXPECT_EQ(editor->Line(0).Line,
              QStringLiteral(R"("25","12","????","9VE","99M","0","","","Noël","??","??","????")"));
}

// --- Browsing and editing -------------------------------------------------------

TEST_F(Editor, TheMatchTestEntersAndLeavesEditing)
{
    auto editor = open({kReunion, QStringLiteral(";note")});
    const TEditorFields f = shown(*editor);
    editor->FieldsChanged(f);
    EXPECT_FALSE(editor->Editing());
    TEditorFields changed = f;
    changed.N = true;
    editor->FieldsChanged(changed);
    EXPECT_TRUE(editor->Editing());
    editor->Select(1);
    EXPECT_EQ(editor->Selected(), 0) << "the list is locked while editing";
    editor->FieldsChanged(f);
    EXPECT_FALSE(editor->Editing()) << "back to the line's values";
    editor->Select(1);
    TEditorFields comment = shown(*editor);
    EXPECT_EQ(comment.label, QStringLiteral("note"));
    comment.label = QStringLiteral("autre");
    editor->FieldsChanged(comment);
    EXPECT_TRUE(editor->Editing());
    editor->Cancel();
    EXPECT_FALSE(editor->Editing());
    EXPECT_FALSE(editor->Modified());
}

TEST_F(Editor, AddAfterAnEditKeepsTheLineAndAddsTheEditedOneBelow)
{
    auto editor = open({kDentiste, kNoel}, 1);
    TEditorFields f = shown(*editor);
    f.label = QStringLiteral("Noël chez Marie");
    editor->FieldsChanged(f);
    ASSERT_TRUE(editor->Add(f));
    ASSERT_EQ(editor->Count(), 3);
    EXPECT_EQ(editor->Line(1).Line, kNoel);
    EXPECT_EQ(editor->Line(2).Line,
              QStringLiteral(R"("25","12","????","???","???","0","","","Noël chez Marie","??","??","????")"));
    EXPECT_EQ(editor->Selected(), 2);
    EXPECT_TRUE(editor->Modified());
}

// --- Opening ----------------------------------------------------------------------

TEST_F(Editor, ALineOccurringTwiceSelectsTheSecond)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, kDentiste, kNoel, kLoyer});
    TAgendaEditor editor(data.path(), store);
    editor.Load(kNoel);
    EXPECT_EQ(editor.Selected(), 2);
    editor.Load(QStringLiteral("absent"));
    EXPECT_EQ(editor.Selected(), 0);
}

TEST_F(Editor, OpeningWithALineToAddAppendsItAndOffersNoAddUntilBrowsing)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    TAgendaEditor editor(data.path(), store);
    editor.Load(kDentiste, {.addLine = true});
    ASSERT_EQ(editor.Count(), 2);
    EXPECT_EQ(editor.Selected(), 1);
    EXPECT_EQ(editor.Line(1).Line, kDentiste);
    EXPECT_FALSE(editor.AddAllowed());
    EXPECT_FALSE(editor.Modified());
    editor.FieldsChanged(FieldsOf(editor.Line(1)));
    EXPECT_TRUE(editor.AddAllowed());
}

// The wizard's line opens as a change: leaving the file asks whether to keep it.
TEST_F(Editor, OpeningMarkedModifiedKeepsTheFlagUntilTheNextFile)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    TAgendaEditor editor(data.path(), store);
    editor.Load(kDentiste, {.markModified = true, .addLine = true});
    EXPECT_EQ(editor.Count(), 2);
    EXPECT_TRUE(editor.Modified());
    editor.Load();
    EXPECT_FALSE(editor.Modified());
}

TEST_F(Editor, WithoutAnyFileNothingIsSelectedAndNothingCanBeEdited)
{
    TAgendaEditor editor(data.path(), store);
    ASSERT_EQ(editor.Chooser().size(), 11);
    for (const QString &entry : editor.Chooser())
        EXPECT_TRUE(entry.endsWith(QStringLiteral("  (vide)"))) << entry.toStdString();
    EXPECT_EQ(editor.ChooserIndex(), -1);
    editor.Load(kDentiste, {.addLine = true});
    EXPECT_FALSE(editor.HasFile());
    EXPECT_FALSE(editor.Editable());
    EXPECT_EQ(editor.Count(), 0);
    editor.AddEmptyComment();
    EXPECT_EQ(editor.Count(), 0);

    // Picking an empty entry starts an empty list that the first save creates.
    ASSERT_TRUE(editor.ChooseFile(3));
    EXPECT_TRUE(editor.Editable());
    EXPECT_EQ(editor.FilePath(), path(QStringLiteral("Agenda2.txt")));
    editor.AddEmptyComment();
    editor.AppendLine(kNoel);
    EXPECT_EQ(editor.Selected(), 1);
    EXPECT_EQ(editor.Save(), TSaveResult::Saved);
    EXPECT_EQ(fileLines(QStringLiteral("Agenda2.txt")), QStringList({QStringLiteral(";"), kNoel}));
    EXPECT_EQ(editor.Chooser()[3], QStringLiteral("Agenda2.txt"));
    EXPECT_EQ(editor.ChooserIndex(), 3);
    EXPECT_FALSE(editor.Modified());
}

TEST_F(Editor, TheChooserSelectsTheFirstFileThatExists)
{
    data.writeLines(QStringLiteral("Agenda4.txt"), {kNoel});
    data.writeLines(QStringLiteral("Agenda7.txt"), {kLoyer});
    TAgendaEditor editor(data.path(), store);
    EXPECT_EQ(editor.ChooserIndex(), 5);
    editor.Load();
    EXPECT_EQ(editor.Count(), 1);
    EXPECT_EQ(editor.Line(0).SourceFn, path(QStringLiteral("Agenda4.txt")));
}

// A file that is not read whole is shown as far as it was read, never
// written back over.
TEST_F(Editor, AFileThatCannotBeReadIsNotEditable)
{
    const QByteArray fifo = QFile::encodeName(path());
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    TAgendaEditor editor(data.path(), store);
    editor.SetChooserIndex(0);
    editor.Load(kNoel, {.addLine = true});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("n'est pas un fichier ordinaire")));
    EXPECT_TRUE(editor.HasFile());
    EXPECT_FALSE(editor.Editable());
    EXPECT_EQ(editor.Count(), 0);
    editor.AddEmptyComment();
    EXPECT_EQ(editor.Count(), 0);
    EXPECT_TRUE(editor.AskToSave());
    EXPECT_EQ(messages.shown.size(), 1u) << "nothing to save";
}

// --- Changes to the list -----------------------------------------------------------

TEST_F(Editor, UntickingAndTickingAgainKeepsTheLine)
{
    auto editor = open({kPentecote, kReunion});
    editor->Tick(0, false);
    EXPECT_TRUE(editor->Line(0).IsComment);
    EXPECT_EQ(editor->Line(0).Line, QLatin1Char(';') + kPentecote);
    EXPECT_EQ(editor->DisplayText(0), kPentecote);
    editor->Tick(0, true);
    EXPECT_TRUE(editor->Line(0).IsEvent());
    EXPECT_EQ(editor->Line(0).Line, kPentecote) << "the Easter rule stays";
    EXPECT_EQ(editor->DisplayText(0), QStringLiteral("19/05/2024   Pentecôte"));
    editor->Tick(1, false);
    EXPECT_EQ(editor->Selected(), 1);
    EXPECT_TRUE(editor->Modified());
}

TEST_F(Editor, TickingACommentWithoutFieldsGivesAnEmptyEvent)
{
    auto editor = open({QStringLiteral(";à faire")});
    editor->Tick(0, true);
    EXPECT_TRUE(editor->Line(0).IsEvent());
    EXPECT_EQ(editor->DisplayText(0), QStringLiteral("??/??/????   "));
}

TEST_F(Editor, MovingStopsAtTheEnds)
{
    auto editor = open({kNoel, kDentiste, kLoyer});
    editor->MoveUp();
    EXPECT_FALSE(editor->Modified());
    editor->MoveDown();
    editor->MoveDown();
    EXPECT_EQ(editor->Selected(), 2);
    EXPECT_EQ(editor->Line(2).Line, kNoel);
    editor->MoveDown();
    EXPECT_EQ(editor->Selected(), 2);
    editor->MoveUp();
    EXPECT_EQ(editor->Line(0).Line, kDentiste);
    EXPECT_EQ(editor->Line(1).Line, kNoel);
    EXPECT_EQ(editor->Line(2).Line, kLoyer);
    EXPECT_TRUE(editor->Modified());
}

TEST_F(Editor, DeletingTheLastLineSelectsTheNewLastLine)
{
    auto editor = open({kNoel, kDentiste, kLoyer}, 2);
    editor->DeleteSelected();
    EXPECT_EQ(editor->Count(), 2);
    EXPECT_EQ(editor->Selected(), 1);
    editor->Select(0);
    editor->DeleteSelected();
    EXPECT_EQ(editor->Selected(), 0);
    EXPECT_EQ(editor->Line(0).Line, kDentiste);
    editor->DeleteSelected();
    EXPECT_EQ(editor->Selected(), -1);
}

TEST_F(Editor, AnEmptyCommentGoesAboveTheSelection)
{
    auto editor = open({kNoel, kDentiste}, 1);
    editor->AddEmptyComment();
    EXPECT_EQ(editor->Selected(), 1);
    EXPECT_EQ(editor->Line(1).Line, QStringLiteral(";"));
    EXPECT_FALSE(editor->Ticked(1));
    EXPECT_EQ(editor->Line(2).Line, kDentiste);
}

TEST_F(Editor, PurgeFindsThePastLinesOnly)
{
    const QString ended = QStringLiteral(R"("??","??","????","LUN","???","0","","","Cours","01","02","2024")");
    auto editor = open({kNoel, kDentiste, kPentecote, QStringLiteral(";\"01\",\"01\",\"2000\""), ended}, 4);
    EXPECT_EQ(editor->PastLines(TClock::Today()), (std::vector<int>{1, 4}));
    editor->Purge({1, 4});
    EXPECT_EQ(editor->Count(), 3);
    EXPECT_EQ(editor->Selected(), 2) << "the line now last";
    EXPECT_TRUE(editor->PastLines(TClock::Today()).empty());
    EXPECT_TRUE(editor->Modified());
}

TEST_F(Editor, NothingPastWhenOnlyRulesAndComments)
{
    auto editor = open({kNoel, kPentecote, kReunion, QStringLiteral("; 04/03/2024")});
    EXPECT_TRUE(editor->PastLines(TClock::Today()).empty());
}

// --- Saving ---------------------------------------------------------------------------

// Opening and saving gives the file back byte for byte: quotes, CR LF,
// Windows-1252, comment lines, odd spacing and fields after the twelfth, and
// what follows a Ctrl-Z.
TEST_F(Editor, ASaveWithoutAChangeGivesTheSameBytes)
{
    const QByteArray bytes =
        "\"25\",\"12\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"No\xebl \x80\",\"??\",\"??\",\"????\"\r\n"
        "; un commentaire \t\r\n"
        "\r\n"
        "  \"1\" , \"5\",\"2024\",\"lu\",\"2S\",\"05\",\"RD\",\"\",\"\"\"cit\xe9\"\"\",\"\",\"\",\"\",\"extra\"\r\n"
        "n'importe quoi\r\n"
        "\"49\",\"00\",\"PAQU\",\"???\",\"???\",\"2\",\"c\",\"\",\"Pentec\xf4te\",\"??\",\"??\",\"????\"\r\n"
        "\x1a"
        "after\r\n";
    data.write(QStringLiteral("Agenda.txt"), bytes);
    TAgendaEditor editor(data.path(), store);
    editor.Load();
    ASSERT_EQ(editor.Count(), 6);
    editor.Tick(5, false);
    editor.Tick(5, true);
    EXPECT_EQ(editor.Save(), TSaveResult::Saved);
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt")), bytes);
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt.bak")), bytes);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Editor, EveryFieldEditedReadsBackAfterTheSave)
{
    auto editor = open({kNoel});
    TEditorFields f = shown(*editor);
    f.label = QStringLiteral("Réunion « bilan »");
    f.date = QStringLiteral("??/??/2025");
    f.endDate = QStringLiteral("31/12/2026");
    f.level = 7;
    f.weekday = true;
    f.weekdayEntry = 5;
    f.weekdayOrdinal = QStringLiteral("1");
    f.fromEnd = true;
    f.cycle = true;
    f.cycleEntry = 2;
    f.cycleCount = QStringLiteral("2");
    f.command = QStringLiteral("xdg-open [A]");
    f.O = f.D = f.X = f.W = f.N = f.R = true;
    ASSERT_TRUE(editor->Modify(f));
    ASSERT_EQ(editor->Save(), TSaveResult::Saved);

    TAgendaEditor again(data.path(), store);
    again.Load();
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(FieldsOf(again.Line(0)), f);
    EXPECT_EQ(again.Line(0).WeekdayText(), QStringLiteral("VE1"));
    EXPECT_EQ(again.Line(0).CycleText(), QStringLiteral("02M"));
}

TEST_F(Editor, SavingAnEmptiedListDeletesTheFile)
{
    auto editor = open({kNoel});
    editor->DeleteSelected();
    EXPECT_EQ(editor->Save(), TSaveResult::Saved);
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Agenda.txt.bak"))));
    EXPECT_EQ(editor->Chooser()[0], QStringLiteral("Agenda.txt  (vide)"));
    EXPECT_EQ(editor->ChooserIndex(), 0) << "the same position stays chosen";
    EXPECT_FALSE(editor->Modified());
}

TEST_F(Editor, AskingToSaveSavesOnYesAndLeavesTheFileOnNo)
{
    auto editor = open({kNoel, kDentiste});
    editor->DeleteSelected();
    messages.answers = {TAnswer::No};
    EXPECT_TRUE(editor->AskToSave());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Information);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Le fichier ") + path() + QStringLiteral(" a changé. Voulez-vous le sauvergarder ?"));
    EXPECT_EQ(fileLines(), QStringList({kNoel, kDentiste}));

    messages.answers = {TAnswer::Yes};
    EXPECT_TRUE(editor->AskToSave());
    EXPECT_EQ(fileLines(), QStringList({kDentiste}));
    EXPECT_TRUE(editor->AskToSave()) << "nothing left to save";
    EXPECT_EQ(messages.shown.size(), 2u);
}

// Closing the window while a line is being edited asks first whether to
// apply it; the usual save question follows.
struct CloseWhileEditingCase {
    const char *name;
    std::deque<TAnswer> answers;
    bool closes;
    bool saved; // the file holds the edited line
    bool stillEditing;
    size_t questions;
};

class CloseWhileEditing : public Editor, public testing::WithParamInterface<CloseWhileEditingCase> {};

TEST_P(CloseWhileEditing, AsksToApplyTheLineFirst)
{
    const CloseWhileEditingCase &c = GetParam();
    auto editor = open({kNoel, kDentiste});
    TEditorFields f = shown(*editor);
    f.label = QStringLiteral("Noël en famille");
    editor->FieldsChanged(f);
    ASSERT_TRUE(editor->Editing());
    messages.answers = c.answers;
    EXPECT_EQ(editor->AskToClose(f), c.closes);
    ASSERT_EQ(messages.shown.size(), c.questions);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Information);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Information"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Appliquer la modification en cours ?"));
    if (c.questions > 1) {
        EXPECT_EQ(messages.shown[1].text, AskToSaveText(path()));
    }
    EXPECT_EQ(editor->Editing(), c.stillEditing);
    const QString edited =
        QStringLiteral(R"("25","12","????","???","???","0","","","Noël en famille","??","??","????")");
    EXPECT_EQ(fileLines(), c.saved ? QStringList({edited, kDentiste}) : QStringList({kNoel, kDentiste}));
    EXPECT_EQ(editor->Line(0).Line, c.stillEditing || c.answers.front() == TAnswer::No ? kNoel : edited);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, CloseWhileEditing,
    testing::Values(CloseWhileEditingCase{"OuiAppliesAndSaves", {TAnswer::Yes, TAnswer::Yes}, true, true, false, 2},
                    CloseWhileEditingCase{
                        "OuiAppliesThenNonToTheSave", {TAnswer::Yes, TAnswer::No}, true, false, false, 2},
                    CloseWhileEditingCase{"NonDropsTheLine", {TAnswer::No}, true, false, false, 1},
                    CloseWhileEditingCase{"AnnulerKeepsItInEditing", {TAnswer::Cancel}, false, false, true, 1}),
    [](const testing::TestParamInfo<CloseWhileEditingCase> &i) { return std::string(i.param.name); });

TEST_F(Editor, ClosingWithValuesThatCannotBeAppliedStaysInEditing)
{
    auto editor = open({kReunion, kNoel});
    TEditorFields f = shown(*editor);
    f.weekdayOrdinal = QStringLiteral("12");
    editor->FieldsChanged(f);
    ASSERT_TRUE(editor->Editing());
    messages.answers = {TAnswer::Yes};
    EXPECT_FALSE(editor->AskToClose(f));
    ASSERT_EQ(messages.shown.size(), 2u) << "the question, then why the value is refused";
    EXPECT_EQ(messages.shown[1].kind, TMessageKind::Warning);
    EXPECT_TRUE(editor->Editing());
    EXPECT_FALSE(editor->Modified());

    // Without a line in editing only the save question is left.
    editor->Cancel();
    editor->DeleteSelected();
    messages.shown.clear();
    messages.answers = {TAnswer::No};
    EXPECT_TRUE(editor->AskToClose(shown(*editor)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AskToSaveText(path()));
}

TEST_F(Editor, ChoosingAnotherFileAsksFirstThenLoadsIt)
{
    data.writeLines(QStringLiteral("Agenda0.txt"), {kLoyer});
    auto editor = open({kNoel});
    editor->DeleteSelected();
    messages.answers = {TAnswer::Yes};
    ASSERT_TRUE(editor->ChooseFile(1));
    EXPECT_EQ(editor->ChooserIndex(), 1);
    EXPECT_EQ(editor->Count(), 1);
    EXPECT_EQ(editor->Line(0).Line, kLoyer);
    EXPECT_FALSE(QFile::exists(path()));
}

// Another program (or the search window) changed the file after it was
// loaded: the save says so; nothing is overwritten without the user's word.
struct DiskChangeCase {
    const char *name;
    TAnswer answer;
    TSaveResult result;
    bool overwritten;
};

class ChangedOnDisk : public Editor, public testing::WithParamInterface<DiskChangeCase> {};

TEST_P(ChangedOnDisk, TheSaveAsksWhatToDo)
{
    const DiskChangeCase &c = GetParam();
    auto editor = open({kNoel, kDentiste});
    editor->DeleteSelected();
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, kDentiste, kLoyer});
    messages.answers = {c.answer};
    EXPECT_EQ(editor->Save(), c.result);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, ChangedOnDiskText(path()));
    if (c.overwritten) {
        EXPECT_EQ(fileLines(), QStringList({kDentiste}));
        EXPECT_FALSE(editor->Modified());
    } else {
        EXPECT_EQ(fileLines(), QStringList({kNoel, kDentiste, kLoyer}));
    }
    if (c.result == TSaveResult::Reloaded) {
        EXPECT_EQ(editor->Count(), 3);
        EXPECT_FALSE(editor->Modified());
    }
    if (c.result == TSaveResult::Kept) {
        EXPECT_EQ(editor->Count(), 1);
        EXPECT_TRUE(editor->Modified());
    }
    // Once saved or reloaded, the file on disk is the one the editor knows.
    if (c.result != TSaveResult::Kept) {
        editor->AppendLine(kReunion);
        EXPECT_EQ(editor->Save(), TSaveResult::Saved);
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, ChangedOnDisk,
                         testing::Values(DiskChangeCase{"Overwrite", TAnswer::Yes, TSaveResult::Saved, true},
                                         DiskChangeCase{"Reload", TAnswer::No, TSaveResult::Reloaded, false},
                                         DiskChangeCase{"Wait", TAnswer::Cancel, TSaveResult::Kept, false}),
                         [](const testing::TestParamInfo<DiskChangeCase> &i) { return std::string(i.param.name); });

TEST_F(Editor, AFileDeletedMeanwhileCountsAsChanged)
{
    auto editor = open({kNoel});
    editor->AppendLine(kDentiste);
    QFile::remove(path());
    messages.answers = {TAnswer::Cancel};
    EXPECT_EQ(editor->Save(), TSaveResult::Kept);
    EXPECT_FALSE(QFile::exists(path()));
}

// The file size limit stands for a full disk.
TEST_F(Editor, AFailedSaveKeepsTheFilesAndTheChanges)
{
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << kDentiste;
    auto editor = open(many);
    data.writeLines(QStringLiteral("Agenda.txt.bak"), {kNoel});
    const QByteArray before = data.read(QStringLiteral("Agenda.txt"));
    const QByteArray bak = data.read(QStringLiteral("Agenda.txt.bak"));
    editor->AppendLine(kLoyer);

    messages.answers = {TAnswer::Yes};
    bool mayLeave = true;
    {
        const test::FileSizeLimit full(4096);
        ASSERT_TRUE(full.Holds());
        mayLeave = editor->AskToSave();
    }

    EXPECT_FALSE(mayLeave) << "the editor stays open";
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("L'erreur [")));
    EXPECT_TRUE(messages.shown[1].text.endsWith(QStringLiteral("] s'est produit lors de la sauvegarde de ") + path()));
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt")), before);
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt.bak")), bak);
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(editor->Count(), 101);
}

TEST_F(Editor, ASaveCreatesAMissingDataFolder)
{
    const QString folder = data.path() + QStringLiteral("sous/dossier/");
    TAgendaEditor editor(folder, store);
    editor.SetChooserIndex(0);
    editor.Load(kNoel, {.addLine = true});
    editor.SetModified();
    EXPECT_EQ(editor.Save(), TSaveResult::Saved);
    EXPECT_EQ(ReadTextLines(folder + QStringLiteral("Agenda.txt")).value_or(QStringList()), QStringList({kNoel}));
}

// A system-wide installation: the program folder cannot be written and
// DataPath is empty. The first event goes to the user's own data folder,
// made by that save, not into the program folder.
TEST_F(Editor, TheFirstSaveOfASystemInstallMakesTheUsersDataFolder)
{
    TempFolder program;
    SetProgramDir(program.path());
    const QByteArray xdgDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.file(QStringLiteral("share"))));
    {
        const test::ReadOnlyFolder readOnly(program.path());
        if (!readOnly.Active()) {
            SetProgramDir(QString());
            GTEST_SKIP() << readOnly.Error().toStdString();
        }
        TAgendaEditor editor(QString(), store);
        EXPECT_EQ(editor.DataFolder(), data.file(QStringLiteral("share/Velquor/Agenda/")));
        editor.SetChooserIndex(0);
        editor.Load(kNoel, {.addLine = true});
        editor.SetModified();
        EXPECT_EQ(editor.Save(), TSaveResult::Saved);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    }
    qputenv("XDG_DATA_HOME", xdgDataHome);
    SetProgramDir(QString());
    EXPECT_EQ(ReadTextLines(data.file(QStringLiteral("share/Velquor/Agenda/Agenda.txt"))).value_or(QStringList()),
              QStringList({kNoel}));
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("Agenda.txt"))));
}

TEST_F(Editor, EmptyingTheFileDeletesItAfterConfirmation)
{
    auto editor = open({kNoel, kLoyer});
    store.AddLoaded(TDateTime::fromYmd(2024, 3, 1), false, kLoyer, path());
    editor->DeleteSelected();
    messages.answers = {TAnswer::No};
    EXPECT_FALSE(editor->EmptyFile());
    EXPECT_TRUE(QFile::exists(path()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Le fichier ") + path()
                  + QStringLiteral(" va être supprimé et son contenu sera perdu. Confirmez-vous "
                                   "cette opération ?"));
    messages.answers = {TAnswer::Yes};
    EXPECT_TRUE(editor->EmptyFile());
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(editor->Count(), 0);
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(editor->ChooserIndex(), 0);
    EXPECT_EQ(editor->Chooser()[0], QStringLiteral("Agenda.txt  (vide)"));
    EXPECT_TRUE(editor->Editable());
    EXPECT_EQ(store.Count(), 0) << "the file's remanent events are gone with it";
}

// The text after a Ctrl-Z belongs to the file as it was read: once the file
// is emptied, or taken again from the disk without it, the next save leaves
// it out.
struct CtrlZTailCase {
    const char *name;
    std::function<void(TAgendaEditor &, TempFolder &, RecordingMessages &)> drop;
};

class CtrlZTail : public Editor, public testing::WithParamInterface<CtrlZTailCase> {};

TEST_P(CtrlZTail, IsNotWrittenBackOnceTheFileLostIt)
{
    data.write(QStringLiteral("Agenda.txt"), EncodeCp1252(kNoel)
                                                 + "\r\n\x1a"
                                                   "ancien texte\r\n");
    TAgendaEditor editor(data.path(), store);
    editor.Load();
    ASSERT_EQ(editor.Count(), 1);
    GetParam().drop(editor, data, messages);
    editor.AppendLine(kDentiste);
    ASSERT_EQ(editor.Save(), TSaveResult::Saved);
    const QByteArray written = data.read(QStringLiteral("Agenda.txt"));
    EXPECT_FALSE(written.contains("ancien texte")) << written.toStdString();
    EXPECT_TRUE(written.endsWith(EncodeCp1252(kDentiste) + "\r\n")) << written.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Editor, CtrlZTail,
    testing::Values(CtrlZTailCase{"EmptyingTheFile",
                                  [](TAgendaEditor &editor, TempFolder &, RecordingMessages &messages) {
                                      messages.answers = {TAnswer::Yes};
                                      ASSERT_TRUE(editor.EmptyFile());
                                      ASSERT_EQ(editor.Count(), 0);
                                  }},
                    CtrlZTailCase{"ReloadingTheFileChangedOnDisk",
                                  [](TAgendaEditor &editor, TempFolder &data, RecordingMessages &messages) {
                                      editor.AppendLine(kLoyer);
                                      data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
                                      messages.answers = {TAnswer::No};
                                      ASSERT_EQ(editor.Save(), TSaveResult::Reloaded);
                                      ASSERT_EQ(editor.Count(), 1);
                                  }}),
    [](const testing::TestParamInfo<CtrlZTailCase> &i) { return std::string(i.param.name); });

// --- The remanent store -------------------------------------------------------------

class EditorStore : public Editor {
protected:
    void SetUp() override
    {
        store.AddLoaded(TDateTime::fromYmd(2024, 2, 1), true, kLoyer, path());
        store.AddLoaded(TDateTime::fromYmd(2024, 3, 1), false, kLoyer, path());
        store.AddLoaded(TDateTime::fromYmd(2024, 3, 4), false, kDentiste, path());
    }
    QStringList storeLines() const
    {
        QStringList lines;
        for (int i = 0; i < store.Count(); ++i)
            lines << store.RItems(i)->Line;
        return lines;
    }
    int hookCalls = 0;
    std::unique_ptr<TAgendaEditor> openWithHook(const QStringList &lines, int selected = 0)
    {
        auto editor = open(lines, selected);
        editor->SetBeforeStoreChange([this] { ++hookCalls; });
        return editor;
    }
};

TEST_F(EditorStore, ARemanentLineRewrittenTakesItsEntriesOnceSaved)
{
    auto editor = openWithHook({kLoyer, kDentiste});
    TEditorFields f = shown(*editor);
    f.label = QStringLiteral("Loyer de mars");
    ASSERT_TRUE(editor->Modify(f));
    const QString newLine = editor->Line(0).Line;
    EXPECT_EQ(storeLines(), QStringList({kLoyer, kLoyer, kDentiste})) << "not before the save";
    ASSERT_EQ(editor->Save(), TSaveResult::Saved);
    EXPECT_EQ(storeLines(), QStringList({newLine, newLine, kDentiste}));
    EXPECT_TRUE(store.RItems(0)->Checked) << "ticks and dates stay";
    EXPECT_EQ(hookCalls, 1);
}

TEST_F(EditorStore, ALineNoLongerRemanentForgetsItsEntries)
{
    auto editor = openWithHook({kLoyer});
    TEditorFields f = shown(*editor);
    f.R = false;
    ASSERT_TRUE(editor->Modify(f));
    ASSERT_EQ(editor->Save(), TSaveResult::Saved);
    EXPECT_EQ(storeLines(), QStringList({kDentiste}));
}

TEST_F(EditorStore, DeletingAndPurgingForgetTheEntriesOnceSaved)
{
    auto editor = openWithHook({kLoyer, kDentiste});
    editor->DeleteSelected();
    editor->Purge(editor->PastLines(TClock::Today()));
    EXPECT_EQ(editor->Count(), 0);
    EXPECT_EQ(store.Count(), 3);
    ASSERT_EQ(editor->Save(), TSaveResult::Saved);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(hookCalls, 1);
}

TEST_F(EditorStore, ChangesNotSavedLeaveTheStoreAlone)
{
    auto editor = openWithHook({kLoyer, kDentiste});
    TEditorFields f = shown(*editor);
    f.label = QStringLiteral("Loyer de mars");
    ASSERT_TRUE(editor->Modify(f));
    editor->Select(1);
    editor->DeleteSelected();
    messages.answers = {TAnswer::No};
    EXPECT_TRUE(editor->AskToSave());
    editor->Load();
    EXPECT_EQ(storeLines(), QStringList({kLoyer, kLoyer, kDentiste}));
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(EditorStore, ALineTheFileStillHoldsKeepsItsEntries)
{
    auto editor = openWithHook({kLoyer, kLoyer, kNoel});
    editor->DeleteSelected();
    editor->AddEmptyComment();
    ASSERT_EQ(editor->Save(), TSaveResult::Saved);
    EXPECT_EQ(storeLines(), QStringList({kLoyer, kLoyer, kDentiste}));
    EXPECT_EQ(hookCalls, 0) << "the store did not change";
}

TEST_F(EditorStore, AddingAndTickingLeaveTheStoreAlone)
{
    auto editor = openWithHook({kLoyer});
    TEditorFields f = shown(*editor);
    f.label = QStringLiteral("Loyer de mars");
    ASSERT_TRUE(editor->Add(f));
    editor->Tick(0, false);
    ASSERT_EQ(editor->Save(), TSaveResult::Saved);
    EXPECT_EQ(storeLines(), QStringList({kLoyer, kLoyer, kDentiste}));
}

// --- Helpers ----------------------------------------------------------------------------

TEST(EditorTexts, LevelEntries)
{
    const QStringList days = LevelEntries(false);
    ASSERT_EQ(days.size(), 100);
    EXPECT_EQ(days[0], QStringLiteral("Le jour même"));
    EXPECT_EQ(days[1], QStringLiteral("1 jour"));
    EXPECT_EQ(days[99], QStringLiteral("99 jours"));
    const QStringList levels = LevelEntries(true);
    EXPECT_EQ(levels[0], QStringLiteral("Niveau 0"));
    EXPECT_EQ(levels[99], QStringLiteral("Niveau 99"));
    EXPECT_EQ(LevelEntryText(150, false), QStringLiteral("150 jours"));
    EXPECT_EQ(LevelEntryText(-1, true), QStringLiteral("Niveau -1"));
}

TEST(EditorTexts, CommandToTryExpandsItsBrackets)
{
    EXPECT_FALSE(CommandToTry(QStringLiteral("   "), TDateTime::fromYmd(2024, 3, 12)));
    EXPECT_EQ(CommandToTry(QStringLiteral("echo [A] [j]"), TDateTime::fromYmd(2024, 3, 12)),
              QStringLiteral("echo 2024 12"));
}

TEST(EditorTexts, DateBoxes)
{
    struct Case {
        const char *text, *day, *month, *year;
    };
    for (const Case &c :
         {Case{"1/5/", "01", "05", "????"}, Case{"??/12/????", "??", "12", "????"}, Case{"", "00", "00", "????"},
          Case{" 3/ 4/2024/x", "03", "04", "2024"}, Case{"123/4567/202456", "12", "45", "2024"}}) {
        const TDateFields d = ReadDateBox(QString::fromUtf8(c.text));
        EXPECT_EQ(d.day, QString::fromUtf8(c.day)) << c.text;
        EXPECT_EQ(d.month, QString::fromUtf8(c.month)) << c.text;
        EXPECT_EQ(d.year, QString::fromUtf8(c.year)) << c.text;
    }
}

} // namespace
} // namespace agenda
