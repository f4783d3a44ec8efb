#pragma once

// Makes a choice list's chosen entry heard. Qt 6.4's bridge names a closed
// combo box by its current text, but a screen reader names it by its label
// when it has one, finds no selected child to read its value from, and takes
// the bridge's name change on a new entry for a repeat it leaves unsaid. The
// entry is therefore also the list's description: read after the label when
// the list takes the focus, and announced as the description changes with
// each new entry.

class QComboBox;

namespace agenda {

// Keeps the list's accessible description equal to its current entry, from
// now on.
void SpeakChosenEntry(QComboBox *list);

} // namespace agenda
