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
    // The greeting's white on its grey band.
    {"WhiteOnGrey128", kWhite, RGBColor(128, 128, 128), 3.949},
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

// The agenda list's focus frame must stand out 3:1 from every row colour.
struct FrameCase {
    const char *name;
    TColor background;
};

class FocusFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(FocusFrame, StandsOutFromTheRow)
{
    const TColor background = GetParam().background;
    EXPECT_GE(ContrastRatio(FocusFrameColour(background), background), kNonTextContrast);
}

// The default row colours and the hardest cases: the middle greys, where
// black and white stand out least.
INSTANTIATE_TEST_SUITE_P(Backgrounds, FocusFrame,
                         testing::Values(FrameCase{"White", kWhite}, FrameCase{"Black", RGBColor(0, 0, 0)},
                                         FrameCase{"ButtonFace", RGBColor(240, 240, 240)},
                                         FrameCase{"PeriodYellow", RGBColor(255, 255, 192)},
                                         FrameCase{"PeriodCyan", RGBColor(192, 255, 255)},
                                         FrameCase{"Grey118", RGBColor(118, 118, 118)},
                                         FrameCase{"Grey119", RGBColor(119, 119, 119)},
                                         FrameCase{"Navy", RGBColor(0, 0, 128)}, FrameCase{"Red", RGBColor(255, 0, 0)}),
                         [](const testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace agenda
