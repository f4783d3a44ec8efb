#pragma once

// What the astronomy commands (chart, ephemeris, bio) read of the settings: the
// two places and the two subjects. They come from one function, so that reading
// the real settings file is a one-line change in CurrentAstroSettings().

#include "core/date_time.h"
#include "platform/system_info.h"

#include <QString>

#include <array>

namespace agenda::cli {

struct TAstroSubject {
    QString NomComplet;
    TDateTime DateNaiss;   // 0: no birth date
    TDateTime HeureNaiss;  // GMT, date part 0
    double LieuNaissLatitude = 48.867;
    double LieuNaissLongitude = 2.333;
};

struct TAstroSettings {
    double Latitude1 = 48.867, Longitude1 = 2.333;
    double Latitude2 = 48.867, Longitude2 = 2.333;
    bool ShowVille2 = false;
    std::array<TAstroSubject, 2> Sujet;
    bool DualBio = false;
    int ActiveSujet = 0;
};

// The settings' defaults (subject 1 named after the log-on name, then the
// computer's name, then "Utilisateur 1").
TAstroSettings DefaultAstroSettings();
// The settings in force. For now the defaults: the settings file is not read yet.
TAstroSettings CurrentAstroSettings();

// Stand-in for the settings' place label, to be replaced by PlaceLabel once the
// city table is available: "lon:2.333  lat:48.867" (no city names yet).
QString PlaceLabelStandIn(double latitude, double longitude);

// The time zone in force at a local date and time.
platform::TimeZoneInfo ZoneAtLocal(TDateTime local);

// "48.867" or "-2.5" as degrees within [-limit, limit]; false when it is not a
// number or out of range.
bool ParseDegrees(const QString &text, double limit, double &value);

} // namespace agenda::cli

namespace agenda::cli {
class Args;
// --lat X --lon Y, both or neither. Returns false after a usage message on a bad
// value; given tells whether they were there.
bool ReadPlaceOptions(const Args &args, double &latitude, double &longitude, bool &given);
} // namespace agenda::cli
