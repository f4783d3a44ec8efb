#pragma once

#include "core/common/date_time.h"

#include <optional>

namespace agenda {

// The one place that reads the system clock. Tests, and agenda-cli's --date,
// fix "now" here; everything that depends on today (the refresh, the past rule,
// Easter-relative lines, the tick) asks this clock.
class TClock {
public:
    // Local date and time.
    static TDateTime Now();
    // Local date, time of day 0.
    static TDateTime Today() { return Now().datePart(); }

    // From now on Now() returns this instant; std::nullopt goes back to the
    // system clock.
    static void SetFixed(std::optional<TDateTime> instant);
    static bool IsFixed();
};

// Fixes the clock for the lifetime of a scope (tests).
class TFixedClock {
public:
    explicit TFixedClock(TDateTime instant) { TClock::SetFixed(instant); }
    ~TFixedClock() { TClock::SetFixed(std::nullopt); }
    TFixedClock(const TFixedClock &) = delete;
    TFixedClock &operator=(const TFixedClock &) = delete;
};

} // namespace agenda
