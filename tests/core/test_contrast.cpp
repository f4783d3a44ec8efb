// The WCAG 2 contrast ratio of two colours, against figures worked out by hand
// from the standard's formula (sRGB made linear, weighted luminance, (L1 +
// 0.05) / (L2 + 0.05)).

#include "core/common/colour.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

struct TContrastCase {
    const char *name;
    TColor a;
    TColor b;
    double ratio;
};

class Contrast : public testing::TestWithParam<TContrastCase> {};

TEST_P(Contrast, FollowsTheWcagFormulaEitherWayRound)
{
    const TContrastCase &c = GetParam();
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005);
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.005);
}

const TContrastCase kContrastCases[] = {
    {"BlackOnWhite", 0, kWhite, 21.0},
    {"SameColour", RGBColor(0x12, 0x34, 0x56), RGBColor(0x12, 0x34, 0x56), 1.0},
    // 0x77 is just under the 4.5 text needs, a classic example.
    {"GreyOnWhite", RGBColor(0x77, 0x77, 0x77), kWhite, 4.478},
    {"RedOnWhite", RGBColor(0xFF, 0, 0), kWhite, 3.998},
    {"BlueOnBlack", RGBColor(0, 0, 0xFF), 0, 2.444},
    // A channel in the linear part of the curve (0.04045 and below).
    {"DarkGreyOnBlack", RGBColor(10, 10, 10), 0, 1.061},
};

INSTANTIATE_TEST_SUITE_P(Pairs, Contrast, testing::ValuesIn(kContrastCases),
                         [](const testing::TestParamInfo<TContrastCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(Contrast, LuminanceRunsFromBlackToWhite)
{
    EXPECT_DOUBLE_EQ(RelativeLuminance(0), 0.0);
    EXPECT_NEAR(RelativeLuminance(kWhite), 1.0, 1e-12);
    // Green weighs most, blue least.
    EXPECT_GT(RelativeLuminance(RGBColor(0, 0xFF, 0)), RelativeLuminance(RGBColor(0xFF, 0, 0)));
    EXPECT_GT(RelativeLuminance(RGBColor(0xFF, 0, 0)), RelativeLuminance(RGBColor(0, 0, 0xFF)));
}

} // namespace
} // namespace agenda
