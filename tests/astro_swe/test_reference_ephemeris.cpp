// The chart's ephemeris against an independent one: the Swiss Ephemeris in its
// built-in Moshier mode (SEFLG_MOSEPH, no data files), apparent geocentric
// longitudes of date, for a spread of instants from 1950 to 2050. The chart's
// own ephemeris is unperturbed Kepler orbits, a 13-term Moon and tables, so each
// body has its own tolerance, set from the largest error measured over the span
// with a margin (see docs/astronomy.md).

#include "astro/chart.h"
#include "astro/lunar_tables.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace agenda {
namespace {

double wrap180(double deg)
{
    return deg - 360.0 * std::floor((deg + 180.0) / 360.0);
}

double reference(double jdUt, int body)
{
    double xx[6] = {};
    char err[AS_MAXCH] = {};
    if (swe_calc_ut(jdUt, body, SEFLG_MOSEPH, xx, err) < 0)
        ADD_FAILURE() << "swe_calc_ut: " << err;
    return xx[0];
}

struct Row {
    const char *name;
    int sweBody;      // -1: from swe_houses
    int point;        // chart point, or 0 for the ascendant, -10 for the midheaven
    double tolerance; // degrees
};

// Largest errors measured over this sample (degrees): Sun 0.025, Moon 0.098,
// Mercury 0.030, Venus 0.036, Mars 0.051, Jupiter 0.549, Saturn 0.500, Uranus
// 0.085, Neptune 0.037, Pluto 0.702, node 1.83, black moon 1.12; at Paris the
// ascendant 0.52 and the midheaven 0.27 (against the usual quadrant ascendant and
// midheaven).
const Row kRows[] = {
    {"Sun", SE_SUN, PtSun, 0.04},
    {"Moon", SE_MOON, PtMoon, 0.13},
    {"Mercury", SE_MERCURY, PtMercury, 0.05},
    {"Venus", SE_VENUS, PtVenus, 0.05},
    {"Mars", SE_MARS, PtMars, 0.07},
    {"Jupiter", SE_JUPITER, PtJupiter, 0.7},
    {"Saturn", SE_SATURN, PtSaturn, 0.65},
    {"Uranus", SE_URANUS, PtUranus, 0.12},
    {"Neptune", SE_NEPTUNE, PtNeptune, 0.06},
    {"Pluto", SE_PLUTO, PtPluto, 0.9},
    {"North node (mean)", SE_MEAN_NODE, PtNorthNode, 2.0},
    {"Black moon (mean apogee)", SE_MEAN_APOG, PtBlackMoon, 1.2},
    {"Ascendant (Paris)", -1, 0, 0.6},
    {"Midheaven (Paris)", -1, -10, 0.35},
};

class ReferenceEphemeris : public ::testing::Test {
protected:
    static void TearDownTestSuite() { swe_close(); }
};

TEST_F(ReferenceEphemeris, LongitudesWithinTheirTolerances1950To2050)
{
    const double lat = 48.867, lon = 2.333;
    struct Worst {
        double error = 0;
        double jd = 0;
        double want = 0, got = 0;
    };
    std::vector<Worst> worst(std::size(kRows));
    const TDateTime first = TDateTime::fromYmd(1950, 1, 1);
    const int samples = 5000;
    for (int k = 0; k < samples; ++k) {
        // About a week apart, at varying times of day.
        const double serial = first.serial() + k * (36525.0 / samples) + std::fmod(k * 0.1372, 1.0);
        const TThemeAstral c = ComputeChart(TDateTime(serial), lat, lon);
        double cusps[13], ascmc[10];
        swe_houses(c.JD, lat, lon, 'P', cusps, ascmc);
        for (std::size_t r = 0; r < std::size(kRows); ++r) {
            const Row &row = kRows[r];
            double got, want;
            if (row.point > 0) {
                if (!c.PointValid[row.point] && row.point >= PtNorthNode) {
                    ADD_FAILURE() << row.name << " not available at JD " << c.JD;
                    continue;
                }
                // Whole arc-minutes, truncated: compare the middle of the minute.
                got = (c.PointPos[row.point] + 0.5) / 60.0;
                want = reference(c.JD, row.sweBody);
            } else {
                const int cusp = row.point == 0 ? 1 : 10;
                got = (c.CuspPos[cusp] + 0.5) / 60.0;
                want = row.point == 0 ? ascmc[0] : ascmc[1];
            }
            const double error = std::fabs(wrap180(got - want));
            if (error > worst[r].error)
                worst[r] = {error, c.JD, want, got};
        }
    }
    std::string table = "body                       tolerance  largest error  at JD        want        got\n";
    bool failed = false;
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        char line[200];
        std::snprintf(line, sizeof line, "%-26s %9.3f  %13.3f  %10.2f  %10.4f  %10.4f%s\n", kRows[r].name,
                      kRows[r].tolerance, worst[r].error, worst[r].jd, worst[r].want, worst[r].got,
                      worst[r].error > kRows[r].tolerance ? "  <-- over" : "");
        table += line;
        failed |= worst[r].error > kRows[r].tolerance;
    }
    EXPECT_FALSE(failed) << table;
    std::printf("%s", table.c_str());
}

// The generated node entries: on its ingress day the mean node is at the sign
// boundary to within a day's motion (0.053°). The node's day count gives the same
// number to 31 December and 1 January after the years it counts as leap years,
// so every date of the entry's number is tried.
TEST_F(ReferenceEphemeris, GeneratedNodeIngressDaysAreOnTheBoundary)
{
    std::string failures;
    for (std::size_t i = kNodeHistoricalEntries; i < NodeIngressDays.size(); ++i) {
        int s = 10 - ((static_cast<int>(i) - 1) % 12);
        while (s <= 0)
            s += 12;
        const double boundary = (s - 1) * 30.0;
        double best = 360;
        std::string dates;
        // The count runs ahead of the calendar by at most two days.
        const TDateTime guess = TDateTime::fromYmd(1899, 12, 31).addDays(NodeIngressDays[i]);
        for (int k = -4; k <= 4; ++k) {
            int y, m, day;
            guess.addDays(k).decode(y, m, day);
            if (NodeDayNumber(y, m, day) != NodeIngressDays[i])
                continue;
            const double node = reference(JulianDay(y, m, day, false), SE_MEAN_NODE);
            best = std::min(best, std::fabs(wrap180(node - boundary)));
            char date[32];
            std::snprintf(date, sizeof date, " %d-%d-%d", y, m, day);
            dates += date;
        }
        if (best > 0.06)
            failures += "entry " + std::to_string(i) + " N " + std::to_string(NodeIngressDays[i]) + " (" + dates
                        + "): want " + std::to_string(boundary) + ", error " + std::to_string(best) + "\n";
    }
    EXPECT_TRUE(failures.empty()) << failures;
}

// The generated black moon entries: the mean apogee on January 0 at 0h UT, from
// Meeus's polynomial. The reference's mean apogee departs from that polynomial by
// up to 7.6' (it is not a pure polynomial), hence 8'; a wrong year, sign or rate
// would be off by degrees.
TEST_F(ReferenceEphemeris, GeneratedBlackMoonEntriesAreTheMeanApogee)
{
    std::string failures;
    for (int year = kBlackMoonFirstYear; year <= kBlackMoonLastYear; ++year) {
        if (year >= kBlackMoonHistoricalFirstYear && year <= kBlackMoonHistoricalLastYear)
            continue;
        const double apogee = reference(JulianDay(year, 1, 1, false) - 1.0, SE_MEAN_APOG);
        const double got = BlackMoonJan[year - kBlackMoonFirstYear] / 60.0;
        const double error = std::fabs(wrap180(got - apogee));
        if (error > 8.0 / 60)
            failures += std::to_string(year) + ": want " + std::to_string(apogee) + " got " + std::to_string(got)
                        + " error " + std::to_string(error * 60) + "'\n";
    }
    EXPECT_TRUE(failures.empty()) << failures;
}

} // namespace
} // namespace agenda
