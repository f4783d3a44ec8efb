#pragma once

// Where a top-level window goes: the main window's first place (its design
// size, the inside size its layout is made for; the size and position kept in
// the settings), and the rule every top-level window of the program follows,
// that all of it, frame included, stays inside the available area of its
// screen (the screen less its panels and docks).
//
// A window's rectangle is Qt's: left and top are its frame's position, width
// and height its inside size.

namespace agenda {

struct TWindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TWindowRect &, const TWindowRect &) = default;
};

// What the window manager puts around a window's inside: the title bar and
// the borders.
struct TFrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const TFrameMargins &, const TFrameMargins &) = default;
};

// The window fitted into area: first cut, so that with its frame it is no
// larger than the area, then moved in, so that no part of it is outside (a
// part past the right or the bottom comes back to that edge, then one left or
// above the area to its left or top edge). An empty area leaves the window as
// it is.
TWindowRect FitIntoArea(TWindowRect window, TFrameMargins frame, TWindowRect area);

struct TWindowPlacement {
    int designWidth = 0;
    int designHeight = 0;
    bool keepSize = false; // KeepWindowSize
    bool keepPos = false;  // KeepWindowPos
    TWindowRect saved;     // the settings top, left, width and height
    TWindowRect area;      // the available area of the screen the window opens on
    TFrameMargins frame;   // the frame it is given, or expected to be
};

// The window's first place: the design size, or with keepSize the saved size
// where it is larger (never smaller than the design size); with keepPos the saved
// position, otherwise centred in the area; then fitted into the area, which
// may cut it below the design size on a small screen.
TWindowRect StartGeometry(const TWindowPlacement &p);

} // namespace agenda
