#pragma once

// Where the main window opens: its design size, the size and position kept in
// the settings, and the screen it must stay on.

namespace agenda {

struct TWindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TWindowRect &, const TWindowRect &) = default;
};

struct TWindowPlacement {
    int designWidth = 0;
    int designHeight = 0;
    bool keepSize = false;   // KeepWindowSize
    bool keepPos = false;    // KeepWindowPos
    TWindowRect saved;       // the settings top, left, width and height
    int screenWidth = 0;
    int screenHeight = 0;
};

// The window's first place: the design size, or with keepSize the saved size
// where it is larger (never smaller than the design, never larger than the
// screen); with keepPos the saved position, otherwise centred on the screen;
// then kept on the screen: top and left from 0 to the screen's size less 50.
TWindowRect StartGeometry(const TWindowPlacement &p);

} // namespace agenda
