// Today's agenda list as a screen reader reads it (its accessible table) and
// as a keyboard user drives it: the cells give the grid model's texts, the
// tick is a checkable cell whose toggle does what a click does and whose
// change is announced, and the arrows, Space and the menu key work on a
// current row.

#include "window_fixture.h"

#include "core/agenda/agenda_grid.h"
#include "core/common/colour.h"
#include "ui/main/agenda_area.h"
#include "ui/main/agenda_list_accessible.h"
#include "ui/main/agenda_list_view.h"
#include "ui/main/form_parts.h"
#include "ui/main/panel_host.h"

#include <QAccessible>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace agenda::test {
namespace {

// What the accessibility clients were told meanwhile.
struct TAnnounced {
    QAccessible::Event type;
    int row;
    int column;
    bool checkedChanged;
};
std::vector<TAnnounced> *g_announced = nullptr;

void Record(QAccessibleEvent *event)
{
    if (!g_announced)
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    QAccessibleTableCellInterface *cell = iface ? iface->tableCellInterface() : nullptr;
    bool checked = false;
    if (event->type() == QAccessible::StateChanged)
        checked = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
    g_announced->push_back({event->type(), cell ? cell->rowIndex() : -1, cell ? cell->columnIndex() : -1, checked});
}

class AgendaListAccessible : public WindowTest {
protected:
    AgendaListAccessible()
    {
        data.writeLines(QStringLiteral("Agenda.txt"),
                        {line(kToday, 0, QString(), QStringLiteral("Dentiste")),
                         line(kToday.addDays(2), 5, QString(), QStringLiteral("Anniversaire de Paul ([A-1970] ans)")),
                         line(kToday.addDays(1), 1, QStringLiteral("R"), QStringLiteral("Payer le loyer"))});
        program.writeLines(QStringLiteral("Agenda_DV.txt"),
                           {line(kToday, 0, QStringLiteral("l"), QStringLiteral("Fête du quartier"))});
    }
    ~AgendaListAccessible() override
    {
        if (listening) {
            SetAnnouncementSink({});
            g_announced = nullptr;
        }
    }

    TAgendaListView *openList()
    {
        TFormAgenda &w = open();
        w.show();
        QApplication::setActiveWindow(&w);
        view = w.AgendaArea().List();
        return view;
    }
    QAccessibleTableInterface *table() const
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
        return iface ? iface->tableInterface() : nullptr;
    }
    // As when a screen reader listens: the list tells what changes.
    void listen()
    {
        listening = true;
        g_announced = &announced;
        SetAnnouncementSink(Record);
    }
    int rowOf(const QString &text) const
    {
        for (int i = 0; i < window->Grid().RowCount(); ++i)
            if (window->Grid().Row(i).Text == text)
                return i;
        return -1;
    }
    bool ticked(int row) const { return window->Grid().Row(row).Remanent->Checked; }

    TAgendaListView *view = nullptr;
    bool listening = false;
    std::vector<TAnnounced> announced;
};

TEST_F(AgendaListAccessible, TheTableGivesTheGridsTextsCellByCell)
{
    openList();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Agenda du jour"));
    QAccessibleTableInterface *t = table();
    ASSERT_TRUE(t);
    const TAgendaGrid &grid = window->Grid();
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(t->rowCount(), grid.RowCount());
    EXPECT_EQ(t->columnCount(), 5);
    EXPECT_EQ(iface->childCount(), 4 * 5);
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < 5; ++c) {
            QAccessibleInterface *cell = t->cellAt(r, c);
            ASSERT_TRUE(cell) << r << "," << c;
            EXPECT_EQ(cell->text(QAccessible::Name), grid.Row(r).Cell(c)) << r << "," << c;
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->parent(), iface);
            EXPECT_EQ(iface->child(iface->indexOfChild(cell)), cell);
            EXPECT_TRUE(view->viewport()->rect().contains(view->viewport()->mapFromGlobal(cell->rect().center())));
            EXPECT_EQ(iface->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
    EXPECT_EQ(t->cellAt(1, 4)->text(QAccessible::Name), QStringLiteral("Dentiste"));
    // The date is its own cells': the label's description tells the level.
    EXPECT_EQ(t->cellAt(1, 4)->text(QAccessible::Description), QStringLiteral("niveau 0"));
    EXPECT_EQ(t->columnDescription(4), QStringLiteral("Événement"));
    EXPECT_EQ(t->cellAt(4, 0), nullptr);
    EXPECT_EQ(t->cellAt(0, 5), nullptr);
}

// Orca says a column's title beside its cell only when the table has
// column-header objects.
TEST_F(AgendaListAccessible, EachCellHasItsColumnsHeader)
{
    openList();
    const QString titles[] = {QStringLiteral("Jour"), QStringLiteral("Jour de la semaine"), QStringLiteral("Date"),
                              QStringLiteral("Rémanent"), QStringLiteral("Événement")};
    for (int c = 0; c < 5; ++c) {
        const QList<QAccessibleInterface *> headers = table()->cellAt(2, c)->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1) << c;
        EXPECT_EQ(headers.front()->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(headers.front()->text(QAccessible::Name), titles[c]);
        EXPECT_EQ(headers.front()->parent(), QAccessible::queryAccessibleInterface(view));
        EXPECT_EQ(table()->cellAt(0, c)->tableCellInterface()->columnHeaderCells(), headers) << "one header a column";
    }
}

TEST_F(AgendaListAccessible, OnlyARemanentRowsTickIsCheckable)
{
    openList();
    const int loyer = rowOf(QStringLiteral("Payer le loyer"));
    const int dentiste = rowOf(QStringLiteral("Dentiste"));
    QAccessibleInterface *tick = table()->cellAt(loyer, 3);
    EXPECT_TRUE(tick->state().checkable);
    EXPECT_FALSE(tick->state().checked);
    EXPECT_EQ(tick->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
    QAccessibleInterface *none = table()->cellAt(dentiste, 3);
    EXPECT_FALSE(none->state().checkable);
    EXPECT_FALSE(none->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    none->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(table()->cellAt(loyer, 3)->state().checked);
}

TEST_F(AgendaListAccessible, ToggleActsAsAClickAndIsAnnounced)
{
    openList();
    listen();
    const int row = rowOf(QStringLiteral("Payer le loyer"));
    QAccessibleInterface *tick = table()->cellAt(row, 3);
    tick->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(ticked(row));
    EXPECT_TRUE(tick->state().checked);
    ASSERT_FALSE(announced.empty());
    const TAnnounced &last = announced.back();
    EXPECT_EQ(last.type, QAccessible::StateChanged);
    EXPECT_EQ(last.row, row);
    EXPECT_EQ(last.column, 3);
    EXPECT_TRUE(last.checkedChanged);
    // And back, as a second click does.
    tick->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(ticked(row));
    EXPECT_FALSE(tick->state().checked);
}

TEST_F(AgendaListAccessible, AClickIsAnnouncedAsWell)
{
    openList();
    listen();
    const int row = rowOf(QStringLiteral("Payer le loyer"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->RowRect(row).center());
    ASSERT_TRUE(ticked(row));
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back().type, QAccessible::StateChanged);
    EXPECT_EQ(announced.back().row, row);
    EXPECT_TRUE(table()->cellAt(row, 3)->state().checked);
}

TEST_F(AgendaListAccessible, AClickLeavesTheFocusWhereItWas)
{
    openList();
    QWidget *ok = child("BitBtnOK");
    ok->setFocus();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->RowRect(0).center());
    EXPECT_TRUE(ok->hasFocus());
}

TEST_F(AgendaListAccessible, TabGivesTheFocusToTheFirstRowWithAFrameAndAnnouncesIt)
{
    openList();
    QWidget *ok = child("BitBtnOK");
    ok->setFocus();
    listen();
    const QImage before = view->viewport()->grab().toImage();
    // The list comes before OK in the Tab order.
    QTest::keyClick(ok, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(view->CurrentRow(), 0);
    const bool focusAnnounced = std::any_of(announced.begin(), announced.end(), [](const TAnnounced &a) {
        return a.type == QAccessible::Focus && a.row == 0 && a.column == 4;
    });
    EXPECT_TRUE(focusAnnounced);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view)->focusChild(), table()->cellAt(0, 4));
    EXPECT_TRUE(table()->cellAt(0, 4)->state().focused);
    // The frame is drawn around the current row only.
    const QImage focused = view->viewport()->grab().toImage();
    const QRect first = view->RowRect(0);
    bool frameOnFirst = false;
    for (int x = first.left(); x <= first.right(); ++x)
        frameOnFirst = frameOnFirst || focused.pixel(x, first.top()) != before.pixel(x, first.top());
    EXPECT_TRUE(frameOnFirst);
    const int y = view->RowRect(2).top();
    for (int x = 0; x < focused.width(); ++x)
        ASSERT_EQ(focused.pixel(x, y), before.pixel(x, y)) << "row 2 unchanged at x=" << x;
    // Leaving the list takes the frame away.
    child("BitBtnOK")->setFocus();
    EXPECT_EQ(view->viewport()->grab().toImage(), before);
}

struct TKeyCase {
    const char *name;
    int start;
    Qt::Key key;
    int expected;
};

class AgendaListKeys : public AgendaListAccessible, public testing::WithParamInterface<TKeyCase> {};

TEST_P(AgendaListKeys, MoveTheCurrentRow)
{
    openList();
    view->setFocus(Qt::TabFocusReason);
    view->SetCurrentRow(GetParam().start);
    listen();
    QTest::keyClick(view, GetParam().key);
    EXPECT_EQ(view->CurrentRow(), GetParam().expected);
    EXPECT_TRUE(table()->isRowSelected(GetParam().expected));
    if (GetParam().expected != GetParam().start) {
        ASSERT_FALSE(announced.empty());
        EXPECT_EQ(announced.front().type, QAccessible::Focus);
        EXPECT_EQ(announced.front().row, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, AgendaListKeys,
                         testing::Values(TKeyCase{"DownGoesToTheNextRow", 0, Qt::Key_Down, 1},
                                         TKeyCase{"UpGoesToThePreviousRow", 2, Qt::Key_Up, 1},
                                         TKeyCase{"UpStaysOnTheFirstRow", 0, Qt::Key_Up, 0},
                                         TKeyCase{"DownStaysOnTheLastRow", 3, Qt::Key_Down, 3},
                                         TKeyCase{"HomeGoesToTheFirstRow", 3, Qt::Key_Home, 0},
                                         TKeyCase{"EndGoesToTheLastRow", 0, Qt::Key_End, 3},
                                         TKeyCase{"PageDownGoesDownAPage", 0, Qt::Key_PageDown, 3},
                                         TKeyCase{"PageUpGoesUpAPage", 3, Qt::Key_PageUp, 0}),
                         [](const testing::TestParamInfo<TKeyCase> &info) { return std::string(info.param.name); });

TEST_F(AgendaListAccessible, SpaceTicksTheCurrentRemanentRowAsAClickDoes)
{
    openList();
    view->setFocus(Qt::TabFocusReason);
    const int row = rowOf(QStringLiteral("Payer le loyer"));
    view->SetCurrentRow(rowOf(QStringLiteral("Dentiste")));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_FALSE(ticked(row)) << "a row without a tick";
    view->SetCurrentRow(row);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_TRUE(ticked(row));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_FALSE(ticked(row));
}

// The focus is on the row's label, not on its tick: the label's description
// says the tick, and a change of it is said by a notice beside the list,
// since Orca speaks no change of another cell than the focus.
TEST_F(AgendaListAccessible, TheFocusedRowSaysItsTickWhenReachedAndWhenItChanges)
{
    openList();
    view->setFocus(Qt::TabFocusReason);
    const int row = rowOf(QStringLiteral("Payer le loyer"));
    view->SetCurrentRow(row);
    QAccessibleInterface *label = table()->cellAt(row, 4);
    EXPECT_EQ(label->text(QAccessible::Description), QStringLiteral("à acquitter, niveau 1"));
    listen();
    QTest::keyClick(view, Qt::Key_Space);
    ASSERT_TRUE(ticked(row));
    EXPECT_EQ(label->text(QAccessible::Description), QStringLiteral("acquitté, niveau 1"));
    auto *notice = view->parentWidget()->findChild<QWidget *>(QStringLiteral("TickNotice"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), QStringLiteral("acquitté"));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), QStringLiteral("à acquitter"));
}

// Enter and Escape press OK, which closes the window, while the list has the
// focus as well: the list takes neither.
class AgendaListWindowKeys : public AgendaListAccessible, public testing::WithParamInterface<Qt::Key> {};

TEST_P(AgendaListWindowKeys, StillPressOk)
{
    openList();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view->hasFocus());
    QTest::keyClick(view, GetParam());
    EXPECT_TRUE(window->Closed());
}

INSTANTIATE_TEST_SUITE_P(Keys, AgendaListWindowKeys, testing::Values(Qt::Key_Return, Qt::Key_Escape),
                         [](const testing::TestParamInfo<Qt::Key> &info) {
                             return std::string(info.param == Qt::Key_Return ? "Return" : "Escape");
                         });

TEST_F(AgendaListAccessible, TheMenuKeyOpensTheCurrentRowsMenu)
{
    openList();
    view->setFocus(Qt::TabFocusReason);
    view->SetCurrentRow(rowOf(QStringLiteral("Dentiste")));
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            title = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), view->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(view, &event);
    EXPECT_EQ(title, QStringLiteral("Dentiste"));
}

TEST_F(AgendaListAccessible, ARefreshDropsTheCellsReadBeforeAndKeepsTheCurrentRow)
{
    openList();
    view->setFocus(Qt::TabFocusReason);
    view->SetCurrentRow(3);
    QAccessibleInterface *old = table()->cellAt(3, 4);
    const QAccessible::Id oldId = QAccessible::uniqueId(old);
    data.writeLines(QStringLiteral("Agenda.txt"), {line(kToday, 0, QString(), QStringLiteral("Seul"))});
    window->ApplySettings();
    ASSERT_EQ(window->Grid().RowCount(), 2);
    EXPECT_EQ(QAccessible::accessibleInterface(oldId), nullptr) << "the old cell is gone";
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(view->CurrentRow(), 1) << "kept within the rows";
    EXPECT_EQ(table()->cellAt(1, 4)->text(QAccessible::Name), window->Grid().Row(1).Text);
}

// Whatever the panel the window starts on, the keyboard starts on today's
// agenda, not on the header's switch.
// Given the focus otherwise than by Tab (the window opens so), the list
// frames its current row all the same, in a colour that stands out 3:1.
TEST_F(AgendaListAccessible, TheCurrentRowIsFramedAsSoonAsTheListHasTheFocus)
{
    openList();
    child("BitBtnOK")->setFocus(Qt::OtherFocusReason);
    const QImage before = view->viewport()->grab().toImage();
    view->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(view->CurrentRow(), 0);
    const QImage focused = view->viewport()->grab().toImage();
    const QRect first = view->RowRect(0);
    const QColor background = view->Look().backgrounds[static_cast<size_t>(window->Grid().BackgroundIndex(0))];
    const auto colour = [](QRgb p) { return RGBColor(qRed(p), qGreen(p), qBlue(p)); };
    const TColor row = RGBColor(background.red(), background.green(), background.blue());
    for (QPoint p : {first.topLeft(), first.topRight(), first.bottomLeft(), QPoint(first.center().x(), first.top())}) {
        EXPECT_NE(focused.pixel(p), before.pixel(p)) << p.x() << "," << p.y();
        EXPECT_GE(ContrastRatio(colour(focused.pixel(p)), row), kNonTextContrast) << p.x() << "," << p.y();
    }
}

TEST_F(AgendaListAccessible, TheWindowOpensWithTheFocusOnTheList)
{
    params.General.StartingPanel = PanelBiorhythm;
    // A birth date, or the preferences would open first.
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
    TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.AgendaArea().List());
}

TEST_F(AgendaListAccessible, TheCurrentRowIsScrolledIntoView)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << line(kToday, 0, QString(), QStringLiteral("Événement %1").arg(i));
    data.writeLines(QStringLiteral("Agenda.txt"), lines);
    openList();
    view->setFocus(Qt::TabFocusReason);
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_TRUE(view->viewport()->rect().contains(view->RowRect(view->CurrentRow())));
    EXPECT_FALSE(table()->cellAt(view->CurrentRow(), 4)->state().offscreen);
    EXPECT_TRUE(table()->cellAt(0, 4)->state().offscreen);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_LT(view->CurrentRow(), window->Grid().RowCount() - 2);
    EXPECT_TRUE(view->viewport()->rect().contains(view->RowRect(view->CurrentRow())));
}

} // namespace
} // namespace agenda::test
