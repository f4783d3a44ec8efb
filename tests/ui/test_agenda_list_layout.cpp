// The agenda list laid out as it is shown: a long list measures only the rows
// it shows, and what it shows is what a list laid out whole shows, also while
// rows keep coming (a refresh that lets the window repaint between its steps)
// and after the rows were replaced.

#include "core/agenda/agenda_grid.h"
#include "core/agenda/remanent.h"
#include "ui/main/agenda_list_view.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace agenda::test {
namespace {

const TDateTime kToday = TDateTime::fromYmd(2024, 3, 12);

// Every seventh label wraps in the view's width; a few are far longer than
// any the list shows whole.
QString LabelOf(int i, int variant)
{
    QString label = QStringLiteral("Événement %1-%2").arg(variant).arg(i);
    if (i % 7 == 3)
        label += QStringLiteral(" avec un libellé qui passe à la ligne dans la colonne des libellés");
    if (i % 101 == 50)
        label += QString(5000, QLatin1Char('x'));
    return label;
}

class ListLayout : public testing::Test {
protected:
    ListLayout()
    {
        options.ForceLevelMode = true;
        options.LastCheck = kToday;
    }

    // Rows over days from today, levels of every font class, some italic.
    void addRows(TAgendaGrid &grid, int from, int to, int variant = 0) const
    {
        for (int i = from; i < to; ++i)
            grid.AddAgendaRow(nullptr, kToday, kToday.addDays(i / 200), QString::number(i % 7), LabelOf(i, variant),
                              i % 5 == 0 ? QStringLiteral("O") : QString());
    }

    static void show(TAgendaListView &view)
    {
        // The frame of a focused list's current row is no part of the layout.
        view.setFocusPolicy(Qt::NoFocus);
        view.resize(420, 300);
        view.show();
        QApplication::processEvents();
    }

    // Scrolls so that row is the first one shown.
    static void scrollTo(TAgendaListView &view, int row)
    {
        QScrollBar *bar = view.verticalScrollBar();
        bar->setValue(bar->value() + view.RowRect(row).top());
        QApplication::processEvents();
    }

    static QImage shown(TAgendaListView &view) { return view.viewport()->grab().toImage(); }

    // What a list laid out whole (a short one) shows from row on: the same
    // rows, enough of them to need the scroll bar.
    QImage wholeFrom(const TAgendaGrid &grid, int row, int variant = 0) const
    {
        TREventList store;
        TAgendaGrid part(options, store);
        for (int i = row; i < std::min(grid.RowCount(), row + 100); ++i)
            part.AddAgendaRow(nullptr, kToday, kToday.addDays(i / 200), QString::number(i % 7), LabelOf(i, variant),
                              i % 5 == 0 ? QStringLiteral("O") : QString());
        TAgendaListView view(part);
        show(view);
        EXPECT_LE(part.RowCount(), TAgendaListView::kMeasuredAtOnce);
        EXPECT_TRUE(view.RowMeasured(part.RowCount() - 1)) << "a short list is measured whole";
        // Rows alternate their background from the list's first row.
        EXPECT_EQ(row % 2, 0);
        return shown(view);
    }

    TAgendaOptions options;
    TREventList store;
};

TEST_F(ListLayout, ALongListMeasuresOnlyTheRowsItShows)
{
    TAgendaGrid grid(options, store);
    addRows(grid, 0, 20000);
    TAgendaListView view(grid);
    show(view);
    EXPECT_TRUE(view.RowMeasured(0));
    EXPECT_FALSE(view.RowMeasured(10000));
    EXPECT_FALSE(view.RowMeasured(grid.RowCount() - 1));
    const int maximum = view.verticalScrollBar()->maximum();
    EXPECT_GT(maximum, 0);
    // The last rows, once shown, are measured; the wrapped ones make the list
    // taller than one line a row, and the end a few scrolls further.
    for (int k = 0; k < 10 && !view.RowMeasured(grid.RowCount() - 1); ++k) {
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    EXPECT_TRUE(view.RowMeasured(grid.RowCount() - 1));
    EXPECT_EQ(view.RowAt(QPoint(1, view.viewport()->height() - 1)), grid.RowCount() - 1)
        << "the last row ends the list";
    EXPECT_FALSE(view.RowMeasured(10000));
    EXPECT_GE(view.verticalScrollBar()->maximum(), maximum);
}

TEST_F(ListLayout, RowsShownAreThoseOfAListLaidOutWhole)
{
    TAgendaGrid grid(options, store);
    addRows(grid, 0, 20000);
    TAgendaListView view(grid);
    show(view);
    // The top, rows far down (a cut label among them), then back up past rows
    // not shown yet.
    for (int row : {0, 8000, 5050, 19900, 3000, 2}) {
        scrollTo(view, row);
        ASSERT_EQ(view.RowAt(QPoint(1, 0)), row);
        EXPECT_EQ(shown(view), wholeFrom(grid, row)) << "from row " << row;
    }
}

TEST_F(ListLayout, RowsComingWhileShownAndReplacedRowsAreLaidOutAsAWholeList)
{
    TAgendaGrid grid(options, store);
    TAgendaListView view(grid);
    show(view);
    // A refresh that lets the list repaint between its steps: a few rows, then
    // a long list, no ModelReset until the end.
    for (int to : {10, 600, 1500, 20000}) {
        addRows(grid, grid.RowCount(), to);
        view.viewport()->repaint();
    }
    scrollTo(view, 1200);
    EXPECT_EQ(shown(view), wholeFrom(grid, 1200));
    // The next refresh empties the rows and lists others, fewer of them.
    grid.ClearAgendaGrid();
    addRows(grid, 0, 15000, 1);
    view.viewport()->repaint();
    scrollTo(view, 7000);
    EXPECT_EQ(shown(view), wholeFrom(grid, 7000, 1));
    view.ModelReset();
    scrollTo(view, 10);
    EXPECT_EQ(shown(view), wholeFrom(grid, 10, 1));
}

TEST_F(ListLayout, ALongLabelIsCutWhereTheListShowsIt)
{
    TAgendaGrid grid(options, store);
    const QString label = QString(3 * 1024 * 1024, QLatin1Char('a'));
    grid.AddAgendaRow(nullptr, kToday, kToday, QStringLiteral("0"), label, QString());
    TAgendaListView view(grid);
    show(view);
    const QString text = view.ShownText(0);
    EXPECT_EQ(text.size(), TAgendaListView::kMaxShownLabel + 1);
    EXPECT_TRUE(text.startsWith(label.left(TAgendaListView::kMaxShownLabel)));
    EXPECT_TRUE(text.endsWith(QChar(0x2026)));
    EXPECT_EQ(grid.Row(0).Text, label) << "the row keeps its whole text (the clipboard copies it)";
    EXPECT_LT(view.RowHeight(0), 1 << 20);
}

} // namespace
} // namespace agenda::test
