#include "settings/display_colours.h"

#include <algorithm>

namespace agenda {

TColor DisplayColor(TColor stored, const TColourLookup &lookup)
{
    if (!IsSystemColor(stored))
        return stored & 0x00FFFFFFu;
    const auto entry = platform::SystemColourOf(SystemColorIndex(stored));
    if (!entry)
        return 0;
    if (lookup)
        if (const auto c = lookup(entry->role, entry->group))
            return *c & 0x00FFFFFFu;
    return entry->classicRgb;
}

TColor TintPanelColour(const TColourLookup &lookup)
{
    const TColor face = DisplayColor(kBtnFace, lookup);
    return RGBColor(std::min(RedOf(face) + 16, 255), std::min(GreenOf(face) + 16, 255),
                    std::min(BlueOf(face) + 16, 255));
}

} // namespace agenda
