#pragma once

// Whether the desktop asks programs for high contrast. Qt 6.4 tells nothing of
// it, so the desktop's own settings are read: on GNOME (XDG_CURRENT_DESKTOP),
// its accessibility key (org.gnome.desktop.a11y.interface high-contrast,
// through the gsettings tool), and a GTK theme named for high contrast (GTK_THEME, or gtk-3.0's
// settings.ini), as GNOME's "HighContrast" and "HighContrastInverse" are.

#include <QString>

namespace agenda::platform {

struct TContrastHints {
    QString gsettingsHighContrast; // what gsettings printed, empty without it
    QString gtkThemeVariable;      // GTK_THEME, as "HighContrast:dark"
    QString gtkSettingsTheme;      // gtk-theme-name of gtk-3.0/settings.ini
};

// True when one of the hints asks for high contrast.
bool AsksHighContrast(const TContrastHints &hints);

// The hints of this session; the gsettings tool given a second at most.
// configHome is $XDG_CONFIG_HOME (or ~/.config).
TContrastHints ReadContrastHints(const QString &configHome);

bool DesktopAsksHighContrast();

} // namespace agenda::platform
