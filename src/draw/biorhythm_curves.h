#pragma once

// Biorhythm curves drawn from their values: the header's miniature, the
// biorhythm panel's graph and its printed page. Each takes what it draws
// already worked out (astro/biorhythm_graph.h) and paints on any QPainter: a
// widget, a printer, an image.

#include "astro/biorhythm_graph.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QRect>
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

// Where the large graph is painted: on screen, or on paper in colour or in
// black and white.
struct TBioPaintMode {
    bool print = false;
    bool colourPrint = false;
};

// The pen of a curve. On screen: 2 wide and solid for the active subject, 1
// wide and dotted for the other. On paper in colour: 5 wide and solid, or 1
// wide and dotted for the other subject; in black and white 1 wide, dashes
// for the intellectual curve, dash-dot for the emotional one, dots for the
// physical one, whoever's they are.
QPen BioCurvePen(TBioCurve curve, bool active, TBioPaintMode mode);

// The printer's dots per inch the page is drawn for: its pens, ticks and
// margins are in these pixels.
inline constexpr int kBioPrintResolution = 300;
// The black-and-white patterns, in printer pixels (the pen is 1 wide): dashes
// of 2 mm, dots of a quarter of a millimetre, gaps of 0.75 mm.
inline constexpr qreal kBioDash = 24;
inline constexpr qreal kBioDot = 3;
inline constexpr qreal kBioGap = 9;
QList<qreal> BioPrintDashes(TBioCurve curve);

// The axes in area (DrawBioAxes): the horizontal axis at mid-height, a line
// at the middle (the displayed day), a tick for each day, the months of the
// first and last days in grey at the top corners and the day numbers under
// the axis (today underlined, Mondays in bold), in the painter's font. White
// and thin on screen, black and 2 wide with long ticks on paper.
void DrawBioAxes(QPainter &painter, QRect area, const TBioAxes &axes, bool print);

// A curve's polyline in area (DrawBioCurve): value v of day i at
// x = left + width × i div n, y = top + height div 2 - INT(v × (height div 2)).
void DrawBioCurve(QPainter &painter, QRect area, const TBioCurveLine &line, TBioPaintMode mode);

// The panel's graph on screen: the axes, then the curves in their order.
void PaintBioGraph(QPainter &painter, QRect area, const TBioGraph &graph);

// The printed page on a page of pageSize pixels, top left at the painter's
// origin: the title in bold at (10, 10); with u = a twentieth of the page's
// height, the axes and the curves from u to 6u across the page; from 7u one
// line per curve with its name, its value text and a sample of its pen.
// Texts are in the family of the painter's font, at the sizes below.
inline constexpr int kBioPrintTitlePoints = 14;
inline constexpr int kBioPrintTextPoints = 10;
void PaintBioPrintout(QPainter &painter, QSize pageSize, const TBioPrintout &page, bool colourPrint);

} // namespace agenda
