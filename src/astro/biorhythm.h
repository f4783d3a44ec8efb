#pragma once

// Biorhythms: the physical (23 days), emotional (28) and intellectual (33)
// curves of a subject, their percentages and verdicts, the comment or forecast
// of the displayed day, and the two-subject compatibility.

#include "astro/text_sink.h"
#include "core/common/colour.h"
#include "core/common/date_time.h"

#include <QString>

#include <array>
#include <optional>

namespace agenda {

enum TBioCurve { BioIntellectual = 0, BioEmotional = 1, BioPhysical = 2 };

struct TBioCurveInfo {
    int period = 0;        // days
    TColor colour = 0;     // on screen and in print
    TColor miniColour = 0; // in the header miniature
    QString label;         // "Intellectuel :", "Emotionel :", "Physique :"
    QChar shortName;       // 'I', 'E', 'P'
};
// In drawing order: intellectual, emotional, physical.
extern const std::array<TBioCurveInfo, 3> BioCurves;

// Days lived on a day: INT(day - birth). A birth date of 0 counts from
// 30 December 1899.
int BioDayCount(TDateTime day, TDateTime birth);

// v(k) = sin(2π ((N + k) mod P) / P), "mod" keeping the sign of N + k.
double BioValue(int period, int dayCount, int k = 0);
// INT(v * 100), -100..100.
int BioPercent(int period, int dayCount, int k = 0);
// "A plat", "Mauvais", "Mou", "Faible", "Médiocre", "Danger !", "Passable",
// "Moyen", "Normal", "Bien", "Génial".
QString BioVerdict(int percent);
// "87% Bien".
QString BioValueText(int percent);

struct TBioPercents {
    int I = 0, E = 0, P = 0;
};
TBioPercents BioPercents(int dayCount);

// The comment of the day, or nothing when no rule applies (the forecast is shown
// then).
std::optional<QString> BioComment(const TBioPercents &p);

// The forecast from the displayed day D with day count c = N - offset.
struct TBioForecast {
    std::optional<QString> critical; // "jour très critique (E, P) : dd/mm/yyyy"; none on a tie
    QString extreme;                 // "jour \"extrème\" : dd/mm/yyyy"
    int criticalDays = 0;            // days from D to the critical day (when there is one)
    int extremeDays = 0;             // days from D to the extreme day
};
TBioForecast BioForecastFrom(int dayCount, TDateTime displayedDay);

// Writes the comment block for the displayed day: the comment line, or
// "Prévisions" in bold and the forecast lines. base is the box's style.
void WriteBioComment(TTextSink &sink, const TTextStyle &base, int dayCount, TDateTime displayedDay);

// Compatibility of one curve, percent: |P/2 - (e mod P)| * 200 / P with e the
// whole number of days between the births.
double BioCompatibility(int period, TDateTime birth1, TDateTime birth2);
// "(excellente)", "(très bonne)", "(bonne)", "(moyenne)", "(faible)",
// "(à éviter)", "(incompatible)".
QString CompatibilityWord(double percent);
// "Compatibilités" in bold, " I: " in green, " E: " in blue, " P: " in red and
// " T: " (the mean) in black, each "87.5 (très bonne)".
void WriteBioCompatibility(TTextSink &sink, const TTextStyle &base, TDateTime birth1, TDateTime birth2);

// Days shown by the large graph: 2 R(8 W / W0 zoom), R rounding halves to even
// (16 at the design width W0 with zoom 1).
int BioGraphDayCount(int width, int designWidth, double zoom);

// The miniature's hint for today's percentages.
QString BioMiniatureHint(const TBioPercents &p);
// What a screen reader says of the miniature: the three curves' names, as the
// panel writes them, with their percentages, on one line.
QString BioMiniatureSpoken(const TBioPercents &p);
// What a screen reader says of one value the panel shows: the curve's name
// with it ("Intellectuel : 98% Génial"), since the value alone does not say
// which curve it is.
QString BioValueSpoken(TBioCurve curve, int percent);

} // namespace agenda
