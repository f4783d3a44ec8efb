#pragma once

// The sunshine graph that takes the agenda list's place: for every day from
// 100 days ago to 265 days ahead, a bar from sunrise to sunset (0:00 at the
// bottom, 24:00 at the top), the hour lines with their even numbers, the
// months, today, the present time and, with the second place shown, its
// sunrise and sunset as dots.

#include "astro/sunshine.h"

#include <QSize>

class QFont;
class QPainter;

namespace agenda {

struct TSunGraphPicture {
    const TSunGraphDays *place = nullptr; // the graph's place
    const TSunGraphDays *other = nullptr; // the other place's dots, or nothing
    int todayIndex = kSunGraphDaysBefore; // today among the days
    double timeOfDay = 0;                 // the present moment, [0, 1)
};

// The graph in an area of size from the painter's origin, background
// included, its texts in font. Days without a sunrise or a sunset: a polar
// day is a bar over the whole height, a polar night no bar; a day with a
// sunset but no sunrise (the Sun up at midnight) is lit from 0:00, one with a
// sunrise but no sunset up to 24:00. A sunset after midnight (a polar summer
// evening) draws its bar to the top edge and, on every other column, the
// remainder up from the bottom edge.
void PaintSunGraph(QPainter &painter, QSize size, const TSunGraphPicture &picture, const QFont &font);

// The colours of the graph.
inline constexpr unsigned kSunGraphBackground = 0xC0E0E5; // RGB (192, 224, 229)
inline constexpr unsigned kSunGraphBar = 0xFFCC00;        // RGB (255, 204, 0)

} // namespace agenda
