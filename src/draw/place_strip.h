#pragma once

// The navy strip that names a place of the ephemeris panel, its text written
// along it.

#include <QSize>
#include <QString>

class QFont;
class QPainter;

namespace agenda {

enum class TStripDirection { BottomToTop, TopToBottom };

// A navy strip of size from the painter's origin with text in white, in font,
// on one line from its start along the strip's length (the height).
void PaintPlaceStrip(QPainter &painter, QSize size, const QString &text, const QFont &font, TStripDirection direction);

} // namespace agenda
