// The agenda editor window driven offscreen: what it shows of a line, editing
// and applying through the controls, the tick boxes, the purge window, the
// level list, the folder label, closing with the question to save, and its
// opening from the main window. Boxes are answered in advance through the
// message service.

#include "accessibility_check.h"
#include "modal_helper.h"
#include "widget_lookup.h"
#include "window_fixture.h"

#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/text_file.h"
#include "core/editing/agenda_editor.h"
#include "support/test_support.h"
#include "ui/dialogs/editor_widgets.h"
#include "ui/dialogs/form_config_agenda.h"
#include "ui/dialogs/form_list_supp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace agenda::test {
namespace {

const QString kNoel = QStringLiteral(R"("25","12","????","???","???","0","","","Noël","??","??","????")");
const QString kLoyer = QStringLiteral(R"("01","??","????","???","???","2","R","","Payer le loyer","??","??","????")");
const QString kDentiste = QStringLiteral(R"("04","03","2024","???","???","1","","","Dentiste","??","??","????")");
const QString kVieux = QStringLiteral(R"("01","01","2020","???","???","0","","","Vieux rendez-vous","??","??","????")");
const QString kComment = QStringLiteral("; la famille");

class EditorWindow : public testing::Test {
protected:
    EditorWindow()
    {
        params.General.DataPath = data.path();
        params.ForceLevelMode = false;
        params.Colors.AColor[1] = {0x000000FF, false, QStringLiteral("Arial")};
        params.Colors.AColor[3] = {0x00FF0000, true, QStringLiteral("Verdana")};
    }
    ~EditorWindow() override { form.reset(); }

    TFormConfigAgenda &open(const QStringList &lines, int fileIndex = 0, const QString &line = QString(),
                            bool addLine = false, TConfigAgendaParts parts = {})
    {
        data.writeLines(QStringLiteral("Agenda.txt"), lines);
        form = std::make_unique<TFormConfigAgenda>(params, std::move(parts));
        form->Open(memory, fileIndex, line, {.addLine = addLine});
        form->show();
        return *form;
    }
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return Child<T>(form.get(), QString::fromLatin1(name));
    }
    QListView *list() const { return child<QListView>("RzCheckList1"); }
    QString rowText(int row) const { return list()->model()->index(row, 0).data().toString(); }
    bool editing() const { return child<QFrame>("RzPanel2")->isVisible(); }
    QStringList fileLines() const
    {
        return ReadTextLines(data.file(QStringLiteral("Agenda.txt"))).value_or(QStringList{QStringLiteral("<none>")});
    }
    void clickRow(int row) const
    {
        const QRect r = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(r.center().x() + 40, r.center().y()));
    }
    void clickTickBox(int row) const
    {
        QStyleOptionViewItem option;
        option.initFrom(list());
        option.rect = list()->visualRect(list()->model()->index(row, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect box = list()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, box.center());
    }

    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    TempFolder data;
    RecordingMessages messages;
    TParams params;
    TEditorMemory memory;
    std::unique_ptr<TFormConfigAgenda> form;
};

TEST_F(EditorWindow, ShowsTheLineItWasOpenedOn)
{
    TFormConfigAgenda &w = open({kComment, kNoel, kLoyer}, 0, kLoyer);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Configuration des événements"));
    EXPECT_EQ(w.size(), QSize(522, 492));
    EXPECT_EQ(w.minimumSize(), QSize(522, 491));
    EXPECT_EQ(child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Agenda.txt"));
    EXPECT_EQ(child<QComboBox>("ComboBox1")->itemText(1), QStringLiteral("Agenda0.txt  (vide)"));
    EXPECT_EQ(list()->currentIndex().row(), 2);
    EXPECT_EQ(rowText(1), QStringLiteral("25/12/????   Noël"));
    EXPECT_EQ(list()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(list()->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(child<QLabel>("LabelType")->text(), QStringLiteral("L'événement :"));
    EXPECT_EQ(child<QLineEdit>("EditLibelle")->text(), QStringLiteral("Payer le loyer"));
    EXPECT_EQ(child<QLineEdit>("EditDate")->text(), QStringLiteral("01/??/????"));
    EXPECT_EQ(child<QComboBox>("ComboBoxNiveau")->currentText(), QStringLiteral("2 jours"));
    EXPECT_TRUE(child<QCheckBox>("CheckBoxR")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("CheckBoxJSemaine")->isChecked());
    EXPECT_FALSE(child<QComboBox>("ComboBoxJour")->isEnabled());
    EXPECT_EQ(child<QComboBox>("ComboBoxJour")->currentIndex(), -1);
    EXPECT_FALSE(editing());

    clickRow(0);
    EXPECT_EQ(child<QLabel>("LabelType")->text(), QStringLiteral("Commentaire :"));
    EXPECT_EQ(child<QLineEdit>("EditLibelle")->text(), QStringLiteral(" la famille"));
    EXPECT_FALSE(child<QLineEdit>("EditDate")->isVisible());
    EXPECT_FALSE(child<QComboBox>("ComboBoxNiveau")->isVisible());
    EXPECT_TRUE(child<QLineEdit>("EditLibelle")->isVisible());
}

TEST_F(EditorWindow, EditingThenModifyRewritesTheLineAndClosingSavesIt)
{
    open({kNoel, kLoyer}, 0, kLoyer);
    QLineEdit *label = child<QLineEdit>("EditLibelle");
    label->setFocus();
    QTest::keyClick(label, Qt::Key_End);
    QTest::keyClicks(label, QStringLiteral(" de mars"));
    EXPECT_TRUE(editing());
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(child<QToolButton>("SpeedButtonDeleteEvent")->isEnabled());
    QTest::mouseClick(child<QPushButton>("BitBtnOK"), Qt::LeftButton);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(rowText(1), QStringLiteral("01/??/????   Payer le loyer de mars"));
    EXPECT_EQ(fileLines(), QStringList({kNoel, kLoyer})) << "nothing saved yet";

    messages.answers = {TAnswer::Yes};
    QTest::mouseClick(child<QPushButton>("BitBtn1"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), kEditorClosed);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].endsWith(QStringLiteral(" a changé. Voulez-vous le sauvergarder ?")));
    EXPECT_EQ(
        fileLines(),
        QStringList(
            {kNoel,
             QStringLiteral(R"("01","??","????","???","???","2","R","","Payer le loyer de mars","??","??","????")")}));
}

TEST_F(EditorWindow, EnterAppliesAndAddKeepsTheLineAboveTheEditedOne)
{
    open({kNoel});
    QLineEdit *date = child<QLineEdit>("EditDate");
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("1/5/"));
    ASSERT_TRUE(editing());
    QTest::mouseClick(child<QPushButton>("BitBtnAjouter"), Qt::LeftButton);
    ASSERT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(rowText(0), QStringLiteral("25/12/????   Noël"));
    EXPECT_EQ(rowText(1), QStringLiteral("01/05/????   Noël"));
    EXPECT_EQ(list()->currentIndex().row(), 1);

    QLineEdit *label = child<QLineEdit>("EditLibelle");
    label->setFocus();
    QTest::keyClick(label, Qt::Key_End);
    QTest::keyClicks(label, QStringLiteral(" !"));
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_FALSE(editing());
    EXPECT_EQ(rowText(1), QStringLiteral("01/05/????   Noël !"));
    EXPECT_TRUE(form->isVisible());
}

// Every way of closing asks first whether to apply the line being edited:
// "Annuler" stays with the text typed, "&Oui" applies it and asks to save,
// "&Non" drops it.
struct CloseWayCase {
    const char *name;
    std::function<void(TFormConfigAgenda &, QLineEdit *)> close;
};

class EditorClosing : public EditorWindow, public testing::WithParamInterface<CloseWayCase> {};

TEST_P(EditorClosing, AsksToApplyTheLineBeingEdited)
{
    open({kNoel, kDentiste});
    QLineEdit *label = child<QLineEdit>("EditLibelle");
    label->setFocus();
    QTest::keyClick(label, Qt::Key_End);
    QTest::keyClicks(label, QStringLiteral(" en famille"));
    ASSERT_TRUE(editing());

    messages.answers = {TAnswer::Cancel};
    GetParam().close(*form, label);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages.texts(), QStringList({QStringLiteral("Appliquer la modification en cours ?")}));
    EXPECT_TRUE(editing());
    EXPECT_EQ(label->text(), QStringLiteral("Noël en famille"));
    EXPECT_FALSE(list()->isEnabled());

    messages.shown.clear();
    messages.answers = {TAnswer::Yes, TAnswer::Yes};
    GetParam().close(*form, label);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), kEditorClosed);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[1].endsWith(QStringLiteral(" a changé. Voulez-vous le sauvergarder ?")));
    EXPECT_EQ(
        fileLines(),
        QStringList({QStringLiteral(R"("25","12","????","???","???","0","","","Noël en famille","??","??","????")"),
                     kDentiste}));
}

INSTANTIATE_TEST_SUITE_P(
    Editor, EditorClosing,
    testing::Values(CloseWayCase{"Fermer",
                                 [](TFormConfigAgenda &form, QLineEdit *) {
                                     QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("BitBtn1")),
                                                       Qt::LeftButton);
                                 }},
                    CloseWayCase{"AltF",
                                 [](TFormConfigAgenda &form, QLineEdit *label) {
                                     form.activateWindow();
                                     ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
                                     auto *fermer = form.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
                                     QTest::keyClick(label, Qt::Key_F, Qt::AltModifier);
                                     // A mnemonic presses the button for a moment before it clicks.
                                     ASSERT_TRUE(fermer->isDown());
                                     ASSERT_TRUE(QTest::qWaitFor([fermer] { return !fermer->isDown(); }));
                                 }},
                    CloseWayCase{"CloseBox", [](TFormConfigAgenda &form, QLineEdit *) { form.close(); }},
                    CloseWayCase{"Escape", [](TFormConfigAgenda &,
                                              QLineEdit *label) { QTest::keyClick(label, Qt::Key_Escape); }}),
    [](const testing::TestParamInfo<CloseWayCase> &i) { return std::string(i.param.name); });

TEST_F(EditorWindow, NonDropsTheLineBeingEditedAndAnnulerStillCancelsIt)
{
    open({kNoel});
    QLineEdit *label = child<QLineEdit>("EditLibelle");
    label->setFocus();
    QTest::keyClicks(label, QStringLiteral("xx"));
    ASSERT_TRUE(editing());
    QTest::mouseClick(child<QPushButton>("BitBtnAnnuler"), Qt::LeftButton);
    EXPECT_FALSE(editing());
    EXPECT_EQ(label->text(), QStringLiteral("Noël"));
    // Typing the text back as it was is browsing again.
    QTest::keyClicks(label, QStringLiteral("x"));
    EXPECT_TRUE(editing());
    QTest::keyClick(label, Qt::Key_Backspace);
    EXPECT_FALSE(editing());

    QTest::keyClicks(label, QStringLiteral("x"));
    ASSERT_TRUE(editing());
    messages.answers = {TAnswer::No};
    QTest::keyClick(label, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("Appliquer la modification en cours ?")}))
        << "nothing else changed: no question to save";
    EXPECT_EQ(fileLines(), QStringList({kNoel}));
}

TEST_F(EditorWindow, TheWeekdayAndCycleBoxesEnableTheirControls)
{
    open({kNoel});
    QCheckBox *weekday = child<QCheckBox>("CheckBoxJSemaine");
    QTest::mouseClick(weekday, Qt::LeftButton);
    EXPECT_TRUE(child<QComboBox>("ComboBoxJour")->isEnabled());
    EXPECT_EQ(child<QComboBox>("ComboBoxJour")->currentText(), QStringLiteral("Dimanche"));
    EXPECT_TRUE(child<QLineEdit>("EditJSemaineVal")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>("CheckBoxJSemaineFE")->isEnabled());
    EXPECT_TRUE(editing());
    QTest::keyClicks(child<QLineEdit>("EditJSemaineVal"), QStringLiteral("3"));
    QTest::mouseClick(child<QCheckBox>("CheckBoxJSemaineFE"), Qt::LeftButton);
    QTest::mouseClick(weekday, Qt::LeftButton);
    EXPECT_FALSE(child<QComboBox>("ComboBoxJour")->isEnabled());
    EXPECT_EQ(child<QComboBox>("ComboBoxJour")->currentIndex(), -1);
    EXPECT_TRUE(child<QLineEdit>("EditJSemaineVal")->text().isEmpty());
    EXPECT_FALSE(child<QCheckBox>("CheckBoxJSemaineFE")->isChecked());
    EXPECT_FALSE(editing()) << "back to the line's values";

    QTest::mouseClick(child<QCheckBox>("CheckBoxCycle"), Qt::LeftButton);
    EXPECT_EQ(child<QComboBox>("ComboBoxCycleType")->currentText(), QStringLiteral("jours"));
    QTest::keyClicks(child<QLineEdit>("EditCycleVal"), QStringLiteral("100"));
    QTest::mouseClick(child<QPushButton>("BitBtnOK"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Warning);
    EXPECT_TRUE(editing()) << "refused: the window keeps the values";
    EXPECT_EQ(rowText(0), QStringLiteral("25/12/????   Noël"));
}

TEST_F(EditorWindow, TheTickBoxTurnsALineIntoACommentAndBack)
{
    open({kNoel, kLoyer});
    clickTickBox(1);
    EXPECT_EQ(list()->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(rowText(1), kLoyer);
    EXPECT_EQ(list()->currentIndex().row(), 1);
    EXPECT_EQ(child<QLabel>("LabelType")->text(), QStringLiteral("Commentaire :"));
    clickTickBox(1);
    EXPECT_EQ(rowText(1), QStringLiteral("01/??/????   Payer le loyer"));
    EXPECT_TRUE(form->Editor().Modified());
}

TEST_F(EditorWindow, CommentsAreGreenAndEventsBlack)
{
    open({kComment, kNoel});
    TLineDelegate delegate;
    auto colourOf = [&](int row, bool enabled) {
        QStyleOptionViewItem option;
        option.initFrom(list());
        option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        struct Probe : TLineDelegate {
            using TLineDelegate::initStyleOption;
        } probe;
        probe.initStyleOption(&option, list()->model()->index(row, 0));
        return option.palette.color(QPalette::Text);
    };
    EXPECT_EQ(colourOf(0, true), QColor(0, 128, 0));
    EXPECT_EQ(colourOf(1, true), QColor(Qt::black));
    EXPECT_NE(colourOf(0, false), QColor(0, 128, 0)) << "a disabled list keeps the style's colours";
    EXPECT_EQ(list()->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(list()->sizeHintForRow(0), 16);
}

TEST_F(EditorWindow, NothingToPurgeSaysSoWithoutAWindow)
{
    open({kNoel, kLoyer});
    QTest::mouseClick(child<QToolButton>("SpeedButtonPurger"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Information);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Aucun événement à supprimer."));
}

TEST_F(EditorWindow, PurgeDropsTheLinesLeftTicked)
{
    open({kVieux, kNoel, kDentiste});
    QStringList listed;
    QString caption;
    WhenShown<TFormListSupp>([&](TFormListSupp &supp) {
        caption = supp.windowTitle();
        auto *entries = supp.findChild<QListWidget *>(QStringLiteral("RzCheckListSupp"));
        for (int i = 0; i < entries->count(); ++i) {
            listed << entries->item(i)->text();
            EXPECT_EQ(entries->item(i)->checkState(), Qt::Checked);
        }
        entries->item(0)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(supp.findChild<QPushButton *>(QStringLiteral("BitBtnOui")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>("SpeedButtonPurger"), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Suppression des événements inutiles"));
    EXPECT_EQ(listed,
              QStringList({QStringLiteral("01/01/2020   Vieux rendez-vous"), QStringLiteral("04/03/2024   Dentiste")}));
    ASSERT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(rowText(0), QStringLiteral("01/01/2020   Vieux rendez-vous"));
    EXPECT_EQ(rowText(1), QStringLiteral("25/12/????   Noël"));
    EXPECT_TRUE(form->Editor().Modified());
}

TEST_F(EditorWindow, ThePurgeQuestionUnticksAllAndNoChangesNothing)
{
    open({kVieux, kDentiste});
    std::vector<int> tickedAfterLabel{-1};
    WhenShown<TFormListSupp>([&](TFormListSupp &supp) {
        EXPECT_EQ(supp.size(), QSize(425, 223));
        EXPECT_EQ(supp.minimumSize(), QSize(400, 200));
        QTest::mouseClick(supp.findChild<QLabel *>(QStringLiteral("Label1")), Qt::LeftButton);
        tickedAfterLabel = supp.Ticked();
        QTest::mouseClick(supp.findChild<QPushButton *>(QStringLiteral("BitBtnNon")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>("SpeedButtonPurger"), Qt::LeftButton);
    EXPECT_TRUE(tickedAfterLabel.empty());
    EXPECT_EQ(list()->model()->rowCount(), 2);
    EXPECT_FALSE(form->Editor().Modified());
}

TEST_F(EditorWindow, EnterInThePurgeQuestionDeletesNothing)
{
    open({kVieux, kDentiste});
    WhenShown<TFormListSupp>([&](TFormListSupp &supp) {
        QTest::keyClick(supp.findChild<QListWidget *>(QStringLiteral("RzCheckListSupp")), Qt::Key_Return);
    });
    QTest::mouseClick(child<QToolButton>("SpeedButtonPurger"), Qt::LeftButton);
    EXPECT_EQ(list()->model()->rowCount(), 2);
    EXPECT_FALSE(form->Editor().Modified());
}

TEST_F(EditorWindow, TheLevelListDrawsEachLevelInItsFont)
{
    open({QStringLiteral(R"("25","12","????","???","???","150","","","Noël","??","??","????")"), kNoel});
    QComboBox *levels = child<QComboBox>("ComboBoxNiveau");
    ASSERT_EQ(levels->count(), 101);
    EXPECT_EQ(levels->itemText(0), QStringLiteral("Le jour même"));
    EXPECT_EQ(levels->itemText(99), QStringLiteral("99 jours"));
    EXPECT_EQ(levels->currentIndex(), 100);
    EXPECT_EQ(levels->currentText(), QStringLiteral("150 jours"));
    EXPECT_EQ(levels->itemData(1, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(levels->itemData(7, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_TRUE(levels->itemData(7, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(levels->itemData(1, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(levels->itemData(7, Qt::FontRole).value<QFont>().family(), QStringLiteral("Verdana"));

    // Applying another change keeps the stored level.
    QLineEdit *label = child<QLineEdit>("EditLibelle");
    QTest::keyClicks(label, QStringLiteral("!"));
    QTest::mouseClick(child<QPushButton>("BitBtnOK"), Qt::LeftButton);
    EXPECT_EQ(form->Editor().Line(0).Level, 150);
    clickRow(1);
    EXPECT_EQ(levels->count(), 100) << "the extra entry belongs to its line";
    EXPECT_EQ(levels->currentIndex(), 0);
}

TEST_F(EditorWindow, TheLevelListInLevelMode)
{
    params.ForceLevelMode = true;
    open({kNoel});
    EXPECT_EQ(child<QComboBox>("ComboBoxNiveau")->itemText(99), QStringLiteral("Niveau 99"));
    EXPECT_TRUE(child<QLabel>("LabelAvance")->text().isEmpty());
}

TEST_F(EditorWindow, TheFolderIsShortenedInTheMiddle)
{
    const QString deep = data.path()
                         + QStringLiteral("un dossier au nom très long/et encore un autre dossier/"
                                          "puis un troisième pour être sûr/agenda/");
    params.General.DataPath = deep;
    open({});
    QLabel *folder = child<QLabel>("LabelChemin");
    const QString whole = QStringLiteral("(rép.: ") + deep + QLatin1Char(')');
    EXPECT_TRUE(folder->text().contains(QChar(0x2026))) << folder->text().toStdString();
    EXPECT_TRUE(folder->text().startsWith(QStringLiteral("(rép.: /")));
    EXPECT_TRUE(folder->text().endsWith(QStringLiteral("agenda/)")));
    EXPECT_LE(folder->fontMetrics().horizontalAdvance(folder->text()), folder->width());
    EXPECT_EQ(folder->toolTip(), whole);
    form->resize(1400, 500);
    EXPECT_EQ(folder->text(), whole);
}

// At the default size every text of the field panel, of the edit buttons and
// "&Fermer" has the room it asks for, and no two controls lie on each other:
// in both level modes, browsing and with the edit buttons shown.
struct LayoutCase {
    const char *name;
    bool forceLevelMode;
    bool editing;
};

class EditorLayout : public EditorWindow, public testing::WithParamInterface<LayoutCase> {
protected:
    static QString nameOf(const QWidget *w)
    {
        if (!w->objectName().isEmpty())
            return w->objectName();
        if (const auto *label = qobject_cast<const QLabel *>(w))
            return label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            return button->text();
        return QString::fromLatin1(w->metaObject()->className());
    }
    // The controls shown below the list.
    std::vector<QWidget *> bottomControls() const
    {
        std::vector<QWidget *> controls{child<QPushButton>("BitBtn1")};
        for (const char *panel : {"RzPanel1", "RzPanel2"})
            for (QWidget *w : child<QFrame>(panel)->findChildren<QWidget *>())
                if (w->isVisible()
                    && (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                        || qobject_cast<QComboBox *>(w)))
                    controls.push_back(w);
        return controls;
    }
    QRect inWindow(const QWidget *w) const { return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()); }
};

TEST_P(EditorLayout, NothingIsClippedOrCovered)
{
    params.ForceLevelMode = GetParam().forceLevelMode;
    open({kNoel, kLoyer}, 0, kLoyer);
    ASSERT_EQ(form->size(), QSize(522, 492));
    if (GetParam().editing) {
        QTest::keyClicks(child<QLineEdit>("EditLibelle"), QStringLiteral("!"));
        ASSERT_TRUE(editing());
    }
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const std::vector<QWidget *> controls = bottomControls();
    ASSERT_GT(controls.size(), 25u);
    for (QWidget *w : controls) {
        const std::string name = nameOf(w).toStdString();
        EXPECT_TRUE(form->rect().contains(inWindow(w))) << name << " leaves the window";
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name << " leaves its panel";
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << name << " is cut";
            EXPECT_GE(w->height(), w->sizeHint().height()) << name << " is cut";
        }
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(inWindow(controls[i]).intersects(inWindow(controls[j])))
                << nameOf(controls[i]).toStdString() << " and " << nameOf(controls[j]).toStdString() << " overlap";
    for (const char *panel : {"RzPanel1", "RzPanel2"}) {
        if (child<QFrame>(panel)->isVisible()) {
            EXPECT_FALSE(inWindow(child<QFrame>(panel)).intersects(inWindow(child<QPushButton>("BitBtn1")))) << panel;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorLayout,
                         testing::Values(LayoutCase{"DaysBrowsing", false, false},
                                         LayoutCase{"DaysEditing", false, true},
                                         LayoutCase{"LevelsBrowsing", true, false},
                                         LayoutCase{"LevelsEditing", true, true}),
                         [](const testing::TestParamInfo<LayoutCase> &i) { return std::string(i.param.name); });

TEST_F(EditorWindow, WithoutAFileFermerKeepsItsSizeAtTheRight)
{
    form = std::make_unique<TFormConfigAgenda>(params);
    form->Open(memory, -1, QString(), {});
    form->show();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_FALSE(child<QFrame>("RzPanel1")->isVisible());
    auto *fermer = child<QPushButton>("BitBtn1");
    EXPECT_LT(fermer->width(), form->width() / 3) << fermer->width();
    EXPECT_GE(fermer->width(), fermer->sizeHint().width());
    EXPECT_GT(fermer->mapTo(form.get(), QPoint(0, 0)).x(), form->width() / 2) << "at the right";
}

TEST_F(EditorWindow, WithoutAnyFileNothingCanBeAddedUntilAFileIsPicked)
{
    form = std::make_unique<TFormConfigAgenda>(params);
    form->Open(memory, -1, QString(), {});
    form->show();
    QComboBox *files = child<QComboBox>("ComboBox1");
    EXPECT_EQ(files->currentIndex(), -1);
    for (int i = 0; i < files->count(); ++i)
        EXPECT_TRUE(files->itemText(i).endsWith(QStringLiteral("  (vide)")));
    EXPECT_FALSE(child<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("SpeedButtonPurger")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("SpeedButton6")->isEnabled());
    EXPECT_FALSE(child<QFrame>("RzPanel1")->isVisible());

    files->setCurrentIndex(2);
    emit files->activated(2);
    EXPECT_TRUE(child<QToolButton>("SpeedButton1")->isEnabled());
    QTest::mouseClick(child<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QLineEdit *label = child<QLineEdit>("EditLibelle");
    QTest::keyClicks(label, QStringLiteral("mes notes"));
    QTest::mouseClick(child<QPushButton>("BitBtnOK"), Qt::LeftButton);
    messages.answers = {TAnswer::Yes};
    form->close();
    EXPECT_EQ(ReadTextLines(data.file(QStringLiteral("Agenda1.txt"))).value_or(QStringList()),
              QStringList({QStringLiteral(";mes notes")}));
    form->Remember(memory);
    EXPECT_EQ(memory.fileIndex, 2);
}

TEST_F(EditorWindow, AChangeOnDiskAndWaitingKeepsTheWindowOpen)
{
    open({kNoel, kLoyer});
    QTest::mouseClick(child<QToolButton>("SpeedButtonDeleteEvent"), Qt::LeftButton);
    data.writeLines(QStringLiteral("Agenda.txt"), {kDentiste});
    messages.answers = {TAnswer::Yes, TAnswer::Cancel};
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(fileLines(), QStringList({kDentiste}));
    messages.answers = {TAnswer::Yes, TAnswer::No};
    form->close();
    EXPECT_FALSE(form->isVisible()) << "reloaded, then closed";
    EXPECT_EQ(fileLines(), QStringList({kDentiste}));
}

// A full disk: the save fails with its message and the window stays, still
// showing and holding the change, which the next close saves.
TEST_F(EditorWindow, AFailedSaveKeepsTheWindowOpenWithTheChange)
{
    open({kNoel, kLoyer});
    const QByteArray before = data.read(QStringLiteral("Agenda.txt"));
    QTest::mouseClick(child<QToolButton>("SpeedButtonDeleteEvent"), Qt::LeftButton);
    ASSERT_EQ(list()->model()->rowCount(), 1);
    const QString kept = rowText(0);
    messages.answers = {TAnswer::Yes};
    {
        const TLimitedDiskSpace full(0);
        form->close();
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt")), before);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("L'erreur [")));
    ASSERT_EQ(list()->model()->rowCount(), 1) << "the change is still shown";
    EXPECT_EQ(rowText(0), kept);

    messages.answers = {TAnswer::Yes};
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fileLines().size(), 1);
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt.bak")), before);
}

TEST_F(EditorWindow, EmptyingTheFileAsksFirst)
{
    open({kNoel});
    messages.answers = {TAnswer::Yes};
    QTest::mouseClick(child<QToolButton>("SpeedButton6"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("Agenda.txt"))));
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_EQ(child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Agenda.txt  (vide)"));
}

TEST_F(EditorWindow, TheWizardButtonAppendsItsLine)
{
    TConfigAgendaParts parts;
    parts.wizard = [](QWidget *, QString &line) {
        line = kDentiste;
        return true;
    };
    open({kNoel}, 0, QString(), false, std::move(parts));
    QTest::mouseClick(child<QToolButton>("SpeedButtonWizard"), Qt::LeftButton);
    ASSERT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(list()->currentIndex().row(), 1);
    EXPECT_EQ(rowText(1), QStringLiteral("04/03/2024   Dentiste"));
    EXPECT_TRUE(form->Editor().Modified());
}

TEST_F(EditorWindow, WithoutAWizardItsButtonIsDisabled)
{
    open({kNoel});
    EXPECT_FALSE(child<QToolButton>("SpeedButtonWizard")->isEnabled());
}

TEST_F(EditorWindow, TheCommandCanBeTriedWithItsBrackets)
{
    open({QStringLiteral(R"("25","12","????","???","???","0","","touch %1essai-[A]","Noël","??","??","????")")
              .arg(data.path())});
    child<QCheckBox>("CheckBoxW")->setChecked(true);
    QTest::mouseClick(child<QLabel>("LabelComm"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(data.file(QStringLiteral("essai-2024"))));
    EXPECT_TRUE(messages.shown.empty());
}

// Every control is reached by Tab and can be told apart by a screen reader.
TEST_F(EditorWindow, EveryControlIsReachedByTabAndNamed)
{
    open({kNoel});
    const QStringList problems = NamedControlProblems(
        form.get(), {"ComboBox1",     "SpeedButton6",     "RzCheckList1",    "SpeedButtonLineUp", "SpeedButtonPurger",
                     "EditLibelle",   "ComboBoxNiveau",   "CheckBoxN",       "CheckBoxD",         "CheckBoxR",
                     "EditDate",      "CheckBoxJSemaine", "EditJSemaineVal", "ComboBoxJour",      "CheckBoxJSemaineFE",
                     "EditDateFin",   "CheckBoxCycle",    "EditCycleVal",    "ComboBoxCycleType", "LabelComm",
                     "EditCmd",       "CheckBoxX",        "CheckBoxO",       "CheckBoxW",         "BitBtnOK",
                     "BitBtnAjouter", "BitBtnAnnuler",    "BitBtn1"});
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// --- From the main window -------------------------------------------------------

// The whole program's windows: a subject with a birth date, so that the start
// does not open the preferences first.
class EditorFromWindow : public WindowTest {
protected:
    EditorFromWindow() { params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12); }
};

TEST_F(EditorFromWindow, TheAgendaButtonOpensTheEditorOnItsLastFile)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {line(kToday, 0, QString(), QStringLiteral("Dentiste"))});
    data.writeLines(QStringLiteral("Agenda3.txt"), {line(kToday, 0, QString(), QStringLiteral("Réunion"))});
    TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
    QStringList shown;
    bool mainVisible = true;
    auto chooseAgenda3AndClose = [&](TFormConfigAgenda &editor) {
        mainVisible = w.isVisible();
        auto *files = editor.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        shown << files->currentText();
        files->setCurrentIndex(4);
        emit files->activated(4);
        editor.move(40, 50);
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    };
    WhenShown<TFormConfigAgenda>(chooseAgenda3AndClose);
    QTest::mouseClick(child("SpeedButtonAgenda"), Qt::LeftButton);
    EXPECT_FALSE(mainVisible);
    EXPECT_TRUE(w.isVisible());

    QPoint place;
    WhenShown<TFormConfigAgenda>([&](TFormConfigAgenda &editor) {
        shown << editor.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText();
        place = editor.pos();
        editor.close();
    });
    w.findChild<QAction *>(QStringLiteral("ActionAgenda"))->trigger();
    EXPECT_EQ(shown, QStringList({QStringLiteral("Agenda.txt"), QStringLiteral("Agenda3.txt")}));
    EXPECT_EQ(place, QPoint(40, 50));
}

// A remanent line rewritten in the editor takes its acknowledged entries along
// once saved, and the main window lists it again, still ticked.
TEST_F(EditorFromWindow, ARemanentLineRewrittenKeepsItsTickInTheList)
{
    const QString loyer = line(kToday, 0, QStringLiteral("R"), QStringLiteral("Payer le loyer"));
    data.writeLines(QStringLiteral("Agenda.txt"), {loyer});
    params.KillRemanent = false;
    params.REvents.AddLoaded(kToday, true, loyer, data.file(QStringLiteral("Agenda.txt")));
    RecordingMessages messages;
    TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
    WhenShown<TFormConfigAgenda>([&](TFormConfigAgenda &editor) {
        auto *label = editor.findChild<QLineEdit *>(QStringLiteral("EditLibelle"));
        QTest::keyClick(label, Qt::Key_End);
        QTest::keyClicks(label, QStringLiteral(" de mars"));
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("BitBtnOK")), Qt::LeftButton);
        messages.answers = {TAnswer::Yes};
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(child("SpeedButtonAgenda"), Qt::LeftButton);
    ASSERT_EQ(params.REvents.Count(), 1);
    EXPECT_TRUE(params.REvents.RItems(0)->Line.contains(QStringLiteral("Payer le loyer de mars")));
    EXPECT_TRUE(params.REvents.RItems(0)->Checked);
    bool listed = false;
    for (int i = 0; i < w.Grid().RowCount(); ++i)
        if (w.Grid().Row(i).Text == QStringLiteral("Payer le loyer de mars")) {
            listed = true;
            ASSERT_TRUE(w.Grid().Row(i).Remanent);
            EXPECT_TRUE(w.Grid().Row(i).Remanent->Checked);
        }
    EXPECT_TRUE(listed);
}

// While a refresh waits for an event's command, its rows and its look-ups
// point into the remanent store: the editor, which changes the store, does not
// open then.
TEST_F(EditorFromWindow, TheEditorDoesNotOpenWhileARefreshWaitsForACommand)
{
    const HeldCommand held(data);
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {line(kToday.addDays(1), 0, QStringLiteral("OXW"), QStringLiteral("Sauvegarde"), held.Command())});
    int calls = 0;
    TFormAgendaParts parts;
    parts.windows.agendaEditor = [&](QWidget *, TParams &, TEditorMemory &, int, const QString &, TEditorOpening,
                                     const std::function<void()> &) {
        ++calls;
        return 2;
    };
    bool clickedDuringTheWait = false;
    tickIntoTheNextDay(held, std::move(parts), [&] {
        clickedDuringTheWait = child("SpeedButtonAgenda")->isEnabled();
        QTest::mouseClick(child("SpeedButtonAgenda"), Qt::LeftButton);
    });
    EXPECT_TRUE(clickedDuringTheWait);
    EXPECT_EQ(calls, 0);
    QTest::mouseClick(child("SpeedButtonAgenda"), Qt::LeftButton);
    EXPECT_EQ(calls, 1) << "once the refresh is over it opens";
}

} // namespace
} // namespace agenda::test
