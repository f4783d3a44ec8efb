// The window's small drawings rendered into images: the Moon's phases, the
// biorhythm miniature and the remanent tick marks.

#include "ui/main/painters.h"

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
    QRgb left;   // at (6, 16)
    QRgb right;  // at (26, 16)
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

TEST(SmallBio, CurvesPassThroughTodayAtTheirValue)
{
    // Six days lived: today the intellectual curve is at 90% (y = 14 - 12), the
    // emotional and physical ones at 97% and 99% (y = 14 - 13; physical is drawn
    // last).
    QImage image(96, 29, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    PaintSmallBio(p, image.size(), 6);
    p.end();
    EXPECT_EQ(image.pixel(48, 2), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(48, 1), qRgb(255, 0, 0));
    // The axis and the ticks in white.
    EXPECT_EQ(image.pixel(3, 14), kWhite);
    EXPECT_EQ(image.pixel(6, 12), kWhite) << "a tick every sixteenth of the width";
    EXPECT_EQ(image.pixel(3, 12), qRgb(0, 0, 0));
}

TEST(RemanentMark, TickedOnlyOnceAcknowledged)
{
    auto render = [](bool acknowledged) {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        DrawRemanentMark(p, QPoint(0, 0), acknowledged);
        return image;
    };
    const QImage empty = render(false);
    const QImage ticked = render(true);
    EXPECT_NE(empty, ticked);
    auto greenish = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                n += qGreen(img.pixel(x, y)) > 100 && qRed(img.pixel(x, y)) < 100 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(greenish(empty), 0);
    EXPECT_GT(greenish(ticked), 5);
}

} // namespace
} // namespace agenda
