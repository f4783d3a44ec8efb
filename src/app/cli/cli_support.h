#pragma once

// Shared pieces of the commands that read the settings: chart, ephemeris, bio,
// today, settings.

#include "core/common/date_time.h"
#include "platform/system_info.h"
#include "settings/params.h"
#include "settings/settings_file.h"

#include <QString>

#include <optional>

namespace agenda::cli {

// The settings the program would use, read without writing anything: the file
// given with --settings, or the user's settings file found as at start-up.
// Returns false after a message when the file given cannot be used.
bool LoadCliSettings(const std::optional<QString> &settingsFile, TParams &params, TLoadReport *report = nullptr);

// The time zone in force at a local date and time.
platform::TTimeZoneInfo ZoneAtLocal(TDateTime local);

// "48.867" or "-2.5" as degrees within [-limit, limit]; false when it is not a
// number or out of range.
bool ParseDegrees(const QString &text, double limit, double &value);

} // namespace agenda::cli

namespace agenda::cli {
class TArgs;
// What the chart commands (chart, report) are asked for: the GMT instant of
// --gmt "DD/MM/YYYY HH:MM" (default: now) and the place of --lat/--lon (default:
// place 1 of the settings).
struct TChartRequest {
    TDateTime instantGmt;
    double latitude = 0.0;
    double longitude = 0.0;
};
// Returns false after a usage message on a bad value.
bool ReadChartOptions(const TArgs &args, const TParams &settings, TChartRequest &request);
// The start chart and report share: the options checked (OptionsOnly), the
// program folder of --program-dir, the settings, then the instant and place
// asked for. kOk, or after its message the exit code of what could not be had.
int StartChartCommand(const TArgs &args, const QString &command, TParams &settings, TChartRequest &request);

// --lat X --lon Y, both or neither. Returns false after a usage message on a bad
// value; given tells whether they were there.
bool ReadPlaceOptions(const TArgs &args, double &latitude, double &longitude, bool &given);
} // namespace agenda::cli
