#pragma once

// The pictures of the astrology panel's and the interpretation window's flat
// buttons (print, interpretation) and of the sunshine graph's close button,
// drawn rather than delivered.

#include <QIcon>
#include <QSize>

class QPainter;

namespace agenda {

enum class TChartIcon { Print, Interpretation, Close };

// The picture in a square of kButtonIconSize (16) for Print and
// Interpretation, or in size for Close, from the painter's origin.
void PaintChartIcon(QPainter &painter, TChartIcon which, QSize size = QSize(16, 16));

// The same picture on a transparent pixmap (needs a QGuiApplication).
QIcon ChartIcon(TChartIcon which, QSize size = QSize(16, 16));

} // namespace agenda
