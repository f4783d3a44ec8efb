#pragma once

// Sunrise, sunset and day length of a place, and the Moon's phase, for the
// ephemeris panel and the sunshine graph. Pure functions of their inputs: the
// zone offset is passed in (see ZoneOffsetHours) so that a test fixes it.

#include "core/common/date_time.h"

#include <QString>

#include <optional>

namespace agenda {

// Zone offset in hours, positive west of Greenwich: universal time = local time
// + offset (Paris: -1 in winter, -2 in summer), from the platform's bias in
// minutes (platform::LocalTimeZone().biasMinutes).
inline double ZoneOffsetHours(int biasMinutes)
{
    return biasMinutes / 60.0;
}

struct TSunRiseSet {
    // Local times (zone offset applied) as day values: the fraction is the time
    // of day, a value above 1 falls on the next day. -1 when there is none.
    double rise = -1;
    double set = -1;
    // Whether the Sun is above the horizon at local midnight starting the date:
    // with neither event found, true means polar day, false polar night.
    bool upAtStart = false;

    bool hasRise() const { return rise != -1; }
    bool hasSet() const { return set != -1; }
};

// Sunrise and sunset (upper limb with refraction, zenith distance 90.833°) of a
// calendar date at a place, by a 48-hour scan with quadratic interpolation of
// the altitude. Given: latitude, longitude in degrees (north, east positive),
// the date, the zone offset in hours. A sunset is only kept after the sunrise.
// A year, month and day before 1583 are read as a date of the Julian calendar.
// A TDateTime, always Gregorian, is passed on as its year, month and day: one
// before 1583 gets the Sun of a later day (10 days in the 16th century).
TSunRiseSet ComputeSunRiseSet(double latitude, double longitude, int year, int month, int day, double zoneOffsetHours);
TSunRiseSet ComputeSunRiseSet(double latitude, double longitude, TDateTime date, double zoneOffsetHours);

struct TDayLength {
    TSunRiseSet sun;
    // Day length in hours: set - rise; 24 for a polar day, 0 for a polar night;
    // nothing when only one of the two events exists.
    std::optional<double> hours;
    // Change of the day length since the previous day, in minutes; nothing when
    // either day's length is unknown.
    std::optional<double> changeMinutes;
};
TDayLength ComputeDayLength(double latitude, double longitude, TDateTime date, double zoneOffsetHours);

// The panel's Sun texts. A missing sunrise or sunset reads "--:--"; note then
// says why ("Soleil levé toute la journée", "Soleil couché toute la journée",
// "Pas de lever du Soleil ce jour", "Pas de coucher du Soleil ce jour") and is
// empty otherwise. An unknown length reads "--h--", an unknown change "(--m--s)".
struct TSunTexts {
    QString sunrise;   // "05:47"
    QString sunset;    // "21:58"
    QString dayLength; // "16h10"
    QString change;    // "(+2m05s)", "(-0m48s)"
    QString note;
};
TSunTexts SunTexts(const TDayLength &day);
// A time of day as HH:MM, "--:--" for -1.
QString SunTimeText(double value);

// The sunshine graph's times: ComputeSunRiseSet plus one hour for the instants
// that fall within the summer time of the years 2002 to 2011 (last Sunday of
// March 02:00 to last Sunday of October 03:00); other years unchanged. A missing
// event stays -1.
TSunRiseSet SunRiseSetForGraph(double latitude, double longitude, TDateTime date, double zoneOffsetHours);

// The Moon's phase angle in radians, [0, 2π): 0 new moon, π full moon, from a
// mean synodic month of 29.530588853 days counted from the new moon of
// 2000-01-06 (JD 2451550.1). Given: a date (day resolution), read as Gregorian
// from 5 October 1582 on and as Julian before, the Julian calendar's last day
// being 4 October 1582.
double ComputeMoonPhase(int day, int month, int year);

// French name of the phase: "Nouvelle lune", "Premier croissant", "Premier
// quartier", "Lune gibbeuse croissante", "Pleine lune", "Lune gibbeuse
// décroissante", "Dernier quartier", "Dernier croissant" (eighths of the cycle
// centred on the four main phases).
QString MoonPhaseName(double theta);

} // namespace agenda
