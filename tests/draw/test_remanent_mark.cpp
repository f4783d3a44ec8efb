// The remanent tick mark rendered into images.

#include "draw/remanent_mark.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace agenda {
namespace {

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
