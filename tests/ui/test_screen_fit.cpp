// The watch that keeps every top-level window inside its screen's available
// area, on Qt's offscreen screen (no window manager, so no frame).

#include "ui/common/screen_fit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

namespace agenda {
namespace {

struct ShownCase {
    const char *name;
    QSize size;
    QSize minimum;
    std::optional<QPoint> movedTo; // nothing: placed by the window system
};

void PrintTo(const ShownCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenFitWatch : public testing::TestWithParam<ShownCase> {
protected:
    void SetUp() override { KeepWindowsOnScreen(); }
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_P(ScreenFitWatch, AWindowIsInsideTheAreaOnceShown)
{
    const ShownCase &c = GetParam();
    QDialog dialog;
    dialog.setMinimumSize(c.minimum);
    dialog.resize(c.size);
    if (c.movedTo)
        dialog.move(*c.movedTo);
    dialog.show();
    EXPECT_TRUE(area().contains(dialog.frameGeometry()))
        << dialog.x() << "," << dialog.y() << " " << dialog.width() << "x" << dialog.height();
    const QSize frame = dialog.frameGeometry().size() - dialog.size();
    EXPECT_EQ(dialog.size(), c.size.boundedTo(area().size() - frame)) << "cut to the area, never more";
    if (c.movedTo && area().contains(QRect(*c.movedTo, c.size))) {
        EXPECT_EQ(dialog.pos(), *c.movedTo) << "a window inside stays where it was put";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenFitWatch,
    testing::Values(ShownCase{"InsideStaysPut", {300, 200}, {100, 100}, QPoint(40, 30)},
                    ShownCase{"PastTheCornerComesBack", {300, 200}, {100, 100}, QPoint(5000, 4000)},
                    ShownCase{"LargerThanTheScreenIsCut", {3000, 2000}, {100, 100}, QPoint(10, 10)},
                    ShownCase{"AMinimumLargerThanTheScreenGivesWay", {3000, 2000}, {2500, 1800}, QPoint(-40, -40)},
                    ShownCase{"PlacedByTheSystemIsOnlyCut", {3000, 2000}, {100, 100}, std::nullopt}),
    [](const testing::TestParamInfo<ShownCase> &i) { return std::string(i.param.name); });

TEST(ScreenFit, MenusAreLeftToQt)
{
    KeepWindowsOnScreen();
    QMenu menu;
    menu.addAction(QStringLiteral("Copier"));
    menu.resize(4000, 3000);
    menu.show();
    EXPECT_EQ(menu.size(), QSize(4000, 3000));
}

TEST(ScreenFit, NothingToGuessWithoutAWindowManager)
{
    QDialog dialog;
    EXPECT_EQ(ExpectedFrame(dialog), TFrameMargins{}) << "before the window exists";
    dialog.show();
    const QMargins drawn = dialog.windowHandle()->frameMargins();
    EXPECT_EQ(ExpectedFrame(dialog), (TFrameMargins{drawn.left(), drawn.top(), drawn.right(), drawn.bottom()}));
}

} // namespace
} // namespace agenda
