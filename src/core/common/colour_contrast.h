#pragma once

// How far apart two colours read, by the web's accessibility guidelines
// (WCAG 2): the relative luminance of each, and the ratio of the lighter to
// the darker from 1:1 (the same) to 21:1 (black on white). Text needs 4.5:1,
// the frames and marks a user must see 3:1.

#include "core/common/colour.h"

namespace agenda {

inline constexpr double kNonTextContrast = 3.0;

// 0 for black to 1 for white; plain colours only (0x00BBGGRR).
double RelativeLuminance(TColor colour);
double ContrastRatio(TColor a, TColor b);
// The colour of a focus frame drawn on background: black or white, whichever
// stands out more (at least 4.58:1 on any background).
TColor FocusFrameColour(TColor background);

} // namespace agenda
