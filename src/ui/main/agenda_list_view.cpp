#include "ui/main/agenda_list_view.h"

#include "core/common/colour.h"
#include "draw/remanent_mark.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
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
    m_columnWidths = {fm.horizontalAdvance(QStringLiteral("CE JOUR")) + 6,
                      fm.horizontalAdvance(QStringLiteral("Mer")) + 6,
                      fm.horizontalAdvance(QStringLiteral("99/99/9999 :")) + 1, 12};
    // The other fonts are measured when a row first needs one: each font
    // measured is a font loaded, and most lists show two or three of nine.
    m_lineHeights.fill(-1);
    m_lineHeights[0] = fm.height();
    verticalScrollBar()->setSingleStep(fm.height());
    // Other fonts: every row is laid out again.
    m_layoutCount = -1;
    layoutRows();
    viewport()->update();
}

void TAgendaListView::ModelReset()
{
    // Rows do not change once listed (a tick mark aside, which keeps the
    // height): rows of the same generation keep their layout, and the end of
    // a refresh that the list already showed growing lays out nothing again.
    // What screen readers were given of the rows is dropped all the same.
    ++m_generation;
    ensureLayout();
    measureShown();
    m_current = std::min(m_current, m_grid.RowCount() - 1);
    if (m_current < 0 && hasFocus() && m_grid.RowCount() > 0)
        m_current = 0;
    viewport()->update();
    emit rowsRebuilt();
    if (hasFocus() && m_current >= 0)
        emit focusedRowShown(m_current);
}

void TAgendaListView::RowChanged(int row)
{
    ensureLayout();
    if (row >= 0 && row < m_layoutCount) {
        viewport()->update(RowRect(row));
        emit tickChanged(row);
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
        emit focusedRowShown(row);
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
    if (measure(row))
        updateScrollRange();
    QScrollBar *bar = verticalScrollBar();
    const int top = m_sums.Top(row);
    const int bottom = top + m_sums.Height(row);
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
        used += RowHeight(r);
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
    if (row < 0 || row >= m_layoutCount)
        return 0;
    if (measure(row))
        updateScrollRange();
    return m_sums.Height(row);
}

QRect TAgendaListView::RowRect(int row) const
{
    ensureLayout();
    if (row < 0 || row >= m_layoutCount)
        return QRect();
    if (measure(row))
        updateScrollRange();
    return QRect(0, m_sums.Top(row) - verticalScrollBar()->value(), viewport()->width(), m_sums.Height(row));
}

int TAgendaListView::RowAt(QPoint viewportPos) const
{
    ensureLayout();
    const int y = viewportPos.y() + verticalScrollBar()->value();
    if (viewportPos.y() < 0 || m_layoutCount <= 0 || y >= m_sums.Total())
        return -1;
    return m_sums.RowAtY(y);
}

bool TAgendaListView::RowMeasured(int row) const
{
    ensureLayout();
    return row >= 0 && row < m_layoutCount && m_measured[static_cast<size_t>(row)];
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

QString TAgendaListView::ShownText(int row) const
{
    const QString &text = m_grid.Row(row).Text;
    if (text.size() <= kMaxShownLabel)
        return text;
    return text.left(kMaxShownLabel) + QChar(0x2026);
}

int TAgendaListView::fontIndex(int row) const
{
    const TAgendaRow &r = m_grid.Row(row);
    return r.LevelClass < 0 ? 0 : 1 + 2 * std::clamp(r.LevelClass, 0, 3) + (r.Italic ? 1 : 0);
}

int TAgendaListView::lineHeight(int row) const
{
    int &height = m_lineHeights[static_cast<size_t>(fontIndex(row))];
    if (height < 0)
        height = QFontMetrics(RowFont(row)).height();
    return height + (m_look.horizontalLines ? 1 : 0);
}

void TAgendaListView::ensureLayout() const
{
    auto *self = const_cast<TAgendaListView *>(this);
    if (m_layoutWidth != contentsRect().width() || m_layoutGeneration != m_grid.Generation()
        || m_layoutCount > m_grid.RowCount())
        self->layoutRows();
    else if (m_layoutCount < m_grid.RowCount())
        self->appendRows();
}

int TAgendaListView::measureRow(int row, int textWidth) const
{
    const QString text = ShownText(row);
    const QFontMetrics fm(RowFont(row));
    const QRect r =
        fm.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap, text.isEmpty() ? QStringLiteral("X") : text);
    int h = std::max(r.height(), fm.height());
    if (m_look.horizontalLines)
        h += 1;
    return h;
}

bool TAgendaListView::measure(int row) const
{
    if (m_measured[static_cast<size_t>(row)])
        return false;
    m_measured[static_cast<size_t>(row)] = true;
    const int h = measureRow(row, m_textWidth);
    if (h == m_sums.Height(row))
        return false;
    m_sums.Set(row, h);
    return true;
}

bool TAgendaListView::measureShown() const
{
    const int offset = verticalScrollBar()->value();
    const int bottom = offset + viewport()->height();
    bool changed = false;
    if (m_layoutCount <= 0 || offset >= m_sums.Total())
        return false;
    // Measuring a row moves only the rows below it: the first row shown keeps
    // its place.
    for (int row = m_sums.RowAtY(offset); row < m_layoutCount && m_sums.Top(row) < bottom; ++row)
        changed = measure(row) || changed;
    if (changed)
        updateScrollRange();
    return changed;
}

void TAgendaListView::updateScrollRange() const
{
    const int total = m_sums.Total();
    const int page = m_bar ? contentsRect().height() : total;
    verticalScrollBar()->setRange(0, std::max(0, total - page));
    verticalScrollBar()->setPageStep(std::max(1, page));
}

void TAgendaListView::layoutRows()
{
    const QRect area = contentsRect();
    const int count = m_grid.RowCount();
    int fixed = 0;
    for (int w : m_columnWidths)
        fixed += w;
    m_layoutGeneration = m_grid.Generation();
    m_layoutCount = count;
    m_layoutWidth = area.width();
    m_measured.assign(static_cast<size_t>(count), false);
    // Column 4 is the rest of the width, less 1; its text leaves 2 pixels on the
    // right. When the rows do not fit, the scroll bar takes its share first.
    // One line a row is the least a row takes: when that does not fit, the bar
    // is needed whatever the texts.
    auto measureAll = [&](int textWidth) {
        m_textWidth = textWidth;
        m_sums.Clear();
        for (int i = 0; i < count; ++i) {
            m_sums.Append(measureRow(i, textWidth));
            m_measured[static_cast<size_t>(i)] = true;
        }
    };
    long long least = 0;
    for (int i = 0; i < count && least <= area.height(); ++i)
        least += lineHeight(i);
    m_bar = least > area.height();
    if (!m_bar) {
        measureAll(std::max(1, area.width() - fixed - 1 - 2 - kTextInset));
        m_bar = m_sums.Total() > area.height();
    }
    if (m_bar) {
        const int barWidth = verticalScrollBar()->sizeHint().width();
        const int textWidth = std::max(1, area.width() - barWidth - fixed - 1 - 2 - kTextInset);
        if (count <= kMeasuredAtOnce) {
            measureAll(textWidth);
        } else {
            m_textWidth = textWidth;
            m_measured.assign(static_cast<size_t>(count), false);
            std::vector<int> heights(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                heights[static_cast<size_t>(i)] = lineHeight(i);
            m_sums.Assign(std::move(heights));
        }
    }
    const Qt::ScrollBarPolicy policy = m_bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
    updateScrollRange();
    measureShown();
}

void TAgendaListView::appendRows()
{
    const int count = m_grid.RowCount();
    if (!m_bar || m_layoutCount < kMeasuredAtOnce) {
        // A short list is measured whole, and may just have outgrown the
        // viewport.
        layoutRows();
        return;
    }
    m_measured.resize(static_cast<size_t>(count), false);
    for (int i = m_layoutCount; i < count; ++i)
        m_sums.Append(lineHeight(i));
    m_layoutCount = count;
    updateScrollRange();
}

void TAgendaListView::THeightSums::Append(int height)
{
    m_heights.push_back(height);
    const int k = static_cast<int>(m_heights.size());
    // Node k covers rows (k - lowbit(k), k]: the new height and the nodes
    // below it that end inside that span.
    int sum = height;
    for (int j = k - 1, stop = k - (k & -k); j > stop; j -= j & -j)
        sum += m_tree[static_cast<size_t>(j - 1)];
    m_tree.push_back(sum);
}

void TAgendaListView::THeightSums::Assign(std::vector<int> heights)
{
    m_heights = std::move(heights);
    // Each node adds itself to its parent once: linear in the rows.
    m_tree = m_heights;
    const size_t n = m_tree.size();
    for (size_t k = 1; k <= n; ++k) {
        const size_t parent = k + (k & (~k + 1));
        if (parent <= n)
            m_tree[parent - 1] += m_tree[k - 1];
    }
}

void TAgendaListView::THeightSums::Set(int row, int height)
{
    const int delta = height - m_heights[static_cast<size_t>(row)];
    m_heights[static_cast<size_t>(row)] = height;
    for (int k = row + 1; k <= Size(); k += k & -k)
        m_tree[static_cast<size_t>(k - 1)] += delta;
}

int TAgendaListView::THeightSums::Top(int row) const
{
    int sum = 0;
    for (int k = row; k > 0; k -= k & -k)
        sum += m_tree[static_cast<size_t>(k - 1)];
    return sum;
}

int TAgendaListView::THeightSums::RowAtY(int y) const
{
    // The most rows whose heights add up to y or less.
    int row = 0;
    int step = 1;
    while (step * 2 <= Size())
        step *= 2;
    for (; step > 0; step /= 2) {
        if (row + step <= Size() && m_tree[static_cast<size_t>(row + step - 1)] <= y) {
            row += step;
            y -= m_tree[static_cast<size_t>(row - 1)];
        }
    }
    return std::min(row, Size() - 1);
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
        DrawRemanentMark(painter, QPoint(x + 1, rect.top() + (textHeight - kRemanentMarkSize) / 2 + 1),
                         r.Remanent->Checked);
    x += m_columnWidths[3];
    painter.setFont(RowFont(row));
    painter.setPen(r.LevelClass < 0 ? m_look.textColour
                                    : m_look.levelColours[static_cast<size_t>(std::clamp(r.LevelClass, 0, 3))]);
    painter.drawText(QRect(x + kTextInset, rect.top(), m_textWidth, textHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ShownText(row));
    if (m_look.horizontalLines) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
}

void TAgendaListView::paintEvent(QPaintEvent *event)
{
    ensureLayout();
    // Rows shown for the first time take their measured height; the rows
    // below them move, so the whole viewport is painted again.
    if (measureShown() && event->rect() != viewport()->rect())
        viewport()->update();
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const int offset = verticalScrollBar()->value();
    int first = RowAt(QPoint(0, std::max(0, dirty.top())));
    if (first < 0)
        first = m_layoutCount;
    int bottom = 0;
    for (int row = first; row < m_layoutCount; ++row) {
        const QRect rect(0, m_sums.Top(row) - offset, viewport()->width(), m_sums.Height(row));
        if (rect.top() > dirty.bottom())
            break;
        measure(row);
        paintRow(painter, row, QRect(rect.topLeft(), QSize(rect.width(), m_sums.Height(row))));
        bottom = rect.top() + m_sums.Height(row);
    }
    if (first >= m_layoutCount)
        bottom = m_sums.Total() - offset;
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
    // Drawn by the list itself whenever it has the focus: the style draws its
    // focus frame only after a key was pressed in the window, and in a grey
    // that is hard to see on the row colours.
    const QRect row = RowRect(m_current).adjusted(0, 0, -1, m_look.horizontalLines ? -2 : -1);
    const QColor background = rowBackground(m_current);
    const TColor frame = FocusFrameColour(RGBColor(background.red(), background.green(), background.blue()));
    painter.save();
    painter.setPen(QColor(RedOf(frame), GreenOf(frame), BlueOf(frame)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row);
    painter.drawRect(row.adjusted(1, 1, -1, -1));
    painter.restore();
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
    case Qt::Key_Up:
        to = m_current < 0 ? 0 : std::max(0, m_current - 1);
        break;
    case Qt::Key_Down:
        to = m_current < 0 ? 0 : std::min(count - 1, m_current + 1);
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = count - 1;
        break;
    case Qt::Key_PageUp:
        to = pageStepFrom(from, -1);
        break;
    case Qt::Key_PageDown:
        to = pageStepFrom(from, 1);
        break;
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
        emit focusedRowShown(m_current);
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
    // Rows scrolled into view for the first time may be taller than the line
    // they were given, which moves the rows below them.
    if (measureShown())
        viewport()->update();
    else
        viewport()->scroll(0, dy);
}

} // namespace agenda
