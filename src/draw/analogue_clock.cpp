#include "draw/analogue_clock.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace agenda {

namespace {

// A hand pointing to twelve in the dial's frame (y up is negative): a slim
// lozenge from a short tail behind the centre to its tip, widest at shoulder.
QPolygonF handShape(double radius, double length, double halfWidth, double shoulder)
{
    const double r = radius;
    return QPolygonF{QPointF(0, 0.12 * r), QPointF(halfWidth * r, -shoulder * r), QPointF(0, -length * r),
                     QPointF(-halfWidth * r, -shoulder * r)};
}

// A filled hand turned by angle degrees from twelve, outlined edgeWidth wide.
void paintHand(QPainter &painter, double angle, QRgb edge, double edgeWidth, QRgb fill, const QPolygonF &shape)
{
    painter.save();
    painter.rotate(angle);
    painter.setPen(QPen(QColor(edge), edgeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(QColor(fill));
    painter.drawPolygon(shape);
    painter.restore();
}

} // namespace

TClockHandAngles ClockHandAngles(int hour, int minute, int second)
{
    TClockHandAngles a;
    a.second = second * 6.0;
    a.minute = minute * 6.0 + second * 0.1;
    a.hour = (hour % 12) * 30.0 + minute * 0.5 + second / 120.0;
    return a;
}

TClockDial ClockDialIn(const QRectF &rect)
{
    return {rect.center(), std::max(0.0, std::min(rect.width(), rect.height()) / 2.0 - 1.0)};
}

void PaintAnalogueClock(QPainter &painter, const QRectF &rect, int hour, int minute, int second)
{
    const TClockDial dial = ClockDialIn(rect);
    const double r = dial.radius;
    if (r < 4)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(dial.centre);

    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(QColor(kClockDial));
    painter.drawEllipse(QPointF(0, 0), r, r);

    // Minute marks, and longer, brighter ones for the hours.
    for (int k = 0; k < 60; ++k) {
        const bool hourMark = k % 5 == 0;
        painter.setPen(QPen(hourMark ? QColor(255, 255, 255) : QColor(150, 150, 150), hourMark ? 2.0 : 1.0,
                            Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(0, -(hourMark ? 0.78 : 0.88) * r), QPointF(0, -0.94 * r));
        painter.rotate(6.0);
    }

    const TClockHandAngles a = ClockHandAngles(hour, minute, second);
    paintHand(painter, a.hour, kClockHourEdge, 1.2, kClockHourHand, handShape(r, kHourHandLength, 0.1, 0.16));
    paintHand(painter, a.minute, kClockMinuteHand, 1.0, kClockMinuteHand, handShape(r, kMinuteHandLength, 0.065, 0.2));

    painter.save();
    painter.rotate(a.second);
    painter.setPen(QPen(QColor(kClockSecondHand), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(0, 0.2 * r), QPointF(0, -kSecondHandLength * r));
    painter.restore();

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kClockHourEdge));
    painter.drawEllipse(QPointF(0, 0), 0.06 * r, 0.06 * r);
    painter.restore();
}

} // namespace agenda
