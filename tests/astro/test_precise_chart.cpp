// The precise chart: its accuracy against an independent ephemeris (the table
// tests/fixtures/precise_chart_reference.tsv, written once by
// tools/chart_reference from the Swiss Ephemeris), its time scale, its houses
// at the edges, Pluto's range, and what the report and the titles say of it.

#include "archive/zip_script_archive.h"
#include "astro/chart.h"
#include "astro/chart_panel.h"
#include "astro/interpretation.h"
#include "astro/precise_chart.h"
#include "astro/script_archive.h"
#include "astro/text_sink.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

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

TDateTime fromJD(double JD)
{
    return TDateTime(JD - 2415018.5);
}

// One column of the table and the record's entry it is checked against.
struct Column {
    const char *name;
    int field;           // column of the table
    bool cusp;           // CuspPos, else PointPos
    int index;           // house or point
    double toleranceMin; // arc-minutes, the truncation to whole minutes included
};

// The goals: Sun to Neptune, the Moon, Pluto, ascendant and midheaven within
// 1', cusps 2, 3, 11 and 12 and the true node within 2'. The mean apogee is
// not one polynomial in either ephemeris and theirs differ by up to 7.6'.
const Column kColumns[] = {
    {"Sun", 5, false, PtSun, 1},
    {"Moon", 6, false, PtMoon, 1},
    {"Mercury", 7, false, PtMercury, 1},
    {"Venus", 8, false, PtVenus, 1},
    {"Mars", 9, false, PtMars, 1},
    {"Jupiter", 10, false, PtJupiter, 1},
    {"Saturn", 11, false, PtSaturn, 1},
    {"Uranus", 12, false, PtUranus, 1},
    {"Neptune", 13, false, PtNeptune, 1},
    {"Pluto", 14, false, PtPluto, 1},
    {"True node", 15, false, PtNorthNode, 2},
    {"Black moon (mean apogee)", 16, false, PtBlackMoon, 8},
    {"Ascendant", 17, true, 1, 1},
    {"Midheaven", 18, true, 10, 1},
    {"Cusp 2", 19, true, 2, 2},
    {"Cusp 3", 20, true, 3, 2},
    {"Cusp 11", 21, true, 11, 2},
    {"Cusp 12", 22, true, 12, 2},
};

struct Worst {
    double error = 0;
    double JD = 0;
    std::string place;
};

TEST(PreciseChartReference, EveryPointWithinItsGoal1900To2100)
{
    QFile file(QStringLiteral(AGENDA_SOURCE_DIR "/tests/fixtures/precise_chart_reference.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<Worst> worst(std::size(kColumns));
    int rows = 0, porphyryRows = 0, plutoOutside = 0;
    QStringList places;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 23) << line.toStdString();
        ++rows;
        const double JD = f[0].toDouble();
        const double latitude = f[2].toDouble(), longitude = f[3].toDouble();
        if (!places.contains(f[1]))
            places << f[1];
        const TThemeAstral c = ComputeChart(fromJD(JD), latitude, longitude, TEphemeris::Precise);
        ASSERT_TRUE(c.Method.precise);
        EXPECT_EQ(c.Method.porphyry, f[4] == QLatin1String("O")) << f[1].toStdString() << " at JD " << JD;
        porphyryRows += c.Method.porphyry;
        for (std::size_t k = 0; k < std::size(kColumns); ++k) {
            const Column &col = kColumns[k];
            if (col.index == PtPluto && c.Method.plutoBuiltIn) {
                ++plutoOutside;
                continue;
            }
            const std::int32_t stored = col.cusp ? c.CuspPos[col.index] : c.PointPos[col.index];
            // Whole arc-minutes, truncated: compare the middle of the minute.
            const double error = std::fabs(wrap180((stored + 0.5) / 60.0 - f[col.field].toDouble())) * 60.0;
            EXPECT_LE(error, col.toleranceMin)
                << col.name << " at JD " << std::to_string(JD) << ", " << f[1].toStdString() << ": want "
                << f[col.field].toStdString() << "°, got " << stored / 60.0 << "°";
            if (error > worst[k].error)
                worst[k] = {error, JD, f[1].toStdString()};
        }
    }
    EXPECT_GE(rows, 500);
    EXPECT_EQ(places.size(), 10);
    EXPECT_GT(porphyryRows, 0) << "the table has a place beyond the polar circle";
    EXPECT_GT(plutoOutside, 0) << "the table reaches past Pluto's terms";
    std::printf("Largest errors over %d instants (arc-minutes, truncation included):\n", rows);
    for (std::size_t k = 0; k < std::size(kColumns); ++k)
        std::printf("  %-26s %.2f'  (JD %.5f, %s)\n", kColumns[k].name, worst[k].error, worst[k].JD,
                    worst[k].place.c_str());
}

// ΔT against the values observed (from the telescope era on) or reconstructed
// from ancient eclipses, each within its uncertainty; from 2005 on the model
// is fitted up to 2014 and a forecast after it, 2 s too large by 2024.
struct DeltaTCase {
    const char *name;
    double year;
    double seconds, tolerance;
};
class DeltaT : public ::testing::TestWithParam<DeltaTCase> {};

double jdOfYear(double year)
{
    return 2451544.5 + (year - 2000.0) * 365.2425;
}

TEST_P(DeltaT, ObservedValues)
{
    const DeltaTCase &c = GetParam();
    EXPECT_NEAR(DeltaTSeconds(jdOfYear(c.year)), c.seconds, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Years, DeltaT,
                         ::testing::Values(DeltaTCase{"Bc1001", -1000, 25400, 640}, DeltaTCase{"Bc1", 0, 10580, 260},
                                           DeltaTCase{"Y1000", 1000, 1570, 55}, DeltaTCase{"Y1700", 1700, 9.0, 1.0},
                                           DeltaTCase{"Y1800", 1800, 13.7, 0.5}, DeltaTCase{"Y1900", 1900, -2.8, 0.3},
                                           DeltaTCase{"Y1920", 1920, 21.2, 0.3}, DeltaTCase{"Y1950", 1950, 29.1, 0.3},
                                           DeltaTCase{"Y1970", 1970, 40.2, 0.3}, DeltaTCase{"Y1990", 1990, 56.9, 0.3},
                                           DeltaTCase{"Y2000", 2000, 63.8, 0.3}, DeltaTCase{"Y2010", 2010, 66.1, 0.3},
                                           DeltaTCase{"Y2015", 2015, 67.6, 0.3}, DeltaTCase{"Y2020", 2020, 69.4, 0.3},
                                           DeltaTCase{"Y2024", 2024, 69.2, 2.5}),
                         [](const auto &info) { return std::string(info.param.name); });

// The polynomials are fitted piece by piece: where one range meets the next
// the value may step by a fraction of a second, never more.
TEST(DeltaT, NoJumpWhereOneRangeMeetsTheNext)
{
    for (const double year : {-500, 500, 1600, 1700, 1800, 1860, 1900, 1920, 1941, 1961, 1986, 2005, 2015, 3000}) {
        const double JD = jdOfYear(year);
        EXPECT_NEAR(DeltaTSeconds(JD - 1e-6), DeltaTSeconds(JD + 1e-6), 0.3) << year;
    }
}

TEST(PreciseHouses, TheMeridianAndTheHorizonAtTheEquator)
{
    // RAMC 0 at the equator: the midheaven on the equinox, the ascendant at 90°,
    // and the Placidus cusps of the equator are 30° apart in right ascension.
    const THouseCusps h = PreciseHouseCusps(0, 0, 23.44);
    EXPECT_FALSE(h.porphyry);
    EXPECT_NEAR(h.cusp[10], 0, 1e-9);
    EXPECT_NEAR(h.cusp[1], 90, 1e-9);
    const double e = 23.44 * std::acos(-1.0) / 180.0;
    for (const auto &[house, ra] : {std::pair{11, 30.0}, {12, 60.0}, {2, 120.0}, {3, 150.0}}) {
        const double r = ra * std::acos(-1.0) / 180.0;
        EXPECT_NEAR(h.cusp[house], std::atan2(std::sin(r), std::cos(r) * std::cos(e)) * 180.0 / std::acos(-1.0), 1e-7)
            << house;
    }
    for (int n = 1; n <= 6; ++n)
        EXPECT_NEAR(std::fabs(wrap180(h.cusp[n + 6] - h.cusp[n])), 180.0, 1e-9) << n;
}

// Beyond the polar circles Placidus has no cusps: Porphyry's trisected
// quadrants, the ascendant always east of the meridian. Every hour of the
// sidereal day, north and south.
TEST(PreciseHouses, PorphyryBeyondThePolarCircles)
{
    for (const double latitude : {66.6, 78.2, -70.0, 89.999}) {
        for (int hour = 0; hour < 24; ++hour) {
            const THouseCusps h = PreciseHouseCusps(hour * 15.0 + 0.3, latitude, 23.44);
            ASSERT_TRUE(h.porphyry) << latitude;
            const double east = std::fmod(h.cusp[1] - h.cusp[10] + 360.0, 360.0);
            EXPECT_GT(east, 0.0) << latitude << " " << hour;
            EXPECT_LT(east, 180.0) << latitude << " " << hour;
            EXPECT_NEAR(std::fmod(h.cusp[11] - h.cusp[10] + 360.0, 360.0), east / 3.0, 1e-9);
            EXPECT_NEAR(std::fmod(h.cusp[2] - h.cusp[1] + 360.0, 360.0), (180.0 - east) / 3.0, 1e-9);
        }
    }
    EXPECT_FALSE(PreciseHouseCusps(10, 66.5, 23.44).porphyry) << "just inside the circle";
}

struct PlutoCase {
    const char *name;
    int year, month, day, hour, minute;
    bool builtIn;
};
class PlutoRange : public ::testing::TestWithParam<PlutoCase> {};

TEST_P(PlutoRange, OutsideItsTermsPlutoIsTheBuiltInOne)
{
    const PlutoCase &c = GetParam();
    const TDateTime t(TDateTime::fromYmd(c.year, c.month, c.day).serial() + (c.hour * 60 + c.minute) / 1440.0);
    const TThemeAstral precise = ComputeChart(t, 48.867, 2.333, TEphemeris::Precise);
    EXPECT_EQ(precise.Method.plutoBuiltIn, c.builtIn);
    if (c.builtIn) {
        EXPECT_EQ(precise.PointPos[PtPluto], ComputeChart(t, 48.867, 2.333).PointPos[PtPluto]);
    }
    // Every point is there at any date, the node and the black moon included.
    for (int p = 1; p <= kPointCount; ++p) {
        EXPECT_TRUE(p < PtNorthNode || precise.PointValid[p]) << p;
        EXPECT_GE(precise.PointPos[p], 0);
        EXPECT_LT(precise.PointPos[p], kArcMinutesPerCircle);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, PlutoRange,
    ::testing::Values(PlutoCase{"Y1700", 1700, 6, 1, 12, 0, true}, PlutoCase{"Dec1884", 1884, 12, 31, 23, 59, true},
                      PlutoCase{"Jan1885", 1885, 1, 1, 0, 0, false}, PlutoCase{"Dec2099", 2099, 12, 31, 23, 59, false},
                      PlutoCase{"Jan2100", 2100, 1, 1, 0, 0, true}, PlutoCase{"Y2500", 2500, 3, 1, 6, 0, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PreciseChart, TheTrueInstantToTheSecond)
{
    // The built-in chart drops the seconds; the precise one keeps them.
    const TDateTime t(TDateTime::fromYmd(2007, 7, 1).serial() + (14 * 3600 + 5 * 60 + 30) / 86400.0);
    const TThemeAstral c = ComputeChart(t, 48.867, 2.333, TEphemeris::Precise);
    EXPECT_NEAR(c.JD, 2454283.0871528, 1e-6);
    EXPECT_FALSE(ComputeChart(t, 48.867, 2.333).Method.precise);
}

TEST(PreciseChart, AnyPlaceGivesARecord)
{
    for (const double latitude : {90.0, -90.0, 0.0, 1e300, -1e300, std::nan("")}) {
        const TThemeAstral c =
            ComputeChart(TDateTime(TDateTime::fromYmd(2020, 3, 20).serial()), latitude, 500.0, TEphemeris::Precise);
        for (int n = 1; n <= kHouseCount; ++n) {
            EXPECT_GE(c.CuspPos[n], 0) << latitude;
            EXPECT_LT(c.CuspPos[n], kArcMinutesPerCircle) << latitude;
            EXPECT_GE(c.CuspSign[n], 1);
            EXPECT_LE(c.CuspSign[n], 12);
        }
    }
}

TEST(PreciseChart, PhaseOfTheMoon)
{
    // The total eclipse of 21 January 2000 (greatest at 04:44 UT) is a full
    // moon; the new moon of 6 January 2000 fell at 18:14 UT.
    EXPECT_NEAR(PreciseMoonPhase(2451564.6972), std::acos(-1.0), 0.003);
    EXPECT_NEAR(std::remainder(PreciseMoonPhase(2451550.2597), 2 * std::acos(-1.0)), 0.0, 0.003);
}

// What the report and the printed chart say of the method.
class PreciseReport : public ::testing::Test {
protected:
    QString header(const TThemeAstral &chart)
    {
        TZipScriptArchive archive(QStringLiteral("/nonexistent/ASTRO.ZIP"), QStringLiteral("vesko"));
        TRecordedText text;
        WriteInterpretation(text, archive, QStringLiteral("  Thème actuel à Paris"), chart, kInstant);
        return text.PlainText();
    }
    static inline const TDateTime kInstant = TDateTime(TDateTime::fromYmd(2007, 7, 1).serial() + 14.0 / 24.0);
};

TEST_F(PreciseReport, TheHeaderSaysHowTheChartWasComputed)
{
    const QString builtIn = header(ComputeChart(kInstant, 48.867, 2.333));
    EXPECT_FALSE(builtIn.contains(QStringLiteral("calcul précis")));
    EXPECT_FALSE(builtIn.contains(QStringLiteral("Maisons    ")));

    const QString paris = header(ComputeChart(kInstant, 48.867, 2.333, TEphemeris::Precise));
    EXPECT_TRUE(paris.contains(QStringLiteral("CALCULS ASTRONOMIQUES générés par Agenda (calcul précis)\n")));
    EXPECT_TRUE(paris.contains(QStringLiteral("\nMaisons                    : Placidus\n")));
    EXPECT_FALSE(paris.contains(QStringLiteral("Pluton                     :")));

    const QString north = header(ComputeChart(kInstant, 69.65, 18.96, TEphemeris::Precise));
    EXPECT_TRUE(north.contains(
        QStringLiteral("\nMaisons                    : Porphyre (Placidus impossible au-delà du cercle polaire)\n")));

    const TDateTime old(TDateTime::fromYmd(1850, 1, 1).serial());
    const QString pluto = header(ComputeChart(old, 48.867, 2.333, TEphemeris::Precise));
    EXPECT_TRUE(pluto.contains(
        QStringLiteral("\nPluton                     : calcul simple (le calcul précis couvre 1885 à 2099)\n")));
}

TEST(PreciseTitles, ThePrintedHeaderAndThePanelFollowTheSetting)
{
    const TDateTime t(TDateTime::fromYmd(2007, 7, 1).serial() + (14 * 60 + 5) / 1440.0);
    EXPECT_EQ(ChartPrintHeader(QStringLiteral("  Thème actuel à Paris"), t, true),
              QStringLiteral("Thème actuel à Paris le Dimanche 01/07/2007 à 14:05 GMT (calcul précis)"));
    EXPECT_EQ(ChartPrintHeader(QStringLiteral("  Thème actuel à Paris"), t),
              QStringLiteral("Thème actuel à Paris le Dimanche 01/07/2007 à 14:05 GMT"));

    TChartSources sources;
    sources.places[0] = {48.867, 2.333, QStringLiteral("Paris")};
    sources.places[1] = sources.places[0];
    TShownChart shown;
    ComputeShownChart(shown, sources, AstralPlace1, t, 0);
    EXPECT_FALSE(shown.chart.Method.precise);
    sources.precise = true;
    ComputeShownChart(shown, sources, AstralPlace1, t, 0);
    EXPECT_TRUE(shown.chart.Method.precise);
    EXPECT_EQ(shown.chart.PointPos, ComputeChart(t, 48.867, 2.333, TEphemeris::Precise).PointPos);
}

} // namespace
} // namespace agenda
