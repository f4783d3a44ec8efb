#include "core/common/colour.h"

#include <algorithm>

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

} // namespace agenda
