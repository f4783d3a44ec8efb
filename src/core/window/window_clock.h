#pragma once

// What the main window's one-second clock decides without a widget: which of
// the minute, hour and day refreshes a tick has to run, the closing countdown,
// and the clock text.

#include "core/common/date_time.h"
#include "platform/system_info.h"

#include <QString>

#include <optional>

namespace agenda {

// The refreshes one tick runs, in this order: minute, hour, day.
struct TTickWork {
    bool newMinute = false;
    bool newHour = false;
    bool newDay = false; // a new day of the month
};

// The minute, hour and day of the month the previous tick saw; -1 is "not seen
// yet" and forces the refresh.
class TTickMemory {
public:
    void Reset() { m_minute = m_hour = m_day = -1; }
    // Remembers the instant's minute, hour and day and says which of them changed.
    TTickWork Advance(TDateTime now);

private:
    int m_minute = -1;
    int m_hour = -1;
    int m_day = -1;
};

inline const QString kManualCloseText = QStringLiteral("Manuelle");

// The automatic closing: loaded from TimeToClose (0, or a negative value: the
// user closes the window), counted down by the ticks, stopped by the user.
class TCloseCountdown {
public:
    void Reset(int timeToClose);
    void SetManual() { m_manual = true; }
    bool Manual() const { return m_manual; }
    int Remaining() const { return m_count; }
    // A tick's countdown step: the label text to show ("5 s"), or nothing when
    // the count is manual or spent; the count then goes down by one.
    std::optional<QString> Tick();
    // The window closes at the end of the tick that showed "0 s".
    bool Expired() const { return !m_manual && m_count < 0; }

private:
    int m_count = 0;
    bool m_manual = true;
};

// "16:30:23", followed by "*" while summer time is in force.
QString ClockText(TDateTime now, bool daylight);

// The local time zone in force at a local instant (the clock's "now").
platform::TTimeZoneInfo TimeZoneAt(TDateTime localInstant);

} // namespace agenda
