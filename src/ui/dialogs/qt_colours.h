#pragma once

// Stored colours (0x00BBGGRR, or a system colour index) drawn with Qt: the
// palette lookup that DisplayColor and TintPanelColour take, and the
// conversions to and from QColor.

#include "core/colour.h"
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

// How many colours the primary screen shows: 2 to the power of its depth in bits
// (16777216 on a true-colour screen), 2 without a screen.
unsigned long long ColourCount();

} // namespace agenda
