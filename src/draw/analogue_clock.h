#pragma once

// The analogue clock of the calendar panel, drawn for a given time on any
// painter: a black dial with light hour and minute marks, the hour hand light
// yellow edged orange, the minute hand pink, a thin second hand.

#include <QPointF>
#include <QRectF>
#include <QRgb>

class QPainter;

namespace agenda {

inline constexpr QRgb kClockDial = qRgb(0, 0, 0);
inline constexpr QRgb kClockHourHand = qRgb(255, 240, 128);
inline constexpr QRgb kClockHourEdge = qRgb(255, 128, 0);
inline constexpr QRgb kClockMinuteHand = qRgb(255, 128, 160);
// A black hand would vanish on the black dial: the second hand is white.
inline constexpr QRgb kClockSecondHand = qRgb(255, 255, 255);

// Where the hands point, in degrees clockwise from twelve o'clock. The hour
// and minute hands move on between their marks (10:10:30 puts the hour hand
// at 305.25°, the minute hand at 63°); the second hand jumps from second to
// second.
struct TClockHandAngles {
    double hour = 0;
    double minute = 0;
    double second = 0;
};
TClockHandAngles ClockHandAngles(int hour, int minute, int second);

// The dial in rect: the largest circle it holds, in its middle.
struct TClockDial {
    QPointF centre;
    double radius = 0;
};
TClockDial ClockDialIn(const QRectF &rect);
// How far each hand reaches, as a share of the dial's radius.
inline constexpr double kHourHandLength = 0.55;
inline constexpr double kMinuteHandLength = 0.82;
inline constexpr double kSecondHandLength = 0.9;

// The dial and the hands for the time (hour 0-23) in rect; nothing is painted
// outside the dial.
void PaintAnalogueClock(QPainter &painter, const QRectF &rect, int hour, int minute, int second);

} // namespace agenda
