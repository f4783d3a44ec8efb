// The place strips rendered into images: navy, with the text in white starting
// at the end the direction says.

#include "draw/place_strip.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace agenda {
namespace {

const QRgb kNavy = qRgb(0, 0, 128);

struct StripCase {
    const char *name;
    TStripDirection direction;
    bool textAtTheBottom;
};

class PlaceStripTest : public testing::TestWithParam<StripCase> {};

TEST_P(PlaceStripTest, TextStartsWhereTheDirectionSays)
{
    QImage image(13, 160, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    PaintPlaceStrip(p, image.size(), QStringLiteral("Paris"), QFont(QStringLiteral("Verdana"), 8),
                    GetParam().direction);
    p.end();
    // Light pixels (the text) in each half of the strip.
    int top = 0, bottom = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            ASSERT_GE(qBlue(c), qRed(c)) << "only navy and white at " << x << ", " << y;
            if (qRed(c) > 128)
                ++(y < image.height() / 2 ? top : bottom);
        }
    EXPECT_GT(top + bottom, 10) << "the text is drawn";
    EXPECT_EQ(GetParam().textAtTheBottom ? top : bottom, 0);
    // The strip is filled from edge to edge.
    EXPECT_EQ(image.pixel(0, 80), kNavy);
    EXPECT_EQ(image.pixel(12, 80), kNavy);
    EXPECT_EQ(image.pixel(6, GetParam().textAtTheBottom ? 0 : 159), kNavy);
}

INSTANTIATE_TEST_SUITE_P(Directions, PlaceStripTest,
                         testing::Values(StripCase{"BottomToTop", TStripDirection::BottomToTop, true},
                                         StripCase{"TopToBottom", TStripDirection::TopToBottom, false}),
                         [](const testing::TestParamInfo<StripCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace agenda
