#include "draw/editor_icons.h"

#include "draw/button_icons.h"

#include <QPainter>

namespace agenda {

namespace {

// A line of the list: a small page with ruled lines.
void page(QPainter &painter, const QRectF &r)
{
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(r);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    for (double y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        painter.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void arrow(QPainter &painter, bool up)
{
    painter.setPen(QPen(QColor(0, 70, 20), 1));
    painter.setBrush(QColor(40, 160, 70));
    const QPolygonF a = up ? QPolygonF{QPointF(8, 1.5),    QPointF(14.5, 8.5), QPointF(10.5, 8.5), QPointF(10.5, 14.5),
                                       QPointF(5.5, 14.5), QPointF(5.5, 8.5),  QPointF(1.5, 8.5)}
                           : QPolygonF{QPointF(8, 14.5),  QPointF(14.5, 7.5), QPointF(10.5, 7.5), QPointF(10.5, 1.5),
                                       QPointF(5.5, 1.5), QPointF(5.5, 7.5),  QPointF(1.5, 7.5)};
    painter.drawPolygon(a);
}

void redCross(QPainter &painter, const QPointF &c, double half)
{
    painter.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    painter.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

} // namespace

void PaintEditorIcon(QPainter &painter, TEditorIcon which)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (which) {
    case TEditorIcon::LineUp:
        arrow(painter, true);
        break;
    case TEditorIcon::LineDown:
        arrow(painter, false);
        break;
    case TEditorIcon::EmptyComment: {
        // A page with a green ";" and a plus.
        page(painter, QRectF(1.5, 1.5, 10, 13));
        painter.setPen(QPen(QColor(0, 128, 0), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoint(QPointF(6.5, 6));
        painter.drawLine(QPointF(6.5, 9.5), QPointF(5.5, 12));
        painter.setPen(QPen(QColor(20, 60, 160), 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(13, 9), QPointF(13, 15));
        painter.drawLine(QPointF(10, 12), QPointF(16, 12));
        break;
    }
    case TEditorIcon::DeleteLine:
        page(painter, QRectF(1.5, 1.5, 10, 13));
        redCross(painter, QPointF(11.5, 11.5), 3.2);
        break;
    case TEditorIcon::Purge: {
        // A broom.
        painter.setPen(QPen(QColor(110, 70, 20), 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(13.5, 1.5), QPointF(7.5, 9));
        painter.setPen(QPen(QColor(150, 110, 20), 0.8));
        painter.setBrush(QColor(230, 190, 60));
        painter.drawPolygon(QPolygonF{QPointF(6, 7.5), QPointF(9.5, 10.5), QPointF(6.5, 15), QPointF(1, 12.5)});
        break;
    }
    case TEditorIcon::EmptyFile:
        // The agenda page crossed out.
        PaintButtonIcon(painter, TButtonIcon::AgendaEditor);
        redCross(painter, QPointF(11, 11), 3.5);
        break;
    }
    painter.restore();
}

QIcon EditorIcon(TEditorIcon which)
{
    return PaintedIcon(QSize(kButtonIconSize, kButtonIconSize),
                       [which](QPainter &painter) { PaintEditorIcon(painter, which); });
}

} // namespace agenda
