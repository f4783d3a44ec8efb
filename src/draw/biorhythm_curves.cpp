#include "draw/biorhythm_curves.h"

#include "astro/biorhythm.h"

#include <QPainter>
#include <QPolygon>

namespace agenda {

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
        for (int i = 0; i <= last; ++i)
            line << QPoint(i * w / last, middle - static_cast<int>(curve.values[static_cast<size_t>(i)] * (h / 2)));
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

} // namespace agenda
