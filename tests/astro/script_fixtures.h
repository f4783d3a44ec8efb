#pragma once

// Charts made by hand and scripts written from lines, for the interpreter and
// report tests.

#include "astro/chart.h"
#include "core/common/codec.h"

#include <QByteArray>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace agenda::test {

inline void SetPoint(TThemeAstral &chart, int point, std::int32_t longitude)
{
    const TSignDegMin s = SplitLongitude(longitude);
    chart.PointPos[point] = longitude;
    chart.PointSign[point] = s.sign;
    chart.PointDeg[point] = s.degree;
    chart.PointMin[point] = s.minute;
    chart.PointValid[point] = true;
}

inline void SetCusp(TThemeAstral &chart, int house, std::int32_t longitude)
{
    const TSignDegMin s = SplitLongitude(longitude);
    chart.CuspPos[house] = longitude;
    chart.CuspSign[house] = s.sign;
    chart.CuspDeg[house] = s.degree;
    chart.CuspMin[house] = s.minute;
}

// Points 1..13 and cusps 1..12 by longitude in arc-minutes.
inline TThemeAstral MakeChart(const std::array<std::int32_t, 13> &points, const std::array<std::int32_t, 12> &cusps)
{
    TThemeAstral chart;
    for (int p = 1; p <= kPointCount; ++p)
        SetPoint(chart, p, points[p - 1]);
    for (int h = 1; h <= kHouseCount; ++h)
        SetCusp(chart, h, cusps[h - 1]);
    return chart;
}

// A script as stored: the lines in Windows-1252, each ended by CR LF.
inline QByteArray ScriptBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += EncodeCp1252(l) + "\r\n";
    return bytes;
}

} // namespace agenda::test
