#pragma once

// The chart as text: the report's two-column table of positions and aspects, and
// the short position list of the astrology panel.

#include "astro/chart.h"
#include "astro/report_writer.h"

#include <QString>
#include <QStringList>

#include <array>

namespace agenda {

inline const QString kPositionTableTitle =
    QStringLiteral("    POSITIONS PLANETAIRES                        ASPECTS REMARQUABLES");
inline constexpr int kPositionTableLeftWidth = 38;
inline constexpr int kPositionTableMinLines = 31;

// Aspect weight of each planet 1..10 ([0] unused): 2 per major aspect with
// another planet, 1 per minor one, 2 per aspect with the ascendant or the
// midheaven. The dominant planets are those with the largest weight.
std::array<int, kPlanetCount + 1> PlanetWeights(const TThemeAstral &chart);

// Writes the table (without the title line, the empty line before it and the
// dashes after it, which the report writes): at least 31 lines, each a 38-column
// left part written with WriteText and a right part written with WriteLine.
void WritePositionAspectTable(TReportWriter &writer, const TThemeAstral &chart);

// The astrology panel's list: in planets mode one line per point 1..10, an empty
// line and the part of fortune; in houses mode one line per cusp 1..12. Each line
// is " " + short label + ":  " + degree (2 digits) + "°" + minute (2 digits) +
// " " + sign code, e.g. " Sole:  05°07 GEM".
QStringList ChartPositionList(const TThemeAstral &chart, bool houses);

} // namespace agenda
