#!/usr/bin/env python3
"""Writes data/Agenda_DV.txt, the agenda delivered beside the program.

The file holds the French legal holidays, the Christian, Muslim and Jewish
feasts, and the other days a French calendar shows. Yearly and Easter-relative
days are single lines; everything that needs a calendar computation the agenda
line format cannot express (the Hebrew and Islamic calendars, feasts too far
from Easter for the two-character offset, Advent, Mother's Day, solstices and
equinoxes) is written as one dated line per year.

    python3 tools/gen_holidays/gen_agenda_dv.py            # writes data/Agenda_DV.txt
    python3 tools/gen_holidays/gen_agenda_dv.py --check    # checks against known dates only
    python3 tools/gen_holidays/gen_agenda_dv.py --first 2024 --last 2050 -o FILE

Only the standard library is used. The output is UTF-8 with LF; the build turns
it into Windows-1252 with CR LF.
"""

import argparse
import datetime as dt
import math
import os
import sys

FIRST_YEAR = 2024
LAST_YEAR = 2050

# ---------------------------------------------------------------------------
# Agenda lines


def field(text):
    return '"' + text.replace('"', '""') + '"'


def line(day, month, year, label, level=0, flags="", weekday="???", cycle="???"):
    fields = [day, month, year, weekday, cycle, str(level), flags, "", label, "??", "??", "????"]
    return ",".join(field(f) for f in fields)


def dated(date, label, level=0, flags=""):
    return line("%02d" % date.day, "%02d" % date.month, "%04d" % date.year, label, level, flags)



def dated_by_year(feasts, first, last, flags):
    """Dated lines of (date, label, level) in date order, each year after a comment line."""
    lines, year = [], None
    for d, label, level in sorted(f for f in feasts if first <= f[0].year <= last):
        if d.year != year:
            year = d.year
            lines.append(comment(" %d" % year))
        lines.append(dated(d, label, level, flags))
    return lines

def yearly(day, month, label, level=0, flags=""):
    return line("%02d" % day, "%02d" % month, "????", label, level, flags)


def easter_relative(offset, label, level=0, flags=""):
    # Day field = offset from Easter Sunday; two characters, so -9 ... 99.
    assert -9 <= offset <= 99, offset
    day = "%02d" % offset if offset >= 0 else "%d" % offset
    return line(day, "00", "PAQU", label, level, flags)


def weekday_rule(month, rule, label, level=0, flags=""):
    return line("??", "%02d" % month, "????", label, level, flags, weekday=rule)


def comment(text=""):
    return ";" + text if text else ";"


# ---------------------------------------------------------------------------
# Gregorian calendar helpers


def easter_sunday(year):
    """Gregorian Easter (anonymous Gregorian algorithm, Meeus ch. 8)."""
    a = year % 19
    b, c = divmod(year, 100)
    d, e = divmod(b, 4)
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = divmod(c, 4)
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month, day = divmod(h + l - 7 * m + 114, 31)
    return dt.date(year, month, day + 1)


def last_weekday(year, month, weekday):
    """Last given weekday (Monday = 0 ... Sunday = 6) of the month."""
    nxt = dt.date(year + (month == 12), month % 12 + 1, 1)
    d = nxt - dt.timedelta(days=1)
    return d - dt.timedelta(days=(d.weekday() - weekday) % 7)


def first_weekday(year, month, weekday):
    d = dt.date(year, month, 1)
    return d + dt.timedelta(days=(weekday - d.weekday()) % 7)


SUNDAY = 6


def mothers_day(year):
    """Last Sunday of May, moved to the first Sunday of June when it is Whit Sunday."""
    d = last_weekday(year, 5, SUNDAY)
    if d == easter_sunday(year) + dt.timedelta(days=49):
        d = first_weekday(year, 6, SUNDAY)
    return d


def advent_sunday(year, n):
    """n-th Sunday of Advent (1-4): the 4th is the last Sunday before Christmas."""
    christmas = dt.date(year, 12, 25)
    fourth = christmas - dt.timedelta(days=(christmas.weekday() - SUNDAY) % 7 or 7)
    return fourth - dt.timedelta(weeks=4 - n)


def epiphany_sunday(year):
    """In France the Epiphany is kept on the Sunday between 2 and 8 January."""
    return first_weekday(year, 1, SUNDAY) if dt.date(year, 1, 1).weekday() != SUNDAY \
        else dt.date(year, 1, 8)


# Julian day of 0 h UT of a date, and back.
JD_OF_ORDINAL_0 = 1721424.5


def jd_of_date(d):
    return d.toordinal() + JD_OF_ORDINAL_0


def jd_of_datetime(t):
    return jd_of_date(t.date()) + (t - dt.datetime.combine(t.date(), dt.time())).total_seconds() / 86400


def datetime_of_jd(jd):
    ordinal_f = jd - JD_OF_ORDINAL_0
    ordinal = math.floor(ordinal_f)
    seconds = round((ordinal_f - ordinal) * 86400)
    return dt.datetime.fromordinal(ordinal) + dt.timedelta(seconds=seconds)


def delta_t_seconds(year):
    # Espenak & Meeus polynomial for 2005-2050; a few seconds off the measured
    # values, far below the minute these dates are given to.
    t = year - 2000
    return 62.92 + 0.32217 * t + 0.005589 * t * t


def paris_time(ut):
    """French legal time of a UT instant: CET, CEST from the last Sunday of March
    01:00 UT to the last Sunday of October 01:00 UT (the European rule, assumed to
    last)."""
    y = ut.year
    start = dt.datetime.combine(last_weekday(y, 3, SUNDAY), dt.time(1))
    end = dt.datetime.combine(last_weekday(y, 10, SUNDAY), dt.time(1))
    return ut + dt.timedelta(hours=2 if start <= ut < end else 1)


# ---------------------------------------------------------------------------
# Solstices and equinoxes (Meeus, Astronomical Algorithms, ch. 27)

_EQUINOX_MEAN = {  # years 1000-3000, Y = (year - 2000) / 1000
    3: (2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057),
    6: (2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030),
    9: (2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078),
    12: (2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032),
}

_EQUINOX_TERMS = [
    (485, 324.96, 1934.136), (203, 337.23, 32964.467), (199, 342.08, 20.186),
    (182, 27.85, 445267.112), (156, 73.14, 45036.886), (136, 171.52, 22518.443),
    (77, 222.54, 65928.934), (74, 296.72, 3034.906), (70, 243.58, 9037.513),
    (58, 119.81, 33718.147), (52, 297.17, 150.678), (50, 21.02, 2281.226),
    (45, 247.54, 29929.562), (44, 325.15, 31555.956), (29, 60.93, 4443.417),
    (18, 155.12, 67555.328), (17, 288.79, 4562.452), (16, 198.04, 62894.029),
    (14, 199.76, 31436.921), (12, 95.39, 14577.848), (12, 287.11, 31931.756),
    (12, 320.81, 34777.259), (9, 227.73, 1222.114), (8, 15.45, 16859.074),
]


def season_jde(year, month):
    y = (year - 2000) / 1000
    c = _EQUINOX_MEAN[month]
    jde0 = c[0] + c[1] * y + c[2] * y ** 2 + c[3] * y ** 3 + c[4] * y ** 4
    t = (jde0 - 2451545.0) / 36525
    w = math.radians(35999.373 * t - 2.47)
    dl = 1 + 0.0334 * math.cos(w) + 0.0007 * math.cos(2 * w)
    s = sum(a * math.cos(math.radians(b + cc * t)) for a, b, cc in _EQUINOX_TERMS)
    return jde0 + 0.00001 * s / dl


def season_ut(year, month):
    return datetime_of_jd(season_jde(year, month) - delta_t_seconds(year) / 86400)


# ---------------------------------------------------------------------------
# New moons (Meeus ch. 49)


def new_moon_jde(k):
    t = k / 1236.85
    jde = (2451550.09766 + 29.530588861 * k + 0.00015437 * t ** 2
           - 0.000000150 * t ** 3 + 0.00000000073 * t ** 4)
    e = 1 - 0.002516 * t - 0.0000074 * t ** 2
    rad = math.radians
    m = rad(2.5534 + 29.10535670 * k - 0.0000014 * t ** 2 - 0.00000011 * t ** 3)
    mp = rad(201.5643 + 385.81693528 * k + 0.0107582 * t ** 2 + 0.00001238 * t ** 3
             - 0.000000058 * t ** 4)
    f = rad(160.7108 + 390.67050284 * k - 0.0016118 * t ** 2 - 0.00000227 * t ** 3
            + 0.000000011 * t ** 4)
    om = rad(124.7746 - 1.56375588 * k + 0.0020672 * t ** 2 + 0.00000215 * t ** 3)
    s = math.sin
    corr = (-0.40720 * s(mp) + 0.17241 * e * s(m) + 0.01608 * s(2 * mp)
            + 0.01039 * s(2 * f) + 0.00739 * e * s(mp - m) - 0.00514 * e * s(mp + m)
            + 0.00208 * e * e * s(2 * m) - 0.00111 * s(mp - 2 * f)
            - 0.00057 * s(mp + 2 * f) + 0.00056 * e * s(2 * mp + m)
            - 0.00042 * s(3 * mp) + 0.00042 * e * s(m + 2 * f)
            + 0.00038 * e * s(m - 2 * f) - 0.00024 * e * s(2 * mp - m)
            - 0.00017 * s(om) - 0.00007 * s(mp + 2 * m) + 0.00004 * s(2 * mp - 2 * f)
            + 0.00004 * s(3 * m) + 0.00003 * s(mp + m - 2 * f) + 0.00003 * s(2 * mp + 2 * f)
            - 0.00003 * s(mp + m + 2 * f) + 0.00003 * s(mp - m + 2 * f)
            - 0.00002 * s(mp - m - 2 * f) - 0.00002 * s(3 * mp + m) + 0.00002 * s(4 * mp))
    planetary = [
        (0.000325, 299.77, 0.107408, -0.009173), (0.000165, 251.88, 0.016321, 0),
        (0.000164, 251.83, 26.651886, 0), (0.000126, 349.42, 36.412478, 0),
        (0.000110, 84.66, 18.206239, 0), (0.000062, 141.74, 53.303771, 0),
        (0.000060, 207.14, 2.453732, 0), (0.000056, 154.84, 7.306860, 0),
        (0.000047, 34.52, 27.261239, 0), (0.000042, 207.19, 0.121824, 0),
        (0.000040, 291.34, 1.844379, 0), (0.000037, 161.72, 24.198154, 0),
        (0.000035, 239.56, 25.513099, 0), (0.000023, 331.55, 3.592518, 0),
    ]
    corr += sum(a * s(rad(b + c * k + d * t * t)) for a, b, c, d in planetary)
    return jde + corr


def new_moon_ut_near(jd):
    k = round((jd - 2451550.09766) / 29.530588861)
    jde = new_moon_jde(k)
    when = datetime_of_jd(jde)
    return datetime_of_jd(jde - delta_t_seconds(when.year) / 86400)


# ---------------------------------------------------------------------------
# Sun and Moon setting at Mecca
#
# The Sun from Meeus ch. 25 (0.01 degree), the Moon from the main terms of
# ELP-2000/82 as given in Meeus ch. 47 (about 10 arc-seconds), nutation from the
# short series of ch. 22, sidereal time from ch. 12. A body sets when its centre
# reaches the standard altitude h0 of Meeus ch. 15: -0.8333 degree for the Sun
# (refraction and semi-diameter); 0.7275 * parallax - 0.5667 degree for the
# Moon, whose parallax lowers it by up to a degree. The errors amount to a few
# seconds of time; the closest evening of 2024-2050 has the Moon setting eleven
# seconds after the Sun, most are minutes apart.

MECCA_LAT, MECCA_LON = 21.4225, 39.8262

# Longitude (10^-6 degree) and distance (10^-3 km) of the Moon: multiples of
# D, M, M', F and the two coefficients (Meeus table 47.A).
_MOON_LR = [
    (0, 0, 1, 0, 6288774, -20905355), (2, 0, -1, 0, 1274027, -3699111),
    (2, 0, 0, 0, 658314, -2955968), (0, 0, 2, 0, 213618, -569925),
    (0, 1, 0, 0, -185116, 48888), (0, 0, 0, 2, -114332, -3149),
    (2, 0, -2, 0, 58793, 246158), (2, -1, -1, 0, 57066, -152138),
    (2, 0, 1, 0, 53322, -170733), (2, -1, 0, 0, 45758, -204586),
    (0, 1, -1, 0, -40923, -129620), (1, 0, 0, 0, -34720, 108743),
    (0, 1, 1, 0, -30383, 104755), (2, 0, 0, -2, 15327, 10321),
    (0, 0, 1, 2, -12528, 0), (0, 0, 1, -2, 10980, 79661),
    (4, 0, -1, 0, 10675, -34782), (0, 0, 3, 0, 10034, -23210),
    (4, 0, -2, 0, 8548, -21636), (2, 1, -1, 0, -7888, 24208),
    (2, 1, 0, 0, -6766, 30824), (1, 0, -1, 0, -5163, -8379),
    (1, 1, 0, 0, 4987, -16675), (2, -1, 1, 0, 4036, -12831),
    (2, 0, 2, 0, 3994, -10445), (4, 0, 0, 0, 3861, -11650),
    (2, 0, -3, 0, 3665, 14403), (0, 1, -2, 0, -2689, -7003),
    (2, 0, -1, 2, -2602, 0), (2, -1, -2, 0, 2390, 10056),
    (1, 0, 1, 0, -2348, 6322), (2, -2, 0, 0, 2236, -9884),
    (0, 1, 2, 0, -2120, 5751), (0, 2, 0, 0, -2069, 0),
    (2, -2, -1, 0, 2048, -4950), (2, 0, 1, -2, -1773, 4130),
    (2, 0, 0, 2, -1595, 0), (4, -1, -1, 0, 1215, -3958),
    (0, 0, 2, 2, -1110, 0), (3, 0, -1, 0, -892, 3258),
    (2, 1, 1, 0, -810, 2616), (4, -1, -2, 0, 759, -1897),
    (0, 2, -1, 0, -713, -2117), (2, 2, -1, 0, -700, 2354),
    (2, 1, -2, 0, 691, 0), (2, -1, 0, -2, 596, 0),
    (4, 0, 1, 0, 549, -1423), (0, 0, 4, 0, 537, -1117),
    (4, -1, 0, 0, 520, -1571), (1, 0, -2, 0, -487, -1739),
    (2, 1, 0, -2, -399, 0), (0, 0, 2, -2, -381, -4421),
    (1, 1, 1, 0, 351, 0), (3, 0, -2, 0, -340, 0),
    (4, 0, -3, 0, 330, 0), (2, -1, 2, 0, 327, 0),
    (0, 2, 1, 0, -323, 1165), (1, 1, -1, 0, 299, 0),
    (2, 0, 3, 0, 294, 0), (2, 0, -1, -2, 0, 8752),
]

# Latitude of the Moon (10^-6 degree), Meeus table 47.B.
_MOON_B = [
    (0, 0, 0, 1, 5128122), (0, 0, 1, 1, 280602), (0, 0, 1, -1, 277693),
    (2, 0, 0, -1, 173237), (2, 0, -1, 1, 55413), (2, 0, -1, -1, 46271),
    (2, 0, 0, 1, 32573), (0, 0, 2, 1, 17198), (2, 0, 1, -1, 9266),
    (0, 0, 2, -1, 8822), (2, -1, 0, -1, 8216), (2, 0, -2, -1, 4324),
    (2, 0, 1, 1, 4200), (2, 1, 0, -1, -3359), (2, -1, -1, 1, 2463),
    (2, -1, 0, 1, 2211), (2, -1, -1, -1, 2065), (0, 1, -1, -1, -1870),
    (4, 0, -1, -1, 1828), (0, 1, 0, 1, -1794), (0, 0, 0, 3, -1749),
    (0, 1, -1, 1, -1565), (1, 0, 0, 1, -1491), (0, 1, 1, 1, -1475),
    (0, 1, 1, -1, -1410), (0, 1, 0, -1, -1344), (1, 0, 0, -1, -1335),
    (0, 0, 3, 1, 1107), (4, 0, 0, -1, 1021), (4, 0, -1, 1, 833),
    (0, 0, 1, -3, 777), (4, 0, -2, 1, 671), (2, 0, 0, -3, 607),
    (2, 0, 2, -1, 596), (2, -1, 1, -1, 491), (2, 0, -2, 1, -451),
    (0, 0, 3, -1, 439), (2, 0, 2, 1, 422), (2, 0, -3, -1, 421),
    (2, 1, -1, 1, -366), (2, 1, 0, 1, -351), (4, 0, 0, 1, 331),
    (2, -1, 1, 1, 315), (2, -2, 0, -1, 302), (0, 0, 1, 3, -283),
    (2, 1, 1, -1, -229), (1, 1, 0, -1, 223), (1, 1, 0, 1, 223),
    (0, 1, -2, -1, -220), (2, 1, -1, -1, -220), (1, 0, 1, 1, -185),
    (2, -1, -2, -1, 181), (0, 1, 2, 1, -177), (4, 0, -2, -1, 176),
    (4, -1, -1, -1, 166), (1, 0, 1, -1, -164), (4, 0, 1, -1, 132),
    (1, 0, -1, -1, -119), (4, -1, 0, -1, 115), (2, -2, 0, 1, 107),
]


def moon_position(jde):
    """Geocentric ecliptic longitude and latitude of date (degrees, without
    nutation) and distance (km) of the Moon."""
    t = (jde - 2451545.0) / 36525
    lp = 218.3164477 + 481267.88123421 * t - 0.0015786 * t ** 2 + t ** 3 / 538841 - t ** 4 / 65194000
    d = 297.8501921 + 445267.1114034 * t - 0.0018819 * t ** 2 + t ** 3 / 545868 - t ** 4 / 113065000
    m = 357.5291092 + 35999.0502909 * t - 0.0001536 * t ** 2 + t ** 3 / 24490000
    mp = 134.9633964 + 477198.8675055 * t + 0.0087414 * t ** 2 + t ** 3 / 69699 - t ** 4 / 14712000
    f = 93.2720950 + 483202.0175233 * t - 0.0036539 * t ** 2 - t ** 3 / 3526000 + t ** 4 / 863310000
    a1 = 119.75 + 131.849 * t
    a2 = 53.09 + 479264.290 * t
    a3 = 313.45 + 481266.484 * t
    e = 1 - 0.002516 * t - 0.0000074 * t ** 2  # the Earth's eccentricity shrinks the terms in M
    rad = math.radians
    sl = sr = sb = 0.0
    for cd, cm, cmp, cf, cl, cr in _MOON_LR:
        arg = rad(cd * d + cm * m + cmp * mp + cf * f)
        k = e ** abs(cm)
        sl += cl * k * math.sin(arg)
        sr += cr * k * math.cos(arg)
    for cd, cm, cmp, cf, cb in _MOON_B:
        sb += cb * e ** abs(cm) * math.sin(rad(cd * d + cm * m + cmp * mp + cf * f))
    # Venus, Jupiter and the flattening of the Earth.
    sl += 3958 * math.sin(rad(a1)) + 1962 * math.sin(rad(lp - f)) + 318 * math.sin(rad(a2))
    sb += (-2235 * math.sin(rad(lp)) + 382 * math.sin(rad(a3)) + 175 * math.sin(rad(a1 - f))
           + 175 * math.sin(rad(a1 + f)) + 127 * math.sin(rad(lp - mp)) - 115 * math.sin(rad(lp + mp)))
    return (lp + sl / 1e6) % 360, sb / 1e6, 385000.56 + sr / 1000


def sun_apparent_longitude(jde):
    """Meeus ch. 25, low accuracy; aberration and nutation included."""
    t = (jde - 2451545.0) / 36525
    l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t ** 2
    m = math.radians(357.52911 + 35999.05029 * t - 0.0001537 * t ** 2)
    c = ((1.914602 - 0.004817 * t - 0.000014 * t ** 2) * math.sin(m)
         + (0.019993 - 0.000101 * t) * math.sin(2 * m) + 0.000289 * math.sin(3 * m))
    omega = math.radians(125.04 - 1934.136 * t)
    return (l0 + c - 0.00569 - 0.00478 * math.sin(omega)) % 360


def nutation(jde):
    """Nutation in longitude and true obliquity of the ecliptic, degrees."""
    t = (jde - 2451545.0) / 36525
    om = math.radians(125.04452 - 1934.136261 * t)
    ls = math.radians(280.4665 + 36000.7698 * t)
    lm = math.radians(218.3165 + 481267.8813 * t)
    dpsi = -17.20 * math.sin(om) - 1.32 * math.sin(2 * ls) - 0.23 * math.sin(2 * lm) + 0.21 * math.sin(2 * om)
    deps = 9.20 * math.cos(om) + 0.57 * math.cos(2 * ls) + 0.10 * math.cos(2 * lm) - 0.09 * math.cos(2 * om)
    eps0 = 23.4392911 - 0.0130042 * t - 1.64e-7 * t ** 2 + 5.04e-7 * t ** 3
    return dpsi / 3600, eps0 + deps / 3600


def equatorial(lam, beta, eps):
    """Right ascension and declination (degrees) of ecliptic coordinates."""
    lam, beta, eps = math.radians(lam), math.radians(beta), math.radians(eps)
    ra = math.atan2(math.sin(lam) * math.cos(eps) - math.tan(beta) * math.sin(eps), math.cos(lam))
    dec = math.asin(math.sin(beta) * math.cos(eps) + math.cos(beta) * math.sin(eps) * math.sin(lam))
    return math.degrees(ra) % 360, math.degrees(dec)


def jde_of_jd(jd):
    return jd + delta_t_seconds(datetime_of_jd(jd).year) / 86400


def sun_for_setting(jd):
    """Right ascension, declination and standard altitude of the Sun at a UT instant."""
    jde = jde_of_jd(jd)
    _, eps = nutation(jde)
    return equatorial(sun_apparent_longitude(jde), 0.0, eps) + (-0.8333,)


def moon_for_setting(jd):
    """Right ascension, declination and standard altitude of the Moon at a UT instant."""
    jde = jde_of_jd(jd)
    lam, beta, distance = moon_position(jde)
    dpsi, eps = nutation(jde)
    parallax = math.degrees(math.asin(6378.14 / distance))
    return equatorial(lam + dpsi, beta, eps) + (0.7275 * parallax - 0.5667,)


def sidereal_time(jd):
    """Greenwich mean sidereal time at a UT instant, degrees (Meeus 12.4)."""
    t = (jd - 2451545.0) / 36525
    return (280.46061837 + 360.98564736629 * (jd - 2451545.0)
            + 0.000387933 * t ** 2 - t ** 3 / 38710000) % 360


def setting_jd(body, guess, lat, lon):
    """The setting (descending through its standard altitude) of a body nearest
    to the UT instant `guess`: Newton steps on the hour angle, the body's own
    motion being slow beside the Earth's turn."""
    phi = math.radians(lat)
    jd = guess
    for _ in range(20):
        ra, dec, h0 = body(jd)
        dec = math.radians(dec)
        cos_h = (math.sin(math.radians(h0)) - math.sin(phi) * math.sin(dec)) / (math.cos(phi) * math.cos(dec))
        h_set = math.degrees(math.acos(cos_h))
        h_now = (sidereal_time(jd) + lon - ra + 180) % 360 - 180
        step = (h_set - h_now) / 360.985647
        jd += step
        if abs(step) < 1e-6:  # a tenth of a second
            break
    return jd


def sunset_ut(date, lat, lon):
    noon = jd_of_date(date) + 0.5 - lon / 360
    return datetime_of_jd(setting_jd(sun_for_setting, noon + 0.25, lat, lon))


def moonset_ut(sunset, lat, lon):
    """The moonset nearest to a sunset: near new moon, the one of that evening."""
    return datetime_of_jd(setting_jd(moon_for_setting, jd_of_datetime(sunset), lat, lon))


# ---------------------------------------------------------------------------
# Islamic calendar
#
# The tabular (arithmetic) calendar only tells which new moon opens which month.
# The month then follows the Umm al-Qura rule: on the evening of the 29th, the
# next month begins the following day when, at sunset in Mecca, the conjunction
# has taken place and the Moon sets after the Sun; otherwise the month has 30
# days. Counted from the conjunction, that is the first evening meeting both
# conditions: the evening of the conjunction's day, or the next one, when the
# Moon is a day old and well clear of the Sun. Announced dates, which depend on a
# sighting or on each country's criterion, may differ by a day.

ISLAMIC_EPOCH = dt.date(622, 7, 19).toordinal()  # 16 July 622 Julian = 19 July proleptic Gregorian


def tabular_islamic(year, month, day=1):
    return dt.date.fromordinal(day + 29 * (month - 1) + (6 * month - 1) // 11
                               + (year - 1) * 354 + (3 + 11 * year) // 30
                               + ISLAMIC_EPOCH - 1)


def islamic_month_start(year, month):
    tab = tabular_islamic(year, month)
    conj = new_moon_ut_near(jd_of_date(tab) - 1.5)
    evening = conj.date()  # sunset in Mecca is near 15 h UT: the UT date is Mecca's date
    while True:
        sunset = sunset_ut(evening, MECCA_LAT, MECCA_LON)
        if conj < sunset < moonset_ut(sunset, MECCA_LAT, MECCA_LON):
            break
        evening += dt.timedelta(days=1)
    start = evening + dt.timedelta(days=1)
    assert abs((start - tab).days) <= 2, (year, month, start, tab)
    return start


def islamic_date(year, month, day):
    return islamic_month_start(year, month) + dt.timedelta(days=day - 1)


# ---------------------------------------------------------------------------
# Hebrew calendar: molad of Tishri and the four postponements (dehiyyot), in the
# arithmetic form of Dershowitz & Reingold, Calendrical Calculations.

HEBREW_EPOCH = -1373427  # R.D. of 1 Tishri AM 1 (7 October 3761 BCE, Julian)


def hebrew_leap(year):
    return (7 * year + 1) % 19 < 7


def hebrew_elapsed_days(year):
    months = (235 * year - 234) // 19
    parts = 12084 + 13753 * months
    days = 29 * months + parts // 25920
    # Molad zaken and lo ADU rosh: no Sunday, Wednesday or Friday new year.
    return days + 1 if (3 * (days + 1)) % 7 < 3 else days


def hebrew_year_length_correction(year):
    ny0 = hebrew_elapsed_days(year - 1)
    ny1 = hebrew_elapsed_days(year)
    ny2 = hebrew_elapsed_days(year + 1)
    if ny2 - ny1 == 356:  # GaTaRaD
        return 2
    if ny1 - ny0 == 382:  # BeTUTeKaPoT
        return 1
    return 0


def rosh_hashana(year):
    return dt.date.fromordinal(HEBREW_EPOCH + hebrew_elapsed_days(year)
                               + hebrew_year_length_correction(year))


def hebrew_year_length(year):
    return (rosh_hashana(year + 1) - rosh_hashana(year)).days


def hebrew_feasts(year):
    """The feasts of Hebrew year `year`, as (first day, label)."""
    rh = rosh_hashana(year)
    length = hebrew_year_length(year)
    assert length in (353, 354, 355, 383, 384, 385), (year, length)
    heshvan = 30 if length % 10 == 5 else 29
    pessah = rosh_hashana(year + 1) - dt.timedelta(days=163)  # 15 Nisan
    day = dt.timedelta
    return [
        (rh, "Roch Hachana, an %d" % year),
        (rh + day(9), "Yom Kippour"),
        (rh + day(14), "Souccot (1er jour)"),
        (rh + day(22), "Simhat Torah"),
        (rh + day(30 + heshvan + 24), "Hanoukka (1er jour)"),  # 25 Kislev
        (pessah - day(30), "Pourim"),  # 14 Adar (Adar II in a leap year)
        (pessah, "Pessah (1er jour)"),
        (pessah + day(50), "Chavouot (1er jour)"),  # 6 Sivan
    ]


# ---------------------------------------------------------------------------
# Checks against dates known from published calendars


def check():
    known = [
        ("Pâques 2024", easter_sunday(2024), dt.date(2024, 3, 31)),
        ("Pâques 2025", easter_sunday(2025), dt.date(2025, 4, 20)),
        ("Pâques 2038", easter_sunday(2038), dt.date(2038, 4, 25)),
        ("Fête des mères 2024", mothers_day(2024), dt.date(2024, 5, 26)),
        ("Fête des mères 2025 (Pentecôte le 8 juin)", mothers_day(2025), dt.date(2025, 5, 25)),
        ("Fête des mères 2027 (Pentecôte le 16 mai)", mothers_day(2027), dt.date(2027, 5, 30)),
        ("Fête des mères 2004 (Pentecôte le 30 mai)", mothers_day(2004), dt.date(2004, 6, 6)),
        ("1er dimanche de l'Avent 2024", advent_sunday(2024, 1), dt.date(2024, 12, 1)),
        ("4e dimanche de l'Avent 2022 (Noël un dimanche)", advent_sunday(2022, 4), dt.date(2022, 12, 18)),
        ("Épiphanie 2023 (1er janvier un dimanche)", epiphany_sunday(2023), dt.date(2023, 1, 8)),
        ("Épiphanie 2025", epiphany_sunday(2025), dt.date(2025, 1, 5)),
        ("Roch Hachana 5785", rosh_hashana(5785), dt.date(2024, 10, 3)),
        ("Roch Hachana 5786", rosh_hashana(5786), dt.date(2025, 9, 23)),
        ("Roch Hachana 5784", rosh_hashana(5784), dt.date(2023, 9, 16)),
        ("Pessah 2025", dict((l, d) for d, l in hebrew_feasts(5785))["Pessah (1er jour)"], dt.date(2025, 4, 13)),
        ("Pessah 2024", dict((l, d) for d, l in hebrew_feasts(5784))["Pessah (1er jour)"], dt.date(2024, 4, 23)),
        ("Yom Kippour 2025", rosh_hashana(5786) + dt.timedelta(days=9), dt.date(2025, 10, 2)),
        ("Hanoukka 2024", dict((l, d) for d, l in hebrew_feasts(5785))["Hanoukka (1er jour)"], dt.date(2024, 12, 26)),
        ("Pourim 2024", dict((l, d) for d, l in hebrew_feasts(5784))["Pourim"], dt.date(2024, 3, 24)),
        ("Chavouot 2025", dict((l, d) for d, l in hebrew_feasts(5785))["Chavouot (1er jour)"], dt.date(2025, 6, 2)),
        ("Début du Ramadan 2024", islamic_date(1445, 9, 1), dt.date(2024, 3, 11)),
        ("Aïd el-Fitr 2024", islamic_date(1445, 10, 1), dt.date(2024, 4, 10)),
        ("Aïd el-Kébir 2024", islamic_date(1445, 12, 10), dt.date(2024, 6, 16)),
        ("Début du Ramadan 2025", islamic_date(1446, 9, 1), dt.date(2025, 3, 1)),
        ("Aïd el-Fitr 2025", islamic_date(1446, 10, 1), dt.date(2025, 3, 30)),
        ("Aïd el-Kébir 2025", islamic_date(1446, 12, 10), dt.date(2025, 6, 6)),
        ("Aïd el-Fitr 2023", islamic_date(1444, 10, 1), dt.date(2023, 4, 21)),
        ("Aïd el-Fitr 2022", islamic_date(1443, 10, 1), dt.date(2022, 5, 2)),
        ("Aïd el-Fitr 2020", islamic_date(1441, 10, 1), dt.date(2020, 5, 24)),
        ("Aïd el-Kébir 2020", islamic_date(1441, 12, 10), dt.date(2020, 7, 31)),
        # Umm al-Qura calendar: evenings when the conjunction is before sunset but
        # the Moon sets first, so that the month begins a day later.
        ("Mawlid 2029 (Umm al-Qura)", islamic_date(1451, 3, 12), dt.date(2029, 7, 24)),
        ("Aïd el-Kébir 2038 (Umm al-Qura)", islamic_date(1459, 12, 10), dt.date(2038, 1, 16)),
        ("Jour de l'An de l'Hégire 1461 (Umm al-Qura)", islamic_date(1461, 1, 1), dt.date(2039, 1, 26)),
        ("Jour de l'An de l'Hégire 1465 (Umm al-Qura)", islamic_date(1465, 1, 1), dt.date(2042, 12, 14)),
        ("Jour de l'An de l'Hégire 1466 (Umm al-Qura)", islamic_date(1466, 1, 1), dt.date(2043, 12, 3)),
        ("Aïd el-Kébir 2045 (Umm al-Qura)", islamic_date(1467, 12, 10), dt.date(2045, 10, 21)),
        ("Jour de l'An de l'Hégire 1469 (Umm al-Qura)", islamic_date(1469, 1, 1), dt.date(2046, 10, 31)),
        ("Aïd el-Kébir 2048 (Umm al-Qura)", islamic_date(1470, 12, 10), dt.date(2048, 9, 19)),
        ("Début du Ramadan 2049 (Umm al-Qura)", islamic_date(1471, 9, 1), dt.date(2049, 6, 2)),
        ("Aïd el-Kébir 2049 (Umm al-Qura)", islamic_date(1471, 12, 10), dt.date(2049, 9, 8)),
        ("Aïd el-Kébir 2050 (Umm al-Qura)", islamic_date(1472, 12, 10), dt.date(2050, 8, 28)),
    ]
    starts = [islamic_month_start(h, m) for h in range(1441, 1477) for m in range(1, 13)]
    lengths = sorted(set((b - a).days for a, b in zip(starts, starts[1:])))
    known.append(("Mois hégiriens de 1441 à 1476 : 29 ou 30 jours", lengths, [29, 30]))
    moon = moon_position(2448724.5)  # Meeus example 47.a: 1992 April 12, 0 h TD
    moon_ok = (abs(moon[0] - 133.162655) < 1e-5 and abs(moon[1] + 3.229126) < 1e-5
               and abs(moon[2] - 368409.7) < 0.1)
    instants = [  # UT, to the minute
        ("Nouvelle lune 8 avril 2024", new_moon_ut_near(jd_of_date(dt.date(2024, 4, 8))), dt.datetime(2024, 4, 8, 18, 21)),
        ("Nouvelle lune 29 mars 2025", new_moon_ut_near(jd_of_date(dt.date(2025, 3, 29))), dt.datetime(2025, 3, 29, 10, 58)),
        ("Équinoxe de mars 2024", season_ut(2024, 3), dt.datetime(2024, 3, 20, 3, 6)),
        ("Solstice de juin 2024", season_ut(2024, 6), dt.datetime(2024, 6, 20, 20, 51)),
        ("Équinoxe de septembre 2024", season_ut(2024, 9), dt.datetime(2024, 9, 22, 12, 44)),
        ("Solstice de décembre 2024", season_ut(2024, 12), dt.datetime(2024, 12, 21, 9, 20)),
        ("Solstice de juin 2025", season_ut(2025, 6), dt.datetime(2025, 6, 21, 2, 42)),
    ]
    failed = not moon_ok
    print("%-4s %-50s %.6f %.6f %.1f km" % ("ok" if moon_ok else "FAIL", "Lune le 12 avril 1992 à 0 h TD", *moon))
    for name, got, want in known:
        ok = got == want
        failed += not ok
        print("%-4s %-50s %s%s" % ("ok" if ok else "FAIL", name, got, "" if ok else "  (attendu %s)" % want))
    for name, got, want in instants:
        ok = abs((got - want).total_seconds()) <= 120
        failed += not ok
        print("%-4s %-50s %s UT%s" % ("ok" if ok else "FAIL", name, got.strftime("%Y-%m-%d %H:%M:%S"),
                                      "" if ok else "  (attendu %s)" % want))
    return failed == 0


# ---------------------------------------------------------------------------
# The file


def hm(t):
    t = t + dt.timedelta(seconds=30)
    return "%d h %02d" % (t.hour, t.minute)


def generate(first, last):
    out = []
    c = comment
    out += [
        c(" Agenda_DV.txt : agenda livré avec le programme (fêtes et jours particuliers)."),
        c(" Ce fichier est remplacé à chaque mise à jour du programme : ajoutez vos propres"),
        c(" événements dans Agenda.txt, pas ici."),
        c(" Lignes générées par tools/gen_holidays/gen_agenda_dv.py pour les années %d à %d." % (first, last)),
        c(" Le niveau d'une ligne est le nombre de jours pendant lesquels elle est annoncée à l'avance."),
        c(" Drapeaux : l = jour férié, c = fête chrétienne, m = fête musulmane, i = fête juive ;"),
        c(" chaque catégorie peut être masquée dans les préférences."),
        c(),
        c("=== Jours fériés en France (drapeau l) ==="),
        c(" Dates fixes, puis les fériés mobiles comptés depuis Pâques (année PAQU, le jour = décalage)."),
        yearly(1, 1, "Jour de l'An", 5, "l"),
        yearly(1, 5, "Fête du Travail", 5, "l"),
        yearly(8, 5, "Victoire 1945", 5, "l"),
        yearly(14, 7, "Fête nationale", 5, "l"),
        yearly(15, 8, "Assomption (férié)", 5, "l"),
        yearly(1, 11, "Toussaint (férié)", 5, "l"),
        yearly(11, 11, "Armistice 1918", 5, "l"),
        yearly(25, 12, "Noël (férié)", 5, "l"),
        easter_relative(1, "Lundi de Pâques", 5, "l"),
        easter_relative(39, "Ascension (férié)", 5, "l"),
        easter_relative(50, "Lundi de Pentecôte", 5, "l"),
        c(" Fériés seulement en Alsace et en Moselle :"),
        easter_relative(-2, "Vendredi saint (férié en Alsace-Moselle)", 3, "l"),
        yearly(26, 12, "Saint-Étienne (férié en Alsace-Moselle)", 3, "l"),
        c(),
        c("=== Fêtes chrétiennes (drapeau c) ==="),
        c(" Fêtes mobiles à moins de 100 jours après Pâques (ou 9 jours avant) : comptées depuis Pâques."),
        easter_relative(-7, "Rameaux", 3, "c"),
        easter_relative(-3, "Jeudi saint", 1, "c"),
        easter_relative(-2, "Vendredi saint", 1, "c"),
        easter_relative(0, "Pâques", 3, "c"),
        easter_relative(39, "Ascension du Seigneur", 3, "c"),
        easter_relative(49, "Pentecôte", 3, "c"),
        easter_relative(56, "Sainte Trinité", 0, "c"),
        easter_relative(63, "Fête-Dieu (Saint-Sacrement)", 0, "c"),
        easter_relative(68, "Sacré-Cœur", 0, "c"),
        c(" Fêtes fixes."),
        yearly(2, 2, "Présentation du Seigneur", 0, "c"),
        yearly(25, 3, "Annonciation", 0, "c"),
        yearly(6, 8, "Transfiguration", 0, "c"),
        yearly(15, 8, "Assomption de la Vierge Marie", 3, "c"),
        yearly(8, 9, "Nativité de la Vierge Marie", 0, "c"),
        yearly(14, 9, "Croix glorieuse", 0, "c"),
        yearly(1, 11, "Toussaint, fête de tous les saints", 3, "c"),
        yearly(2, 11, "Commémoration des fidèles défunts", 1, "c"),
        yearly(8, 12, "Immaculée Conception", 0, "c"),
        yearly(24, 12, "Veillée de Noël", 1, "c"),
        yearly(25, 12, "Nativité du Seigneur (Noël)", 3, "c"),
        c(" L'Épiphanie est fêtée en France le dimanche entre le 2 et le 8 janvier ; Mardi gras,"),
        c(" les Cendres et la Mi-Carême tombent trop tôt avant Pâques pour le décalage sur deux"),
        c(" caractères ; l'Avent et le Christ-Roi se comptent depuis Noël : une ligne datée par année."),
    ]
    day = dt.timedelta
    for y in range(first, last + 1):
        e = easter_sunday(y)
        out += [
            c(" %d" % y),
            dated(epiphany_sunday(y), "Épiphanie", 1, "c"),
            dated(e - day(47), "Mardi gras", 1, "c"),
            dated(e - day(46), "Mercredi des Cendres, entrée en Carême", 1, "c"),
            dated(e - day(24), "Mi-Carême", 0, "c"),
            dated(advent_sunday(y, 1) - day(7), "Christ Roi de l'univers", 0, "c"),
            dated(advent_sunday(y, 1), "1er dimanche de l'Avent", 1, "c"),
            dated(advent_sunday(y, 2), "2e dimanche de l'Avent", 0, "c"),
            dated(advent_sunday(y, 3), "3e dimanche de l'Avent", 0, "c"),
            dated(advent_sunday(y, 4), "4e dimanche de l'Avent", 0, "c"),
        ]

    out += [
        c(),
        c("=== Fêtes musulmanes (drapeau m) ==="),
        c(" Dates calculées selon la règle du calendrier Umm al-Qura : le 29 du mois au soir, le mois"),
        c(" suivant commence le lendemain si, au coucher du Soleil à La Mecque, la nouvelle lune a eu"),
        c(" lieu et la Lune se couche après le Soleil ; sinon le mois a 30 jours."),
        c(" Les dates annoncées (observation du croissant) peuvent différer d'un jour."),
        c(" Chaque fête commence la veille au soir ; la ligne donne le jour même."),
    ]
    feasts = []
    for h in range(1444, 1476):
        feasts += [
            (islamic_date(h, 1, 1), "Jour de l'An de l'Hégire, an %d (date indicative)" % h, 1),
            (islamic_date(h, 1, 10), "Achoura (date indicative)", 1),
            (islamic_date(h, 3, 12), "Mawlid, naissance du Prophète (date indicative)", 1),
            (islamic_date(h, 9, 1), "Début du Ramadan (date indicative)", 3),
            (islamic_date(h, 10, 1), "Aïd el-Fitr (date indicative)", 3),
            (islamic_date(h, 12, 10), "Aïd el-Kébir (date indicative)", 3),
        ]
    out += dated_by_year(feasts, first, last, "m")

    out += [
        c(),
        c("=== Fêtes juives (drapeau i) ==="),
        c(" Calendrier hébraïque calculé (molad de Tichri et règles de report)."),
        c(" Chaque fête commence la veille au coucher du Soleil ; la ligne donne le premier jour"),
        c(" (Hanoukka : premier jour, la première bougie est allumée la veille au soir)."),
    ]
    feasts = []
    for hy in range(first + 3759, last + 3762):
        for d, label in hebrew_feasts(hy):
            level = 3 if label.startswith(("Roch", "Yom", "Pessah")) else 1
            if label == "Simhat Torah":
                level = 0
            feasts.append((d, label, level))
    out += dated_by_year(feasts, first, last, "i")

    out += [
        c(),
        c("=== Autres jours ==="),
        yearly(2, 2, "Chandeleur (crêpes)", 1),
        yearly(14, 2, "Saint-Valentin", 5),
        weekday_rule(3, "1DI", "Fête des grands-mères", 5),
        yearly(8, 3, "Journée internationale des droits des femmes", 1),
        yearly(1, 4, "Poisson d'avril", 0),
        yearly(21, 6, "Fête de la Musique", 2),
        weekday_rule(6, "3DI", "Fête des pères", 7),
        yearly(31, 10, "Halloween", 2),
        weekday_rule(11, "3JE", "Beaujolais nouveau", 0),
        yearly(31, 12, "Saint-Sylvestre, réveillon", 3),
        c(" Changements d'heure : dernier dimanche de mars et d'octobre, à 2 h et à 3 h."),
        weekday_rule(3, "DI1", "Passage à l'heure d'été : à 2 h il sera 3 h", 3),
        weekday_rule(10, "DI1", "Passage à l'heure d'hiver : à 3 h il sera 2 h", 3),
        c(" Fête des mères : dernier dimanche de mai, ou premier dimanche de juin quand le dernier"),
        c(" dimanche de mai est la Pentecôte ; une ligne datée par année."),
    ]
    out += [dated(mothers_day(y), "Fête des mères", 7) for y in range(first, last + 1)]
    out += [
        c(" Saisons : équinoxes et solstices à l'heure légale française (calcul de Meeus, à la minute)."),
    ]
    names = {3: "Équinoxe de printemps", 6: "Solstice d'été", 9: "Équinoxe d'automne",
             12: "Solstice d'hiver"}
    for y in range(first, last + 1):
        for m in (3, 6, 9, 12):
            t = paris_time(season_ut(y, m))
            out.append(dated(t.date(), "%s à %s" % (names[m], hm(t)), 0))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "data", "Agenda_DV.txt"))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="only compare with known dates")
    ap.add_argument("--first", type=int, default=FIRST_YEAR)
    ap.add_argument("--last", type=int, default=LAST_YEAR)
    ap.add_argument("-o", "--output", default=default_out)
    args = ap.parse_args()
    if not check():
        print("gen_agenda_dv: some known dates do not match", file=sys.stderr)
        return 1
    if args.check:
        return 0
    lines = generate(args.first, args.last)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("%s: %d lines" % (args.output, len(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
