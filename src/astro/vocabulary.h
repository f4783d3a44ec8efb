#pragma once

// The astrological vocabulary every reader of a chart shares: signs, chart
// points, houses and angles with their codes (also the names the interpretation
// scripts use) and French labels, the elements, modality groups and rulers, and
// the nine aspects with their windows.

#include "astro/chart.h"

#include <QString>

#include <array>
#include <cstdint>

namespace agenda {

// Signs 1..12; index 0 is a placeholder.
struct TSignInfo {
    QString code;  // "BEL" ... "POI"
    QString name;  // padded to 10: "Bélier    ", "Sagitaire " (one t)
    int ruler = 0; // chart point 1..10
};
extern const std::array<TSignInfo, 13> Signs;

// Elements by sign mod 4: 1 fire, 2 earth, 3 air, 0 water.
enum TElement { ElementWater = 0, ElementFire = 1, ElementEarth = 2, ElementAir = 3 };
inline int ElementOfSign(int sign)
{
    return sign % 4;
}
// "FEU", "TER", "AIR", "EAU" indexed by TElement.
extern const std::array<QString, 4> ElementCodes;
// Modality group (sign - 1) mod 3: 0 for 1, 4, 7, 10; 1 for 2, 5, 8, 11; 2 for 3, 6, 9, 12.
inline int ModalityOfSign(int sign)
{
    return (sign - 1) % 3;
}
// The sign six signs further (1..12).
inline int OppositeSign(int sign)
{
    return sign + 6 > 12 ? sign - 6 : sign + 6;
}

// Chart points 0..13 (0 = "???").
struct TPointInfo {
    QString code;      // "SOL" ... "PFO"; empty for 0
    QString name;      // padded: 9 for 1..10, 18 for 11..13
    QString shortName; // 4 characters for the main panel: "Sole", "NLN "
};
extern const std::array<TPointInfo, 14> Points;

// Houses 1..12; index 0 is a placeholder.
struct THouseInfo {
    QString code;       // "M01" ... "M12"
    QString shortLabel; // 4: "Asc.", "II  ", "FC  ", "MC  "
    QString longLabel;  // 18: "I   Ascendant     "
    QString name;       // "Maison I  " (trailing blanks vary: trim where used)
};
extern const std::array<THouseInfo, 13> Houses;

// Angle codes and the cusps they name.
inline const QString kAngleAsc = QStringLiteral("ASC"); // cusp 1
inline const QString kAngleFdc = QStringLiteral("FDC"); // cusp 4
inline const QString kAngleMdc = QStringLiteral("MDC"); // cusp 10

// Look-ups by code, exact and case-sensitive; 0 when the code is not in the
// table.
int SignOfCode(const QString &code);
int HouseOfCode(const QString &code);
int PointOfCode(const QString &code);

// The sign and longitude that a point, angle or house code designates in a chart:
// SOL..PFO the points, ASC/FDC/MDC cusps 1/4/10, M01..M12 the cusps; any other
// code sign 0 and longitude 0.
struct TCodePosition {
    int sign = 0;
    std::int32_t longitude = 0;
    bool known = false;
};
TCodePosition PositionOfCode(const TThemeAstral &chart, const QString &code);

// The nine aspects, in the order of the table.
enum TAspectKind {
    AspConjunction = 0,
    AspSemiSextile,
    AspSemiSquare,
    AspSextile,
    AspSquare,
    AspTrine,
    AspSesquiquadrate,
    AspQuincunx,
    AspOpposition
};
inline constexpr int kAspectCount = 9;

struct TAspectInfo {
    QString name;                         // 13 characters: "Conjonction  "
    QString scriptCode;                   // "CO", "SE", "CA", "TR", "OP"; empty for the minor aspects
    int directFrom = 0, directTo = 0;     // whole degrees, inclusive
    int mirroredFrom = 0, mirroredTo = 0; // 0/0: no mirrored window (opposition)
    int weight = 0;                       // added to each planet of a pair
    bool withAngles = false;              // also judged against the ascendant and the midheaven
};
extern const std::array<TAspectInfo, kAspectCount> Aspects;

// Script aspect code ("CO", "SE", "CA", "TR", "OP") to its kind; -1 otherwise.
int AspectOfScriptCode(const QString &code);

struct TAspectResult {
    bool holds = false;
    int angle = 0; // whole degrees shown, 0..189
};
// Whether the aspect holds between two longitudes in arc-minutes (any values in
// 0..21600). Judged on whole degrees d = |P1 - P2| div 60, not reduced to a half
// circle; d in the mirrored window becomes 360 - d first. A separation of
// exactly 360 (a cusp stored as 21600 against a point at 0) counts as 0.
TAspectResult AspectTest(int kind, std::int32_t P1, std::int32_t P2);

} // namespace agenda
