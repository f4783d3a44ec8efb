// The rule every top-level window follows: all of it, frame included, inside
// the available area of its screen.

#include "core/window/window_geometry.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

struct FitCase {
    const char *name;
    TWindowRect window;
    TWindowRect area;
    TWindowRect fitted;
};

void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << c.name;
}

class FitIntoAreaTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitIntoAreaTest, CutsThenMovesTheWindowIn)
{
    const FitCase &c = GetParam();
    // openbox's frame: 1 pixel at the sides, a title bar of 20, 5 below.
    const TWindowRect r = FitIntoArea(c.window, {1, 20, 1, 5}, c.area);
    EXPECT_EQ(r.left, c.fitted.left);
    EXPECT_EQ(r.top, c.fitted.top);
    EXPECT_EQ(r.width, c.fitted.width);
    EXPECT_EQ(r.height, c.fitted.height);
}

constexpr TWindowRect kScreen{0, 0, 1280, 1024};

INSTANTIATE_TEST_SUITE_P(
    Windows, FitIntoAreaTest,
    testing::Values(FitCase{"InsideStaysPut", {100, 100, 400, 300}, kScreen, {100, 100, 400, 300}},
                    FitCase{"OnTheEdgesStaysPut", {878, 699, 400, 300}, kScreen, {878, 699, 400, 300}},
                    FitCase{"PastTheRightComesBackToTheEdge", {1000, 100, 400, 300}, kScreen, {878, 100, 400, 300}},
                    FitCase{"PastTheBottomComesBackToTheEdge", {100, 900, 400, 300}, kScreen, {100, 699, 400, 300}},
                    FitCase{"LeftAndAboveComeToTheEdges", {-50, -10, 400, 300}, kScreen, {0, 0, 400, 300}},
                    FitCase{"AsLargeAsTheScreenIsCutByItsFrame", {0, 0, 1280, 1024}, kScreen, {0, 0, 1278, 999}},
                    FitCase{"LargerAndOutsideIsCutThenMovedIn", {700, 600, 3000, 2000}, kScreen, {0, 0, 1278, 999}},
                    FitCase{"BelowAPanelAtTheTop", {10, 10, 400, 300}, {0, 40, 1280, 984}, {10, 40, 400, 300}},
                    FitCase{"CutToTheAreaLeftByAPanel", {0, 0, 1280, 1024}, {0, 0, 1280, 964}, {0, 0, 1278, 939}},
                    FitCase{"OnASecondScreen", {3000, 50, 400, 300}, {1280, 0, 1600, 1000}, {2478, 50, 400, 300}},
                    FitCase{"ATinyAreaLeavesAPixel", {5, 5, 400, 300}, {0, 0, 10, 10}, {0, 0, 8, 1}},
                    FitCase{"AnEmptyAreaLeavesItAsItIs", {5000, -70, 400, 300}, {}, {5000, -70, 400, 300}}),
    [](const testing::TestParamInfo<FitCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace agenda
