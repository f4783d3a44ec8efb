#pragma once

#include <QString>

namespace agenda::platform {

// The log-on name and the computer's network name, at most 256 characters, empty
// when the system gives none.
QString UserName();
QString ComputerName();

// The local time zone at an instant (seconds since 1970; default now), in the
// form the sun and chart code wants: minutes to add to local time to get
// universal time (positive west of Greenwich), and whether summer time is in
// force.
struct TTimeZoneInfo {
    int biasMinutes = 0;
    bool daylight = false;
};
TTimeZoneInfo LocalTimeZone();
TTimeZoneInfo LocalTimeZoneAt(long long unixSeconds);
// The zone in force at local noon of a date. The Sun's times of a day are
// worked out with it: on the days summer time begins or ends they then read
// the same whatever the hour they are computed at (the change happens at
// night, so noon is on the side the day's sunrise and sunset are).
TTimeZoneInfo LocalTimeZoneAtNoon(int year, int month, int day);

// Has the C library read the local zone once for the rest of the run, for a
// program that converts many local times and ends soon after. With TZ unset it
// looks at /etc/localtime again at every conversion of a local time to
// universal time (each mktime calls tzset, which checks the file);
// TZ=:/etc/localtime names the same zone, and a TZ that stays the same is not
// read again. A zone changed meanwhile is then not seen. A TZ that is set is
// kept.
void PinLocalTimeZone();

// The version compiled into the program: "major.minor.release" then, with
// withBuild, "." + build (buildAsFourth) or " (build " + build + ")". Another
// executable's version cannot be read here: "?.?.?.?".
QString VersionText(const QString &exe, bool withBuild, bool buildAsFourth);

} // namespace agenda::platform
