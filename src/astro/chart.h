#pragma once

// The chart ("thème") of one instant and one place: Julian day, sidereal times,
// twelve house cusps and thirteen chart points, from a small ephemeris of the
// program's own (Keplerian orbits with elements varying from the epoch
// 1900 January 0.5, a 13-term lunar series, tables for the lunar node and the
// black moon, and its own house division). Every function here is pure; only
// ComputeChart writes a record.
//
// Units. Instants are GMT (universal time: JD below is UT). Geographic
// coordinates are decimal degrees, north and east positive. Chart longitudes are
// whole arc-minutes, 21600 to the circle, 1800 to a sign; signs are numbered
// 1 (Bélier) to 12 (Poissons). The degree/radian factors are the program's own
// rounded constants (kDegToRad, kRadToDeg), not derived from pi: the stored
// charts and the interpretation texts were made with them.

#include "core/common/date_time.h"

#include <array>
#include <cstdint>

namespace agenda {

inline constexpr double kDegToRad = 0.017453292;
inline constexpr double kRadToDeg = 57.2957795;
inline constexpr double kRightAngleRad = 1.57079628; // 90 * kDegToRad
inline constexpr double kFullCircleRad = 6.28318512; // 360 * kDegToRad

// Julian day of the element epoch 1900 January 0.5.
inline constexpr double kElementEpochJD = 2415020.0;

inline constexpr int kArcMinutesPerCircle = 21600;
inline constexpr int kArcMinutesPerSign = 1800;

// Chart points, in the record's order.
enum TChartPoint {
    PtSun = 1,
    PtMoon,
    PtMercury,
    PtVenus,
    PtMars,
    PtJupiter,
    PtSaturn,
    PtUranus,
    PtNeptune,
    PtPluto,
    PtNorthNode,
    PtBlackMoon,
    PtFortune
};
inline constexpr int kPointCount = 13;
inline constexpr int kPlanetCount = 10; // points 1..10 (Sun and Moon included)
inline constexpr int kHouseCount = 12;

// How a chart was computed; ComputeChart's built-in ephemeris leaves it as is.
struct TChartMethod {
    bool precise = false;      // the precise ephemeris (precise_chart.h)
    bool porphyry = false;     // houses by Porphyry: Placidus has none beyond the polar circles
    bool plutoBuiltIn = false; // Pluto from the built-in orbit: the precise terms cover 1885 to 2099 only
};

// The computed chart. Arrays are indexed from 1 as the houses and points are
// numbered; element 0 is unused and stays 0.
struct TThemeAstral {
    double JD = 0;                                        // Julian day (UT) of the chart instant
    double SiderealGreenwich = 0;                         // hours + minutes/100 (6.38 = 6 h 38 min)
    double SiderealLocal = 0;                             // same coding
    std::array<std::int32_t, kHouseCount + 1> CuspPos{};  // arc-minutes; 0° Bélier may be 21600
    std::array<std::int32_t, kHouseCount + 1> CuspSign{}; // 1..12
    std::array<std::int32_t, kHouseCount + 1> CuspDeg{};  // 0..29
    std::array<std::int32_t, kHouseCount + 1> CuspMin{};  // 0..59
    std::array<std::int32_t, kPointCount + 1> PointPos{};
    std::array<std::int32_t, kPointCount + 1> PointSign{};
    std::array<std::int32_t, kPointCount + 1> PointDeg{};
    std::array<std::int32_t, kPointCount + 1> PointMin{};
    // Whether the point could be computed; only entries 11 to 13 are meaningful
    // (the planets always are). A point not available has PointPos 0.
    std::array<bool, kPointCount + 1> PointValid{};
    TChartMethod Method;
};

// A longitude split for display.
struct TSignDegMin {
    int sign = 1;   // 1..12
    int degree = 0; // 0..29
    int minute = 0; // 0..59
};

// Splits a longitude P in arc-minutes, 0 <= P <= 21600, into sign, degree and
// minute. 21600 (a cusp exactly on 0° Bélier) splits to Bélier 0° 00'.
TSignDegMin SplitLongitude(std::int32_t P);
// Every cusp's and point's sign, degree and minute from its longitude.
void SplitPositions(TThemeAstral &chart);

// Brings an arc-minute longitude into [0, 21599].
std::int32_t NormaliseArcMinutes(long long P);

// The place taken to whole arc-minutes.
struct TPreparedPlace {
    int lonDeg = 0;     // integer part of the longitude, keeps its sign
    int lonMin = 0;     // Frac(longitude) * 60 rounded half to even, keeps its sign
    int latDeg = 0;     // integer part of |latitude|
    int latMin = 0;     // Frac(|latitude|) * 60 rounded half to even
    bool south = false; // latitude < 0
};
// latitude, longitude: decimal degrees, north/east positive. Any finite value.
TPreparedPlace PreparePlace(double latitude, double longitude);

// Julian day of a Gregorian calendar date, with the time of day when withTime.
// Given: year (any, proleptic Gregorian), month 1..12, day 1..31, hour 0..23,
// minute 0..59. Returned: JD (UT), e.g. 2451544.5 for 2000-01-01 0h.
double JulianDay(int year, int month, int day, bool withTime, int hour = 0, int minute = 0);

// Greenwich mean sidereal time at 0h UT, hours in [0, 24).
// Given: the Julian day at 0h of the date, any value. Whole days since the epoch
// are taken (Int toward zero of JD0 - 2415020, which drops the half day toward
// the epoch: about two minutes early); a negative result of the reduction
// (dates before 1900) is brought into [0, 24).
double SiderealTime0h(double julianDayAt0h);

// Obliquity of the ecliptic in degrees for a calendar year (the program's own
// linear formula: 23.4442542 - 3.62654322e-6 * (year - 1900)).
double Obliquity(int year);

// One house cusp.
// Given: kind 1..6 (1 the midheaven-like cusp, 2/3/5/6 the intermediate cusps
// at RAMC + 30°, 60°, 120°, 150°), the latitude as whole degrees and minutes
// (taken as northern), ascendant (true: the ascendant, kind then ignored),
// RAMC in degrees (any value), obliquity in degrees.
// Returned: sign 1..12, degree 0..29, minute 0..59. At polar latitudes where
// 1 - (tan φ tan ε)² < 0 the cusps are those of the equator.
TSignDegMin HouseCusp(int kind, int latDeg, int latMin, bool ascendant, double ramcDeg, double obliquityDeg);

// Direction of (x, y) in radians, [0, 2π) within the program's constants
// (3.14159265, 6.28318531, 1.57079632, 4.71238898); (0, 0) gives 1.57079632.
double QuadrantAngle(double x, double y);

// Eccentric anomaly E (radians) of Kepler's equation E - e sin E = M, by at most
// 15 Newton steps clamped into [M - e, M + e]. Given: M in radians, 0 <= e < 1.
double SolveKepler(double M, double e);

// Working orbital elements of one body, angles in radians.
struct TOrbitElements {
    double a = 0;     // semi-major axis, astronomical units
    double e = 0;     // eccentricity
    double i = 0;     // inclination
    double omega = 0; // argument of perihelion ω = ϖ - Ω
    double node = 0;  // longitude of the ascending node Ω
    double M = 0;     // mean anomaly
};

enum class TBody { Earth, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

// The elements of a body at day d = JD - 2415020 (T = d / 36525 centuries), from
// the program's element table, referred to the mean equinox of date.
TOrbitElements ElementsAt(TBody body, double d);

// Heliocentric ecliptic rectangular position of a body, in astronomical units,
// with the radius r (AU) and the true anomaly v (radians, [0, 2π)).
struct TOrbitPosition {
    double x = 0, y = 0, z = 0;
    double r = 0;
    double v = 0;
};
TOrbitPosition OrbitPosition(const TOrbitElements &elements);

// Geocentric ecliptic longitude, radians in [0, 2π), of a body from its
// heliocentric x, y and the Earth's (z is not used; no light-time, aberration or
// nutation correction).
double GeocentricLongitude(double planetX, double planetY, double earthX, double earthY);

// The Moon's geocentric ecliptic longitude in degrees, [0, 360), from a 13-term
// series in T = (JD - 2415020) / 36525. Given: JD (UT), any value: before the
// epoch the same series is evaluated with a negative T.
double MoonLongitude(double JD);

// A tabulated point: its longitude in arc-minutes (may exceed 21599 for the
// black moon; ComputeChart normalises) and whether the table covers the date.
struct TTabulatedPoint {
    std::int32_t arcMinutes = 0;
    bool available = false;
};
// Mean north lunar node by interpolation between the days the node enters each
// sign. Available from 1901 to the end of the ingress table (see lunar_tables.h).
TTabulatedPoint LunarNodeLongitude(int year, int month, int day);
// Black moon (mean lunar apogee) from its value at the start of each year plus a
// day term by month. Available for the years of BlackMoonJan.
TTabulatedPoint BlackMoonLongitude(int year, int month, int day);

// Day number N of the node table: days since 1900 January 0 counted the
// table's way (see lunar_tables.h). year >= 1900.
int NodeDayNumber(int year, int month, int day);

// Whether the houses of a chart at this latitude are a warning case: computed but
// doubtful. Beyond the polar circles (1 - (tan φ tan ε)² < 0) HouseCusp falls
// back to the cusps of the equator; the chart is still complete.
bool HousesAreEquatorial(double latitude, int year);

// Fills every field of chart for a GMT instant (only year, month, day, hour and
// minute are used) and a place (decimal degrees, north and east positive).
// Every input gives a record. Errors and warnings: a point the tables do not
// cover (node before 1901 or after 2201-11-28, black moon outside 1800-2200) is
// not computed: PointValid false, PointPos 0. Houses beyond the polar circles
// are computed but doubtful (HousesAreEquatorial). Accuracy against a modern
// ephemeris, 1950-2050: Sun to Neptune 0.03° to 0.55°, Pluto 0.7°, Moon 0.1°,
// node 1.8°, black moon 1.1° (docs/astronomy.md).
void ComputeChart(TThemeAstral &chart, TDateTime instantGmt, double latitude, double longitude);
TThemeAstral ComputeChart(TDateTime instantGmt, double latitude, double longitude);

// The sidereal-time steps of ComputeChart, exposed for tests and for readers that
// want the house frame.
struct TChartFrame {
    double siderealGreenwich = 0; // coded hours.minutes
    double siderealLocal = 0;     // coded hours.minutes
    int lstHour = 0;              // local sidereal time to whole minutes + 2
    int lstMinute = 0;            // 0..60 (60 is kept, not carried)
    double ramcDeg = 0;           // (lstHour * 60 + lstMinute) / 4
    double obliquityDeg = 0;
};
TChartFrame ChartFrame(const TPreparedPlace &place, int year, int month, int day, int hour, int minute);

// The twelve cusp longitudes (arc-minutes, [1..12]) for a frame and place,
// southern turn included.
std::array<std::int32_t, kHouseCount + 1> CuspLongitudes(const TChartFrame &frame, const TPreparedPlace &place);

// Arc-minute longitude of a cusp from its sign, degree and minute: Bélier counts
// as the 13th sign, so 0° 00' Bélier is 21600 and 0° 01' Bélier is 1.
std::int32_t CuspArcMinutes(const TSignDegMin &cusp);

} // namespace agenda
