#include "astro/precise_chart.h"

#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/nutation.h>
#include <libnova/pluto.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>

namespace agenda {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kJ2000 = 2451545.0;
// Days light takes over one astronomical unit.
constexpr double kLightDaysPerAu = 0.0057755183;
// The lunar series' terms below this level are left out: the longitude moves
// by under an arc-second from 1900 to 2100, and the full series costs forty
// times more. (libnova's coarser levels drop the secular terms too and are
// minutes of arc off a century away.)
constexpr double kLunarPrecision = 1e-7;

double norm360(double deg)
{
    const double r = std::fmod(deg, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Whole arc-minutes, truncated, in [0, 21599]; a place that is no number
// gives 0 rather than an undefined conversion.
std::int32_t arcMinutes(double deg)
{
    if (!std::isfinite(deg))
        return 0;
    return NormaliseArcMinutes(static_cast<long long>(std::floor(norm360(deg) * 60.0)));
}

struct TVec {
    double x = 0, y = 0, z = 0;
    TVec operator+(const TVec &o) const { return {x + o.x, y + o.y, z + o.z}; }
    TVec operator-(const TVec &o) const { return {x - o.x, y - o.y, z - o.z}; }
    TVec operator*(double k) const { return {x * k, y * k, z * k}; }
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double longitude() const { return norm360(std::atan2(y, x) / kRad); }
};

TVec cross(const TVec &a, const TVec &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

TVec fromHelio(const ln_helio_posn &p)
{
    const double l = p.L * kRad, b = p.B * kRad;
    return {p.R * std::cos(b) * std::cos(l), p.R * std::cos(b) * std::sin(l), p.R * std::sin(b)};
}

// From the ecliptic and equinox of J2000 to those of date: the rotation of
// Meeus, Astronomical Algorithms, 21.5 (IAU 1976 precession).
class TPrecession {
public:
    explicit TPrecession(double JDE)
    {
        const double t = (JDE - kJ2000) / 36525.0;
        const double eta = (47.0029 - 0.03302 * t + 0.000060 * t * t) * t / 3600.0 * kRad;
        m_pi = 174.876384 * kRad - (869.8089 * t - 0.03536 * t * t) / 3600.0 * kRad;
        m_p = (5029.0966 + 1.11113 * t - 0.000006 * t * t) * t / 3600.0 * kRad;
        m_cosEta = std::cos(eta);
        m_sinEta = std::sin(eta);
    }
    TVec operator()(const TVec &v) const
    {
        // Turn the node of the two ecliptics to the x axis, tilt by eta, then
        // count the longitude from the equinox of date.
        const double c = std::cos(m_pi), s = std::sin(m_pi);
        const double x1 = c * v.x + s * v.y;
        const double y1 = -s * v.x + c * v.y;
        const double y2 = m_cosEta * y1 + m_sinEta * v.z;
        const double z2 = -m_sinEta * y1 + m_cosEta * v.z;
        const double back = m_pi + m_p;
        const double cb = std::cos(back), sb = std::sin(back);
        return {cb * x1 - sb * y2, sb * x1 + cb * y2, z2};
    }

private:
    double m_pi = 0, m_p = 0, m_cosEta = 1, m_sinEta = 0;
};

using THelioFunction = void (*)(double, ln_helio_posn *);

struct TPlanet {
    int point;
    TBody body;
    THelioFunction helio;
};

constexpr TPlanet kPlanets[] = {
    {PtMercury, TBody::Mercury, ln_get_mercury_helio_coords}, {PtVenus, TBody::Venus, ln_get_venus_helio_coords},
    {PtMars, TBody::Mars, ln_get_mars_helio_coords},          {PtJupiter, TBody::Jupiter, ln_get_jupiter_helio_coords},
    {PtSaturn, TBody::Saturn, ln_get_saturn_helio_coords},    {PtUranus, TBody::Uranus, ln_get_uranus_helio_coords},
    {PtNeptune, TBody::Neptune, ln_get_neptune_helio_coords},
};

// Where a body of the built-in orbits is at day d (of date, AU).
TVec builtInPosition(TBody body, double d)
{
    const TOrbitPosition p = OrbitPosition(ElementsAt(body, d));
    return {p.x, p.y, p.z};
}

// The geocentric direction of a planet corrected for light time and
// aberration: the planet where it was when the light left it, seen from where
// the Earth was then (Meeus, 33). The series are evaluated once, at the
// instant; the short motion over the light time (minutes to hours) comes from
// the built-in orbits, whose velocities are good to a percent or so.
TVec apparentGeocentric(const TVec &planet, const TVec &earth, TBody body, double d)
{
    const TVec planetNow = builtInPosition(body, d);
    const TVec earthNow = builtInPosition(TBody::Earth, d);
    TVec g = planet - earth;
    for (int n = 0; n < 3; ++n) {
        const double tau = g.length() * kLightDaysPerAu;
        const TVec planetMoved = builtInPosition(body, d - tau) - planetNow;
        const TVec earthMoved = builtInPosition(TBody::Earth, d - tau) - earthNow;
        g = (planet + planetMoved) - (earth + earthMoved);
    }
    return g;
}

// The Moon, geocentric, ecliptic and equinox of J2000, kilometres.
TVec lunarJ2000(double JDE)
{
    ln_rect_posn m{};
    ln_get_lunar_geo_posn(JDE, &m, kLunarPrecision);
    return {m.X, m.Y, m.Z};
}

double splitToMinutes(double hours)
{
    // The record's coding: hours + minutes / 100.
    return std::trunc(hours) + (hours - std::trunc(hours)) * 0.6;
}

} // namespace

double DeltaTSeconds(double JD)
{
    // Espenak and Meeus' piecewise polynomials (NASA, 2006), fitted to the
    // observed values up to 2005, and after 2005 Espenak's revision of 2014,
    // fitted to them up to 2014 and forecast from there; y is the decimal year.
    // Outside, the long-term parabola of Morrison and Stephenson (2004), after
    // 3000 moved to meet the forecast.
    const double y = 2000.0 + (JD - 2451544.5) / 365.2425;
    const auto parabola = [](double year) {
        const double u = (year - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    };
    const auto poly = [](double t, std::initializer_list<double> c) {
        double sum = 0;
        for (auto k = std::rbegin(c); k != std::rend(c); ++k)
            sum = sum * t + *k;
        return sum;
    };
    const auto forecast = [&poly](double year) { return poly(year - 2015.0, {67.62, 0.3645, 0.0039755}); };
    if (y < -500.0)
        return parabola(y);
    if (y < 500.0)
        return poly(y / 100.0, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521});
    if (y < 1600.0)
        return poly((y - 1000.0) / 100.0,
                    {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073});
    if (y < 1700.0)
        return poly(y - 1600.0, {120.0, -0.9808, -0.01532, 1.0 / 7129.0});
    if (y < 1800.0)
        return poly(y - 1700.0, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0});
    if (y < 1860.0)
        return poly(y - 1800.0,
                    {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875});
    if (y < 1900.0)
        return poly(y - 1860.0, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0});
    if (y < 1920.0)
        return poly(y - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941.0)
        return poly(y - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
    if (y < 1961.0)
        return poly(y - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
    if (y < 1986.0)
        return poly(y - 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0});
    if (y < 2005.0)
        return poly(y - 2000.0, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    if (y < 2015.0)
        return poly(y - 2005.0, {64.69, 0.2930});
    if (y < 3000.0)
        return forecast(y);
    return parabola(y) - parabola(3000.0) + forecast(3000.0);
}

double GreenwichMeanSiderealDegrees(double JD)
{
    // Meeus 12.4. The whole turns of the whole days are left out, so the
    // large product keeps its precision.
    const double days = JD - kJ2000;
    const double T = days / 36525.0;
    const double turns = 0.98564736629 * days + 360.0 * (days - std::floor(days));
    return norm360(280.46061837 + turns + 0.000387933 * T * T - T * T * T / 38710000.0);
}

TPreciseFrame PreciseFrame(double JD, double longitude)
{
    TPreciseFrame f;
    f.JD = JD;
    f.JDE = JD + DeltaTSeconds(JD) / 86400.0;
    ln_nutation n{};
    ln_get_nutation(f.JDE, &n);
    f.nutationLongitude = n.longitude;
    f.trueObliquity = n.ecliptic + n.obliquity;
    f.greenwichApparentSidereal =
        norm360(GreenwichMeanSiderealDegrees(JD) + n.longitude * std::cos(f.trueObliquity * kRad));
    f.ramc = norm360(f.greenwichApparentSidereal + longitude);
    return f;
}

double AscendantLongitude(double ramc, double latitude, double obliquity)
{
    const double r = ramc * kRad, e = obliquity * kRad;
    const double y = std::cos(r);
    const double x = -(std::sin(r) * std::cos(e) + std::tan(latitude * kRad) * std::sin(e));
    return norm360(std::atan2(y, x) / kRad);
}

double MidheavenLongitude(double ramc, double obliquity)
{
    const double r = ramc * kRad;
    return norm360(std::atan2(std::sin(r), std::cos(r) * std::cos(obliquity * kRad)) / kRad);
}

THouseCusps PreciseHouseCusps(double ramc, double latitude, double obliquity)
{
    THouseCusps h;
    const double mc = MidheavenLongitude(ramc, obliquity);
    double asc = AscendantLongitude(ramc, latitude, obliquity);
    h.porphyry = std::fabs(latitude) >= 90.0 - obliquity;
    if (h.porphyry) {
        // Within the polar circles the formula may give the descending point:
        // the ascendant is the one east of the meridian, less than 180° after
        // the midheaven.
        if (norm360(asc - mc) > 180.0)
            asc = norm360(asc + 180.0);
        const double east = norm360(asc - mc);
        const double below = 180.0 - east;
        h.cusp[11] = norm360(mc + east / 3.0);
        h.cusp[12] = norm360(mc + 2.0 * east / 3.0);
        h.cusp[2] = norm360(asc + below / 3.0);
        h.cusp[3] = norm360(asc + 2.0 * below / 3.0);
    } else {
        const double e = obliquity * kRad;
        const double tanPhi = std::tan(latitude * kRad);
        // Each cusp is the point of the ecliptic whose right ascension is
        // RAMC + offset + share * its diurnal semi-arc; the semi-arc depends on
        // the point's declination, so iterate from the equator's answer.
        struct TShare {
            int house;
            double offset, share;
        };
        static constexpr TShare shares[] = {
            {11, 0, 1.0 / 3.0}, {12, 0, 2.0 / 3.0}, {2, 60, 2.0 / 3.0}, {3, 120, 1.0 / 3.0}};
        for (const TShare &s : shares) {
            double semiArc = 90.0, lambda = 0;
            for (int n = 0; n < 100; ++n) {
                const double ra = (ramc + s.offset + s.share * semiArc) * kRad;
                const double next = norm360(std::atan2(std::sin(ra), std::cos(ra) * std::cos(e)) / kRad);
                const double declination = std::asin(std::sin(e) * std::sin(next * kRad));
                const double x = std::clamp(-tanPhi * std::tan(declination), -1.0, 1.0);
                semiArc = std::acos(x) / kRad;
                const bool settled = n > 0 && std::fabs(norm360(next - lambda + 180.0) - 180.0) < 1e-9;
                lambda = next;
                if (settled)
                    break;
            }
            h.cusp[static_cast<std::size_t>(s.house)] = lambda;
        }
    }
    h.cusp[1] = asc;
    h.cusp[10] = mc;
    for (int n = 4; n <= 9; ++n)
        h.cusp[static_cast<std::size_t>(n)] = norm360(h.cusp[static_cast<std::size_t>(n < 7 ? n + 6 : n - 6)] + 180.0);
    return h;
}

double PreciseMoonPhase(double JD)
{
    const double JDE = JD + DeltaTSeconds(JD) / 86400.0;
    const TPrecession precess(JDE);
    ln_helio_posn helio{};
    ln_get_earth_helio_coords(JDE, &helio);
    const TVec earth = precess(fromHelio(helio));
    // Nutation moves both alike; the Sun's aberration does not cancel.
    const double sun = (earth * -1.0).longitude() - 20.4898 / 3600.0 / earth.length();
    const double moon = precess(lunarJ2000(JDE)).longitude();
    return norm360(moon - sun) * kRad;
}

void ComputePreciseChart(TThemeAstral &chart, TDateTime instantGmt, double latitude, double longitude)
{
    chart = TThemeAstral();
    chart.Method.precise = true;
    // The serial count's day 0 is 30 December 1899, JD 2415018.5.
    const double JD = instantGmt.serial() + 2415018.5;
    const TPreciseFrame frame = PreciseFrame(JD, longitude);
    chart.JD = JD;
    chart.SiderealGreenwich = splitToMinutes(frame.greenwichApparentSidereal / 15.0);
    chart.SiderealLocal = splitToMinutes(frame.ramc / 15.0);

    const THouseCusps houses = PreciseHouseCusps(frame.ramc, latitude, frame.trueObliquity);
    chart.Method.porphyry = houses.porphyry;
    for (int n = 1; n <= kHouseCount; ++n)
        chart.CuspPos[n] = arcMinutes(houses.cusp[static_cast<std::size_t>(n)]);

    const double JDE = frame.JDE;
    const double dPsi = frame.nutationLongitude;
    const TPrecession precess(JDE);
    const double d = JDE - kElementEpochJD;
    ln_helio_posn helio{};
    ln_get_earth_helio_coords(JDE, &helio);
    const TVec earth = precess(fromHelio(helio));

    // The Sun: aberration by its constant over the distance (Meeus 25.10).
    const double sun = norm360((earth * -1.0).longitude() - 20.4898 / 3600.0 / earth.length() + dPsi);
    chart.PointPos[PtSun] = arcMinutes(sun);

    for (const TPlanet &p : kPlanets) {
        p.helio(JDE, &helio);
        const TVec g = apparentGeocentric(precess(fromHelio(helio)), earth, p.body, d);
        chart.PointPos[p.point] = arcMinutes(g.longitude() + dPsi);
    }

    int year, month, day;
    instantGmt.decode(year, month, day);
    chart.Method.plutoBuiltIn = year < kPrecisePlutoFirstYear || year > kPrecisePlutoLastYear;
    if (chart.Method.plutoBuiltIn) {
        chart.PointPos[PtPluto] = ComputeChart(instantGmt, latitude, longitude).PointPos[PtPluto];
    } else {
        // Pluto's terms are cheap: evaluated again at the time the light left.
        ln_get_pluto_helio_coords(JDE, &helio);
        TVec g = precess(fromHelio(helio)) - earth;
        const TVec earthNow = builtInPosition(TBody::Earth, d);
        for (int n = 0; n < 3; ++n) {
            const double tau = g.length() * kLightDaysPerAu;
            ln_get_pluto_helio_coords(JDE - tau, &helio);
            g = precess(fromHelio(helio)) - (earth + (builtInPosition(TBody::Earth, d - tau) - earthNow));
        }
        chart.PointPos[PtPluto] = arcMinutes(g.longitude() + dPsi);
    }

    // The Moon and its true node: the node of the osculating orbit, from the
    // position and the velocity (a central difference over a quarter hour).
    const double h = 0.005;
    const TVec moon = precess(lunarJ2000(JDE));
    const TVec velocity = (precess(lunarJ2000(JDE + h)) - precess(lunarJ2000(JDE - h))) * (0.5 / h);
    chart.PointPos[PtMoon] = arcMinutes(moon.longitude() + dPsi);
    const TVec normal = cross(moon, velocity);
    chart.PointPos[PtNorthNode] = arcMinutes(std::atan2(normal.x, -normal.y) / kRad + dPsi);
    chart.PointPos[PtBlackMoon] = arcMinutes(ln_get_lunar_long_perigee(JDE) + 180.0 + dPsi);
    chart.PointPos[PtFortune] = arcMinutes(houses.cusp[1] + (moon.longitude() + dPsi) - sun);
    chart.PointValid[PtNorthNode] = chart.PointValid[PtBlackMoon] = chart.PointValid[PtFortune] = true;

    SplitPositions(chart);
}

void ComputeChart(TThemeAstral &chart, TDateTime instantGmt, double latitude, double longitude, TEphemeris ephemeris)
{
    if (ephemeris == TEphemeris::Precise)
        ComputePreciseChart(chart, instantGmt, latitude, longitude);
    else
        ComputeChart(chart, instantGmt, latitude, longitude);
}

TThemeAstral ComputeChart(TDateTime instantGmt, double latitude, double longitude, TEphemeris ephemeris)
{
    TThemeAstral chart;
    ComputeChart(chart, instantGmt, latitude, longitude, ephemeris);
    return chart;
}

} // namespace agenda
