#include "draw/biorhythm_curves.h"

#include "astro/biorhythm.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace agenda {

namespace {

QColor curveColour(TBioCurve curve)
{
    const TColor c = BioCurves[static_cast<size_t>(curve)].colour;
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QFont withStyle(QFont font, bool bold, bool underline)
{
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// x of day i of n across area.
int dayX(QRect area, int n, int i)
{
    return area.left() + area.width() * i / n;
}

} // namespace

void PaintSmallBio(QPainter &painter, QSize size, std::span<const TCurvePoints> curves)
{
    const int w = size.width();
    const int h = size.height();
    const int middle = h / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::white, 1));
    for (int i = 0; i <= 16; ++i) {
        const int x = i * w / 16;
        painter.drawLine(x, middle - 2, x, middle + 2);
    }
    painter.drawLine(0, middle, w, middle);
    painter.drawLine(w / 2, 0, w / 2, h);
    for (const TCurvePoints &curve : curves) {
        const int last = static_cast<int>(curve.values.size()) - 1;
        if (last < 1)
            continue;
        painter.setPen(QPen(curve.colour, 1));
        QPolygon line;
        // The curve's amplitude in whole pixels.
        const int amplitude = h / 2;
        for (int i = 0; i <= last; ++i)
            line << QPoint(i * w / last, middle - static_cast<int>(curve.values[static_cast<size_t>(i)] * amplitude));
        painter.drawPolyline(line);
    }
    painter.restore();
}

std::vector<TCurvePoints> SmallBioCurves(int dayCount)
{
    std::vector<TCurvePoints> curves;
    for (int curve : {BioIntellectual, BioEmotional, BioPhysical}) {
        const TBioCurveInfo &info = BioCurves[static_cast<size_t>(curve)];
        TCurvePoints points{QColor(RedOf(info.miniColour), GreenOf(info.miniColour), BlueOf(info.miniColour)), {}};
        for (int k = -8; k <= 8; ++k)
            points.values.push_back(BioValue(info.period, dayCount, k));
        curves.push_back(std::move(points));
    }
    return curves;
}

QList<qreal> BioPrintDashes(TBioCurve curve)
{
    switch (curve) {
    case BioIntellectual:
        return {kBioDash, kBioGap};
    case BioEmotional:
        return {kBioDash, kBioGap, kBioDot, kBioGap};
    case BioPhysical:
        break;
    }
    return {kBioDot, kBioGap};
}

QPen BioCurvePen(TBioCurve curve, bool active, TBioPaintMode mode)
{
    QPen pen(curveColour(curve));
    pen.setCapStyle(Qt::FlatCap);
    if (!mode.print) {
        pen.setWidth(active ? 2 : 1);
        pen.setStyle(active ? Qt::SolidLine : Qt::DotLine);
    } else if (mode.colourPrint) {
        pen.setWidth(active ? 5 : 1);
        pen.setStyle(active ? Qt::SolidLine : Qt::DotLine);
    } else {
        // Qt's own dashes are a few pen widths long: a hairline's would be a
        // third of a millimetre on paper, too fine to tell the curves apart.
        pen.setWidth(1);
        pen.setDashPattern(BioPrintDashes(curve));
    }
    return pen;
}

void DrawBioAxes(QPainter &painter, QRect area, const TBioAxes &axes, bool print)
{
    const int n = axes.dayCount;
    if (n < 1 || area.width() <= 0 || area.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(print ? QPen(Qt::black, 2) : QPen(Qt::white, 1));
    const int x0 = area.left();
    const int y0 = area.top();
    const int w = area.width();
    const int e = y0 + area.height() / 2;
    painter.drawLine(x0, e, x0 + w, e);
    painter.drawLine(x0 + w / 2, y0, x0 + w / 2, y0 + area.height());
    for (int i = 0; i <= n; ++i) {
        const int x = dayX(area, n, i);
        if (print)
            painter.drawLine(x, e - 12, x, e + 13);
        else
            painter.drawLine(x, e - 2, x, e + 3);
    }

    const QFont plain = withStyle(painter.font(), false, false);
    painter.setFont(plain);
    const QFontMetrics plainMetrics(plain, painter.device());
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(QPoint(x0, y0 + plainMetrics.ascent()), axes.firstMonth);
    painter.drawText(QPoint(x0 + w - 2 - plainMetrics.horizontalAdvance(axes.lastMonth), y0 + plainMetrics.ascent()),
                     axes.lastMonth);
    painter.setPen(Qt::black);
    for (int i = 1; i < n && i < static_cast<int>(axes.days.size()); ++i) {
        const TBioDayMark &mark = axes.days[static_cast<size_t>(i)];
        if (mark.number.isEmpty())
            continue;
        const QFont font = withStyle(plain, mark.bold, mark.underline);
        const QFontMetrics metrics(font, painter.device());
        painter.setFont(font);
        const int x = dayX(area, n, i) - metrics.horizontalAdvance(mark.number) / 2;
        painter.drawText(QPoint(x, e + 7 + metrics.ascent()), mark.number);
    }
    painter.restore();
}

void DrawBioCurve(QPainter &painter, QRect area, const TBioCurveLine &line, TBioPaintMode mode)
{
    const int n = static_cast<int>(line.values.size()) - 1;
    if (n < 1 || area.width() <= 0 || area.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(BioCurvePen(line.curve, line.active, mode));
    const int middle = area.top() + area.height() / 2;
    const int half = area.height() / 2;
    QPolygon polyline;
    polyline.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        polyline << QPoint(dayX(area, n, i), middle - static_cast<int>(line.values[static_cast<size_t>(i)] * half));
    painter.drawPolyline(polyline);
    painter.restore();
}

void PaintBioGraph(QPainter &painter, QRect area, const TBioGraph &graph)
{
    DrawBioAxes(painter, area, graph.axes, false);
    for (const TBioCurveLine &line : graph.curves)
        DrawBioCurve(painter, area, line, TBioPaintMode{});
}

void PaintBioPrintout(QPainter &painter, QSize pageSize, const TBioPrintout &page, bool colourPrint)
{
    const TBioPaintMode mode{true, colourPrint};
    painter.save();
    QFont text = withStyle(painter.font(), false, false);
    text.setPointSize(kBioPrintTextPoints);
    QFont title = withStyle(text, true, false);
    title.setPointSize(kBioPrintTitlePoints);
    const QFontMetrics titleMetrics(title, painter.device());
    painter.setFont(title);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, 10 + titleMetrics.ascent()), page.title);

    painter.setFont(text);
    const int u = pageSize.height() / 20;
    const QRect area(0, u, pageSize.width(), 5 * u);
    DrawBioAxes(painter, area, page.graph.axes, true);
    for (const TBioCurveLine &line : page.graph.curves)
        DrawBioCurve(painter, area, line, mode);

    const QFontMetrics metrics(text, painter.device());
    const int th = metrics.height();
    const int q = metrics.horizontalAdvance(QStringLiteral("Intellectuel :   "));
    for (size_t k = 0; k < page.labels.size(); ++k) {
        const int y = 7 * u + static_cast<int>(k) * th;
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, y + metrics.ascent()), page.labels[k]);
        painter.drawText(QPoint(q + 10, y + metrics.ascent()), page.values[k]);
        painter.setPen(BioCurvePen(static_cast<TBioCurve>(k), true, mode));
        painter.drawLine(3 * q + 10, y + th / 2, 5 * q + 10, y + th / 2);
    }
    painter.restore();
}

} // namespace agenda
