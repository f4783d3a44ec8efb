#pragma once

// What the astrology panel of the main window shows: which chart (the sky of
// the present minute at one of the two places, or the birth chart of one of
// the two subjects), its title, its time in GMT and the list of positions; and
// the header line of the printed chart. The panel's widgets only show what
// these functions work out.

#include "astro/chart.h"
#include "core/common/date_time.h"

#include <QString>
#include <QStringList>

#include <array>

namespace agenda {

// The chart selector AstralIndex: 0 and 1 the present sky at place 1 and 2,
// 2 and 3 the birth chart of subject 1 and 2.
enum TAstralIndex { AstralPlace1 = 0, AstralPlace2 = 1, AstralSubject1 = 2, AstralSubject2 = 3 };

// The selector as the panel uses it: a stored value outside 0..3 (a settings
// file edited by hand) is the present sky at place 1.
int UsableAstralIndex(int astralIndex);

// The places and subjects a chart may be of, as the settings give them.
struct TChartPlace {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    QString label;        // its name in the city table, or "lon:2.333  lat:48.867"
};
struct TChartSubject {
    QString name;        // full name, may be blank
    TDateTime birthDate; // zero: none entered
    TDateTime birthTime; // time of day, GMT
    TChartPlace birthPlace;
};
struct TChartSources {
    std::array<TChartPlace, 2> places;
    std::array<TChartSubject, 2> subjects;
    bool precise = false; // PreciseChart: the precise ephemeris
};

// The next chart of the title strip's click: (index + 1) mod 4, passing over
// the subjects without a birth date. With both birth dates it visits 0, 1, 2,
// 3, 0; without subject 2's, 0, 1, 2, 0. A stored 2 or 3 whose subject has no
// birth date is shown as it is; only the cycling passes it over.
int NextAstralIndex(int astralIndex, const TChartSources &sources);

// What the panel shows of one chart.
struct TShownChart {
    TThemeAstral chart;
    TDateTime instantGmt; // the chart's instant
    QString title;        // RzLabel2: "  Thème actuel à Paris", "  Thème de Paul né(e) à Lyon"
    QString gmtText;      // LabelGMT: the instant's time, "14:05"
};

// The chart of the selector at the present local moment nowLocal. The present
// sky is taken at nowLocal + zoneBiasMinutes / 1440 (the minutes to add to
// local time to get universal time, summer time included, as the system gives
// them at that moment) at place 1 or 2; a birth chart at the subject's birth
// date plus birth time, taken as universal time, at the birth place. A subject
// whose name is blank is "Inconnu". The chart is recomputed in place, by the
// ephemeris sources.precise chooses.
void ComputeShownChart(TShownChart &shown, const TChartSources &sources, int astralIndex, TDateTime nowLocal,
                       int zoneBiasMinutes);

// The position list beside the wheel, and the title above it.
enum class TChartListMode { Planets, Houses };
// "Planètes" or "Maisons".
QString ChartListTitle(TChartListMode mode);
// Planets: " Sole:  12°05 BEL" for the Sun to Pluto, an empty line, the part of
// fortune ("Fort"); the node and the black moon are not listed. Houses: the
// twelve cusps, " Asc.:  03°41 SCO", " II  :  …" … " XII :  …".
QStringList ChartListLines(const TThemeAstral &chart, TChartListMode mode);

// The control named after the Sun's sign: "SigneBel" … "SignePoi". A sign
// outside 1..12 (a hand-made record) gives Bélier's.
QString SignPictureName(int sign);

// The first line of the printed chart: the title trimmed, " le ", the full
// weekday name, the date dd/mm/yyyy, " à ", HH:MM and " GMT":
// "Thème actuel à Paris le Dimanche 01/07/2007 à 14:05 GMT"; a chart of the
// precise ephemeris adds " (calcul précis)".
QString ChartPrintHeader(const QString &title, TDateTime instantGmt, bool precise = false);

// What a chart of the precise ephemeris adds to its titles.
inline const QString kPreciseChartMark = QStringLiteral(" (calcul précis)");

} // namespace agenda
