// The calendar panel's clock rendered into images: each hand lies where the
// time puts it, in its colour, and nowhere else.

#include "draw/analogue_clock.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace agenda {
namespace {

// The clock's place in the calendar panel.
const QRectF kClockRect(0, 0, 83, 137);
const QRgb kPanel = qRgb(240, 240, 240);

QImage clockAt(int hour, int minute, int second)
{
    QImage image(kClockRect.size().toSize(), QImage::Format_RGB32);
    image.fill(kPanel);
    QPainter p(&image);
    PaintAnalogueClock(p, kClockRect, hour, minute, second);
    return image;
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12
           && std::abs(qBlue(a) - qBlue(b)) <= 12;
}

// Whether a pixel of that colour lies within one pixel of the point at angle
// degrees (clockwise from twelve) and share of the radius from the centre.
bool colourAt(const QImage &image, double degrees, double share, QRgb colour)
{
    const TClockDial dial = ClockDialIn(kClockRect);
    const double a = degrees * std::numbers::pi / 180.0;
    const int x = static_cast<int>(std::floor(dial.centre.x() + share * dial.radius * std::sin(a)));
    const int y = static_cast<int>(std::floor(dial.centre.y() - share * dial.radius * std::cos(a)));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (near(image.pixel(x + dx, y + dy), colour))
                return true;
    return false;
}

struct ClockCase {
    const char *name;
    int hour, minute, second;
    double hourAngle, minuteAngle, secondAngle;
};

class ClockHands : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockHands, LieAtTheAnglesTheTimeGives)
{
    const ClockCase &c = GetParam();
    const TClockHandAngles a = ClockHandAngles(c.hour, c.minute, c.second);
    EXPECT_DOUBLE_EQ(a.hour, c.hourAngle);
    EXPECT_DOUBLE_EQ(a.minute, c.minuteAngle);
    EXPECT_DOUBLE_EQ(a.second, c.secondAngle);

    const QImage image = clockAt(c.hour, c.minute, c.second);
    EXPECT_TRUE(colourAt(image, c.hourAngle, 0.3, kClockHourHand)) << "the hour hand, light yellow";
    EXPECT_TRUE(colourAt(image, c.minuteAngle, 0.55, kClockMinuteHand)) << "the minute hand, pink";
    EXPECT_TRUE(colourAt(image, c.secondAngle, 0.7, kClockSecondHand)) << "the second hand";
    // Mirrored about the 12-6 line (a clock turning the wrong way), only the dial.
    EXPECT_FALSE(colourAt(image, 360 - c.hourAngle, 0.3, kClockHourHand));
    EXPECT_FALSE(colourAt(image, 360 - c.minuteAngle, 0.55, kClockMinuteHand));
    EXPECT_TRUE(colourAt(image, 360 - c.minuteAngle, 0.55, kClockDial));
    // The hour hand is shorter than the minute hand.
    EXPECT_FALSE(colourAt(image, c.hourAngle, 0.7, kClockHourHand));
}

INSTANTIATE_TEST_SUITE_P(Times, ClockHands,
                         testing::Values(ClockCase{"TenPastTenAndThirtySeconds", 10, 10, 30, 305.25, 63, 180},
                                         ClockCase{"TheSameInTheEvening", 22, 10, 30, 305.25, 63, 180},
                                         ClockCase{"QuarterToFourAndFifteenSeconds", 15, 45, 15, 112.625, 271.5, 90}),
                         [](const testing::TestParamInfo<ClockCase> &i) { return std::string(i.param.name); });

TEST(ClockDial, IsABlackDiscInTheMiddleWithThePanelAround)
{
    const QImage image = clockAt(10, 10, 30);
    const TClockDial dial = ClockDialIn(kClockRect);
    EXPECT_EQ(dial.centre, QPointF(41.5, 68.5));
    EXPECT_DOUBLE_EQ(dial.radius, 40.5);
    EXPECT_TRUE(near(image.pixel(41 - 20, 68), kClockDial)) << "at nine o'clock, where no hand points";
    EXPECT_EQ(image.pixel(41, 10), kPanel) << "above the dial";
    EXPECT_EQ(image.pixel(1, 68 - 40), kPanel) << "outside the dial's corner";
    // The hour hand's orange edge.
    int orange = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            orange += near(image.pixel(x, y), kClockHourEdge);
    EXPECT_GT(orange, 10);
}

} // namespace
} // namespace agenda
