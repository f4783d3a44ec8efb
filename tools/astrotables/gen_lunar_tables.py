#!/usr/bin/env python3
"""Generates src/astro/lunar_tables.cpp: the node ingress days and the black
moon's January values of the chart code.

The historical entries (node up to 2000-04-09, black moon 1900-1989) are kept
exactly as the program has always had them. The new entries continue them in the
same form:

* NodeIngressDays: the day number N (counted as the chart code's NodeDayNumber
  counts it) of the UT date on which the mean ascending node of the Moon reaches
  the next 30-degree boundary backwards;
* BlackMoonJan: the mean lunar apogee (mean perigee + 180 degrees) on January 0
  at 0h UT of each year, in whole arc-minutes in [0, 21599].

Both from the polynomials of Meeus, Astronomical Algorithms (2nd ed., 1998),
ch. 47 (mean longitude of the ascending node, mean longitude of the perigee),
with T in Julian centuries from J2000.0; UT is used for TT (Delta T shifts the
node by a few thousandths of a degree).

Usage:
  gen_lunar_tables.py [--check]         print the comparison with the historical
                                        entries
  gen_lunar_tables.py OUTPUT.cpp        write the C++ table
The build does not run this script; the generated file is committed.
"""

import datetime
import sys

# Coverage of the generated tables.
NODE_LAST_YEAR = 2200          # the node table runs past 31 December of this year
BLACK_MOON_FIRST_YEAR = 1800
BLACK_MOON_LAST_YEAR = 2200

HISTORICAL_NODE = [
    0, 162, 386, 933, 1477, 2088, 2646, 3193, 3735, 4360, 4906, 5451, 5996, 6619,
    7167, 7709, 8271, 8879, 9431, 9968, 10590, 11146, 11685, 12229, 12851, 13407,
    13942, 14499, 15120, 15666, 16203, 16805, 17381, 17924, 18470, 19081, 19641,
    20181, 20732, 21352, 21899, 22442, 23003, 23614, 24157, 24703, 25312, 25874,
    26416, 26964, 27584, 28132, 28676, 29233, 29853, 30391, 30936, 31508, 32113,
    32650, 33195, 33817, 34366, 34911, 35454, 36088, 36625]

HISTORICAL_BLACK_MOON_FIRST_YEAR = 1900
HISTORICAL_BLACK_MOON = [
    9268, 11708, 14147, 16587, 19027, 21473, 2313, 4753, 7191, 9639,
    12079, 14518, 16958, 19404, 244, 2685, 5124, 7574, 10010, 12449,
    14889, 17335, 19775, 614, 3059, 5500, 7940, 10379, 12780, 15267,
    17705, 20141, 985, 3432, 5872, 8311, 10751, 13198, 15637, 18078,
    20521, 1358, 3802, 6242, 8683, 11129, 13569, 16008, 18447, 20895,
    1733, 4174, 6614, 9059, 11500, 13941, 16378, 18826, 21264, 2101,
    4544, 6991, 9431, 11870, 14312, 16757, 19196, 36, 2475, 4922,
    7362, 9801, 12242, 14688, 17127, 19567, 408, 2853, 5293, 7733,
    10174, 12619, 15059, 17498, 19938, 785, 3224, 5663, 8104, 10550]


def julian_day(date):
    """JD at 0h UT of a Gregorian date."""
    return date.toordinal() + 1721424.5


def centuries(jd):
    return (jd - 2451545.0) / 36525.0


def mean_node(jd):
    """Meeus (47.7), degrees, not reduced."""
    t = centuries(jd)
    return (125.0445479 - 1934.1362891 * t + 0.0020754 * t * t
            + t ** 3 / 467441.0 - t ** 4 / 60616000.0)


def mean_perigee(jd):
    """Meeus (47.7), degrees, not reduced."""
    t = centuries(jd)
    return (83.3532465 + 4069.0137287 * t - 0.0103200 * t * t
            - t ** 3 / 80053.0 + t ** 4 / 18999000.0)


def mean_apogee(jd):
    return (mean_perigee(jd) + 180.0) % 360.0


def node_day_number(date):
    """The chart code's NodeDayNumber: 365 y + y div 4 + days of the months
    before (common year) + day, plus 1 in years divisible by 4 from 28 February
    on; y = year - 1900."""
    before = [0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]
    y = date.year - 1900
    n = 365 * y + y // 4 + before[date.month] + date.day
    if y % 4 == 0 and (date.month > 2 or (date.month == 2 and date.day >= 28)):
        n += 1
    return n


def date_of_day_number(n):
    """The date whose node day number is n (the count is not one-to-one around
    28 February of the years it counts as leap years: the first date is taken)."""
    guess = datetime.date(1899, 12, 31) + datetime.timedelta(days=n)
    for k in range(-4, 5):
        d = guess + datetime.timedelta(days=k)
        if d.year >= 1900 and node_day_number(d) == n:
            return d
    raise ValueError(n)


def sign_of_interval(i):
    """Sign the node crosses between entries i-1 and i."""
    s = 10 - ((i - 1) % 12)
    while s <= 0:
        s += 12
    return s


def crossing_jd(boundary_deg, jd_from):
    """First instant after jd_from at which the (retrograde) mean node reaches
    boundary_deg (unreduced value chosen by the caller), by bisection."""
    lo = jd_from
    hi = jd_from
    while mean_node(hi) > boundary_deg:
        hi += 10.0
    while hi - lo > 1e-6:
        mid = (lo + hi) / 2.0
        if mean_node(mid) > boundary_deg:
            lo = mid
        else:
            hi = mid
    return hi


def node_entries():
    """Historical entries, then one per mean-node ingress up to past the end of
    NODE_LAST_YEAR."""
    entries = list(HISTORICAL_NODE)
    last = entries[-1]
    start = julian_day(date_of_day_number(last)) + 1.0
    end = julian_day(datetime.date(NODE_LAST_YEAR + 1, 1, 1))
    i = len(entries)  # index of the entry being made
    jd = start
    while True:
        s = sign_of_interval(i)  # the sign being crossed, entered at its 30°
        # Boundary at 0° of sign s, unreduced, just below the node's value now.
        now = mean_node(jd)
        base = (s - 1) * 30.0
        boundary = now - ((now - base) % 360.0)
        t = crossing_jd(boundary, jd)
        date = datetime.date.fromordinal(int(t - 1721424.5))
        entries.append(node_day_number(date))
        if t > end:
            break
        jd = t + 1.0
        i += 1
    return entries


def black_moon_entries():
    values = {}
    for year in range(BLACK_MOON_FIRST_YEAR, BLACK_MOON_LAST_YEAR + 1):
        k = year - HISTORICAL_BLACK_MOON_FIRST_YEAR
        if 0 <= k < len(HISTORICAL_BLACK_MOON):
            values[year] = HISTORICAL_BLACK_MOON[k]
        else:
            jan0 = julian_day(datetime.date(year, 1, 1)) - 1.0
            values[year] = int(round(mean_apogee(jan0) * 60.0)) % 21600
    return [values[y] for y in range(BLACK_MOON_FIRST_YEAR, BLACK_MOON_LAST_YEAR + 1)]


def wrap_arcmin(x):
    return (x + 10800.0) % 21600.0 - 10800.0


def check():
    """How far the historical entries are from the mean node and apogee."""
    print("Node: position of the mean node on each historical ingress day,"
          " minus the sign boundary (degrees), and ingress day error (days)")
    worst_deg = 0.0
    worst_days = 0
    for i in range(3, len(HISTORICAL_NODE)):  # 0..2 lie before 1901
        n = HISTORICAL_NODE[i]
        date = date_of_day_number(n)
        s = sign_of_interval(i)
        err = ((mean_node(julian_day(date)) - (s - 1) * 30.0 + 180.0) % 360.0) - 180.0
        boundary = mean_node(julian_day(date)) - err
        t = crossing_jd(boundary, julian_day(date) - 200.0)
        mean_day = node_day_number(datetime.date.fromordinal(int(t - 1721424.5)))
        worst_deg = max(worst_deg, abs(err))
        worst_days = max(worst_days, abs(n - mean_day))
        print(f"  {i:3d} N={n:6d} {date}  {err:+6.2f} deg  {n - mean_day:+4d} days")
    print(f"  largest: {worst_deg:.2f} deg, {worst_days} days")

    print("Black moon: historical January value minus the mean apogee on"
          " January 0 at 0h UT (arc-minutes)")
    diffs = []
    for k, v in enumerate(HISTORICAL_BLACK_MOON):
        year = HISTORICAL_BLACK_MOON_FIRST_YEAR + k
        ap = mean_apogee(julian_day(datetime.date(year, 1, 1)) - 1.0) * 60.0
        diffs.append((wrap_arcmin(v - ap), year))
    for d, year in diffs:
        print(f"  {year} {d:+6.1f}")
    mean = sum(d for d, _ in diffs) / len(diffs)
    lo, hi = min(diffs), max(diffs)
    print(f"  mean {mean:+.1f}, smallest {lo[0]:+.1f} ({lo[1]}), largest {hi[0]:+.1f} ({hi[1]})")


def format_rows(values, per_row):
    rows = []
    for k in range(0, len(values), per_row):
        rows.append("    " + ", ".join(str(v) for v in values[k:k + per_row]) + ",")
    return "\n".join(rows)


def write(path):
    node = node_entries()
    black = black_moon_entries()
    hist_bm_from = HISTORICAL_BLACK_MOON_FIRST_YEAR - BLACK_MOON_FIRST_YEAR
    hist_bm_to = hist_bm_from + len(HISTORICAL_BLACK_MOON)
    text = f"""// Generated by tools/astrotables/gen_lunar_tables.py; do not edit by hand.
// The historical entries are the program's own; the others follow the mean node
// and the mean lunar apogee (Meeus, Astronomical Algorithms, ch. 47).

#include "astro/lunar_tables.h"

namespace agenda {{

namespace {{

// Historical: entries 0 to {len(HISTORICAL_NODE) - 1} (day {HISTORICAL_NODE[-1]} = 2000-04-09).
// Generated: entries {len(HISTORICAL_NODE)} to {len(node) - 1}, up to {date_of_day_number(node[-1])}.
constexpr std::int32_t kNodeIngressDays[] = {{
{format_rows(node[:len(HISTORICAL_NODE)], 12)}
    // mean node from here
{format_rows(node[len(HISTORICAL_NODE):], 12)}
}};

// Years {BLACK_MOON_FIRST_YEAR} to {BLACK_MOON_LAST_YEAR}, ten a row.
constexpr std::int32_t kBlackMoonJan[] = {{
    // {BLACK_MOON_FIRST_YEAR}-{HISTORICAL_BLACK_MOON_FIRST_YEAR - 1}: mean apogee
{format_rows(black[:hist_bm_from], 10)}
    // {HISTORICAL_BLACK_MOON_FIRST_YEAR}-{HISTORICAL_BLACK_MOON_FIRST_YEAR + len(HISTORICAL_BLACK_MOON) - 1}: historical
{format_rows(black[hist_bm_from:hist_bm_to], 10)}
    // {HISTORICAL_BLACK_MOON_FIRST_YEAR + len(HISTORICAL_BLACK_MOON)}-{BLACK_MOON_LAST_YEAR}: mean apogee
{format_rows(black[hist_bm_to:], 10)}
}};

static_assert(sizeof(kBlackMoonJan) / sizeof(kBlackMoonJan[0]) == {BLACK_MOON_LAST_YEAR - BLACK_MOON_FIRST_YEAR + 1});

}} // namespace

const std::span<const std::int32_t> NodeIngressDays(kNodeIngressDays);
const std::span<const std::int32_t> BlackMoonJan(kBlackMoonJan);
const int kBlackMoonFirstYear = {BLACK_MOON_FIRST_YEAR};
const int kBlackMoonLastYear = {BLACK_MOON_LAST_YEAR};

}} // namespace agenda
"""
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main(argv):
    if len(argv) == 2 and argv[1] != "--check":
        write(argv[1])
        return 0
    if len(argv) <= 2:
        check()
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
