// Contrast of colours by the WCAG formula, and the agenda list's focus frame
// that must stand out 3:1 from every row colour.

#include "core/common/colour_contrast.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

TEST(ColourContrast, FollowsTheGuidelinesFormula)
{
    const TColor black = RGBColor(0, 0, 0);
    EXPECT_NEAR(ContrastRatio(black, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kWhite, kWhite), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kWhite, black), ContrastRatio(black, kWhite), 1e-12) << "symmetric";
    // Published figures: #777777 on white 4.48:1, pure red on white 4.00:1.
    EXPECT_NEAR(ContrastRatio(RGBColor(0x77, 0x77, 0x77), kWhite), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(RGBColor(255, 0, 0), kWhite), 4.00, 0.01);
    // Grey 128 with white text, the greeting's band: 3.95:1.
    EXPECT_NEAR(ContrastRatio(RGBColor(128, 128, 128), kWhite), 3.95, 0.01);
}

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
