#pragma once

// Turning stored colours into colours that can be drawn. A stored colour is
// plain (0x00BBGGRR) or names a system colour (0xFF000000 + index, older files
// 0x80000000 + index); system colours come from the window's palette through a
// lookup that the window provides, or from the classic Windows defaults.

#include "core/common/colour.h"
#include "platform/system_colours.h"

#include <functional>
#include <optional>

namespace agenda {

// The window's palette colour of a role, as 0x00BBGGRR; nothing to take the
// classic default instead.
using TColourLookup = std::function<std::optional<TColor>(platform::TPaletteRole, platform::TPaletteGroup)>;

// A plain colour as it is; a system colour through lookup (classic default when
// lookup is empty or gives nothing); an index Windows does not define is black,
// as Windows itself gives it.
TColor DisplayColor(TColor stored, const TColourLookup &lookup = {});

// The colour of tinted panels and framed labels: the button face lightened by 16
// on each of red, green and blue (each channel stops at 255).
TColor TintPanelColour(const TColourLookup &lookup = {});

// The stored form of the button-face and tooltip-background system colours.
inline constexpr TColor kBtnFace = 0xFF00000Fu;
inline constexpr TColor kInfoBkOld = 0x80000018u;

} // namespace agenda
