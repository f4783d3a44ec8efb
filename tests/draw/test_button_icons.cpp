// The buttons' pictures rendered into images: each one is drawn, inside its
// square, in its own colours.

#include "draw/button_icons.h"
#include "draw/chart_icons.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace agenda {
namespace {

struct IconCase {
    const char *name;
    TButtonIcon icon;
    QPoint inside; // a point well inside the picture's main shape
    QRgb colour;   // its colour there
};

class ButtonIconTest : public testing::TestWithParam<IconCase> {};

TEST_P(ButtonIconTest, DrawnInItsColoursInsideItsSquare)
{
    const IconCase &c = GetParam();
    // One pixel of margin around the square shows whatever strays out of it.
    QImage image(kButtonIconSize + 2, kButtonIconSize + 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.translate(1, 1);
    PaintButtonIcon(p, c.icon);
    p.end();
    EXPECT_EQ(image.pixel(c.inside + QPoint(1, 1)), c.colour);
    for (int i = 0; i < image.width(); ++i) {
        const int last = image.width() - 1;
        for (QPoint edge : {QPoint(i, 0), QPoint(i, last), QPoint(0, i), QPoint(last, i)})
            ASSERT_EQ(qAlpha(image.pixel(edge)), 0) << "outside the square at " << edge.x() << ", " << edge.y();
    }
    EXPECT_FALSE(ButtonIcon(c.icon).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Icons, ButtonIconTest,
    testing::Values(IconCase{"AboutBlueDisc", TButtonIcon::About, QPoint(4, 8), qRgb(60, 120, 220)},
                    IconCase{"PreferencesGear", TButtonIcon::Preferences, QPoint(8, 4), qRgb(150, 150, 160)},
                    IconCase{"SearchLens", TButtonIcon::Search, QPoint(6, 6), qRgb(200, 230, 255)},
                    IconCase{"AgendaEditorRedBand", TButtonIcon::AgendaEditor, QPoint(4, 4), qRgb(200, 40, 40)},
                    IconCase{"WizardStar", TButtonIcon::Wizard, QPoint(11, 4), qRgb(255, 210, 0)},
                    IconCase{"PrintBody", TButtonIcon::Print, QPoint(3, 8), qRgb(130, 130, 140)}),
    [](const testing::TestParamInfo<IconCase> &i) { return std::string(i.param.name); });

// The astrology panel's print button and the biorhythm panel's sit in one
// window: they show one printer, in the same colours.
TEST(ButtonIcons, BothPrintButtonsShowOnePrinter)
{
    auto painted = [](const std::function<void(QPainter &)> &paint) {
        QImage image(kButtonIconSize, kButtonIconSize, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        paint(p);
        p.end();
        return image;
    };
    const QImage biorhythm = painted([](QPainter &p) { PaintButtonIcon(p, TButtonIcon::Print); });
    const QImage chart = painted([](QPainter &p) { PaintChartIcon(p, TChartIcon::Print); });
    EXPECT_EQ(chart.pixel(3, 8), qRgb(130, 130, 140));
    EXPECT_EQ(chart, biorhythm);
    const QSize side(kButtonIconSize, kButtonIconSize);
    EXPECT_EQ(ChartIcon(TChartIcon::Print).pixmap(side).toImage(),
              ButtonIcon(TButtonIcon::Print).pixmap(side).toImage());
}

} // namespace
} // namespace agenda
