#pragma once

// What the window program does between taking its single-instance lock and
// creating the main window: read the command line, place the settings, load
// them, and apply the once-a-day rule.

#include "core/common/date_time.h"
#include "settings/params.h"
#include "settings/settings_file.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace agenda {

struct TStartRequest {
    QStringList arguments; // without the program's own name
    QString programDir;    // with a trailing "/"
    QString userName;
    QString computerName;
    TDisplayInfo display;
    // Whether Shift is held down; asked only when the rule would end the start.
    std::function<bool()> shiftHeld;
};

enum class TStartDecision { EndSilently, OpenMainWindow };

struct TStartResult {
    TStartDecision decision = TStartDecision::OpenMainWindow;
    TSettingsEnvironment environment; // for SaveSettings when the window closes
};

// Fills params (command line, settings location, settings) and decides.
TStartResult StartUp(TParams &params, const TStartRequest &request);

// The once-a-day rule: with RunOnce on, a start on the day of the last agenda
// check ends silently, unless forced (/A, /S) or Shift is held. A LastCheck the
// store did not hold (it reads as today) is no check: the start goes on.
bool EndsOnceADay(const TParams &params, bool lastCheckStored, TDateTime today, const std::function<bool()> &shiftHeld);

} // namespace agenda
