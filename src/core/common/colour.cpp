#include "core/common/colour.h"

#include <algorithm>
#include <cmath>

namespace agenda {

TColor LightenForDisplay(TColor colour, unsigned long long colourCount)
{
    if (colourCount < 301)
        return colour;
    for (int f : {16, 8, 4, 2}) {
        const TColor c = RGBColor(std::min(RedOf(colour) + f, 255), std::min(GreenOf(colour) + f, 255),
                                  std::min(BlueOf(colour) + f, 255));
        if (c != kWhite)
            return c;
    }
    return kWhite;
}

namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(TColor colour)
{
    return 0.2126 * Linear(RedOf(colour)) + 0.7152 * Linear(GreenOf(colour)) + 0.0722 * Linear(BlueOf(colour));
}

double ContrastRatio(TColor a, TColor b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor FocusFrameColour(TColor background)
{
    const TColor black = RGBColor(0, 0, 0);
    return ContrastRatio(black, background) >= ContrastRatio(kWhite, background) ? black : kWhite;
}

} // namespace agenda
