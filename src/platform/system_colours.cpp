#include "platform/system_colours.h"

#include <array>

namespace agenda::platform {

namespace {

constexpr std::uint32_t rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
}

using R = TPaletteRole;
using G = TPaletteGroup;

// Index 25 is not defined by Windows. The classic values are those of the
// "Windows Standard" scheme that older settings files were written under.
constexpr std::array<TSystemColour, 30> kColours = {{
    {0, "ScrollBar", R::Button, G::Active, rgb(192, 192, 192)},
    {1, "Background", R::Dark, G::Active, rgb(0, 128, 128)},
    {2, "ActiveCaption", R::Highlight, G::Active, rgb(0, 0, 128)},
    {3, "InactiveCaption", R::Highlight, G::Inactive, rgb(128, 128, 128)},
    {4, "Menu", R::Window, G::Active, rgb(192, 192, 192)},
    {5, "Window", R::Base, G::Active, rgb(255, 255, 255)},
    {6, "WindowFrame", R::Shadow, G::Active, rgb(0, 0, 0)},
    {7, "MenuText", R::WindowText, G::Active, rgb(0, 0, 0)},
    {8, "WindowText", R::Text, G::Active, rgb(0, 0, 0)},
    {9, "CaptionText", R::HighlightedText, G::Active, rgb(255, 255, 255)},
    {10, "ActiveBorder", R::Window, G::Active, rgb(192, 192, 192)},
    {11, "InactiveBorder", R::Window, G::Inactive, rgb(192, 192, 192)},
    {12, "AppWorkSpace", R::Mid, G::Active, rgb(128, 128, 128)},
    {13, "Highlight", R::Highlight, G::Active, rgb(0, 0, 128)},
    {14, "HighlightText", R::HighlightedText, G::Active, rgb(255, 255, 255)},
    {15, "BtnFace", R::Button, G::Active, rgb(192, 192, 192)},
    {16, "BtnShadow", R::Dark, G::Active, rgb(128, 128, 128)},
    {17, "GrayText", R::Text, G::Disabled, rgb(128, 128, 128)},
    {18, "BtnText", R::ButtonText, G::Active, rgb(0, 0, 0)},
    {19, "InactiveCaptionText", R::HighlightedText, G::Inactive, rgb(192, 192, 192)},
    {20, "BtnHighlight", R::Light, G::Active, rgb(255, 255, 255)},
    {21, "3DDkShadow", R::Shadow, G::Active, rgb(0, 0, 0)},
    {22, "3DLight", R::Midlight, G::Active, rgb(223, 223, 223)},
    {23, "InfoText", R::ToolTipText, G::Active, rgb(0, 0, 0)},
    {24, "InfoBk", R::ToolTipBase, G::Active, rgb(255, 255, 225)},
    {26, "HotLight", R::Link, G::Active, rgb(0, 0, 255)},
    {27, "GradientActiveCaption", R::Highlight, G::Active, rgb(16, 132, 208)},
    {28, "GradientInactiveCaption", R::Mid, G::Inactive, rgb(181, 181, 181)},
    {29, "MenuHilight", R::Highlight, G::Active, rgb(0, 0, 128)},
    {30, "MenuBar", R::Window, G::Active, rgb(192, 192, 192)},
}};

} // namespace

std::span<const TSystemColour> SystemColours()
{
    return kColours;
}

std::optional<TSystemColour> SystemColourOf(int index)
{
    for (const TSystemColour &c : kColours)
        if (c.index == index)
            return c;
    return std::nullopt;
}

} // namespace agenda::platform
