#include "astro/chart.h"

#include "astro/lunar_tables.h"

#include <algorithm>
#include <cmath>

namespace agenda {

namespace {

// Int: integer part toward zero as a float; Frac: the rest, with the sign of x.
double Int(double x)
{
    return std::trunc(x);
}
double Frac(double x)
{
    return x - std::trunc(x);
}
int Trunc(double x)
{
    return static_cast<int>(std::trunc(x));
}

// d° m′ s″ in degrees.
constexpr double dms(double d, double m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}
constexpr double arcsec(double s)
{
    return s / 3600.0;
}

// Mean anomaly in degrees reduced the program's way (toward zero), in radians.
double meanAnomalyRad(double Mdeg)
{
    return (Mdeg - 360.0 * Int(Mdeg / 360.0)) * kDegToRad;
}

TOrbitElements fromDegrees(double a, double e, double iDeg, double perihelionDeg, double nodeDeg, double Mdeg)
{
    TOrbitElements el;
    el.a = a;
    el.e = e;
    el.i = iDeg * kDegToRad;
    el.node = nodeDeg * kDegToRad;
    el.omega = (perihelionDeg - nodeDeg) * kDegToRad;
    el.M = meanAnomalyRad(Mdeg);
    return el;
}

int signPlusSix(int sign)
{
    const int s = sign + 6;
    return s > 12 ? s - 12 : s;
}

} // namespace

TSignDegMin SplitLongitude(std::int32_t P)
{
    const int s = P / kArcMinutesPerSign;
    TSignDegMin r;
    r.sign = s + 1 == 13 ? 1 : s + 1;
    r.degree = P / 60 - 30 * s;
    r.minute = P - 60 * r.degree - kArcMinutesPerSign * s;
    return r;
}

std::int32_t NormaliseArcMinutes(long long P)
{
    long long r = P % kArcMinutesPerCircle;
    if (r < 0)
        r += kArcMinutesPerCircle;
    return static_cast<std::int32_t>(r);
}

TPreparedPlace PreparePlace(double latitude, double longitude)
{
    // std::nearbyint rounds halves to even in the default rounding mode.
    TPreparedPlace p;
    p.lonDeg = Trunc(longitude);
    p.lonMin = static_cast<int>(std::nearbyint(Frac(longitude) * 60.0));
    const double absLat = std::fabs(latitude);
    p.latDeg = Trunc(absLat);
    p.latMin = static_cast<int>(std::nearbyint(Frac(absLat) * 60.0));
    p.south = latitude < 0;
    return p;
}

double JulianDay(int year, int month, int day, bool withTime, int hour, int minute)
{
    static constexpr int C[13] = {0, -1, 30, 58, 89, 119, 150, 180, 211, 242, 272, 303, 333};
    const int mo = std::clamp(month, 1, 12);
    double c = 365.0 * year + C[mo] + day;
    if (withTime)
        c += hour / 24.0 + minute / 1440.0;
    int k = year / 4 + year / 400 - year / 100;
    if (isLeapYear(year) && mo <= 2)
        k -= 1;
    return c + k + 1721060.5;
}

double SiderealTime0h(double julianDayAt0h)
{
    const double D0 = Int(julianDayAt0h - kElementEpochJD);
    const double T0 = D0 / 36525.0;
    const double S = 18.0 + (8640184.54 * T0 + 2325.836 + 0.0929 * T0 * T0) / 3600.0;
    const double X = 12.0 + S;
    double gst = X - 24.0 * Int(X / 24.0);
    // Before 1900 X is negative and the reduction toward zero leaves it so; the
    // same sidereal time in [0, 24) keeps the displayed values meaningful.
    if (gst < 0)
        gst += 24.0;
    return gst;
}

double Obliquity(int year)
{
    return 23.4442542 - 0.00000362654322 * (year - 1900);
}

bool HousesAreEquatorial(double latitude, int year)
{
    const TPreparedPlace p = PreparePlace(latitude, 0);
    const double x = std::tan((60.0 * p.latDeg + p.latMin) / 60.0 * kDegToRad) * std::tan(Obliquity(year) * kDegToRad);
    return 1.0 - x * x < 0;
}

TSignDegMin HouseCusp(int kind, int latDeg, int latMin, bool ascendant, double ramcDeg, double obliquityDeg)
{
    const double phi = (60.0 * latDeg + latMin) / 60.0;
    const double eps = obliquityDeg * kDegToRad;
    double x = std::tan(phi * kDegToRad) * std::tan(eps);
    if (1.0 - x * x < 0)
        x = 0;

    const double H = ascendant ? ramcDeg * kDegToRad + kRightAngleRad : (ramcDeg + (kind - 1) * 30.0) * kDegToRad;
    double L = 0;
    if (H >= 1e-20)
        L = std::atan(std::sin(H) / ((std::cos(H) - x) * std::cos(eps))) * kRadToDeg;
    if (!std::isfinite(L)) // 0/0: only on the polar circle's exact edge
        L = 0;

    if (L < 0)
        L += 360.0;
    if (L > 360.0)
        L -= 360.0;
    double Hd = H * kRadToDeg;
    if (Hd < 0)
        Hd += 360.0;
    while (Hd > 360.0)
        Hd -= 360.0;

    // The arctangent gives the cusp modulo 180°: take the half circle nearer to
    // the hour angle.
    for (int n = 0; n < 10 && std::fabs(Hd - L) > 90.0; ++n) {
        L += 180.0;
        if (L > 360.0)
            L -= 360.0;
    }
    L = L - 360.0 * Int(L / 360.0);

    if (!ascendant) {
        if (kind == 2 || kind == 6)
            L = L - (L - Hd) * 2.0 / 3.0;
        else if (kind == 3 || kind == 5)
            L = L - (L - Hd) / 3.0;
    }

    TSignDegMin r;
    r.minute = Trunc(Frac(L) * 60.0);
    r.sign = Trunc(L / 30.0 + 1.0);
    r.degree = Trunc(L - (r.sign - 1) * 30.0);
    if (r.sign > 12)
        r.sign -= 12;
    return r;
}

double QuadrantAngle(double x, double y)
{
    if (x < 0)
        return std::atan(y / x) + 3.14159265;
    if (x > 0) {
        const double a = std::atan(y / x);
        return y < 0 ? a + 6.28318531 : a;
    }
    return y >= 0 ? 1.57079632 : 4.71238898;
}

double SolveKepler(double M, double e)
{
    double E = M;
    const double lower = M - e;
    const double upper = M + e;
    double next = E;
    for (int n = 0; n < 15; ++n) {
        double f = 1.0 - e * std::cos(E);
        if (f < 0.001)
            f = 0.001;
        const double delta = (E - e * std::sin(E) - M) / f;
        next = std::clamp(E - delta, lower, upper);
        if (std::fabs(delta) <= 1e-10)
            break;
        E = next;
    }
    return next;
}

TOrbitElements ElementsAt(TBody body, double d)
{
    const double T = d / 36525.0;
    const double T2 = T * T;
    const double T3 = T2 * T;
    switch (body) {
    case TBody::Earth: {
        const double perihelion = 101.220833 + 0.000047068 * d + 0.00045333333 * T2 + 0.000003333333 * T3;
        const double M = 99.696678 + 0.985647335 * d + 0.0003025 * T2 - perihelion;
        return fromDegrees(1.00000023, 0.01675104 - 0.0000418 * T - 0.000000126 * T2, 0, perihelion, 0, M);
    }
    case TBody::Mercury:
        return fromDegrees(0.3870986, 0.20561421 + 0.00002046 * T - 0.00000003 * T2,
                           7.00288805 + 0.0018608 * T - 0.0183 * T2, 75.8996972 + 1.555489 * T + 0.00029472 * T2,
                           47.1459444 + 1.185208 * T + 0.0001739 * T2, 102.279381 + 4.09233443 * d + 0.00000667 * T2);
    case TBody::Venus:
        return fromDegrees(0.7233316, 0.00682069 - 0.0000477 * T - 0.000000091 * T2,
                           3.39363055 + 0.001005833333 * T - 0.000000972166666 * T2,
                           130.163833333 + 1.40803611 * T - 0.000976388888 * T2,
                           75.7796472 + 0.89985 * T + 0.00041 * T2, 212.603219 + 1.60213015 * d + 0.001286055555 * T2);
    case TBody::Mars:
        return fromDegrees(1.5236915, 0.0933129 + 0.00000933129 * T - 0.000000077 * T2,
                           1.85033333 - 0.000675 * T - 0.00001261 * T2,
                           334.218202 + 1.840758 * T + 0.00000119 * T2 - 0.00000119 * T3,
                           48.7864417 + 0.7709917 * T - 0.00000138 * T2 - 0.000005333 * T3,
                           319.529425 + 0.524020766 * d + 0.00018081 * T2 + 0.00000119 * T3);
    case TBody::Jupiter:
        return fromDegrees(5.202803, 0.0483376 + 0.00016302 * T, dms(1, 18, 31) - arcsec(20) * T,
                           dms(12, 42, 41.13) + arcsec(5800.79) * T, dms(99, 26, 16.3) + arcsec(3639.5) * T,
                           dms(225, 17, 17.7) + arcsec(299.123557) * d);
    case TBody::Saturn:
        // 91° plus 0.05 of an arc-minute plus 19.72″, as the table has always read.
        return fromDegrees(9.538843, 0.05589 - 0.00034705 * T, dms(2, 29, 33.3) - arcsec(16) * T,
                           dms(91, 0.05, 19.72) + arcsec(7053.97) * T, dms(112, 47, 0.84) + arcsec(3143.43) * T,
                           dms(175, 28, 34.93) + arcsec(120.39923) * d);
    case TBody::Uranus:
        return fromDegrees(19.182281 - 0.00057008 * T, 0.0470463 + 0.00027204 * T, dms(0, 46, 21.8) + arcsec(2) * T,
                           dms(169, 2, 11.22) + arcsec(5846.8) * T, dms(73, 29, 23.65) + arcsec(1838.25) * T,
                           dms(74, 19, 18.9) + arcsec(42.213081) * d);
    case TBody::Neptune:
        return fromDegrees(30.057053 + 0.001210166 * T, 0.00852849 + 0.00007701 * T, dms(1, 46, 45.3) - arcsec(33) * T,
                           dms(43, 44, 49.24) + arcsec(3161.43) * T, dms(130, 40, 43.28) + arcsec(3966.54) * T,
                           dms(41, 16, 50.73) + arcsec(21.582952) * d);
    case TBody::Pluto: {
        // Fixed elements, already in radians.
        TOrbitElements el;
        el.a = 39.43871;
        el.e = 0.250236;
        el.i = 0.299671287;
        el.node = 1.91786587;
        el.omega = 3.91233424 - 1.91786587;
        const double M = 4.00081598 + 0.00006944665 * d;
        el.M = M - kFullCircleRad * Int(M / kFullCircleRad);
        return el;
    }
    }
    return {};
}

TOrbitPosition OrbitPosition(const TOrbitElements &el)
{
    const double E = SolveKepler(el.M, el.e);
    const double s = std::sqrt(1.0 - el.e * el.e);
    const double f = 1.0 - el.e * std::cos(E);
    TOrbitPosition p;
    p.r = el.a * f;
    p.v = QuadrantAngle((std::cos(E) - el.e) / f, s * std::sin(E) / f);
    const double u = p.v + el.omega;
    const double cu = std::cos(u), su = std::sin(u);
    const double cn = std::cos(el.node), sn = std::sin(el.node);
    const double ci = std::cos(el.i);
    p.x = p.r * (cu * cn - su * sn * ci);
    p.y = p.r * (cu * sn + su * cn * ci);
    p.z = p.r * su * std::sin(el.i);
    return p;
}

double GeocentricLongitude(double planetX, double planetY, double earthX, double earthY)
{
    return QuadrantAngle(planetX - earthX, planetY - earthY);
}

double MoonLongitude(double JD)
{
    const double T = (JD - kElementEpochJD) / 36525.0;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double Lp = dms(270, 26, 11.71) + dms(481267, 53, 26) * T + arcsec(7.14) * T2 + arcsec(0.0068) * T3;
    const double D = dms(350, 44, 23.67) + dms(445267, 7, 17.93) * T + arcsec(6.05) * T2 + arcsec(0.0068) * T3;
    const double Mp = dms(296, 6, 25.31) + dms(477198, 51, 23.54) * T + arcsec(44.31) * T2 + arcsec(0.0518) * T3;
    const double M = dms(358, 28, 33) + dms(35999, 2, 59.1) * T - arcsec(0.54) * T2 - arcsec(0.012) * T3;
    const double F = dms(11, 15, 11.92) + dms(483202, 1, 57.29) * T - arcsec(0.24) * T2 - arcsec(0.0012) * T3;

    // The arguments are turned into radians unreduced, with the program's factor.
    auto S = [](double deg) { return std::sin(deg * kDegToRad); };
    double l = Lp * 3600.0;
    l += 22639.5 * S(Mp);
    l -= 4586.426 * S(Mp - 2 * D);
    l += 2369.902 * S(2 * D);
    l += 769.016 * S(2 * Mp);
    l -= 668.111 * S(M);
    l -= 411.608 * S(2 * F);
    l -= 211.656 * S(2 * Mp - 2 * D);
    l -= 205.962 * S(Mp + M - 2 * D);
    l -= 125.154 * S(D);
    l += 191.953 * S(2 * D + Mp);
    l -= 165.145 * S(M - 2 * D);
    l += 147.693 * S(Mp - M);
    l -= 109.667 * S(Mp + M);

    double lambda = l / 3600.0;
    lambda = lambda - 360.0 * Int(lambda / 360.0);
    // Before the epoch T is negative and so may the reduced longitude be.
    if (lambda < 0)
        lambda += 360.0;
    return lambda;
}

int NodeDayNumber(int year, int month, int day)
{
    static constexpr int before[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int y = year - 1900;
    int N = 365 * y + y / 4 + before[std::clamp(month, 1, 12)] + day;
    if (y % 4 == 0 && (month > 2 || (month == 2 && day >= 28)))
        N += 1;
    return N;
}

TTabulatedPoint LunarNodeLongitude(int year, int month, int day)
{
    if (year < 1901)
        return {};
    const int N = NodeDayNumber(year, month, day);
    const auto &t = NodeIngressDays;
    const auto it = std::upper_bound(t.begin(), t.end(), N); // first entry with N < entry
    if (it == t.end() || it == t.begin())
        return {};
    const int i = static_cast<int>(it - t.begin());
    const double h = double(t[i] - N) * 30.0 / double(t[i] - t[i - 1]);
    int s = 10 - ((i - 1) % 12);
    while (s <= 0)
        s += 12;
    return {static_cast<std::int32_t>(Trunc(h * 60.0) + (s - 1) * kArcMinutesPerSign), true};
}

TTabulatedPoint BlackMoonLongitude(int year, int month, int day)
{
    if (year < kBlackMoonFirstYear || year > kBlackMoonLastYear)
        return {};
    struct Term {
        double perDay;
        double offset;
    };
    static constexpr Term terms[13] = {{0, 0},      {6.4, 0},     {6.44, 160}, {6.4, 394},  {6.36, 602},
                                       {6.44, 802}, {6.44, 1009}, {6.4, 1210}, {6.4, 1417}, {6.44, 1624},
                                       {6.4, 1825}, {6.4, 2032},  {6.4, 2233}};
    const Term &term = terms[std::clamp(month, 1, 12)];
    const int dayTerm = Trunc(term.perDay * day + term.offset);
    return {static_cast<std::int32_t>(dayTerm + BlackMoonJan[year - kBlackMoonFirstYear]), true};
}

TChartFrame ChartFrame(const TPreparedPlace &place, int year, int month, int day, int hour, int minute)
{
    TChartFrame f;
    double G = SiderealTime0h(JulianDay(year, month, day, false));
    if (place.south) {
        G += 12.0;
        if (G > 24.0)
            G -= 24.0;
    }
    f.siderealGreenwich = Trunc(G) + Frac(G) * 0.6;

    const double h = hour + minute / 60.0;
    // Sidereal rate taken as 1 + 1/360; four minutes of time per degree east.
    double L = G + h + h / 360.0 + (place.lonMin / 60.0 + place.lonDeg) * 4.0 / 60.0;
    if (L < 0)
        L += 24.0;
    if (L > 24.0)
        L -= 24.0;
    f.siderealLocal = Trunc(L) + Frac(L) * 0.6;

    f.lstHour = Trunc(L);
    f.lstMinute = Trunc((L - f.lstHour) * 60.0 + 2.0);
    if (f.lstMinute > 60) {
        f.lstMinute -= 60;
        f.lstHour += 1;
    }
    f.ramcDeg = (f.lstHour * 60.0 + f.lstMinute) / 4.0;
    f.obliquityDeg = Obliquity(year);
    return f;
}

std::int32_t CuspArcMinutes(const TSignDegMin &cusp)
{
    const int s = cusp.sign == 1 ? 12 : cusp.sign - 1;
    std::int32_t P = s * kArcMinutesPerSign + 60 * cusp.degree + cusp.minute;
    if (P > kArcMinutesPerCircle)
        P -= kArcMinutesPerCircle;
    return P;
}

std::array<std::int32_t, kHouseCount + 1> CuspLongitudes(const TChartFrame &frame, const TPreparedPlace &place)
{
    std::array<TSignDegMin, kHouseCount + 1> c{};
    c[10] = HouseCusp(1, 0, 0, false, frame.ramcDeg, frame.obliquityDeg);
    c[1] = HouseCusp(1, place.latDeg, place.latMin, true, frame.ramcDeg, frame.obliquityDeg);
    c[11] = HouseCusp(2, place.latDeg, place.latMin, false, frame.ramcDeg, frame.obliquityDeg);
    c[12] = HouseCusp(3, place.latDeg, place.latMin, false, frame.ramcDeg, frame.obliquityDeg);
    c[2] = HouseCusp(5, place.latDeg, place.latMin, false, frame.ramcDeg, frame.obliquityDeg);
    c[3] = HouseCusp(6, place.latDeg, place.latMin, false, frame.ramcDeg, frame.obliquityDeg);
    // The opposite cusps: same degree and minute six signs further.
    static constexpr std::pair<int, int> opposite[] = {{4, 10}, {5, 11}, {6, 12}, {7, 1}, {8, 2}, {9, 3}};
    for (const auto &[to, from] : opposite) {
        c[to] = c[from];
        c[to].sign = signPlusSix(c[from].sign);
    }

    std::array<std::int32_t, kHouseCount + 1> P{};
    for (int n = 1; n <= kHouseCount; ++n) {
        P[n] = CuspArcMinutes(c[n]);
        // A southern chart is the northern one of the same latitude, with the
        // sidereal time shifted by 12 hours, turned by half a circle.
        if (place.south) {
            P[n] += kArcMinutesPerCircle / 2;
            if (P[n] > kArcMinutesPerCircle - 1)
                P[n] -= kArcMinutesPerCircle;
        }
    }
    return P;
}

void ComputeChart(TThemeAstral &chart, TDateTime instantGmt, double latitude, double longitude)
{
    chart = TThemeAstral();
    int year, month, day, hour, minute, second, msec;
    instantGmt.decode(year, month, day);
    instantGmt.decodeTime(hour, minute, second, msec);

    // Place, times and houses.
    const TPreparedPlace place = PreparePlace(latitude, longitude);
    const TChartFrame frame = ChartFrame(place, year, month, day, hour, minute);
    chart.SiderealGreenwich = frame.siderealGreenwich;
    chart.SiderealLocal = frame.siderealLocal;
    chart.CuspPos = CuspLongitudes(frame, place);

    // Planets: heliocentric Kepler orbits seen from the Earth.
    chart.JD = JulianDay(year, month, day, true, hour, minute);
    const double d = chart.JD - kElementEpochJD;
    const TOrbitPosition earth = OrbitPosition(ElementsAt(TBody::Earth, d));
    auto arcMinutes = [](double radians) { return static_cast<std::int32_t>(Trunc(radians * kRadToDeg * 60.0)); };
    chart.PointPos[PtSun] = arcMinutes(QuadrantAngle(-earth.x, -earth.y));
    chart.PointPos[PtMoon] = static_cast<std::int32_t>(Trunc(MoonLongitude(chart.JD) * 60.0));
    static constexpr std::pair<int, TBody> planets[] = {{PtMercury, TBody::Mercury}, {PtVenus, TBody::Venus},
                                                        {PtMars, TBody::Mars},       {PtJupiter, TBody::Jupiter},
                                                        {PtSaturn, TBody::Saturn},   {PtUranus, TBody::Uranus},
                                                        {PtNeptune, TBody::Neptune}, {PtPluto, TBody::Pluto}};
    for (const auto &[point, body] : planets) {
        const TOrbitPosition p = OrbitPosition(ElementsAt(body, d));
        chart.PointPos[point] = arcMinutes(GeocentricLongitude(p.x, p.y, earth.x, earth.y));
    }

    // Tabulated points and the part of fortune.
    const TTabulatedPoint node = LunarNodeLongitude(year, month, day);
    chart.PointValid[PtNorthNode] = node.available;
    chart.PointPos[PtNorthNode] = node.available ? NormaliseArcMinutes(node.arcMinutes) : 0;
    const TTabulatedPoint blackMoon = BlackMoonLongitude(year, month, day);
    chart.PointValid[PtBlackMoon] = blackMoon.available;
    chart.PointPos[PtBlackMoon] = blackMoon.available ? NormaliseArcMinutes(blackMoon.arcMinutes) : 0;
    chart.PointValid[PtFortune] = true;
    chart.PointPos[PtFortune] =
        NormaliseArcMinutes(static_cast<long long>(chart.CuspPos[1]) + chart.PointPos[PtMoon] - chart.PointPos[PtSun]);

    SplitPositions(chart);
}

void SplitPositions(TThemeAstral &chart)
{
    for (int n = 1; n <= kHouseCount; ++n) {
        const TSignDegMin s = SplitLongitude(chart.CuspPos[n]);
        chart.CuspSign[n] = s.sign;
        chart.CuspDeg[n] = s.degree;
        chart.CuspMin[n] = s.minute;
    }
    for (int n = 1; n <= kPointCount; ++n) {
        const TSignDegMin s = SplitLongitude(chart.PointPos[n]);
        chart.PointSign[n] = s.sign;
        chart.PointDeg[n] = s.degree;
        chart.PointMin[n] = s.minute;
    }
}

TThemeAstral ComputeChart(TDateTime instantGmt, double latitude, double longitude)
{
    TThemeAstral chart;
    ComputeChart(chart, instantGmt, latitude, longitude);
    return chart;
}

} // namespace agenda
