#pragma once

// The chart wheel of the astrology panel, on screen and on paper: the circles
// of the signs with their glyphs and five-degree ticks, the house cusps with
// their Roman numbers, the ascendant arrow and the axes' letters, the planets
// as dots with their glyphs, and the chords of the major aspects. It draws on
// any QPainter set up with SetWheelMapping: a widget, a printer page, a QImage,
// an SVG file.
//
// The wheel's own frame has its origin at the centre, y upwards and 1000 units
// to the nearer edge of the area; a longitude of λ degrees lies at the angle λ
// counterclockwise from the right (0° Bélier at the right; the wheel is not
// turned to the ascendant). A point (x, y) of that frame is drawn at the
// painter's logical point (x, -y).

#include "astro/chart.h"

#include <QPoint>
#include <QSize>

#include <array>
#include <cstdint>

class QFont;
class QPainter;
class QString;

namespace agenda {

// The isotropic mapping of the wheel over an area of size device pixels from
// the painter's current origin: logical (0, 0) at the area's centre
// (width / 2, height / 2), 1000 logical units to the nearer edge, logical y
// downwards as on the device. Circles stay circles whatever the area's shape.
void SetWheelMapping(QPainter &painter, QSize area);

// The point of the wheel's frame (y upwards) at a radius and an angle in
// degrees, each coordinate truncated toward zero (degrees to radians by
// dividing by 57.2958).
QPoint WheelPoint(double radius, double degrees);

// The middle of house 1..12: its cusp plus half the forward distance to the
// next cusp, in arc-minutes [0, 21599] (a house across 0° Bélier included).
std::int32_t HouseMiddle(const TThemeAstral &chart, int house);

// The radius of each drawn point's glyph (points 1 to 10 and 13; 0 for the
// node and the black moon, which are not drawn): 725, and 75 more for each
// point drawn before it that lies within 5°.
std::array<int, kPointCount + 1> PointGlyphRadii(const TThemeAstral &chart);

// The longitudes in degrees of a chord's two ends, in drawing order: the pair
// as given, or, when it is under 5° apart, each end moved 2° away from the
// other along the short way round (across 0° Bélier included).
struct TChordEnds {
    double from = 0;
    double to = 0;
};
TChordEnds ChordEnds(std::int32_t longitude1, std::int32_t longitude2);

// Draws the whole wheel of chart. printing: for the printer page, where the
// squares and oppositions are dashed unless colourPrint (ColorPrint) is set;
// on screen they are always solid. The painter's state is restored afterwards.
void DrawChartWheel(QPainter &painter, bool printing, bool colourPrint, const TThemeAstral &chart);

// A printed chart on a page of size device pixels: header at (10, 10) in
// font, then the wheel for printing with the mapping of SetWheelMapping over
// the whole page.
void PaintChartPage(QPainter &painter, QSize page, const QString &header, const QFont &font, bool colourPrint,
                    const TThemeAstral &chart);

} // namespace agenda
