#pragma once

// Stored colours (0x00BBGGRR, or a system colour index) drawn with Qt: the
// palette lookup that DisplayColor and TintPanelColour take, and the
// conversions to and from QColor.

#include "core/common/colour.h"
#include "settings/display_colours.h"

#include <QColor>
#include <QPalette>

namespace agenda {

QColor ToQColor(TColor plain);
TColor FromQColor(const QColor &colour);
// The lookup of DisplayColor over a palette (a copy is kept).
TColourLookup PaletteLookup(const QPalette &palette);
// A stored colour, system colours resolved through the palette.
QColor StoredColour(TColor stored, const QPalette &palette);

} // namespace agenda
