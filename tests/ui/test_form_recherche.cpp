// The search window driven offscreen: its criteria, the result list and its
// count, the buttons of read-only results, opening the editor on a result
// (the window making way for it without ending) and searching again, deleting
// a result, and the search opened from the main window.

#include "accessibility_check.h"
#include "modal_helper.h"
#include "widget_lookup.h"
#include "window_fixture.h"

#include "core/common/clock.h"
#include "core/common/text_file.h"
#include "support/test_support.h"
#include "ui/dialogs/form_config_agenda.h"
#include "ui/dialogs/form_recherche.h"
#include "ui/main/form_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace agenda::test {
namespace {

const QString kNoel = QStringLiteral(R"("25","12","????","???","???","0","","","Noël","??","??","????")");
const QString kLoyer = QStringLiteral(R"("01","??","????","???","???","2","R","","Payer le loyer","??","??","????")");
const QString kDentiste = QStringLiteral(R"("12","03","2024","???","???","1","","","Dentiste","??","??","????")");
const QString kFeteDV = QStringLiteral(R"("14","07","????","???","???","3","l","","Fête nationale","??","??","????")");

class SearchWindow : public testing::Test {
protected:
    SearchWindow()
    {
        SetProgramDir(program.path());
        params.General.DataPath = data.path();
        program.writeLines(QStringLiteral("Agenda_DV.txt"), {kFeteDV});
        program.writeLines(QStringLiteral("Agenda_ST.txt"),
                           {QStringLiteral(R"("18","08","????","???","ST","Ste Hélène")"),
                            QStringLiteral(R"("14","07","????","???","ST","St Camille")")});
    }
    ~SearchWindow() override
    {
        form.reset();
        SetProgramDir(QString());
    }
    TFormRecherche &open()
    {
        form = std::make_unique<TFormRecherche>(
            params,
            [this](QWidget *, int fileIndex, const QString &line) {
                visibleWhileEditing = form->isVisible();
                opened.push_back({fileIndex, line});
                if (editorChanges)
                    editorChanges();
            },
            [this] { ++storeChanges; });
        form->show();
        QApplication::setActiveWindow(form.get());
        return *form;
    }
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return Child<T>(form.get(), QString::fromLatin1(name));
    }
    QTableView *list() const { return child<QTableView>("RzTabbedListBox1"); }
    QStringList rows() const
    {
        QStringList r;
        for (int i = 0; i < list()->model()->rowCount(); ++i)
            r << list()->model()->index(i, 0).data().toString() + QLatin1Char('\t')
                     + list()->model()->index(i, 1).data().toString();
        return r;
    }
    void searchFor(const QString &text, bool onlyAgenda = true) const
    {
        child<QCheckBox>("CheckBoxOnlyAgenda")->setChecked(onlyAgenda);
        child<QLineEdit>("EditText")->setText(text);
        QTest::mouseClick(child<QPushButton>("BitBtnSearch"), Qt::LeftButton);
    }
    void clickRow(int row, bool twice = false) const
    {
        const QRect r = list()->visualRect(list()->model()->index(row, 1));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
        // A widget's double click from QTest is the second press alone.
        if (twice)
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    }
    bool actionsEnabled() const
    {
        const bool a = child("SpeedButtonAgenda")->isEnabled();
        EXPECT_EQ(a, child("SpeedButtonDeleteEvent")->isEnabled());
        return a;
    }

    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    TempFolder program;
    TempFolder data;
    TParams params;
    RecordingMessages messages;
    std::unique_ptr<TFormRecherche> form;
    struct Opened {
        int fileIndex;
        QString line;
    };
    std::vector<Opened> opened;
    std::function<void()> editorChanges;
    bool visibleWhileEditing = true;
    int storeChanges = 0;
};

TEST_F(SearchWindow, OpensWithItsCriteriaAndNothingFound)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Recherche d'un événement"));
    EXPECT_EQ(form->size(), QSize(570, 424));
    EXPECT_EQ(form->minimumSize(), QSize(570, 400));
    EXPECT_FALSE(child<QCheckBox>("CheckBoxSearchDate")->isChecked());
    EXPECT_EQ(child<QCheckBox>("CheckBoxSearchDate")->text(),
              QStringLiteral("Chercher les événements se déclenchant à la date  :"));
    EXPECT_FALSE(child("DateTimePickerDate")->isEnabled());
    EXPECT_EQ(child<QDateEdit>("DateTimePickerDate")->date(), QDate(2024, 3, 12));
    EXPECT_TRUE(child<QCheckBox>("CheckBoxSearchText")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("CheckBoxOnlyAgenda")->isChecked());
    EXPECT_TRUE(child<QPushButton>("BitBtnSearch")->isDefault());
    EXPECT_EQ(form->focusWidget(), child("EditText"));
    EXPECT_FALSE(actionsEnabled());
    EXPECT_EQ(child<QToolButton>("SpeedButtonAgenda")->toolTip(),
              QStringLiteral("Accès à la modification de l'événement"));
    EXPECT_EQ(child<QToolButton>("SpeedButtonDeleteEvent")->toolTip(), QStringLiteral("Supprime l'événement"));
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_FALSE(form->Changed());
    // The criteria panel is a shade lighter than the window.
    const QColor panel = child<QFrame>("PanelCriteres")->palette().color(QPalette::Window);
    EXPECT_GT(panel.lightness(), form->palette().color(QPalette::Window).lightness());
}

TEST_F(SearchWindow, EachCriterionEnablesItsOwnBox)
{
    open();
    child<QCheckBox>("CheckBoxSearchDate")->click();
    EXPECT_TRUE(child("DateTimePickerDate")->isEnabled());
    child<QCheckBox>("CheckBoxSearchText")->click();
    EXPECT_FALSE(child("EditText")->isEnabled());
    form->hide();
    form->show();
    EXPECT_EQ(form->focusWidget(), child("DateTimePickerDate"));
}

TEST_F(SearchWindow, ListsTheResultsWithTheirFileAndCountsThem)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, kLoyer});
    data.writeLines(QStringLiteral("Agenda3.txt"), {kDentiste});
    open();
    searchFor(QStringLiteral("e"));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Agenda.txt\t01/??/????   Payer le loyer"),
                                   QStringLiteral("Agenda3.txt\t12/03/2024   Dentiste")}));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("2 éléments"));
    searchFor(QStringLiteral("NOËL"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("0 élément"));
    searchFor(QStringLiteral("noël"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("1 élément"));
    child<QCheckBox>("CheckBoxSearchText")->setChecked(false);
    QTest::mouseClick(child<QPushButton>("BitBtnSearch"), Qt::LeftButton);
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("0 élément"));
}

TEST_F(SearchWindow, ADateFindsTheEventsOfThatDayInEveryFile)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, kLoyer});
    open();
    child<QCheckBox>("CheckBoxSearchDate")->setChecked(true);
    child<QCheckBox>("CheckBoxSearchText")->setChecked(false);
    child<QDateEdit>("DateTimePickerDate")->setDate(QDate(2024, 7, 14));
    child<QCheckBox>("CheckBoxOnlyAgenda")->setChecked(false);
    QTest::mouseClick(child<QPushButton>("BitBtnSearch"), Qt::LeftButton);
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Agenda_DV.txt\t14/07/????   Fête nationale"),
                                   QStringLiteral("Agenda_ST.txt\t14/07/???? - St Camille")}));
}

// Lines of the program folder's files can be neither changed nor deleted from
// here.
TEST_F(SearchWindow, ResultsFromTheProgramFolderLeaveBothButtonsDisabled)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    open();
    searchFor(QStringLiteral("l"), false);
    ASSERT_EQ(rows(), QStringList({QStringLiteral("Agenda_DV.txt\t14/07/????   Fête nationale"),
                                   QStringLiteral("Agenda.txt\t25/12/????   Noël"),
                                   QStringLiteral("Agenda_ST.txt\t18/08/???? - Ste Hélène"),
                                   QStringLiteral("Agenda_ST.txt\t14/07/???? - St Camille")}));
    clickRow(0);
    EXPECT_FALSE(actionsEnabled());
    clickRow(1);
    EXPECT_TRUE(actionsEnabled());
    clickRow(3);
    EXPECT_FALSE(actionsEnabled());
    clickRow(3, true);
    clickRow(0, true);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(form->Changed());
}

TEST_F(SearchWindow, TheEditorOpensOnTheResultAndTheSearchRunsAgainAfter)
{
    data.writeLines(QStringLiteral("Agenda3.txt"), {kNoel, kDentiste});
    open();
    searchFor(QStringLiteral("noël"));
    editorChanges = [this] { data.writeLines(QStringLiteral("Agenda3.txt"), {kNoel, kDentiste, kNoel}); };
    clickRow(0);
    QTest::mouseClick(child<QToolButton>("SpeedButtonAgenda"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].fileIndex, 4);
    EXPECT_EQ(opened[0].line, kNoel);
    EXPECT_FALSE(visibleWhileEditing);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("2 éléments"));
    EXPECT_FALSE(actionsEnabled());
    clickRow(1, true);
    EXPECT_EQ(opened.size(), 2u) << "a double click opens the editor too";
}

TEST_F(SearchWindow, DeletingAResultAsksThenRewritesItsFileAndSearchesAgain)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, kLoyer});
    params.REvents.AddLoaded(TDateTime::fromYmd(2024, 3, 1), true, kLoyer, data.file(QStringLiteral("Agenda.txt")));
    open();
    searchFor(QStringLiteral("loyer"));
    clickRow(0);
    messages.answers = {TAnswer::No};
    QTest::mouseClick(child<QToolButton>("SpeedButtonDeleteEvent"), Qt::LeftButton);
    EXPECT_EQ(ReadTextLines(data.file(QStringLiteral("Agenda.txt"))), QStringList({kNoel, kLoyer}));
    EXPECT_FALSE(form->Changed());
    EXPECT_EQ(list()->model()->rowCount(), 1);
    messages.answers = {TAnswer::Yes};
    QTest::mouseClick(child<QToolButton>("SpeedButtonDeleteEvent"), Qt::LeftButton);
    EXPECT_EQ(ReadTextLines(data.file(QStringLiteral("Agenda.txt"))), QStringList{kNoel});
    EXPECT_EQ(params.REvents.Count(), 0);
    EXPECT_EQ(storeChanges, 1);
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("0 élément"));
    EXPECT_EQ(messages.texts(), QStringList(2, QStringLiteral("Confirmez-vous la suppression de l'événement "
                                                              "\"01/??/????   Payer le loyer\" ?")));
}

// Another program takes the line away while the question is shown: the file
// keeps what it wrote, and the list shows the file as it is now.
TEST_F(SearchWindow, ALineAnotherProgramTookAwayMeanwhileIsNotWrittenAndTheSearchRunsAgain)
{
    const QString path = data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, kLoyer});
    open();
    searchFor(QStringLiteral("loyer"));
    clickRow(0);
    QByteArray outside;
    messages.whileShown = [&] {
        if (!outside.isEmpty())
            return;
        data.writeLines(QStringLiteral("Agenda.txt"), {kDentiste, kNoel});
        outside = data.read(QStringLiteral("Agenda.txt"));
    };
    messages.answers = {TAnswer::Yes};
    QTest::mouseClick(child<QToolButton>("SpeedButtonDeleteEvent"), Qt::LeftButton);
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt")), outside);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
    EXPECT_EQ(messages.texts().value(1), QStringLiteral("Le fichier ") + path
                                             + QStringLiteral(" a été modifié par un autre programme ; "
                                                              "l'événement n'a pas été supprimé."));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("0 élément"));
    EXPECT_TRUE(form->Changed());
}

TEST_F(SearchWindow, EveryControlIsReachedByTabAndNamed)
{
    open();
    const QStringList problems = NamedControlProblems(
        form.get(), {"CheckBoxSearchDate", "DateTimePickerDate", "CheckBoxSearchText", "EditText", "CheckBoxOnlyAgenda",
                     "BitBtnSearch", "SpeedButtonAgenda", "SpeedButtonDeleteEvent", "RzTabbedListBox1", "BitBtn1"});
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(list()->tabKeyNavigation()) << "Tab leaves the list";
}

// Ten thousand results are one model reset: the view asks only for the rows
// it shows.
TEST_F(SearchWindow, TenThousandResultsAreShownAtOnce)
{
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << QStringLiteral(R"("01","??","????","???","???","0","","","Anniversaire %1","??","??","????")").arg(i);
    data.writeLines(QStringLiteral("Agenda.txt"), lines);
    open();
    searchFor(QStringLiteral("anniv"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("10000 éléments"));
    EXPECT_EQ(list()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    list()->scrollToBottom();
    EXPECT_EQ(list()->model()->index(9999, 1).data().toString(), QStringLiteral("01/??/????   Anniversaire 9999"));
}

// --- Run for real, and from the main window ----------------------------------------

// A birth date, so that the start goes straight to the window and not to the
// preferences first.
class SearchFromWindow : public WindowTest {
protected:
    SearchFromWindow() { params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12); }
};

// The search hides itself while the editor it opened is shown: that must not
// end it (hiding a dialog in exec() would), and closing the editor brings it
// back with the search done again.
TEST_F(SearchFromWindow, TheSearchMakesWayForTheEditorAndComesBack)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {line(kToday, 0, QString(), QStringLiteral("Dentiste"))});
    RecordingMessages messages;
    TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
    bool mainVisible = true, searchVisibleInEditor = true, searchBack = false;
    QString editorRow;
    QString countAfter;
    WhenShown<TFormRecherche>([&](TFormRecherche &search) {
        mainVisible = w.isVisible();
        search.findChild<QLineEdit *>(QStringLiteral("EditText"))->setText(QStringLiteral("dent"));
        QTest::mouseClick(search.findChild<QPushButton *>(QStringLiteral("BitBtnSearch")), Qt::LeftButton);
        auto *results = search.findChild<QTableView *>(QStringLiteral("RzTabbedListBox1"));
        results->selectRow(0);
        WhenShown<TFormConfigAgenda>([&](TFormConfigAgenda &editor) {
            searchVisibleInEditor = search.isVisible();
            editorRow = editor.findChild<QListView *>(QStringLiteral("RzCheckList1"))->currentIndex().data().toString();
            QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
            WhenShown<TFormRecherche>([&](TFormRecherche &again) {
                searchBack = &again == &search;
                countAfter = again.findChild<QLabel *>(QStringLiteral("Label2"))->text();
                again.close();
            });
        });
        QTest::mouseClick(search.findChild<QToolButton *>(QStringLiteral("SpeedButtonAgenda")), Qt::LeftButton);
    });
    QTest::mouseClick(child("SpeedButtonChercheEvenement"), Qt::LeftButton);
    EXPECT_FALSE(mainVisible);
    EXPECT_FALSE(searchVisibleInEditor);
    EXPECT_EQ(editorRow, QStringLiteral("12/03/2024   Dentiste"));
    EXPECT_TRUE(searchBack);
    EXPECT_EQ(countAfter, QStringLiteral("1 élément"));
    EXPECT_TRUE(w.isVisible());
}

// Deleting today's event from the search: the main window lists it no more.
TEST_F(SearchFromWindow, ADeletionIsSeenByTheMainWindowOnceTheSearchCloses)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {line(kToday, 0, QString(), QStringLiteral("Dentiste")),
                                                   line(kToday, 0, QString(), QStringLiteral("Coiffeur"))});
    RecordingMessages messages;
    TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
    w.Timer1Timer();
    auto listed = [&](const QString &text) {
        for (int i = 0; i < w.Grid().RowCount(); ++i)
            if (w.Grid().Row(i).Text == text)
                return true;
        return false;
    };
    ASSERT_TRUE(listed(QStringLiteral("Dentiste")));
    WhenShown<TFormRecherche>([&](TFormRecherche &search) {
        search.findChild<QLineEdit *>(QStringLiteral("EditText"))->setText(QStringLiteral("dent"));
        QTest::mouseClick(search.findChild<QPushButton *>(QStringLiteral("BitBtnSearch")), Qt::LeftButton);
        search.findChild<QTableView *>(QStringLiteral("RzTabbedListBox1"))->selectRow(0);
        messages.answers = {TAnswer::Yes};
        QTest::mouseClick(search.findChild<QToolButton *>(QStringLiteral("SpeedButtonDeleteEvent")), Qt::LeftButton);
        QTest::mouseClick(search.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    w.findChild<QAction *>(QStringLiteral("ActionRechercher"))->trigger();
    EXPECT_FALSE(listed(QStringLiteral("Dentiste")));
    EXPECT_TRUE(listed(QStringLiteral("Coiffeur")));
}

// While a refresh waits for an event's command, its rows point into the
// remanent store, which a deletion from the search changes: the search does
// not open then.
TEST_F(SearchFromWindow, TheSearchDoesNotOpenWhileARefreshWaitsForACommand)
{
    const HeldCommand held(data);
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {line(kToday.addDays(1), 0, QStringLiteral("OXW"), QStringLiteral("Sauvegarde"), held.Command())});
    int calls = 0;
    TFormAgendaParts parts;
    parts.windows.search = [&](QWidget *, TParams &, TEditorMemory &, const std::function<void()> &) {
        ++calls;
        return false;
    };
    tickIntoTheNextDay(held, std::move(parts),
                       [&] { window->findChild<QAction *>(QStringLiteral("ActionRechercher"))->trigger(); });
    EXPECT_EQ(calls, 0);
    QTest::mouseClick(child("SpeedButtonChercheEvenement"), Qt::LeftButton);
    EXPECT_EQ(calls, 1) << "once the refresh is over it opens";
}

} // namespace
} // namespace agenda::test
