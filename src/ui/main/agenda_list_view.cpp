#include "ui/main/agenda_list_view.h"

#include "draw/remanent_mark.h"
#include "ui/main/agenda_list_accessible.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QScrollBar>

#include <algorithm>

namespace agenda {

// The label keeps this much room on the left of its cell, so that it does not
// touch the tick mark.
constexpr int kTextInset = 2;

TAgendaListView::TAgendaListView(const TAgendaGrid &grid, QWidget *parent) : QAbstractScrollArea(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("StringGrid1"));
    setFrameShape(QFrame::NoFrame);
    // Tab only: a click leaves the focus where it was, so a mouse user sees the
    // list as before. (The viewport hands its focus policy on to the list: it
    // is left alone.)
    setFocusPolicy(Qt::TabFocus);
    InstallAgendaListAccessibility();
    setAccessibleName(QStringLiteral("Agenda du jour"));
    viewport()->setMouseTracking(true);
    // The view paints every pixel of the rows itself.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_look.gridFont = font();
    for (QFont &f : m_look.levelFonts)
        f = font();
    m_look.gridBackground = palette().color(QPalette::Button);
    m_look.textColour = palette().color(QPalette::WindowText);
    for (QColor &c : m_look.levelColours)
        c = m_look.textColour;
    for (QColor &c : m_look.backgrounds)
        c = m_look.gridBackground;
    SetLook(m_look);
}

void TAgendaListView::SetLook(const TAgendaListLook &look)
{
    m_look = look;
    const QFontMetrics fm(m_look.gridFont);
    m_columnWidths = {fm.horizontalAdvance(QStringLiteral("CE JOUR")) + 6, fm.horizontalAdvance(QStringLiteral("Mer")) + 6,
                      fm.horizontalAdvance(QStringLiteral("99/99/9999 :")) + 1, 12};
    verticalScrollBar()->setSingleStep(fm.height());
    ModelReset();
}

void TAgendaListView::ModelReset()
{
    m_layoutCount = -1;
    ++m_generation;
    layoutRows();
    m_current = std::min(m_current, m_grid.RowCount() - 1);
    if (m_current < 0 && hasFocus() && m_grid.RowCount() > 0)
        m_current = 0;
    viewport()->update();
    AnnounceListRebuilt(this);
    if (hasFocus() && m_current >= 0)
        AnnounceCurrentRow(this, m_current);
}

void TAgendaListView::RowChanged(int row)
{
    ensureLayout();
    if (row >= 0 && row < m_layoutCount) {
        viewport()->update(RowRect(row));
        AnnounceTickChanged(this, row);
    }
}

void TAgendaListView::SetCurrentRow(int row)
{
    if (row < 0 || row >= m_grid.RowCount() || row == m_current)
        return;
    if (m_current >= 0)
        viewport()->update(RowRect(m_current));
    m_current = row;
    scrollToRow(row);
    viewport()->update(RowRect(row));
    if (hasFocus())
        AnnounceCurrentRow(this, row);
}

void TAgendaListView::ActivateTick(int row)
{
    if (isRemanentRow(row))
        emit remanentRowClicked(row);
}

void TAgendaListView::scrollToRow(int row)
{
    ensureLayout();
    if (row < 0 || row >= m_layoutCount)
        return;
    QScrollBar *bar = verticalScrollBar();
    const int top = m_tops[static_cast<size_t>(row)];
    const int bottom = top + m_heights[static_cast<size_t>(row)];
    const int page = viewport()->height();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + page)
        bar->setValue(std::min(top, bottom - page));
}

int TAgendaListView::pageStepFrom(int row, int direction) const
{
    ensureLayout();
    const int page = std::max(1, viewport()->height());
    int used = 0;
    int target = row;
    for (int r = row + direction; r >= 0 && r < m_layoutCount; r += direction) {
        used += m_heights[static_cast<size_t>(r)];
        if (used > page)
            break;
        target = r;
    }
    return target == row ? std::clamp(row + direction, 0, std::max(0, m_layoutCount - 1)) : target;
}

int TAgendaListView::ColumnWidth(int column) const
{
    if (column >= 0 && column < 4)
        return m_columnWidths[static_cast<size_t>(column)];
    if (column == 4) {
        ensureLayout();
        return m_textWidth + 2 + kTextInset;
    }
    return 0;
}

int TAgendaListView::RowHeight(int row) const
{
    ensureLayout();
    return row >= 0 && row < m_layoutCount ? m_heights[static_cast<size_t>(row)] : 0;
}

QRect TAgendaListView::RowRect(int row) const
{
    ensureLayout();
    if (row < 0 || row >= m_layoutCount)
        return QRect();
    return QRect(0, m_tops[static_cast<size_t>(row)] - verticalScrollBar()->value(), viewport()->width(),
                 m_heights[static_cast<size_t>(row)]);
}

int TAgendaListView::RowAt(QPoint viewportPos) const
{
    ensureLayout();
    const int y = viewportPos.y() + verticalScrollBar()->value();
    if (viewportPos.y() < 0 || y >= m_totalHeight || m_layoutCount <= 0)
        return -1;
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), y);
    return static_cast<int>(it - m_tops.begin()) - 1;
}

QFont TAgendaListView::RowFont(int row) const
{
    const TAgendaRow &r = m_grid.Row(row);
    if (r.LevelClass < 0)
        return m_look.gridFont;
    QFont f = m_look.levelFonts[static_cast<size_t>(std::clamp(r.LevelClass, 0, 3))];
    if (r.Italic)
        f.setItalic(true);
    return f;
}

void TAgendaListView::ensureLayout() const
{
    if (m_layoutCount != m_grid.RowCount() || m_layoutWidth != contentsRect().width())
        const_cast<TAgendaListView *>(this)->layoutRows();
}

int TAgendaListView::measureRows(int textWidth, std::vector<int> &heights) const
{
    const int count = m_grid.RowCount();
    heights.assign(static_cast<size_t>(count), 0);
    int total = 0;
    for (int i = 0; i < count; ++i) {
        const QString text = m_grid.Row(i).Text;
        const QFontMetrics fm(RowFont(i));
        const QRect r = fm.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap,
                                        text.isEmpty() ? QStringLiteral("X") : text);
        int h = std::max(r.height(), fm.height());
        if (m_look.horizontalLines)
            h += 1;
        heights[static_cast<size_t>(i)] = h;
        total += h;
    }
    return total;
}

void TAgendaListView::layoutRows()
{
    const QRect area = contentsRect();
    int fixed = 0;
    for (int w : m_columnWidths)
        fixed += w;
    // Column 4 is the rest of the width, less 1; its text leaves 2 pixels on the
    // right. When the rows do not fit, the scroll bar takes its share first.
    int textWidth = std::max(1, area.width() - fixed - 1 - 2 - kTextInset);
    int total = measureRows(textWidth, m_heights);
    const bool bar = total > area.height();
    if (bar) {
        const int barWidth = verticalScrollBar()->sizeHint().width();
        textWidth = std::max(1, area.width() - barWidth - fixed - 1 - 2 - kTextInset);
        total = measureRows(textWidth, m_heights);
    }
    m_tops.resize(m_heights.size());
    int y = 0;
    for (size_t i = 0; i < m_heights.size(); ++i) {
        m_tops[i] = y;
        y += m_heights[i];
    }
    m_totalHeight = total;
    m_textWidth = textWidth;
    m_layoutCount = m_grid.RowCount();
    m_layoutWidth = area.width();
    const Qt::ScrollBarPolicy policy = bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
    const int page = bar ? area.height() : total;
    verticalScrollBar()->setRange(0, std::max(0, total - page));
    verticalScrollBar()->setPageStep(std::max(1, page));
}

bool TAgendaListView::isRemanentRow(int row) const
{
    return row >= 0 && row < m_grid.RowCount() && m_grid.Row(row).Remanent != nullptr;
}

QColor TAgendaListView::rowBackground(int row) const
{
    return m_look.backgrounds[static_cast<size_t>(std::clamp(m_grid.BackgroundIndex(row), 0, 3))];
}

void TAgendaListView::paintRow(QPainter &painter, int row, const QRect &rect) const
{
    const TAgendaRow &r = m_grid.Row(row);
    painter.fillRect(rect, rowBackground(row));
    const int textHeight = m_look.horizontalLines ? rect.height() - 1 : rect.height();
    int x = rect.left();
    painter.setFont(m_look.gridFont);
    painter.setPen(m_look.textColour);
    for (int c = 0; c < 3; ++c) {
        const int w = m_columnWidths[static_cast<size_t>(c)];
        const QString text = r.Cell(c);
        if (!text.isEmpty())
            painter.drawText(QRect(x, rect.top(), w - 2, textHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             text);
        x += w;
    }
    if (r.Remanent)
        DrawRemanentMark(painter, QPoint(x + 1, rect.top() + (textHeight - kRemanentMarkSize) / 2 + 1), r.Remanent->Checked);
    x += m_columnWidths[3];
    painter.setFont(RowFont(row));
    painter.setPen(r.LevelClass < 0 ? m_look.textColour
                                    : m_look.levelColours[static_cast<size_t>(std::clamp(r.LevelClass, 0, 3))]);
    painter.drawText(QRect(x + kTextInset, rect.top(), m_textWidth, textHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     r.Text);
    if (m_look.horizontalLines) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
}

void TAgendaListView::paintEvent(QPaintEvent *event)
{
    ensureLayout();
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const int offset = verticalScrollBar()->value();
    int first = RowAt(QPoint(0, std::max(0, dirty.top())));
    if (first < 0)
        first = m_layoutCount;
    int bottom = 0;
    for (int row = first; row < m_layoutCount; ++row) {
        const QRect rect(0, m_tops[static_cast<size_t>(row)] - offset, viewport()->width(),
                         m_heights[static_cast<size_t>(row)]);
        if (rect.top() > dirty.bottom())
            break;
        paintRow(painter, row, rect);
        bottom = rect.bottom() + 1;
    }
    if (first >= m_layoutCount)
        bottom = m_totalHeight - offset;
    if (bottom <= dirty.bottom())
        painter.fillRect(QRect(dirty.left(), std::max(bottom, dirty.top()), dirty.width(), dirty.bottom() + 1 - bottom),
                         m_look.gridBackground);
    if (hasFocus())
        paintFocusFrame(painter);
}

void TAgendaListView::paintFocusFrame(QPainter &painter) const
{
    if (m_current < 0 || m_current >= m_layoutCount)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = RowRect(m_current).adjusted(0, 0, 0, m_look.horizontalLines ? -1 : 0);
    option.backgroundColor = rowBackground(m_current);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void TAgendaListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_layoutWidth != contentsRect().width())
        ModelReset();
    else
        layoutRows();
}

void TAgendaListView::mouseMoveEvent(QMouseEvent *event)
{
    const bool hand = isRemanentRow(RowAt(event->position().toPoint()));
    if (hand != m_handCursor) {
        m_handCursor = hand;
        if (hand)
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
    }
}

void TAgendaListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = RowAt(event->position().toPoint());
    if (isRemanentRow(row))
        emit remanentRowClicked(row);
}

void TAgendaListView::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The menu key opens the current row's menu below its first line.
        if (m_current >= 0) {
            const QRect r = RowRect(m_current);
            const QPoint at(r.left() + ColumnWidth(0), r.top() + std::min(r.height(), fontMetrics().height()));
            emit rowContextMenu(m_current, viewport()->mapToGlobal(at));
        }
        event->accept();
        return;
    }
    const int row = RowAt(event->pos());
    if (row >= 0)
        emit rowContextMenu(row, event->globalPos());
    event->accept();
}

void TAgendaListView::keyPressEvent(QKeyEvent *event)
{
    const int count = m_grid.RowCount();
    if (count <= 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->ignore();
        return;
    }
    const int from = std::max(m_current, 0);
    int to = -1;
    switch (event->key()) {
    case Qt::Key_Up: to = m_current < 0 ? 0 : std::max(0, m_current - 1); break;
    case Qt::Key_Down: to = m_current < 0 ? 0 : std::min(count - 1, m_current + 1); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count - 1; break;
    case Qt::Key_PageUp: to = pageStepFrom(from, -1); break;
    case Qt::Key_PageDown: to = pageStepFrom(from, 1); break;
    case Qt::Key_Space:
        if (m_current >= 0)
            ActivateTick(m_current);
        event->accept();
        return;
    default:
        // Enter, Escape and the rest are the window's.
        event->ignore();
        return;
    }
    SetCurrentRow(to);
    event->accept();
}

void TAgendaListView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (m_current < 0 && m_grid.RowCount() > 0)
        m_current = 0;
    if (m_current >= 0) {
        scrollToRow(m_current);
        viewport()->update(RowRect(m_current));
        AnnounceCurrentRow(this, m_current);
    }
}

void TAgendaListView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (m_current >= 0)
        viewport()->update(RowRect(m_current));
}

void TAgendaListView::scrollContentsBy(int dx, int dy)
{
    (void)dx;
    viewport()->scroll(0, dy);
}

} // namespace agenda
