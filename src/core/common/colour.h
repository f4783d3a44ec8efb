#pragma once

#include <cstdint>

namespace agenda {

// A colour as the settings file stores it: 0x00BBGGRR for a plain colour, or a
// system colour as 0xFF000000 + index (older files: 0x80000000 + index).
using TColor = std::uint32_t;

constexpr int RedOf(TColor c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(TColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr bool IsSystemColor(TColor c)
{
    return (c & 0xFF000000u) == 0xFF000000u || (c & 0xFF000000u) == 0x80000000u;
}
constexpr int SystemColorIndex(TColor c)
{
    return static_cast<int>(c & 0xFFu);
}

inline constexpr TColor kWhite = 0x00FFFFFF;

// Lightens a plain colour a little for panels on displays with more than 300
// colours: the largest of 16, 8, 4, 2 added to each channel (capped at 255) that
// does not give pure white.
TColor LightenForDisplay(TColor colour, unsigned long long colourCount);

// The relative luminance of a plain colour as WCAG 2 defines it (sRGB
// channels made linear, weighted 0.2126, 0.7152, 0.0722): 0 for black, 1 for
// white.
double RelativeLuminance(TColor colour);
// The WCAG 2 contrast ratio of two plain colours, (L1 + 0.05) / (L2 + 0.05)
// with L1 the lighter: from 1 (the same) to 21 (black on white). Text needs
// 4.5 at least, other things seen 3.
double ContrastRatio(TColor a, TColor b);

// What frames and marks a user must see need against their background.
inline constexpr double kNonTextContrast = 3.0;
// The colour of a focus frame drawn on background: black or white, whichever
// stands out more (at least 4.58:1 on any background).
TColor FocusFrameColour(TColor background);

} // namespace agenda
