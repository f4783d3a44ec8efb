#pragma once

// What the window program takes from the desktop it runs on: the primary
// screen for the settings' first-run defaults, and Qt's own texts in French.

#include "settings/settings_keys.h"

class QTranslator;

namespace agenda {

// How many colours the primary screen shows: 2 to the power of its depth in bits
// (16777216 on a true-colour screen), 2 without a screen.
unsigned long long ColourCount();

// The primary screen's size and colour count; without a screen, a size of 0
// and the true-colour count.
TDisplayInfo PrimaryDisplayInfo();

// Loads Qt's French texts (text boxes' context menus, file and print dialogs)
// into the translator and installs it; false when Qt's translations are not
// installed, and the texts stay English. The translator must outlive the
// application's windows.
bool InstallQtFrench(QTranslator &translator);

} // namespace agenda
