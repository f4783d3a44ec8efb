#pragma once

// The program's fonts: the window's own font (also the agenda list's), the
// level fonts of the agenda rows (the main window's list, the editor's level
// list), and the stand-ins for the font names the settings use.

#include "settings/params.h"

#include <QFont>

namespace agenda {

// The agenda list's font: 8-point "MS Sans Serif".
QFont GridFont();

// The font a level class draws with: the name from the level's entry, and the
// bold style alone (other style bits dropped) when the entry says bold.
QFont ApplyLevelFont(const QFont &font, const TLevelFont &level);

// Maps the font names the settings and the windows use ("MS Sans Serif",
// "Verdana", "Arial") onto the metric twins installed with the program, so the
// texts keep the widths the windows are laid out for. Idempotent.
void InstallFontSubstitutes();

// Makes the window's font (with its substitutes) the program's: context menus,
// message boxes and the secondary windows then take it instead of the
// desktop's default, which is larger. Called once at start-up, before any box
// can show.
void InstallProgramFont();

} // namespace agenda
