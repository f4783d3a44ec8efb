#include "core/common/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace agenda {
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
