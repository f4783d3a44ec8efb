#include "ui/common/qt_colours.h"

namespace agenda {

QColor ToQColor(TColor plain)
{
    return QColor(RedOf(plain), GreenOf(plain), BlueOf(plain));
}

TColor FromQColor(const QColor &colour)
{
    return RGBColor(colour.red(), colour.green(), colour.blue());
}

static QPalette::ColorRole qtRole(platform::TPaletteRole role)
{
    using R = platform::TPaletteRole;
    switch (role) {
    case R::Window:
        return QPalette::Window;
    case R::WindowText:
        return QPalette::WindowText;
    case R::Base:
        return QPalette::Base;
    case R::AlternateBase:
        return QPalette::AlternateBase;
    case R::ToolTipBase:
        return QPalette::ToolTipBase;
    case R::ToolTipText:
        return QPalette::ToolTipText;
    case R::Text:
        return QPalette::Text;
    case R::Button:
        return QPalette::Button;
    case R::ButtonText:
        return QPalette::ButtonText;
    case R::BrightText:
        return QPalette::BrightText;
    case R::Light:
        return QPalette::Light;
    case R::Midlight:
        return QPalette::Midlight;
    case R::Dark:
        return QPalette::Dark;
    case R::Mid:
        return QPalette::Mid;
    case R::Shadow:
        return QPalette::Shadow;
    case R::Highlight:
        return QPalette::Highlight;
    case R::HighlightedText:
        return QPalette::HighlightedText;
    case R::Link:
        return QPalette::Link;
    case R::PlaceholderText:
        return QPalette::PlaceholderText;
    }
    return QPalette::Window;
}

static QPalette::ColorGroup qtGroup(platform::TPaletteGroup group)
{
    switch (group) {
    case platform::TPaletteGroup::Active:
        return QPalette::Active;
    case platform::TPaletteGroup::Inactive:
        return QPalette::Inactive;
    case platform::TPaletteGroup::Disabled:
        return QPalette::Disabled;
    }
    return QPalette::Active;
}

TColourLookup PaletteLookup(const QPalette &palette)
{
    return [palette](platform::TPaletteRole role, platform::TPaletteGroup group) -> std::optional<TColor> {
        return FromQColor(palette.color(qtGroup(group), qtRole(role)));
    };
}

QColor StoredColour(TColor stored, const QPalette &palette)
{
    return ToQColor(DisplayColor(stored, PaletteLookup(palette)));
}

} // namespace agenda
