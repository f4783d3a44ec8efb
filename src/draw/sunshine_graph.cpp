#include "draw/sunshine_graph.h"

#include "core/date_utils.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace agenda {

namespace {

const QColor kHourLine(255, 255, 0);
const QColor kText(128, 128, 128);
const QColor kToday(0, 0, 255);
const QColor kNow(255, 0, 0);
const QColor kOtherPlace(128, 128, 0);

// The nearest integer, halves to even.
int nearest(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

QPen pixelPen(const QColor &colour)
{
    QPen p(colour, 1);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// The column of one day's bar.
void drawBar(QPainter &p, int x, int h, const TSunRiseSet &t)
{
    if (!t.hasRise() && !t.hasSet()) {
        if (t.upAtStart)
            p.drawLine(x, 0, x, h);
        return;
    }
    // Up at midnight with only a sunset: lit from 0:00; only a sunrise: lit
    // until 24:00.
    const double rise = t.hasRise() ? t.rise : 0;
    const double set = t.hasSet() ? t.set : 1;
    const int yr = h - nearest(h * rise);
    const int ys = h - nearest(h * set);
    const bool even = x % 2 == 0;
    if (ys < 0) {
        p.drawLine(x, yr, x, 0);
        if (even)
            p.drawLine(x, h + ys, x, h);
    } else if (yr < 0) {
        p.drawLine(x, ys, x, h);
        if (even)
            p.drawLine(x, h + yr, x, 0);
    } else {
        p.drawLine(x, yr, x, ys);
    }
}

void merged(QPainter &p, const std::function<void()> &draw)
{
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    draw();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

void PaintSunGraph(QPainter &painter, QSize size, const TSunGraphPicture &picture, const QFont &font)
{
    const int W = size.width(), h = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgb(kSunGraphBackground));
    // In a low graph the hour numbers, two hours apart, would run into each
    // other: their font then shrinks to the room they have.
    QFont small = font;
    if (QFontMetrics(font).height() > 2 * h / 24 && 2 * h / 24 >= 1)
        small.setPixelSize(std::max(6, 2 * h / 24 - 1));
    painter.setFont(small);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics fm(small);
    const QColor bar = QColor::fromRgb(kSunGraphBar);
    if (!picture.place || picture.place->Empty() || W <= 0 || h <= 0) {
        painter.restore();
        return;
    }
    const TSunGraphDays &days = *picture.place;

    // Daylight.
    painter.setPen(pixelPen(bar));
    for (int x = 0; x <= W; ++x)
        drawBar(painter, x, h, days.At(SunGraphDayIndex(x, W)));

    // Hours, the even ones numbered at the left edge.
    for (int k = 1; k <= 23; ++k) {
        const int y = h - k * h / 24;
        painter.setPen(pixelPen(kHourLine));
        merged(painter, [&] { painter.drawLine(0, y, W, y); });
        if (k % 2 == 0) {
            painter.setPen(kText);
            painter.drawText(QPoint(0, y - fm.height() / 2 + fm.ascent()), QString::number(k));
        }
    }

    // Today, the months, the other place.
    bool armed = false;
    for (int x = 0; x <= W; ++x) {
        const int i = SunGraphDayIndex(x, W);
        const TDateTime day = days.first.addDays(i);
        if (i == picture.todayIndex) {
            painter.setPen(pixelPen(kToday));
            painter.drawLine(x, 0, x, h);
        } else if (day.day() != 1) {
            armed = true;
        } else if (armed) {
            painter.setPen(pixelPen(kHourLine));
            merged(painter, [&] { painter.drawLine(x, 0, x, h); });
            const QString month = MonthNames[static_cast<size_t>(day.month())].left(3);
            painter.setPen(kText);
            painter.drawText(QPoint(x + (W / 12 - fm.horizontalAdvance(month)) / 2, fm.ascent()), month);
            armed = false;
        }
        if (picture.other && !picture.other->Empty()) {
            const TSunRiseSet &t = picture.other->At(i);
            painter.setPen(pixelPen(kOtherPlace));
            for (double v : {t.rise, t.set}) {
                int y = h - nearest(h * v);
                if (y < 1 && x % 2 == 0)
                    y += h;
                painter.drawPoint(x, y);
            }
        }
    }

    // Now.
    const double fraction = picture.timeOfDay - std::floor(picture.timeOfDay);
    const int y = h - static_cast<int>(fraction * h);
    painter.setPen(pixelPen(kNow));
    painter.drawLine(0, y, W, y);
    painter.restore();
}

} // namespace agenda
