#include "astro/vocabulary.h"

#include <cstdlib>

namespace agenda {

#define S QStringLiteral

const std::array<TSignInfo, 13> Signs = {{
    {S("???"), S("???       "), 0},
    {S("BEL"), S("Bélier    "), PtMars},
    {S("TAU"), S("Taureau   "), PtVenus},
    {S("GEM"), S("Gémeaux   "), PtMercury},
    {S("CAN"), S("Cancer    "), PtMoon},
    {S("LIO"), S("Lion      "), PtSun},
    {S("VIE"), S("Vierge    "), PtMercury},
    {S("BAL"), S("Balance   "), PtVenus},
    {S("SCO"), S("Scorpion  "), PtPluto},
    {S("SAG"), S("Sagitaire "), PtJupiter},
    {S("CAP"), S("Capricorne"), PtSaturn},
    {S("VER"), S("Verseau   "), PtUranus},
    {S("POI"), S("Poissons  "), PtNeptune},
}};

const std::array<QString, 4> ElementCodes = {S("EAU"), S("FEU"), S("TER"), S("AIR")};

const std::array<TPointInfo, 14> Points = {{
    {QString(), S("???"), QString()},
    {S("SOL"), S("Soleil   "), S("Sole")},
    {S("LUN"), S("Lune     "), S("Lune")},
    {S("MER"), S("Mercure  "), S("Merc")},
    {S("VEN"), S("Vénus    "), S("Venu")},
    {S("MAR"), S("Mars     "), S("Mars")},
    {S("JUP"), S("Jupiter  "), S("Jupi")},
    {S("SAT"), S("Saturne  "), S("Satu")},
    {S("URA"), S("Uranus   "), S("Uran")},
    {S("NEP"), S("Neptune  "), S("Nept")},
    {S("PLU"), S("Pluton   "), S("Plut")},
    {S("NLN"), S("Noeud Lunaire Nord"), S("NLN ")},
    {S("LNO"), S("Lune Noire        "), S("LNO ")},
    {S("PFO"), S("Part de la fortune"), S("Fort")},
}};

const std::array<THouseInfo, 13> Houses = {{
    {QString(), QString(), QString(), QString()},
    {S("M01"), S("Asc."), S("I   Ascendant     "), S("Maison I  ")},
    {S("M02"), S("II  "), S("II                "), S("Maison II  ")},
    {S("M03"), S("III "), S("III               "), S("Maison III ")},
    {S("M04"), S("FC  "), S("IV  Fond du ciel  "), S("Maison IV ")},
    {S("M05"), S("V   "), S("V                 "), S("Maison V   ")},
    {S("M06"), S("VI  "), S("VI                "), S("Maison VI ")},
    {S("M07"), S("Des."), S("VII Descendant    "), S("Maison VII ")},
    {S("M08"), S("VIII"), S("VIII              "), S("Maison VIII")},
    {S("M09"), S("IX  "), S("IX                "), S("Maison IX ")},
    {S("M10"), S("MC  "), S("X   Milieu du ciel"), S("Maison X   ")},
    {S("M11"), S("XI  "), S("XI                "), S("Maison XI ")},
    {S("M12"), S("XII "), S("XII               "), S("Maison XII ")},
}};

const std::array<TAspectInfo, kAspectCount> Aspects = {{
    {S("Conjonction  "), S("CO"), 0, 9, 351, 359, 2, true},
    {S("Semi-Sextile "), QString(), 29, 32, 329, 331, 1, false},
    {S("Semi-Carré   "), QString(), 43, 47, 313, 317, 1, false},
    {S("Sextile      "), S("SE"), 56, 64, 296, 304, 2, true},
    {S("Carré        "), S("CA"), 84, 96, 264, 276, 2, true},
    {S("Trigone      "), S("TR"), 112, 128, 232, 248, 2, true},
    {S("Sexqui-Carrés"), QString(), 133, 137, 223, 227, 1, false},
    {S("Quinconce    "), QString(), 148, 152, 208, 212, 1, false},
    {S("Opposition   "), S("OP"), 171, 189, 0, 0, 2, true},
}};

#undef S

int SignOfCode(const QString &code)
{
    for (int s = 1; s <= 12; ++s)
        if (Signs[s].code == code)
            return s;
    return 0;
}

int HouseOfCode(const QString &code)
{
    for (int h = 1; h <= kHouseCount; ++h)
        if (Houses[h].code == code)
            return h;
    return 0;
}

int PointOfCode(const QString &code)
{
    for (int p = 1; p <= kPointCount; ++p)
        if (Points[p].code == code)
            return p;
    return 0;
}

TCodePosition PositionOfCode(const TThemeAstral &chart, const QString &code)
{
    auto cusp = [&](int n) { return TCodePosition{chart.CuspSign[n], chart.CuspPos[n], true}; };
    if (const int p = PointOfCode(code))
        return {chart.PointSign[p], chart.PointPos[p], true};
    if (code == kAngleAsc)
        return cusp(1);
    if (code == kAngleFdc)
        return cusp(4);
    if (code == kAngleMdc)
        return cusp(10);
    if (const int h = HouseOfCode(code))
        return cusp(h);
    return {};
}

int AspectOfScriptCode(const QString &code)
{
    if (code.isEmpty())
        return -1;
    for (int k = 0; k < kAspectCount; ++k)
        if (Aspects[k].scriptCode == code)
            return k;
    return -1;
}

TAspectResult AspectTest(int kind, std::int32_t P1, std::int32_t P2)
{
    if (kind < 0 || kind >= kAspectCount)
        return {};
    const TAspectInfo &a = Aspects[kind];
    int d = std::abs(P1 - P2) / 60;
    if (d == 360)
        d = 0;
    const bool mirrored = a.mirroredTo > 0 && d >= a.mirroredFrom && d <= a.mirroredTo;
    if (mirrored)
        d = 360 - d;
    if (d >= a.directFrom && d <= a.directTo)
        return {true, d};
    return {false, 0};
}

} // namespace agenda
