#pragma once

// The message service of the window program: real QMessageBoxes in French,
// shown before any window exists (the settings loader's messages) as well as
// above the main window and the secondary windows. They take the program's
// font like every other window.

#include "core/common/messages.h"

class QWidget;

namespace agenda {

// The window a box or a dialog opened now belongs to: the modal window in
// front, else the program's active window, else its main window while it is
// shown; none before a window is shown. A box that belongs to it is stacked
// above it, even above a window that stays on top, and never hides behind it.
QWidget *DialogOwner();

class TMessageBoxes : public TMessageService {
public:
    using TMessageService::show;
    TAnswer show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons,
                 TAnswer defaultAnswer) override;
};

} // namespace agenda
