// Writes the precise chart's reference table: for 600 instants spread over
// 1900 to 2100, each at one of ten places in turn, the apparent geocentric
// longitudes of date of the Sun to Pluto, the true node and the mean apogee,
// and the ascendant, midheaven and cusps 2, 3, 11 and 12, as the Swiss
// Ephemeris gives them in its built-in Moshier mode (no data files).
//   agenda-chart-reference > tests/fixtures/precise_chart_reference.tsv

#include <swephexp.h>

#include <cmath>
#include <cstdio>

namespace {

struct Place {
    const char *name;
    double latitude, longitude;
    char houses; // 'P' Placidus; 'O' Porphyry beyond the polar circle
};

const Place kPlaces[] = {
    {"Paris", 48.867, 2.333, 'P'},        {"Helsinki", 60.170, 24.940, 'P'},      {"Tromso", 69.650, 18.960, 'O'},
    {"Sydney", -33.870, 151.210, 'P'},    {"BuenosAires", -34.600, -58.380, 'P'}, {"NewYork", 40.710, -74.010, 'P'},
    {"Tokyo", 35.680, 139.690, 'P'},      {"Quito", -0.180, -78.470, 'P'},        {"CapeTown", -33.920, 18.420, 'P'},
    {"Anchorage", 61.220, -149.900, 'P'},
};

const int kBodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,      SE_JUPITER,
                       SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_MEAN_APOG};

} // namespace

int main()
{
    constexpr int kInstants = 600;
    const double first = swe_julday(1900, 1, 1, 0.0, SE_GREG_CAL);
    const double last = swe_julday(2100, 12, 31, 0.0, SE_GREG_CAL);
    char version[AS_MAXCH] = {};
    std::printf("# Reference for the precise chart: Swiss Ephemeris %s, Moshier mode, apparent longitudes of date.\n",
                swe_version(version));
    std::printf("# jd_ut\tplace\tlatitude\tlongitude\thouses\tsun\tmoon\tmercury\tvenus\tmars\tjupiter\tsaturn\t"
                "uranus\tneptune\tpluto\ttrue_node\tmean_apogee\tasc\tmc\tcusp2\tcusp3\tcusp11\tcusp12\n");
    for (int k = 0; k < kInstants; ++k) {
        // About four months apart, at times of day that wander, to the second.
        double jd = first + k * (last - first) / (kInstants - 1) + std::fmod(k * 0.1372, 1.0);
        jd = std::round(jd * 86400.0) / 86400.0;
        const Place &place = kPlaces[k % 10];
        std::printf("%.8f\t%s\t%.3f\t%.3f\t%c", jd, place.name, place.latitude, place.longitude, place.houses);
        for (int body : kBodies) {
            double xx[6] = {};
            char error[AS_MAXCH] = {};
            if (swe_calc_ut(jd, body, SEFLG_MOSEPH, xx, error) < 0) {
                std::fprintf(stderr, "swe_calc_ut %d at %.5f: %s\n", body, jd, error);
                return 1;
            }
            std::printf("\t%.6f", xx[0]);
        }
        double cusps[13] = {}, ascmc[10] = {};
        swe_houses(jd, place.latitude, place.longitude, place.houses, cusps, ascmc);
        std::printf("\t%.6f\t%.6f\t%.6f\t%.6f\t%.6f\t%.6f\n", ascmc[0], ascmc[1], cusps[2], cusps[3], cusps[11],
                    cusps[12]);
    }
    swe_close();
    return 0;
}
