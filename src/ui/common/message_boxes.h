#pragma once

// The message service of the window program: real QMessageBoxes in French,
// shown before any window exists (the settings loader's messages) as well as
// above the main window and the secondary windows. They take the program's
// font like every other window.

#include "core/messages.h"

namespace agenda {

class TMessageBoxes : public TMessageService {
public:
    TAnswer show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons) override;
};

} // namespace agenda
