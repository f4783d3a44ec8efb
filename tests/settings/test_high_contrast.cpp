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

} // namespace
} // namespace agenda
