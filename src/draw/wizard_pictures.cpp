#include "draw/wizard_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cmath>
#include <numbers>

namespace agenda {

namespace {

// A calendar page of width w with its top left at origin: a red band with two
// rings, a day number.
void calendarPage(QPainter &p, QPointF origin, double w, const QString &day)
{
    const double h = w * 1.1;
    const QRectF page(origin, QSizeF(w, h));
    p.setPen(QPen(QColor(40, 40, 60), w / 40));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, w / 16, w / 16);
    const QRectF band(origin, QSizeF(w, h * 0.26));
    QPainterPath top;
    top.addRoundedRect(band, w / 16, w / 16);
    p.fillPath(top, QColor(200, 40, 40));
    p.setBrush(QColor(220, 220, 230));
    for (double x : {0.28, 0.72})
        p.drawEllipse(QPointF(origin.x() + w * x, origin.y() + h * 0.04), w / 18, w / 11);
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    f.setPixelSize(static_cast<int>(h * 0.5));
    p.setFont(f);
    p.setPen(QColor(30, 30, 50));
    p.drawText(QRectF(origin.x(), origin.y() + h * 0.26, w, h * 0.74), Qt::AlignCenter, day);
}

QPolygonF star(QPointF c, double outer, double inner)
{
    QPolygonF s;
    for (int k = 0; k < 10; ++k) {
        const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        const double r = k % 2 ? inner : outer;
        s << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return s;
}

// A cake of width w with three candles, its top left at origin.
void cake(QPainter &p, QPointF origin, double w)
{
    const double h = w * 0.55;
    const QRectF base(origin.x(), origin.y() + w * 0.35, w, h);
    p.setPen(QPen(QColor(90, 50, 20), w / 50));
    p.setBrush(QColor(230, 170, 110));
    p.drawRoundedRect(base, w / 20, w / 20);
    p.setBrush(QColor(250, 240, 245));
    p.drawRoundedRect(QRectF(base.left(), base.top(), w, h * 0.3), w / 20, w / 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 80, 120));
    for (int k = 0; k < 5; ++k)
        p.drawEllipse(QPointF(base.left() + w * (0.12 + 0.19 * k), base.top() + h * 0.6), w / 28, w / 28);
    for (int k = 0; k < 3; ++k) {
        const double x = origin.x() + w * (0.25 + 0.25 * k);
        p.setBrush(QColor(120, 170, 240));
        p.drawRect(QRectF(x - w / 40, origin.y() + w * 0.17, w / 20, w * 0.18));
        p.setBrush(QColor(255, 200, 40));
        QPainterPath flame;
        flame.moveTo(x, origin.y() + w * 0.04);
        flame.quadTo(x + w / 22, origin.y() + w * 0.13, x, origin.y() + w * 0.16);
        flame.quadTo(x - w / 22, origin.y() + w * 0.13, x, origin.y() + w * 0.04);
        p.drawPath(flame);
    }
}

} // namespace

void PaintWizardStrip(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient band(rect.topLeft(), rect.bottomLeft());
    band.setColorAt(0, QColor(0, 0, 96));
    band.setColorAt(1, QColor(0, 0, 48));
    painter.fillRect(rect, band);
    const double w = rect.width() * 0.5;
    calendarPage(painter, QPointF(rect.left() + rect.width() * 0.18, rect.top() + rect.height() * 0.12), w,
                 QStringLiteral("18"));
    cake(painter, QPointF(rect.left() + rect.width() * 0.32, rect.top() + rect.height() * 0.52), w);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 90));
    painter.drawPolygon(
        star(QPointF(rect.left() + rect.width() * 0.78, rect.top() + rect.height() * 0.12), w * 0.16, w * 0.07));
    painter.drawPolygon(
        star(QPointF(rect.left() + rect.width() * 0.2, rect.top() + rect.height() * 0.5), w * 0.1, w * 0.045));
    painter.restore();
}

void PaintWizardHeaderPicture(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double w = rect.width() * 0.8;
    calendarPage(painter, QPointF(rect.left() + rect.width() * 0.02, rect.top() + rect.height() * 0.08), w,
                 QStringLiteral("+"));
    painter.setPen(QPen(QColor(160, 110, 0), rect.width() / 60));
    painter.setBrush(QColor(255, 210, 60));
    painter.drawPolygon(star(QPointF(rect.right() - rect.width() * 0.2, rect.top() + rect.height() * 0.2),
                             rect.width() * 0.18, rect.width() * 0.08));
    painter.restore();
}

} // namespace agenda
