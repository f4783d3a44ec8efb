#pragma once

// The sunshine graph of the main window: which place it shows and whether it
// is in the agenda list's place (the sun pictures and the close button), and
// the sunrise and sunset of every day it spans, from 100 days ago to 265 days
// ahead. What the days look like is painted by draw/sunshine_graph.h.

#include "astro/sun_moon.h"
#include "core/common/date_time.h"

#include <functional>
#include <vector>

namespace agenda {

inline constexpr int kSunGraphDaysBefore = 100;
// The columns of a graph W wide show the days INT(x / W × 365) for x from 0 to
// W: 366 days, today at index 100.
inline constexpr int kSunGraphDayCount = 366;

// The day index of column x in a graph width pixels wide, 0..365.
int SunGraphDayIndex(int x, int width);

// The zone offset in hours (universal time = local time + offset) in which a
// day's times are given.
using TZoneOfDay = std::function<double(TDateTime day)>;
// The system's zone in force at local noon of the day: the time the clocks
// show on it (Paris: -1 in winter, -2 in summer).
double LocalZoneAtNoon(TDateTime day);

// The times of the graph's days at one place.
struct TSunGraphDays {
    TDateTime first;                // today - 100
    std::vector<TSunRiseSet> times; // kSunGraphDayCount days from first
    bool Empty() const { return times.empty(); }
    const TSunRiseSet &At(int index) const { return times[static_cast<size_t>(index)]; }
};

// Each day in the zone zoneOfDay gives for it (LocalZoneAtNoon: the times the
// clocks show on that day, summer time or not, whatever the day the graph is
// looked at).
TSunGraphDays SunGraphDays(double latitude, double longitude, TDateTime today, const TZoneOfDay &zoneOfDay);

// Which place the graph shows (-1 none, 0 place 1, 1 place 2) and whether it is
// shown in the agenda list's place.
class TSunGraphToggle {
public:
    // A click on the sun picture of place 0 or 1, or the close button (-1).
    // A first click, or a click on the graph's own place, sets the place and
    // swaps the graph and the list (true returned); the other place's picture
    // while a place is set only changes the place, whether the graph is shown
    // or not. The close button forgets the place and leaves the list shown
    // (true when the graph was).
    bool Toggle(int place);
    int Place() const { return m_place; }
    bool Shown() const { return m_shown; }

private:
    int m_place = -1;
    bool m_shown = false;
};

} // namespace agenda
