// The Moon rendered into images: the lit side follows the phase, and the rim
// keeps a full Moon visible on a light panel.

#include "draw/moon.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <numbers>

namespace agenda {
namespace {

QImage moon(double theta)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintMoon(p, 32, theta);
    return image;
}

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(128, 128, 128);

struct MoonCase {
    const char *name;
    double theta;
    QRgb left;  // at (6, 16)
    QRgb right; // at (26, 16)
};

class MoonTest : public testing::TestWithParam<MoonCase> {};

TEST_P(MoonTest, LitSideFollowsThePhase)
{
    const MoonCase &c = GetParam();
    const QImage image = moon(c.theta);
    EXPECT_EQ(image.pixel(6, 16), c.left);
    EXPECT_EQ(image.pixel(26, 16), c.right);
    // Outside the disc the panel shows through.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(30, 30)), 0);
}

INSTANTIATE_TEST_SUITE_P(Phases, MoonTest,
                         testing::Values(MoonCase{"NewMoon", 0.02, kGrey, kGrey},
                                         MoonCase{"FirstQuarterLitOnTheRight", std::numbers::pi / 2, kGrey, kWhite},
                                         MoonCase{"FullMoon", std::numbers::pi, kWhite, kWhite},
                                         MoonCase{"LastQuarterLitOnTheLeft", 3 * std::numbers::pi / 2, kWhite, kGrey}),
                         [](const testing::TestParamInfo<MoonCase> &i) { return std::string(i.param.name); });

TEST(MoonRim, FullMoonStaysVisibleOnALightPanel)
{
    const QRgb panel = qRgb(250, 250, 250);
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(panel);
    QPainter p(&image);
    PaintMoon(p, 32, std::numbers::pi);
    PaintMoonRim(p, 32);
    p.end();
    // The disc's top and left edges, where the lit Moon meets the panel.
    EXPECT_LT(qGray(image.pixel(16, 0)), 200);
    EXPECT_LT(qGray(image.pixel(0, 16)), 200);
    // The rim stays on the edge: the middle and the corners are untouched.
    EXPECT_EQ(image.pixel(16, 16), kWhite);
    EXPECT_EQ(image.pixel(1, 1), panel);
}

} // namespace
} // namespace agenda
