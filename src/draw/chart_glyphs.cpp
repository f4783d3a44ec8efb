#include "draw/chart_glyphs.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace agenda {

namespace {

using Kind = TGlyphStroke::Kind;

TGlyphStroke poly(std::initializer_list<QPointF> points)
{
    TGlyphStroke s;
    s.points = points;
    return s;
}

TGlyphStroke circle(double x, double y, double r)
{
    TGlyphStroke s;
    s.kind = Kind::Circle;
    s.centre = QPointF(x, y);
    s.radius = r;
    return s;
}

TGlyphStroke disc(double x, double y, double r)
{
    TGlyphStroke s = circle(x, y, r);
    s.kind = Kind::Disc;
    return s;
}

// The arc of centre (x, y) and radius r from one angle to the other
// counterclockwise (degrees, y upwards), as a polyline of steps of at most 10°.
TGlyphStroke arc(double x, double y, double r, double from, double to)
{
    TGlyphStroke s;
    const int steps = std::max(2, static_cast<int>(std::ceil((to - from) / 10)));
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        s.points.emplace_back(x + r * std::cos(a), y + r * std::sin(a));
    }
    return s;
}

// Polylines end to end, the first point of each after the first dropped when
// it repeats the last one.
TGlyphStroke chain(std::initializer_list<TGlyphStroke> parts)
{
    TGlyphStroke s;
    for (const TGlyphStroke &p : parts)
        for (const QPointF &q : p.points)
            if (s.points.empty() || s.points.back() != q)
                s.points.push_back(q);
    return s;
}

std::array<TGlyph, 13> makeSigns()
{
    std::array<TGlyph, 13> g;
    // Bélier: the two horns meeting on the stem.
    g[1] = {poly({{60, 15}, {50, 25}, {30, 25}, {10, 15}, {0, 5}, {0, -25}}),
            poly({{-60, 15}, {-50, 25}, {-30, 25}, {-10, 15}, {0, 5}})};
    // Taureau: the head and its horns.
    g[2] = {circle(0, -16, 16), arc(0, 30, 30, 180, 360)};
    // Gémeaux: two pillars between two bows.
    g[3] = {poly({{-35, 34}, {-18, 28}, {0, 26}, {18, 28}, {35, 34}}),
            poly({{-35, -34}, {-18, -28}, {0, -26}, {18, -28}, {35, -34}}), poly({{-14, 27}, {-14, -27}}),
            poly({{14, 27}, {14, -27}})};
    // Cancer: two curls head to tail.
    g[4] = {circle(-20, 10, 10), poly({{-20, 20}, {0, 25}, {20, 22}, {36, 12}}), circle(20, -10, 10),
            poly({{20, -20}, {0, -25}, {-20, -22}, {-36, -12}})};
    // Lion: the small ring and the mane's arch ending in a hook.
    g[5] = {circle(-24, -18, 11), poly({{-14, -13},
                                        {-16, 0},
                                        {-14, 14},
                                        {-6, 25},
                                        {6, 28},
                                        {18, 24},
                                        {24, 12},
                                        {22, 0},
                                        {14, -14},
                                        {14, -24},
                                        {20, -30},
                                        {30, -30},
                                        {36, -24}})};
    // Vierge: three legs, the last one looped.
    g[6] = {poly({{-42, 18}, {-36, 24}, {-30, 18}, {-30, -30}}), poly({{-30, 18}, {-22, 26}, {-13, 18}, {-13, -30}}),
            poly({{-13, 18}, {-5, 26}, {4, 18}, {4, -20}, {10, -30}}),
            poly({{4, -2}, {16, 10}, {26, 4}, {26, -10}, {16, -24}, {0, -36}})};
    // Balance: the beam over its base.
    g[7] = {poly({{-40, -26}, {40, -26}}), chain({poly({{40, -9}}), arc(0, 0, 18, -30, 210), poly({{-40, -9}})})};
    // Scorpion: three legs, the last one ending in a dart.
    g[8] = {poly({{-42, 18}, {-36, 24}, {-30, 18}, {-30, -28}}), poly({{-30, 18}, {-22, 26}, {-13, 18}, {-13, -28}}),
            poly({{-13, 18}, {-5, 26}, {4, 18}, {4, -18}, {10, -28}, {22, -28}, {34, -16}}),
            poly({{24, -16}, {34, -16}, {34, -26}})};
    // Sagittaire: the arrow and its cross bar.
    g[9] = {poly({{-32, -32}, {32, 32}}), poly({{6, 32}, {32, 32}, {32, 6}}), poly({{-24, 0}, {0, -24}})};
    // Capricorne: the horn, the loop and the tail.
    g[10] = {poly({{-44, 20}, {-36, 26}, {-28, -26}, {-16, 22}, {-6, 26}, {2, 16}, {2, -14}}), circle(14, -14, 12),
             poly({{14, -26}, {6, -36}, {-6, -38}})};
    // Verseau: two waves.
    g[11] = {poly({{-42, 6}, {-28, 20}, {-14, 6}, {0, 20}, {14, 6}, {28, 20}, {42, 6}}),
             poly({{-42, -20}, {-28, -6}, {-14, -20}, {0, -6}, {14, -20}, {28, -6}, {42, -20}})};
    // Poissons: two arcs back to back, tied.
    g[12] = {arc(-64, 0, 40, -50, 50), arc(64, 0, 40, 130, 230), poly({{-26, 0}, {26, 0}})};
    return g;
}

std::array<TGlyph, 14> makePoints()
{
    std::array<TGlyph, 14> g;
    g[1] = {circle(0, 0, 40), disc(0, 0, 10)};
    // The crescent between two arcs that meet at its horns.
    g[2] = {arc(6, 0, 35, 50, 310), arc(19.3, 0, 28.3, 71.1, 288.9)};
    g[3] = {circle(0, 4, 17), arc(0, 36, 15, 180, 360), poly({{0, -13}, {0, -44}}), poly({{-14, -30}, {14, -30}})};
    g[4] = {circle(0, 15, 25), poly({{0, -10}, {0, -40}}), poly({{-20, -20}, {20, -20}})};
    g[5] = {circle(-10, -10, 25), poly({{5, 10}, {35, 35}}), poly({{35, 35}, {35, 15}}), poly({{35, 35}, {15, 35}})};
    g[6] = {poly({{-30, 22}, {-22, 32}, {-10, 32}, {-4, 22}, {-8, 8}, {-20, -4}, {-32, -12}, {32, -12}}),
            poly({{16, 34}, {16, -38}})};
    g[7] = {poly({{-12, 40}, {-12, -4}}), poly({{-26, 28}, {2, 28}}),
            poly({{-12, 6}, {-4, 16}, {8, 16}, {16, 6}, {14, -8}, {4, -22}, {6, -34}, {14, -38}, {22, -32}})};
    g[8] = {poly({{-26, 36}, {-26, -4}}), poly({{26, 36}, {26, -4}}), poly({{-26, 16}, {26, 16}}),
            poly({{0, 36}, {0, -16}}), circle(0, -28, 12)};
    g[9] = {chain({poly({{-28, 36}}), arc(0, 22, 28, 180, 360), poly({{28, 36}})}), poly({{0, 38}, {0, -44}}),
            poly({{-15, -28}, {15, -28}})};
    g[10] = {circle(0, 30, 11), arc(0, 30, 24, 180, 360), poly({{0, 6}, {0, -42}}), poly({{-15, -24}, {15, -24}})};
    g[13] = {circle(0, 0, 25), poly({{-15, -15}, {15, 15}}), poly({{-15, 15}, {15, -15}})};
    return g;
}

std::array<TGlyph, 13> makeRomans()
{
    auto bars = [](double w) { return TGlyph{poly({{-w, 30}, {w, 30}}), poly({{-w, -30}, {w, -30}})}; };
    auto I = [](double x) { return poly({{x, -30}, {x, 30}}); };
    auto V = [](double x) { return poly({{x, 30}, {x + 15, -30}, {x + 30, 30}}); };
    auto X = [](double x) { return TGlyph{poly({{x, 30}, {x + 30, -30}}), poly({{x, -30}, {x + 30, 30}})}; };
    auto with = [](TGlyph g, std::initializer_list<TGlyphStroke> strokes) {
        g.insert(g.end(), strokes);
        return g;
    };
    auto withX = [](TGlyph g, const TGlyph &x, std::initializer_list<TGlyphStroke> strokes) {
        g.insert(g.end(), x.begin(), x.end());
        g.insert(g.end(), strokes);
        return g;
    };
    std::array<TGlyph, 13> g;
    g[1] = with(bars(10), {I(0)});
    g[2] = with(bars(20), {I(-10), I(10)});
    g[3] = with(bars(30), {I(-20), I(0), I(20)});
    g[4] = with(bars(30), {I(-20), V(-10)});
    g[5] = with(bars(25), {V(-15)});
    g[6] = with(bars(30), {V(-20), I(20)});
    g[7] = with(bars(40), {V(-30), I(10), I(30)});
    g[8] = with(bars(50), {V(-40), I(0), I(20), I(40)});
    g[9] = withX(bars(30), X(-10), {I(-20)});
    g[10] = withX(bars(25), X(-15), {});
    g[11] = withX(bars(30), X(-20), {I(20)});
    g[12] = withX(bars(40), X(-30), {I(10), I(30)});
    return g;
}

// A capital 60 units high (v from -30 to 30) between x and x + 30.
TGlyph letter(char c, double x)
{
    switch (c) {
    case 'D':
        return {poly({{x, -30},
                      {x, 30},
                      {x + 14, 30},
                      {x + 25, 24},
                      {x + 30, 10},
                      {x + 30, -10},
                      {x + 25, -24},
                      {x + 14, -30},
                      {x, -30}})};
    case 'S':
        return {poly({{x + 30, 22},
                      {x + 23, 30},
                      {x + 7, 30},
                      {x, 22},
                      {x, 10},
                      {x + 7, 3},
                      {x + 23, -3},
                      {x + 30, -10},
                      {x + 30, -22},
                      {x + 23, -30},
                      {x + 7, -30},
                      {x, -22}})};
    case 'F':
        return {poly({{x + 30, 30}, {x, 30}, {x, -30}}), poly({{x, 2}, {x + 22, 2}})};
    case 'C':
        return {poly(
            {{x + 30, 22}, {x + 23, 30}, {x + 7, 30}, {x, 20}, {x, -20}, {x + 7, -30}, {x + 23, -30}, {x + 30, -22}})};
    case 'M':
        return {poly({{x, -30}, {x, 30}, {x + 15, 0}, {x + 30, 30}, {x + 30, -30}})};
    default:
        return {};
    }
}

TGlyph axisLabel(const char *two)
{
    TGlyph g = letter(two[0], -35);
    const TGlyph second = letter(two[1], 5);
    g.insert(g.end(), second.begin(), second.end());
    return g;
}

const TGlyph kEmpty;

} // namespace

const TGlyph &SignGlyph(int sign)
{
    static const std::array<TGlyph, 13> glyphs = makeSigns();
    return sign >= 1 && sign <= 12 ? glyphs[static_cast<size_t>(sign)] : kEmpty;
}

const TGlyph &PointGlyph(int point)
{
    static const std::array<TGlyph, 14> glyphs = makePoints();
    return (point >= 1 && point <= 10) || point == 13 ? glyphs[static_cast<size_t>(point)] : kEmpty;
}

const TGlyph &RomanGlyph(int number)
{
    static const std::array<TGlyph, 13> glyphs = makeRomans();
    return number >= 1 && number <= 12 ? glyphs[static_cast<size_t>(number)] : kEmpty;
}

const TGlyph &AxisLabelGlyph(const char *label)
{
    static const TGlyph ds = axisLabel("DS"), fc = axisLabel("FC"), mc = axisLabel("MC");
    const QByteArray l(label ? label : "");
    return l == "DS" ? ds : l == "FC" ? fc : l == "MC" ? mc : kEmpty;
}

TGlyphBounds GlyphBounds(const TGlyph &glyph)
{
    TGlyphBounds b;
    bool first = true;
    auto take = [&](double left, double right, double bottom, double top) {
        if (first) {
            b = {left, right, bottom, top};
            first = false;
            return;
        }
        b.left = std::min(b.left, left);
        b.right = std::max(b.right, right);
        b.bottom = std::min(b.bottom, bottom);
        b.top = std::max(b.top, top);
    };
    for (const TGlyphStroke &s : glyph) {
        if (s.kind == Kind::Polyline) {
            for (const QPointF &p : s.points)
                take(p.x(), p.x(), p.y(), p.y());
        } else {
            take(s.centre.x() - s.radius, s.centre.x() + s.radius, s.centre.y() - s.radius, s.centre.y() + s.radius);
        }
    }
    return b;
}

} // namespace agenda
