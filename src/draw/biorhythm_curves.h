#pragma once

// Biorhythm curves drawn from their values: today the header's miniature.

#include <QColor>
#include <QSize>

#include <span>
#include <vector>

class QPainter;

namespace agenda {

// A curve as it is painted: its colour and its values in [-1, 1], spread evenly
// from the left edge to the right one.
struct TCurvePoints {
    QColor colour;
    std::vector<double> values;
};

// The header's biorhythm miniature in size, from the painter's origin: white
// axis with 17 ticks, a line at the middle (today), and the curves in their
// order, the last one on top.
void PaintSmallBio(QPainter &painter, QSize size, std::span<const TCurvePoints> curves);

// The miniature's curves for a subject with dayCount days lived: intellectual,
// emotional and physical over the 8 days before and after today, in their
// miniature colours.
std::vector<TCurvePoints> SmallBioCurves(int dayCount);

} // namespace agenda
