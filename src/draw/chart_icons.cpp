#include "draw/chart_icons.h"

#include "draw/button_icons.h"

#include <QPainter>

#include <algorithm>

namespace agenda {

void PaintChartIcon(QPainter &painter, TChartIcon which, QSize size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (which) {
    case TChartIcon::Print:
        // The biorhythm panel's printer: the two print buttons of the window look alike.
        PaintButtonIcon(painter, TButtonIcon::Print);
        break;
    case TChartIcon::Interpretation: {
        // A written page over a small wheel.
        painter.setPen(QPen(QColor(70, 70, 70), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(2.5, 1.5, 10, 13));
        painter.setPen(QPen(QColor(120, 120, 120), 0.9));
        for (double y : {4.5, 6.5, 8.5})
            painter.drawLine(QPointF(4.5, y), QPointF(10.5, y));
        painter.setPen(QPen(QColor(0, 0, 200), 1));
        painter.setBrush(QColor(255, 230, 120));
        painter.drawEllipse(QPointF(11, 11.5), 3.6, 3.6);
        painter.setPen(QPen(QColor(200, 0, 0), 0.9));
        painter.drawLine(QPointF(7.4, 11.5), QPointF(14.6, 11.5));
        break;
    }
    case TChartIcon::Close: {
        // A small cross.
        const double w = size.width(), h = size.height();
        const double m = std::min(w, h) * 0.25;
        painter.setPen(QPen(QColor(0, 0, 0), 1.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF((w - h) / 2 + m, m), QPointF((w + h) / 2 - m, h - m));
        painter.drawLine(QPointF((w - h) / 2 + m, h - m), QPointF((w + h) / 2 - m, m));
        break;
    }
    }
    painter.restore();
}

QIcon ChartIcon(TChartIcon which, QSize size)
{
    return PaintedIcon(size, [which, size](QPainter &painter) { PaintChartIcon(painter, which, size); });
}

} // namespace agenda
