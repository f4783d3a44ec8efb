#include "ui/main/painters.h"

#include "astro/biorhythm.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace agenda {

namespace {

// A horizontal line as the design's pen draws it: from x0 towards x1, the last
// pixel left out.
void span(QPainter &painter, int y, int x0, int x1, const QColor &colour)
{
    if (x0 == x1)
        return;
    const int from = x0 < x1 ? x0 : x1 + 1;
    const int to = x0 < x1 ? x1 - 1 : x0;
    painter.fillRect(QRect(QPoint(from, y), QPoint(to, y)), colour);
}

QColor miniColour(int curve)
{
    const TColor c = BioCurves[static_cast<size_t>(curve)].miniColour;
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

} // namespace

void PaintMoon(QPainter &painter, int height, double theta)
{
    const int r = height / 2;
    if (r <= 0)
        return;
    const QColor white(255, 255, 255);
    const QColor grey(128, 128, 128);
    const bool waxing = theta <= std::numbers::pi;
    for (int a = -r; a <= r; ++a) {
        const double w = r * std::sin(std::acos(static_cast<double>(a) / r));
        const double x = waxing ? w * std::cos(theta) : -w * std::cos(theta);
        const int y = r + a;
        const int ix = static_cast<int>(x);  // truncation, as INT
        const int iw = static_cast<int>(w);
        span(painter, y, r + ix, waxing ? r + iw : r - iw, white);
        span(painter, y, r + ix, waxing ? r - iw : r + iw, grey);
    }
}

void PaintSmallBio(QPainter &painter, QSize size, int dayCount)
{
    const int w = size.width();
    const int h = size.height();
    const int middle = h / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::white, 1));
    for (int i = 0; i <= 16; ++i) {
        const int x = i * w / 16;
        painter.drawLine(x, middle - 2, x, middle + 2);
    }
    painter.drawLine(0, middle, w, middle);
    painter.drawLine(w / 2, 0, w / 2, h);
    for (int curve : {BioIntellectual, BioEmotional, BioPhysical}) {
        painter.setPen(QPen(miniColour(curve), 1));
        const int period = BioCurves[static_cast<size_t>(curve)].period;
        QPolygon line;
        for (int i = 0; i <= 16; ++i) {
            const double v = BioValue(period, dayCount, i - 8);
            line << QPoint(i * w / 16, middle - static_cast<int>(v * (h / 2)));
        }
        painter.drawPolyline(line);
    }
    painter.restore();
}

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

QIcon ButtonIcon(TButtonIcon which)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (which) {
    case TButtonIcon::About: {
        // An "i" in a blue disc.
        p.setPen(QPen(QColor(0, 60, 160), 1));
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(7, 3.5, 2.2, 2.2));
        p.drawRect(QRectF(7, 6.8, 2.2, 5.8));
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
        p.setPen(QPen(QColor(60, 60, 60), 0.8));
        p.setBrush(QColor(150, 150, 160));
        p.drawPath(gear.simplified());
        p.setBrush(QColor(240, 240, 240));
        p.drawEllipse(c, 2.0, 2.0);
        break;
    }
    case TButtonIcon::Search: {
        // A magnifying glass over a line of text.
        p.setPen(QPen(QColor(90, 60, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14.2, 14.2));
        p.setPen(QPen(QColor(40, 40, 40), 1.4));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPointF(6.5, 6.5), 4.6, 4.6);
        break;
    }
    case TButtonIcon::AgendaEditor: {
        // An agenda page with a red band and ruled lines, and a pencil.
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.fillRect(QRectF(2, 3, 9, 3), QColor(200, 40, 40));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        for (double y : {8.5, 10.5, 12.5})
            p.drawLine(QPointF(3.5, y), QPointF(9.5, y));
        p.setPen(QPen(QColor(40, 40, 40), 0.8));
        p.setBrush(QColor(240, 190, 40));
        p.drawPolygon(QPolygonF{QPointF(14.8, 3.2), QPointF(15.8, 4.2), QPointF(9.5, 10.5), QPointF(8, 11),
                                QPointF(8.5, 9.5)});
        break;
    }
    case TButtonIcon::Wizard: {
        // A magic wand with a star.
        p.setPen(QPen(QColor(30, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2.5, 13.5), QPointF(9, 7));
        QPolygonF star;
        const QPointF c(11.3, 4.7);
        for (int k = 0; k < 10; ++k) {
            const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            const double radius = k % 2 == 0 ? 4.2 : 1.8;
            star << c + QPointF(radius * std::cos(a), radius * std::sin(a));
        }
        p.setPen(QPen(QColor(180, 120, 0), 0.8));
        p.setBrush(QColor(255, 210, 0));
        p.drawPolygon(star);
        break;
    }
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace agenda
