#include "draw/place_strip.h"

#include <QPainter>

namespace agenda {

void PaintPlaceStrip(QPainter &painter, QSize size, const QString &text, const QFont &font, TStripDirection direction)
{
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(0, 0, 128));
    painter.setPen(Qt::white);
    painter.setFont(font);
    if (direction == TStripDirection::BottomToTop) {
        painter.translate(0, size.height());
        painter.rotate(-90);
    } else {
        painter.translate(size.width(), 0);
        painter.rotate(90);
    }
    painter.drawText(QRect(0, 0, size.height(), size.width()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text);
    painter.restore();
}

} // namespace agenda
