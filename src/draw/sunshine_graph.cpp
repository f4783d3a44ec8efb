#include "draw/sunshine_graph.h"

#include "core/common/date_utils.h"

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

// A stroke one pixel wide from (x1, y1) to (x2, y2), both ends included,
// along a row or a column. Strokes are filled rectangles: the raster engine
// draws those at once, where a pen line with the OR mode goes pixel by pixel.
QRect stroke(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

using TStrokes = QList<QRect>;

void fill(QPainter &p, const TStrokes &strokes, const QColor &colour)
{
    for (const QRect &r : strokes)
        p.fillRect(r, colour);
}

// The strokes of one day's bar in column x.
void addBar(TStrokes &lines, int x, int h, const TSunRiseSet &t)
{
    if (!t.hasRise() && !t.hasSet()) {
        if (t.upAtStart)
            lines.append(stroke(x, 0, x, h));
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
        lines.append(stroke(x, yr, x, 0));
        if (even)
            lines.append(stroke(x, h + ys, x, h));
    } else if (yr < 0) {
        lines.append(stroke(x, ys, x, h));
        if (even)
            lines.append(stroke(x, h + yr, x, 0));
    } else {
        lines.append(stroke(x, yr, x, ys));
    }
}

// Strokes whose colour is OR-ed into the pixels under them.
void fillMerged(QPainter &p, const TStrokes &strokes)
{
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    fill(p, strokes, kHourLine);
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

    TStrokes lines;
    lines.reserve(2 * (W + 1));
    for (int x = 0; x <= W; ++x)
        addBar(lines, x, h, days.At(SunGraphDayIndex(x, W)));
    fill(painter, lines, bar);

    // Hours, the even ones numbered at the left edge.
    lines.clear();
    for (int k = 1; k <= 23; ++k)
        lines.append(stroke(0, h - k * h / 24, W, h - k * h / 24));
    fillMerged(painter, lines);
    painter.setPen(kText);
    for (int k = 2; k <= 22; k += 2)
        painter.drawText(QPoint(0, h - k * h / 24 - fm.height() / 2 + fm.ascent()), QString::number(k));

    // Today, the months (their names, then the marks, which later columns draw
    // over them), the other place's dots.
    TStrokes today, months;
    QList<QPoint> dots;
    const bool other = picture.other && !picture.other->Empty();
    bool armed = false;
    for (int x = 0; x <= W; ++x) {
        const int i = SunGraphDayIndex(x, W);
        const TDateTime day = days.first.addDays(i);
        if (i == picture.todayIndex) {
            today.append(stroke(x, 0, x, h));
        } else if (day.day() != 1) {
            armed = true;
        } else if (armed) {
            months.append(stroke(x, 0, x, h));
            const QString month = MonthNames[static_cast<size_t>(day.month())].left(3);
            painter.drawText(QPoint(x + (W / 12 - fm.horizontalAdvance(month)) / 2, fm.ascent()), month);
            armed = false;
        }
        if (other) {
            const TSunRiseSet &t = picture.other->At(i);
            for (double v : {t.rise, t.set}) {
                int y = h - nearest(h * v);
                if (y < 1 && x % 2 == 0)
                    y += h;
                dots.append(QPoint(x, y));
            }
        }
    }
    fill(painter, today, kToday);
    fillMerged(painter, months);
    painter.setPen(pixelPen(kOtherPlace));
    painter.drawPoints(dots.data(), static_cast<int>(dots.size()));

    // Now.
    const double fraction = picture.timeOfDay - std::floor(picture.timeOfDay);
    const int y = h - static_cast<int>(fraction * h);
    painter.fillRect(stroke(0, y, W, y), kNow);
    painter.restore();
}

} // namespace agenda
