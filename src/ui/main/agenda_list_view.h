#pragma once

// Today's agenda list (StringGrid1): draws the rows of the agenda grid model in
// five columns, one font per level class, the background colour of each row,
// the tick mark of remanent rows, and column 4 word-wrapped with each row as
// high as its text. It selects nothing; it reports clicks on remanent rows and
// right-clicks, and the window acts on the model. Tab gives it the focus (a
// click does not): the arrow keys then move a current row, drawn with a focus
// frame, Space does to its tick what a click does, and the menu key opens its
// menu. A screen reader reads it as a table (agenda_list_accessible.h).
//
// The model changes under the view only through a refresh (ModelReset) and a
// tick mark (RowChanged); a repaint in the middle of a refresh, which lets the
// events run between its steps, sees more rows and lays out only those.
//
// Rows are laid out as they are shown: a long list (above kMeasuredAtOnce
// rows) gives each row the height of one line of its font until it is first
// shown or asked for (RowHeight, RowRect), when its word-wrapped text is
// measured; the scroll range grows as rows turn out taller. A label is shown
// up to kMaxShownLabel characters, with "…" after them.

#include "core/agenda/agenda_grid.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>

#include <array>
#include <vector>

namespace agenda {

// How the rows look, worked out from the settings by the window.
struct TAgendaListLook {
    QFont gridFont;                  // columns 0-2 and message rows
    std::array<QFont, 4> levelFonts; // column 4, by level class
    std::array<QColor, 4> levelColours;
    std::array<QColor, 4> backgrounds; // GColor 0-3, system colours resolved
    QColor gridBackground;             // below the last row
    QColor textColour;                 // columns 0-2 and message rows
    bool horizontalLines = false;      // GridHLine
};

class TAgendaListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMeasuredAtOnce = 1000;
    static constexpr int kMaxShownLabel = 2000;

    explicit TAgendaListView(const TAgendaGrid &grid, QWidget *parent = nullptr);

    void SetLook(const TAgendaListLook &look);
    const TAgendaListLook &Look() const { return m_look; }
    // After a refresh, or once the rows were emptied: lays out the rows it has
    // not seen (all of them after they were emptied) and repaints.
    void ModelReset();
    // One row's tick mark changed: repaints that row only.
    void RowChanged(int row);

    int ColumnWidth(int column) const;
    int RowHeight(int row) const;
    // The row's rectangle in viewport coordinates (scrolling applied).
    QRect RowRect(int row) const;
    // The row under a viewport position, or -1.
    int RowAt(QPoint viewportPos) const;
    // The font column 4 of a row is drawn with (italic applied).
    QFont RowFont(int row) const;
    // The text column 4 of a row shows (a long label cut).
    QString ShownText(int row) const;
    // Whether the row's height is its measured one rather than one line's.
    bool RowMeasured(int row) const;

    const TAgendaGrid &Grid() const { return m_grid; }
    // Counts the times the list was built again: what was read of its rows
    // before may point at other rows since.
    int Generation() const { return m_generation; }
    // The row the keyboard is on, -1 for none; it is kept within the rows.
    int CurrentRow() const { return m_current; }
    void SetCurrentRow(int row);
    // What a click on the row's tick does, when it has one.
    void ActivateTick(int row);

signals:
    // A left click on a remanent row.
    void remanentRowClicked(int row);
    // A right-click over a row.
    void rowContextMenu(int row, QPoint globalPos);
    // What a screen reader is told: the rows were built again, the row that
    // has the keyboard focus (a new one, or the list took the focus), the
    // tick of a row changed.
    void rowsRebuilt();
    void focusedRowShown(int row);
    void tickChanged(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Prefix sums of the row heights that take appended rows and changed
    // heights in logarithmic time: the tops of millions of rows, some measured.
    class THeightSums {
    public:
        void Clear()
        {
            m_tree.clear();
            m_heights.clear();
        }
        int Size() const { return static_cast<int>(m_heights.size()); }
        void Append(int height);
        void Assign(std::vector<int> heights);
        void Set(int row, int height);
        int Height(int row) const { return m_heights[static_cast<size_t>(row)]; }
        // The sum of the heights of rows [0, row).
        int Top(int row) const;
        int Total() const { return Top(Size()); }
        // The row whose span holds y (0 <= y < Total()).
        int RowAtY(int y) const;

    private:
        std::vector<int> m_tree; // 1-based Fenwick tree over m_heights
        std::vector<int> m_heights;
    };

    void ensureLayout() const;
    void layoutRows();
    void appendRows();
    int fontIndex(int row) const;
    int lineHeight(int row) const;
    int measureRow(int row, int textWidth) const;
    // Measures the row if it is not yet; true when its height changed.
    bool measure(int row) const;
    // Measures the rows the viewport shows; true when a height changed.
    bool measureShown() const;
    void updateScrollRange() const;
    bool isRemanentRow(int row) const;
    QColor rowBackground(int row) const;
    void paintRow(QPainter &painter, int row, const QRect &rect) const;
    void paintFocusFrame(QPainter &painter) const;
    void scrollToRow(int row);
    // The rows a page of the list holds from row on, downwards or upwards.
    int pageStepFrom(int row, int direction) const;

    const TAgendaGrid &m_grid;
    TAgendaListLook m_look;
    std::array<int, 4> m_columnWidths{};
    // The grid font, then the four level fonts upright and in italic; -1 for
    // a font no row has needed yet.
    mutable std::array<int, 9> m_lineHeights{};
    // Laid out lazily, for this generation of the rows, row count and width.
    mutable THeightSums m_sums;
    mutable std::vector<bool> m_measured;
    mutable std::uint64_t m_layoutGeneration = 0;
    mutable int m_layoutCount = -1;
    mutable int m_layoutWidth = -1;
    mutable int m_textWidth = 0;
    mutable bool m_bar = false;
    bool m_handCursor = false;
    int m_current = -1;
    int m_generation = 0;
};

} // namespace agenda
