#pragma once

// The strokes of the chart wheel's glyphs: the twelve signs, the ten planets
// and the part of fortune, the Roman house numbers and the letters of the
// axes. Each glyph is drawn by the program from these strokes, in a local
// frame of about ±60 units with y upwards, so the wheel needs no font and
// looks the same on screen, on paper and in an SVG file.

#include <QPointF>

#include <vector>

namespace agenda {

struct TGlyphStroke {
    enum class Kind { Polyline, Circle, Disc };
    Kind kind = Kind::Polyline;
    std::vector<QPointF> points; // Polyline
    QPointF centre;              // Circle, Disc
    double radius = 0;
};
using TGlyph = std::vector<TGlyphStroke>;

// Sign 1 (Bélier) to 12 (Poissons); anything else gives an empty glyph.
const TGlyph &SignGlyph(int sign);
// Chart point 1 (Sun) to 10 (Pluto) and 13 (part of fortune); anything else
// gives an empty glyph.
const TGlyph &PointGlyph(int point);
// House number 1 to 12 in Roman numerals, 60 units high.
const TGlyph &RomanGlyph(int number);
// The two capital letters of an axis, 60 units high: "DS", "FC" or "MC";
// anything else gives an empty glyph.
const TGlyph &AxisLabelGlyph(const char *label);

// The smallest box holding every stroke of a glyph (circles whole).
struct TGlyphBounds {
    double left = 0, right = 0, bottom = 0, top = 0;
};
TGlyphBounds GlyphBounds(const TGlyph &glyph);

} // namespace agenda
