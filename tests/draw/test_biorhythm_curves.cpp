// Biorhythm curves rendered into images: the miniature of a day count, and
// curves painted from the values they are given.

#include "draw/biorhythm_curves.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace agenda {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);

QImage miniature(std::span<const TCurvePoints> curves)
{
    QImage image(96, 29, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    PaintSmallBio(p, image.size(), curves);
    return image;
}

TEST(SmallBio, CurvesPassThroughTodayAtTheirValue)
{
    // Six days lived: today the intellectual curve is at 90% (y = 14 - 12), the
    // emotional and physical ones at 97% and 99% (y = 14 - 13; physical is drawn
    // last).
    const QImage image = miniature(SmallBioCurves(6));
    EXPECT_EQ(image.pixel(48, 2), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(48, 1), qRgb(255, 0, 0));
    // The axis and the ticks in white.
    EXPECT_EQ(image.pixel(3, 14), kWhite);
    EXPECT_EQ(image.pixel(6, 12), kWhite) << "a tick every sixteenth of the width";
    EXPECT_EQ(image.pixel(3, 12), qRgb(0, 0, 0));
}

TEST(SmallBio, PaintsTheValuesItIsGiven)
{
    // Three values spread over the width: +1 at the left edge (y = 14 - 14), 0
    // at today over the axes, -1 at the right edge (y = 14 + 14). The second
    // curve, at 0.5 (y = 14 - 7), is on top where they cross.
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb yellow = qRgb(255, 255, 0);
    const std::vector<TCurvePoints> curves{{QColor(blue), {1.0, 0.0, -1.0}}, {QColor(yellow), {0.5, 0.5, 0.5}}};
    const QImage image = miniature(curves);
    EXPECT_EQ(image.pixel(0, 0), blue);
    EXPECT_EQ(image.pixel(48, 14), blue);
    EXPECT_EQ(image.pixel(72, 21), blue) << "half way down to -1";
    EXPECT_EQ(image.pixel(24, 7), yellow);
    EXPECT_EQ(image.pixel(90, 7), yellow);
    EXPECT_EQ(image.pixel(20, 14), kWhite) << "the axis under the curves";
}

} // namespace
} // namespace agenda
