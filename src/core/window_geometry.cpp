#include "core/window_geometry.h"

#include <algorithm>

namespace agenda {

TWindowRect StartGeometry(const TWindowPlacement &p)
{
    TWindowRect r;
    r.width = p.designWidth;
    r.height = p.designHeight;
    if (p.keepSize) {
        // A size larger than the screen was never the window's own (the first
        // run's default is the whole screen): the screen caps it.
        const int maxWidth = p.screenWidth > 0 ? std::max(p.designWidth, p.screenWidth) : p.saved.width;
        const int maxHeight = p.screenHeight > 0 ? std::max(p.designHeight, p.screenHeight) : p.saved.height;
        r.width = std::max(p.designWidth, std::min(p.saved.width, maxWidth));
        r.height = std::max(p.designHeight, std::min(p.saved.height, maxHeight));
    }
    if (p.keepPos) {
        r.top = p.saved.top;
        r.left = p.saved.left;
    } else {
        r.top = (p.screenHeight - r.height) / 2;
        r.left = (p.screenWidth - r.width) / 2;
    }
    if (r.top < 0)
        r.top = 0;
    if (r.top > p.screenHeight - 50)
        r.top = p.screenHeight - 50;
    if (r.left < 0)
        r.left = 0;
    if (r.left > p.screenWidth - 50)
        r.left = p.screenWidth - 50;
    return r;
}

} // namespace agenda
