#pragma once

// Every top-level window of the program stays inside the available area of
// its screen (FitIntoArea, core/window/window_geometry.h): the main window, the
// editor, the preferences, the message boxes. A watch on the application fits
// each one as it is shown, before the window manager maps it, with the frame
// the window manager is expected to give it; once the window is mapped and
// framed, a window whose real frame goes past the area is fitted again.

#include "core/window/window_geometry.h"

class QPoint;
class QWidget;

namespace agenda {

// Installs the watch on the application, once; later calls do nothing.
void KeepWindowsOnScreen();

// The frame of a top-level window: its own once the window manager framed it;
// otherwise the last one a window of the program was given; otherwise, where
// windows get frames at all, an allowance for a title bar and borders.
TFrameMargins ExpectedFrame(const QWidget &window);

// The available area of the screen that holds point, or of the primary screen
// when none does; empty without a screen.
TWindowRect AvailableAreaAt(const QPoint &point);

// Fits a top-level window into the available area of its screen now, with the
// frame it has or is expected to get; its minimum size is lowered where the
// area is smaller. A window the window manager places itself (never moved by
// the program) keeps its position and is only cut to the area's size.
void FitOnScreen(QWidget &window);

} // namespace agenda
