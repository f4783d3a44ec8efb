#include "core/window/window_geometry.h"

#include <algorithm>

namespace agenda {

namespace {

// One axis of FitIntoArea: the frame's start and the inside's length, the
// frame's two margins, the area's start and length.
void fitAxis(int &start, int &inside, int before, int after, int areaStart, int areaLength)
{
    const int frame = before + after;
    if (inside + frame > areaLength)
        inside = std::max(1, areaLength - frame);
    const int outer = inside + frame;
    if (start + outer > areaStart + areaLength)
        start = areaStart + areaLength - outer;
    if (start < areaStart)
        start = areaStart;
}

} // namespace

TWindowRect FitIntoArea(TWindowRect window, TFrameMargins frame, TWindowRect area)
{
    if (area.width <= 0 || area.height <= 0)
        return window;
    fitAxis(window.left, window.width, frame.left, frame.right, area.left, area.width);
    fitAxis(window.top, window.height, frame.top, frame.bottom, area.top, area.height);
    return window;
}

TWindowRect StartGeometry(const TWindowPlacement &p)
{
    TWindowRect r;
    r.width = p.designWidth;
    r.height = p.designHeight;
    if (p.keepSize) {
        r.width = std::max(p.designWidth, p.saved.width);
        r.height = std::max(p.designHeight, p.saved.height);
    }
    if (p.keepPos) {
        r.top = p.saved.top;
        r.left = p.saved.left;
    } else if (p.area.width > 0 && p.area.height > 0) {
        r.left = p.area.left + (p.area.width - (r.width + p.frame.left + p.frame.right)) / 2;
        r.top = p.area.top + (p.area.height - (r.height + p.frame.top + p.frame.bottom)) / 2;
    }
    return FitIntoArea(r, p.frame, p.area);
}

} // namespace agenda
