#include "draw/moon.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace agenda {

namespace {

// A horizontal line from x0 towards x1 with its end pixel left out, as a
// pen's line-to draws it.
void span(QPainter &painter, int y, int x0, int x1, const QColor &colour)
{
    if (x0 == x1)
        return;
    const int from = x0 < x1 ? x0 : x1 + 1;
    const int to = x0 < x1 ? x1 - 1 : x0;
    painter.fillRect(QRect(QPoint(from, y), QPoint(to, y)), colour);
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
        const int ix = static_cast<int>(x); // truncation, as INT
        const int iw = static_cast<int>(w);
        span(painter, y, r + ix, waxing ? r + iw : r - iw, white);
        span(painter, y, r + ix, waxing ? r - iw : r + iw, grey);
    }
}

void PaintMoonRim(QPainter &painter, int height)
{
    const int r = height / 2;
    if (r <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(128, 128, 128, 160), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(r, r), r - 0.5, r - 0.5);
    painter.restore();
}

} // namespace agenda
