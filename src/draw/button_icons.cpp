#include "draw/button_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace agenda {

void PaintButtonIcon(QPainter &painter, TButtonIcon which)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (which) {
    case TButtonIcon::About: {
        // An "i" in a blue disc.
        painter.setPen(QPen(QColor(0, 60, 160), 1));
        painter.setBrush(QColor(60, 120, 220));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(7, 3.5, 2.2, 2.2));
        painter.drawRect(QRectF(7, 6.8, 2.2, 5.8));
        break;
    }
    case TButtonIcon::Preferences: {
        // A gear.
        QPainterPath gear;
        const QPointF c(8, 8);
        for (int k = 0; k < 8; ++k) {
            QPainterPath tooth;
            tooth.addRect(QRectF(-1.6, -7.2, 3.2, 3.5));
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(k * 45.0);
            gear.addPath(t.map(tooth));
        }
        gear.addEllipse(c, 5.2, 5.2);
        gear.setFillRule(Qt::WindingFill);
        painter.setPen(QPen(QColor(60, 60, 60), 0.8));
        painter.setBrush(QColor(150, 150, 160));
        painter.drawPath(gear.simplified());
        painter.setBrush(QColor(240, 240, 240));
        painter.drawEllipse(c, 2.0, 2.0);
        break;
    }
    case TButtonIcon::Search: {
        // A magnifying glass over a line of text.
        painter.setPen(QPen(QColor(90, 60, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(10, 10), QPointF(14.2, 14.2));
        painter.setPen(QPen(QColor(40, 40, 40), 1.4));
        painter.setBrush(QColor(200, 230, 255));
        painter.drawEllipse(QPointF(6.5, 6.5), 4.6, 4.6);
        break;
    }
    case TButtonIcon::AgendaEditor: {
        // An agenda page with a red band and ruled lines, and a pencil.
        painter.setPen(QPen(QColor(70, 70, 70), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(1.5, 2.5, 10, 12));
        painter.fillRect(QRectF(2, 3, 9, 3), QColor(200, 40, 40));
        painter.setPen(QPen(QColor(120, 120, 120), 1));
        for (double y : {8.5, 10.5, 12.5})
            painter.drawLine(QPointF(3.5, y), QPointF(9.5, y));
        painter.setPen(QPen(QColor(40, 40, 40), 0.8));
        painter.setBrush(QColor(240, 190, 40));
        painter.drawPolygon(
            QPolygonF{QPointF(14.8, 3.2), QPointF(15.8, 4.2), QPointF(9.5, 10.5), QPointF(8, 11), QPointF(8.5, 9.5)});
        break;
    }
    case TButtonIcon::Wizard: {
        // A magic wand with a star.
        painter.setPen(QPen(QColor(30, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(2.5, 13.5), QPointF(9, 7));
        QPolygonF star;
        const QPointF c(11.3, 4.7);
        for (int k = 0; k < 10; ++k) {
            const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            const double radius = k % 2 == 0 ? 4.2 : 1.8;
            star << c + QPointF(radius * std::cos(a), radius * std::sin(a));
        }
        painter.setPen(QPen(QColor(180, 120, 0), 0.8));
        painter.setBrush(QColor(255, 210, 0));
        painter.drawPolygon(star);
        break;
    }
    case TButtonIcon::Print: {
        // A printer with a sheet coming out of it.
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4.5, 1.5, 7, 5));
        painter.setBrush(QColor(130, 130, 140));
        painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 5.5), 1, 1);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4.5, 10.5, 7, 4));
        painter.setPen(QPen(QColor(120, 120, 120), 1));
        painter.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 200, 60));
        painter.drawRect(QRectF(12, 8, 1.5, 1.5));
        break;
    }
    }
    painter.restore();
}

QIcon ButtonIcon(TButtonIcon which)
{
    return PaintedIcon(QSize(kButtonIconSize, kButtonIconSize),
                       [which](QPainter &painter) { PaintButtonIcon(painter, which); });
}

QIcon PaintedIcon(QSize size, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter);
    painter.end();
    return QIcon(pixmap);
}

} // namespace agenda
