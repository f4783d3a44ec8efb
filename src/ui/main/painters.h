#pragma once

// The small drawings of the main window, each on any QPainter so that a test
// renders them into a QImage: the Moon's phase, the biorhythm miniature of the
// header, the tick marks of remanent rows, and the icons of the flat buttons.

#include <QIcon>
#include <QPoint>
#include <QSize>

class QPainter;

namespace agenda {

// The Moon for the phase angle theta in [0, 2π) (0 new moon, π full moon) in a
// square of side height whose top left is the painter's origin: the lit part in
// white, the dark part in grey, on the right while the Moon waxes and on the left
// while it wanes. Nothing is painted around the disc.
void PaintMoon(QPainter &painter, int height, double theta);

// The biorhythm miniature for a subject with dayCount days lived, in size: white
// axis and 17 ticks, a line at the middle (today), and the intellectual,
// emotional and physical curves over the 8 days before and after today.
void PaintSmallBio(QPainter &painter, QSize size, int dayCount);

// The 10 × 10 tick image of a remanent row at topLeft: an empty box, or ticked
// once the user has acknowledged the event.
inline constexpr int kRemanentMarkSize = 10;
void DrawRemanentMark(QPainter &painter, QPoint topLeft, bool acknowledged);

// The pictures of the bottom bar's flat buttons.
enum class TButtonIcon { About, Preferences, Search, AgendaEditor, Wizard };
QIcon ButtonIcon(TButtonIcon which);

} // namespace agenda
