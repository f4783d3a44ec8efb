#pragma once

// The fixed table of known cities, shared by the ephemeris and astrology panels,
// the preferences window and the coordinate frames.

#include <QString>

#include <array>

namespace agenda {

struct TVille {
    QString Pays;
    QString Ville;
    double Longitude; // degrees, east positive
    double Latitude;  // degrees, north positive
};

// In this order (not sorted by country); the frames list them so.
const std::array<TVille, 30> &Villes();

// The 1-based row of the first city whose longitude and latitude both differ
// from the given ones by less than 0.001 degree; 0 when there is none.
int FindCity(double latitude, double longitude);

// The city's name, or "lon:2.350  lat:48.850" (three decimals, "." as
// separator) for a place in no row.
QString PlaceLabel(double latitude, double longitude);

} // namespace agenda
