#include "draw/chart_wheel.h"

#include "astro/vocabulary.h"
#include "draw/chart_glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace agenda {

namespace {

constexpr double kDegreesPerRadian = 57.2958;
// The barbs of the ascendant's arrow, 2° either side of the axis.
constexpr double kBarbRadians = 0.034906572558547;
constexpr int kNearDegrees = 5;

double degreesOf(std::int32_t arcMinutes)
{
    return arcMinutes / 60.0;
}

QPoint wheelPointRadians(double radius, double radians)
{
    return QPoint(static_cast<int>(std::trunc(radius * std::cos(radians))),
                  static_cast<int>(std::trunc(radius * std::sin(radians))));
}

// The painter's logical point of a point of the wheel's frame.
QPointF logical(QPointF wheel)
{
    return QPointF(wheel.x(), -wheel.y());
}

// The angular distance in arc-minutes, 0..10800.
int arcDistance(std::int32_t a, std::int32_t b)
{
    const int d = std::abs(a - b) % kArcMinutesPerCircle;
    return d > kArcMinutesPerCircle / 2 ? kArcMinutesPerCircle - d : d;
}

// The five pens of the wheel and the surface's thin black one, with widths in
// logical units never thinner than one device pixel.
class TWheelPens {
public:
    TWheelPens(const QPainter &painter, bool dashedDissonant)
        : m_minWidth(minimumWidth(painter)),
          m_dashed(dashedDissonant)
    {}

    QPen Surface() const { return pen(QColor(0, 0, 0), 1); }
    QPen Pen(int n) const
    {
        switch (n) {
        case 1:
            return pen(QColor(0, 0, 0), 2);
        case 2:
            return pen(QColor(0, 0, 255), 3);
        case 3:
            return pen(QColor(255, 0, 0), 3);
        case 4:
            return pen(QColor(0, 0, 0), 2);
        default: {
            QPen p = pen(QColor(255, 0, 0), 1);
            if (m_dashed) {
                // Dashes of 15 and gaps of 10 logical units, as the pattern is
                // counted in pen widths.
                const double w = p.widthF();
                p.setDashPattern({15 / w, 10 / w});
            }
            return p;
        }
        }
    }

private:
    static double minimumWidth(const QPainter &painter)
    {
        const QTransform &t = painter.combinedTransform();
        const double scale = std::hypot(t.m11(), t.m12());
        return scale > 0 ? 1 / scale : 1;
    }
    QPen pen(const QColor &colour, double width) const
    {
        QPen p(colour, std::max(width, m_minWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        return p;
    }

    double m_minWidth;
    bool m_dashed;
};

class TWheelPainter {
public:
    TWheelPainter(QPainter &painter, bool printing, bool colourPrint, const TThemeAstral &chart)
        : m_p(painter),
          m_pens(painter, printing && !colourPrint),
          m_chart(chart)
    {}

    void Draw()
    {
        drawSigns();
        drawHouses();
        drawPoints();
        drawAspects();
    }

private:
    void line(QPoint a, QPoint b) { m_p.drawLine(logical(a), logical(b)); }

    void DrawRadial(double r1, double r2, double degrees)
    {
        line(WheelPoint(r1, degrees), WheelPoint(r2, degrees));
        line(WheelPoint(r1, degrees + 180), WheelPoint(r2, degrees + 180));
    }

    void DrawAscendantAxis(double r1, double r2, double degrees)
    {
        const double theta = degrees / kDegreesPerRadian;
        const QPoint tip = wheelPointRadians(r2, theta);
        line(wheelPointRadians(r1, theta), tip);
        const double barb = r2 - (r2 - r1) / 10;
        line(tip, wheelPointRadians(barb, theta - kBarbRadians));
        line(tip, wheelPointRadians(barb, theta + kBarbRadians));
        line(WheelPoint(r1, degrees + 180), WheelPoint(r2, degrees + 180));
    }

    void DrawDot(double radius, double size, double degrees)
    {
        m_p.setBrush(Qt::black);
        m_p.drawEllipse(logical(WheelPoint(radius, degrees)), size, size);
        m_p.setBrush(Qt::NoBrush);
    }

    void DrawChord(double radius, std::int32_t longitude1, std::int32_t longitude2)
    {
        const TChordEnds ends = ChordEnds(longitude1, longitude2);
        line(WheelPoint(radius, ends.from), WheelPoint(radius, ends.to));
    }

    // A glyph placed at P, turned so that its top points away from the centre
    // (the signs) or upright (everything else).
    void glyph(const TGlyph &g, double radius, double degrees, bool turned)
    {
        const QPointF at = WheelPoint(radius, degrees);
        const double alpha = (90 - degrees) / kDegreesPerRadian;
        const double c = turned ? std::cos(alpha) : 1, s = turned ? std::sin(alpha) : 0;
        auto place = [&](QPointF local) {
            return logical(at + QPointF(local.x() * c + local.y() * s, -local.x() * s + local.y() * c));
        };
        for (const TGlyphStroke &stroke : g) {
            switch (stroke.kind) {
            case TGlyphStroke::Kind::Polyline: {
                QPolygonF poly;
                poly.reserve(static_cast<qsizetype>(stroke.points.size()));
                for (const QPointF &q : stroke.points)
                    poly << place(q);
                m_p.drawPolyline(poly);
                break;
            }
            case TGlyphStroke::Kind::Circle:
                m_p.drawEllipse(place(stroke.centre), stroke.radius, stroke.radius);
                break;
            case TGlyphStroke::Kind::Disc:
                m_p.setBrush(Qt::black);
                m_p.drawEllipse(place(stroke.centre), stroke.radius, stroke.radius);
                m_p.setBrush(Qt::NoBrush);
                break;
            }
        }
    }

    void drawSigns()
    {
        m_p.setPen(m_pens.Pen(1));
        m_p.drawEllipse(QPointF(0, 0), 600, 600);
        m_p.drawEllipse(QPointF(0, 0), 400, 400);
        for (int boundary = 0; boundary < 360; boundary += 30) {
            DrawRadial(400, 600, boundary);
            for (int j = 1; j <= 5; ++j) {
                const bool odd = j % 2 == 1;
                DrawRadial(400, odd ? 433 : 450, boundary + 5 * j);
                DrawRadial(odd ? 567 : 550, 600, boundary + 5 * j);
            }
        }
        m_p.setPen(m_pens.Pen(2));
        for (int sign = 1; sign <= 12; ++sign)
            glyph(SignGlyph(sign), 500, 30 * (sign - 1) + 15, true);
    }

    void drawHouses()
    {
        const auto &cusp = m_chart.CuspPos;
        for (int i = 1; i <= 6; ++i) {
            m_p.setPen(m_pens.Surface());
            glyph(RomanGlyph(i), 950, degreesOf(HouseMiddle(m_chart, i)), false);
            glyph(RomanGlyph(i + 6), 950, degreesOf(HouseMiddle(m_chart, i + 6)), false);
            if (i == 1) {
                m_p.setPen(m_pens.Pen(3));
                DrawAscendantAxis(600, 900, degreesOf(cusp[1]));
                glyph(AxisLabelGlyph("DS"), 950, degreesOf(cusp[7]), false);
            } else if (i == 4) {
                m_p.setPen(m_pens.Pen(3));
                DrawRadial(600, 900, degreesOf(cusp[4]));
                glyph(AxisLabelGlyph("FC"), 950, degreesOf(cusp[4]), false);
                glyph(AxisLabelGlyph("MC"), 950, degreesOf(cusp[10]), false);
            } else {
                DrawRadial(600, 800, degreesOf(cusp[i]));
            }
        }
    }

    void drawPoints()
    {
        m_p.setPen(m_pens.Pen(4));
        const auto radii = PointGlyphRadii(m_chart);
        for (int point = PtSun; point <= PtFortune; ++point) {
            if (!radii[static_cast<size_t>(point)])
                continue;
            const double degrees = degreesOf(m_chart.PointPos[point]);
            DrawDot(620, point == PtFortune ? 5 : 15, degrees);
            glyph(PointGlyph(point), radii[static_cast<size_t>(point)], degrees, false);
        }
    }

    // Every pair of planets, then each planet with the ascendant and the
    // midheaven, for which the aspect holds.
    template <typename F>
    void forAspect(int kind, F draw)
    {
        const auto &pos = m_chart.PointPos;
        for (int d = PtSun; d < PtPluto; ++d)
            for (int i = d + 1; i <= PtPluto; ++i)
                if (AspectTest(kind, pos[d], pos[i]).holds)
                    draw(pos[d], pos[i]);
        for (int d = PtSun; d <= PtPluto; ++d)
            for (int cusp : {1, 10})
                if (AspectTest(kind, pos[d], m_chart.CuspPos[cusp]).holds)
                    draw(pos[d], m_chart.CuspPos[cusp]);
    }

    void drawAspects()
    {
        m_p.setPen(m_pens.Surface());
        forAspect(AspConjunction, [this](std::int32_t a, std::int32_t b) {
            DrawChord(645, a, b);
            DrawChord(655, a, b);
        });
        for (int kind : {AspSextile, AspTrine})
            forAspect(kind, [this](std::int32_t a, std::int32_t b) { DrawChord(400, a, b); });
        m_p.setPen(m_pens.Pen(5));
        for (int kind : {AspSquare, AspOpposition})
            forAspect(kind, [this](std::int32_t a, std::int32_t b) { DrawChord(400, a, b); });
    }

    QPainter &m_p;
    TWheelPens m_pens;
    const TThemeAstral &m_chart;
};

} // namespace

void SetWheelMapping(QPainter &painter, QSize area)
{
    const int halfWidth = area.width() / 2, halfHeight = area.height() / 2;
    const double scale = std::min(halfWidth, halfHeight) / 1000.0;
    painter.translate(halfWidth, halfHeight);
    painter.scale(scale, scale);
}

QPoint WheelPoint(double radius, double degrees)
{
    return wheelPointRadians(radius, degrees / kDegreesPerRadian);
}

std::int32_t HouseMiddle(const TThemeAstral &chart, int house)
{
    const std::int32_t cusp = chart.CuspPos[house];
    const std::int32_t next = chart.CuspPos[house % kHouseCount + 1];
    const std::int32_t forward = ((next - cusp) % kArcMinutesPerCircle + kArcMinutesPerCircle) % kArcMinutesPerCircle;
    return (cusp + forward / 2) % kArcMinutesPerCircle;
}

std::array<int, kPointCount + 1> PointGlyphRadii(const TThemeAstral &chart)
{
    std::array<int, kPointCount + 1> radii{};
    std::array<int, kPointCount> drawn{};
    int count = 0;
    for (int point = PtSun; point <= PtFortune; ++point) {
        if (point == PtNorthNode || point == PtBlackMoon)
            continue;
        int near = 0;
        for (int k = 0; k < count; ++k)
            if (arcDistance(chart.PointPos[point], chart.PointPos[drawn[static_cast<size_t>(k)]]) < kNearDegrees * 60)
                ++near;
        radii[static_cast<size_t>(point)] = 725 + 75 * near;
        drawn[static_cast<size_t>(count++)] = point;
    }
    return radii;
}

TChordEnds ChordEnds(std::int32_t longitude1, std::int32_t longitude2)
{
    double a = degreesOf(std::min(longitude1, longitude2));
    double b = degreesOf(std::max(longitude1, longitude2));
    const bool across = b - a > 180;
    const double distance = across ? 360 - (b - a) : b - a;
    if (distance < kNearDegrees) {
        // Away from each other: a backwards and b forwards, or, when the short
        // way runs across 0° Bélier, a forwards and b backwards.
        a += across ? 2 : -2;
        b += across ? -2 : 2;
    }
    return {a, b};
}

void DrawChartWheel(QPainter &painter, bool printing, bool colourPrint, const TThemeAstral &chart)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    TWheelPainter(painter, printing, colourPrint, chart).Draw();
    painter.restore();
}

void PaintChartPage(QPainter &painter, QSize page, const QString &header, const QFont &font, bool colourPrint,
                    const TThemeAstral &chart)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, 10, std::max(0, page.width() - 20), page.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, header);
    SetWheelMapping(painter, page);
    DrawChartWheel(painter, true, colourPrint, chart);
    painter.restore();
}

} // namespace agenda
