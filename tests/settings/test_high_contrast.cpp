// The high-contrast choice of the preferences: every text colour of the
// agenda on every colour of its grid at 4.5:1 at least, as WCAG 2 asks of
// text, while the default colours stay as they were.

#include "settings/preferences.h"

#include <QString>

#include <gtest/gtest.h>

namespace agenda {
namespace {

TEST(HighContrast, EveryTextColourReadsOnEveryGridColour)
{
    const THighContrastColours colours = HighContrastColours();
    for (size_t t = 0; t < colours.text.size(); ++t)
        for (size_t g = 0; g < colours.grid.size(); ++g) {
            EXPECT_FALSE(IsSystemColor(colours.text[t]) || IsSystemColor(colours.grid[g]));
            EXPECT_GE(ContrastRatio(colours.text[t], colours.grid[g]), 4.5) << "text " << t << " on grid " << g;
        }
}

TEST(HighContrast, TheDefaultColoursAreKept)
{
    EXPECT_EQ(ColourKeyDefault(QStringLiteral("AColor_Color3")), TColor(255));
    EXPECT_EQ(ColourKeyDefault(QStringLiteral("AColor_Color2")), TColor(8388608));
}

TEST(HighContrast, ADesktopInHighContrastChangesOnlyTheColoursLeftAtTheirDefaults)
{
    TColorTabParam colours;
    for (size_t i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        colours.AColor[i].Color = ColourKeyDefault(QStringLiteral("AColor_Color") + n);
        colours.GColor[i] = ColourKeyDefault(QStringLiteral("GColor_Color") + n);
    }
    // Chosen by the user.
    colours.AColor[3].Color = RGBColor(0x12, 0x34, 0x56);
    EXPECT_TRUE(AdoptHighContrast(colours));
    const THighContrastColours high = HighContrastColours();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(colours.AColor[i].Color, high.text[i]) << i;
    EXPECT_EQ(colours.AColor[3].Color, RGBColor(0x12, 0x34, 0x56));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(colours.GColor[i], high.grid[i]) << i;
    // Once adopted, nothing more to change.
    EXPECT_FALSE(AdoptHighContrast(colours));
}

} // namespace
} // namespace agenda
