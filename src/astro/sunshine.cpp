#include "astro/sunshine.h"

#include "core/window/window_clock.h"

namespace agenda {

double LocalZoneAtNoon(TDateTime day)
{
    return ZoneOffsetHours(TimeZoneAt(TDateTime(day.datePart().serial() + 0.5)).biasMinutes);
}

int SunGraphDayIndex(int x, int width)
{
    if (width <= 0)
        return 0;
    const int index = static_cast<int>(static_cast<double>(x) / width * 365);
    return index < 0 ? 0 : index >= kSunGraphDayCount ? kSunGraphDayCount - 1 : index;
}

TSunGraphDays SunGraphDays(double latitude, double longitude, TDateTime today, const TZoneOfDay &zoneOfDay)
{
    TSunGraphDays days;
    days.first = today.datePart().addDays(-kSunGraphDaysBefore);
    days.times.reserve(kSunGraphDayCount);
    for (int i = 0; i < kSunGraphDayCount; ++i) {
        const TDateTime day = days.first.addDays(i);
        days.times.push_back(ComputeSunRiseSet(latitude, longitude, day, zoneOfDay(day)));
    }
    return days;
}

bool TSunGraphToggle::Toggle(int place)
{
    if (place == -1) {
        // The close button is on the graph: it always leaves the list shown.
        m_place = -1;
        const bool swap = m_shown;
        m_shown = false;
        return swap;
    }
    if (m_place == -1 || place == m_place) {
        m_place = place;
        m_shown = !m_shown;
        return true;
    }
    m_place = place;
    return false;
}

} // namespace agenda
