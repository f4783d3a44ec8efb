#include "draw/chart_icons.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace agenda {

void PaintChartIcon(QPainter &painter, TChartIcon which, QSize size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (which) {
    case TChartIcon::Print: {
        // A printer with a sheet coming out.
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4.5, 1.5, 7, 5));
        painter.setBrush(QColor(150, 150, 160));
        painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4.5, 10.5, 7, 4));
        painter.setPen(QPen(QColor(120, 120, 120), 0.8));
        painter.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 180, 40));
        painter.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
        break;
    }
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
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintChartIcon(painter, which, size);
    painter.end();
    return QIcon(pixmap);
}

} // namespace agenda
