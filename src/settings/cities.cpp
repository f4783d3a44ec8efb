#include "settings/cities.h"

#include <cmath>

namespace agenda {

const std::array<TVille, 30> &Villes()
{
    static const std::array<TVille, 30> table = {{
        {QStringLiteral("Allemagne"), QStringLiteral("Hanovre"), 9.733, 52.4},
        {QStringLiteral("Canada"), QStringLiteral("Montréal"), -73.6, 45.5},
        {QStringLiteral("Canada"), QStringLiteral("Québec"), -71.25, 46.833},
        {QStringLiteral("Cameroun"), QStringLiteral("Djoudjoua"), 3.683, 11.95},
        {QStringLiteral("Cameroun"), QStringLiteral("Makak"), 3.533, 11.083},
        {QStringLiteral("Cameroun"), QStringLiteral("Otélé"), 3.583, 11.25},
        {QStringLiteral("Corée du Sud"), QStringLiteral("Seoul"), 127.0, 37.533},
        {QStringLiteral("France"), QStringLiteral("Arras"), 2.767, 50.283},
        {QStringLiteral("France"), QStringLiteral("Athis-Mons"), 2.383, 48.717},
        {QStringLiteral("France"), QStringLiteral("Bleury"), 1.75, 48.516},
        {QStringLiteral("France"), QStringLiteral("Calvi"), 8.733, 42.567},
        {QStringLiteral("France"), QStringLiteral("Chalonnes"), -0.75, 47.35},
        {QStringLiteral("France"), QStringLiteral("Chartres"), 1.5, 48.45},
        {QStringLiteral("France"), QStringLiteral("Château-du-Loir"), 0.417, 47.7},
        {QStringLiteral("France"), QStringLiteral("Clamart"), 2.266, 48.8},
        {QStringLiteral("France"), QStringLiteral("Corbeil-Essonnes"), 2.483, 48.617},
        {QStringLiteral("France"), QStringLiteral("La Ferté-Bernard"), 0.667, 48.183},
        {QStringLiteral("France"), QStringLiteral("La Ville du Bois"), 2.266, 48.666},
        {QStringLiteral("France"), QStringLiteral("Le Mans"), 0.2, 48.0},
        {QStringLiteral("France"), QStringLiteral("Longjumeau"), 2.3, 48.7},
        {QStringLiteral("France"), QStringLiteral("Lyon"), 4.833, 45.767},
        {QStringLiteral("France"), QStringLiteral("Mulhouse"), 7.35, 47.75},
        {QStringLiteral("France"), QStringLiteral("Paris"), 2.333, 48.867},
        {QStringLiteral("France"), QStringLiteral("Pithiviers"), 2.25, 48.167},
        {QStringLiteral("France"), QStringLiteral("Saxi-Bourdon"), 3.501, 47.054},
        {QStringLiteral("France"), QStringLiteral("Strasbourg"), 7.75, 48.583},
        {QStringLiteral("France"), QStringLiteral("Toulouse"), 1.433, 43.616},
        {QStringLiteral("France"), QStringLiteral("Tours"), 0.7, 47.383},
        {QStringLiteral("France"), QStringLiteral("Villejust"), 2.233, 48.683},
        {QStringLiteral("France"), QStringLiteral("Villeneuve-Saint-Georges"), 2.45, 48.733},
    }};
    return table;
}

namespace {

// Coordinates are typed in decimal; in binary, two of them a thousandth apart
// can differ by a hair less than 0.001. The margin keeps those apart while
// anything closer than a thousandth by more than rounding still matches.
bool withinAThousandth(double a, double b)
{
    return std::fabs(a - b) < 0.001 - 1e-9;
}

} // namespace

int FindCity(double latitude, double longitude)
{
    const auto &villes = Villes();
    for (size_t i = 0; i < villes.size(); ++i)
        if (withinAThousandth(villes[i].Longitude, longitude) && withinAThousandth(villes[i].Latitude, latitude))
            return static_cast<int>(i) + 1;
    return 0;
}

QString PlaceLabel(double latitude, double longitude)
{
    if (const int row = FindCity(latitude, longitude))
        return Villes()[static_cast<size_t>(row - 1)].Ville;
    return QStringLiteral("lon:") + QString::number(longitude, 'f', 3) + QStringLiteral("  lat:")
           + QString::number(latitude, 'f', 3);
}

} // namespace agenda
