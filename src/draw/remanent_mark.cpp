#include "draw/remanent_mark.h"

#include <QPainter>
#include <QPolygonF>

namespace agenda {

void DrawRemanentMark(QPainter &painter, QPoint topLeft, bool acknowledged)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect box(topLeft, QSize(kRemanentMarkSize, kRemanentMarkSize));
    painter.fillRect(box, acknowledged ? QColor(224, 255, 224) : QColor(255, 255, 255));
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (acknowledged) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(0, 128, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF o(topLeft);
        painter.drawPolyline(QPolygonF{o + QPointF(2, 5), o + QPointF(4.2, 7.5), o + QPointF(8, 2.5)});
    }
    painter.restore();
}

} // namespace agenda
