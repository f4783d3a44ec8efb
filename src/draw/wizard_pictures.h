#pragma once

// The event wizard's pictures, drawn rather than delivered: the strip down the
// left of its first and last pages (a dark blue band with a calendar page and a
// birthday cake), and the small picture of its other pages' white header.

class QPainter;
class QRectF;

namespace agenda {

// The strip filling rect.
void PaintWizardStrip(QPainter &painter, const QRectF &rect);
// A calendar page with a star, filling the square rect.
void PaintWizardHeaderPicture(QPainter &painter, const QRectF &rect);

} // namespace agenda
