#pragma once

// The Moon of the ephemeris panel, drawn from its phase angle.

class QPainter;

namespace agenda {

// The Moon for the phase angle theta in [0, 2π) (0 new moon, π full moon) in a
// square of side height whose top left is the painter's origin: the lit part in
// white, the dark part in grey, on the right while the Moon waxes and on the left
// while it wanes. Nothing is painted around the disc.
void PaintMoon(QPainter &painter, int height, double theta);

// A faint grey rim around that disc, so that a full Moon stays visible on a
// panel nearly as light as itself.
void PaintMoonRim(QPainter &painter, int height);

} // namespace agenda
