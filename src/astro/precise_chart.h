#pragma once

// The precise chart (setting PreciseChart): the same record as ComputeChart,
// from modern theories instead of the built-in ephemeris. Planets from VSOP87,
// Pluto from Meeus' periodic terms (1885 to 2099), the Moon from ELP 2000-82B,
// all through libnova; apparent geocentric longitudes of date (light time,
// aberration, nutation). Sidereal time at the true instant (IAU 1982 mean
// sidereal time plus the equation of the equinoxes), the true obliquity,
// Placidus houses by iteration (Porphyry beyond the polar circles), the true
// (osculating) node and the mean apogee as the black moon.
//
// Time scales: JD is universal time, JDE terrestrial time (JDE = JD + ΔT).
// Angles are degrees unless a name says otherwise; chart longitudes are stored
// as in ComputeChart, whole arc-minutes truncated, in [0, 21599].

#include "astro/chart.h"
#include "core/common/date_time.h"

#include <array>

namespace agenda {

// Pluto's periodic terms hold from 1885 to 2099; outside, the chart takes the
// built-in orbit and says so (TChartMethod::plutoBuiltIn).
inline constexpr int kPrecisePlutoFirstYear = 1885;
inline constexpr int kPrecisePlutoLastYear = 2099;

// ΔT = TT - UT in seconds for a JD (UT): Espenak and Meeus' polynomials from
// -500 to 2005, Espenak's revised ones to 3000 (a forecast after 2014), the
// long-term parabola outside.
double DeltaTSeconds(double JD);

// Greenwich mean sidereal time (IAU 1982), degrees [0, 360), at a JD (UT).
double GreenwichMeanSiderealDegrees(double JD);

// What the houses of a precise chart are drawn from, at one instant.
struct TPreciseFrame {
    double JD = 0;  // UT
    double JDE = 0; // TT
    double nutationLongitude = 0;
    double trueObliquity = 0;
    double greenwichApparentSidereal = 0; // degrees [0, 360)
    double ramc = 0;                      // local apparent sidereal time, degrees [0, 360)
};
TPreciseFrame PreciseFrame(double JD, double longitude);

// Ascendant and midheaven longitudes, [0, 360). Given: RAMC, geographic
// latitude (north positive, |latitude| < 90) and obliquity, degrees.
double AscendantLongitude(double ramc, double latitude, double obliquity);
double MidheavenLongitude(double ramc, double obliquity);

// Twelve cusp longitudes, degrees [0, 360), [1..12]; Placidus by iteration, or
// Porphyry (the quadrants trisected) where Placidus has none: beyond the polar
// circles, |latitude| >= 90° - obliquity. Southern latitudes are taken as they
// are (no shift).
struct THouseCusps {
    std::array<double, kHouseCount + 1> cusp{};
    bool porphyry = false;
};
THouseCusps PreciseHouseCusps(double ramc, double latitude, double obliquity);

// The Moon's phase angle at a JD (UT), radians [0, 2π): its apparent
// elongation east of the Sun (0 new moon, π full moon), as ComputeMoonPhase's.
double PreciseMoonPhase(double JD);

// Fills every field of chart for a GMT instant (seconds included) and a place,
// and its Method. Every point is available at every date.
void ComputePreciseChart(TThemeAstral &chart, TDateTime instantGmt, double latitude, double longitude);

// The chart by the ephemeris the PreciseChart setting chooses.
enum class TEphemeris { BuiltIn, Precise };
void ComputeChart(TThemeAstral &chart, TDateTime instantGmt, double latitude, double longitude, TEphemeris ephemeris);
TThemeAstral ComputeChart(TDateTime instantGmt, double latitude, double longitude, TEphemeris ephemeris);

} // namespace agenda
