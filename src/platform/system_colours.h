#pragma once

// The Windows system colours that settings files name by index (0xFF000000 +
// index, or 0x80000000 + index in older files). Each index maps to the palette
// role that plays the same part in a Qt style, and carries the classic Windows
// default as a fallback when no palette is at hand (agenda-cli, tests).

#include <cstdint>
#include <optional>
#include <span>

namespace agenda::platform {

// The colour roles of a Qt palette (same meaning as QPalette::ColorRole); kept
// here so that the layers below the windows need no Qt Gui.
enum class TPaletteRole {
    Window,
    WindowText,
    Base,
    AlternateBase,
    ToolTipBase,
    ToolTipText,
    Text,
    Button,
    ButtonText,
    BrightText,
    Light,
    Midlight,
    Dark,
    Mid,
    Shadow,
    Highlight,
    HighlightedText,
    Link,
    PlaceholderText
};
// The palette group the role is taken from (QPalette::ColorGroup).
enum class TPaletteGroup { Active, Inactive, Disabled };

struct TSystemColour {
    int index;        // Windows colour index (COLOR_BTNFACE = 15, ...)
    const char *name; // the name the colour lists show ("BtnFace")
    TPaletteRole role;
    TPaletteGroup group;
    std::uint32_t classicRgb; // 0x00BBGGRR, the Windows standard scheme
};

// Every known index, in index order.
std::span<const TSystemColour> SystemColours();
// The entry of a Windows colour index; nothing for an index Windows does not
// define.
std::optional<TSystemColour> SystemColourOf(int index);

} // namespace agenda::platform
