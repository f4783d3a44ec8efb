#pragma once

#include "core/date_time.h"

#include <optional>

namespace agenda {

// The one place that reads the system clock. Tests, and agenda-cli's --date,
// fix "now" here; everything that depends on today (the refresh, the past rule,
// Easter-relative lines, the tick) asks this clock.
class Clock {
public:
    // Local date and time.
    static TDateTime now();
    // Local date, time of day 0.
    static TDateTime today() { return now().datePart(); }

    // From now on now() returns this instant; std::nullopt goes back to the
    // system clock.
    static void setFixed(std::optional<TDateTime> instant);
    static bool isFixed();
};

// Fixes the clock for the lifetime of a scope (tests).
class FixedClock {
public:
    explicit FixedClock(TDateTime instant) { Clock::setFixed(instant); }
    ~FixedClock() { Clock::setFixed(std::nullopt); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

} // namespace agenda
