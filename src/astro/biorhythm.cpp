#include "astro/biorhythm.h"

#include "core/common/date_utils.h"

#include <cmath>
#include <numbers>

namespace agenda {

const std::array<TBioCurveInfo, 3> BioCurves = {{
    {33, RGBColor(0, 128, 0), RGBColor(0, 255, 0), QStringLiteral("Intellectuel :"), QLatin1Char('I')},
    {28, RGBColor(0, 0, 255), RGBColor(0, 0, 255), QStringLiteral("Emotionel :"), QLatin1Char('E')},
    {23, RGBColor(255, 0, 0), RGBColor(255, 0, 0), QStringLiteral("Physique :"), QLatin1Char('P')},
}};

int BioDayCount(TDateTime day, TDateTime birth)
{
    return static_cast<int>(std::trunc(day.serial() - birth.serial()));
}

double BioValue(int period, int dayCount, int k)
{
    return std::sin(2 * std::numbers::pi * ((dayCount + k) % period) / period);
}

int BioPercent(int period, int dayCount, int k)
{
    return static_cast<int>(std::trunc(BioValue(period, dayCount, k) * 100));
}

QString BioVerdict(int r)
{
    if (r <= -95)
        return QStringLiteral("A plat");
    if (r <= -70)
        return QStringLiteral("Mauvais");
    if (r <= -40)
        return QStringLiteral("Mou");
    if (r <= -15)
        return QStringLiteral("Faible");
    if (r <= -1)
        return QStringLiteral("Médiocre");
    if (r == 0)
        return QStringLiteral("Danger !");
    if (r <= 15)
        return QStringLiteral("Passable");
    if (r <= 40)
        return QStringLiteral("Moyen");
    if (r <= 70)
        return QStringLiteral("Normal");
    if (r <= 95)
        return QStringLiteral("Bien");
    return QStringLiteral("Génial");
}

QString BioValueText(int percent)
{
    return QString::number(percent) + QStringLiteral("% ") + BioVerdict(percent);
}

TBioPercents BioPercents(int dayCount)
{
    return {BioPercent(33, dayCount), BioPercent(28, dayCount), BioPercent(23, dayCount)};
}

std::optional<QString> BioComment(const TBioPercents &p)
{
    const int I = p.I, E = p.E, P = p.P;
    const QString q = QStringLiteral("\"");
    if (I == 0 && E == 0 && P == 0)
        return QStringLiteral("JOUR EXTREME !!! Vos trois courbes sont à 0% ! Ne bougez plus... Il y a danger !!");
    if (I == 100 && E == 100 && P == 100)
        return QStringLiteral("GENIAL ! Vos trois courbes sont à 100% ! C'est un jour exceptionnel !! Jouez au loto!");
    if (I == -100 && E == -100 && P == -100)
        return QStringLiteral(
            "ATTENTION !! Vos trois courbes sont à -100% ! Vous ne pourrez pas descendre plus bas...");
    if (I == 0 && E == 0)
        return QStringLiteral("JOUR TRES CRITIQUE !! Evitez absolument de réfléchir et sutout les émotions fortes.");
    if (I == 0 && P == 0)
        return QStringLiteral("JOUR TRES CRITIQUE !! Evitez absolument le sport et laissez votre cerveau se reposer.");
    if (E == 0 && P == 0)
        return QStringLiteral("JOUR TRES CRITIQUE !! Evitez absolument le sport. Côté émotions, soyez très vigilant.");
    if (I == 0)
        return QStringLiteral("JOUR CRITIQUE ! Evitez absolument de réfléchir !");
    if (P == 0)
        return QStringLiteral("JOUR CRITIQUE ! Evitez absolument tout effort physique !");
    if (E == 0)
        return QStringLiteral("JOUR CRITIQUE ! Eviter absolument les émotions fortes !");
    if (I >= 95 && E >= 95 && P >= 95)
        return QStringLiteral("JOUR SUPER ! Vos trois courbes sont presque au maximum ! Il fait en profiter");
    if (I <= -95 && E <= -95 && P <= -95)
        return QStringLiteral(
            "TRES MAUVAIS JOUR !! vos trois courbes sont proches du -100% ! Il vaudrait mieux rentrer "
            "chez vous et vous reposer.");
    if (I >= 96 && E >= 96)
        return QStringLiteral("TRES BON JOUR ! Réfléchissez et vive les émotions fortes.");
    if (I >= 96 && P >= 96)
        return QStringLiteral("TRES BON JOUR ! Le mental et le physique sont à fond ! C'est le jour des records !");
    if (E >= 96 && P >= 96)
        return QStringLiteral("TRES BON JOUR ! Pour les émotions : pas de problème. Pour le physique : idem !");
    if (I <= -95 && E <= -95)
        return QStringLiteral("MAUVAIS JOUR ! Evitez de réfléchir et surtout les émotions fortes.");
    if (I <= -95 && P <= -95)
        return QStringLiteral("MAUVAIS JOUR ! Evitez le sport et les efforts et laissez votre cerveau se reposer.");
    if (E <= -95 && P <= -95)
        return QStringLiteral("MAUVAIS JOUR ! Evitez les efforts. Côté émotions, soyez très vigilant.");
    if (I >= 96)
        return QStringLiteral("BON JOUR... C'est le moment d'utiliser vos méninges !");
    if (P >= 96)
        return QStringLiteral("BON JOUR... Aujourd'hui est un jour pour les records !");
    if (E >= 96)
        return QStringLiteral("BON JOUR... Allez-y le moral est au plus haut !");
    if (I <= -95)
        return QStringLiteral("JOUR ") + q + QStringLiteral("SANS") + q
               + QStringLiteral("... Ne réfléchissez pas de trop !");
    if (P <= -95)
        return QStringLiteral("JOUR ") + q + QStringLiteral("SANS") + q
               + QStringLiteral("... Pas d'effort physique aujourd'hui !");
    if (E <= -95)
        return QStringLiteral("JOUR ") + q + QStringLiteral("SANS") + q
               + QStringLiteral("... Evitez les émotions fortes !");
    return std::nullopt;
}

TBioForecast BioForecastFrom(int c, TDateTime D)
{
    // Days until two curves (or all three) next cross zero together. The
    // remainder is taken upwards, so that a day before the birth (a negative
    // count) finds the next common day and not one a whole cycle later.
    auto daysTo = [c](int cycle) { return cycle - ((c % cycle) + cycle) % cycle; };
    const int a = daysTo(322); // emotional and physical
    const int b = daysTo(462); // emotional and intellectual
    const int f = daysTo(759); // intellectual and physical
    auto date = [&](int days) { return DateText(QStringLiteral("/"), D.addDays(days)); };
    TBioForecast r;
    if (a < b && a < f) {
        r.critical = QStringLiteral("jour très critique (E, P) : ") + date(a);
        r.criticalDays = a;
    } else if (b < a && b < f) {
        r.critical = QStringLiteral("jour très critique (E, I) : ") + date(b);
        r.criticalDays = b;
    } else if (f < a && f < b) {
        r.critical = QStringLiteral("jour très critique (I, P) : ") + date(f);
        r.criticalDays = f;
    }
    r.extremeDays = daysTo(10626);
    r.extreme = QStringLiteral("jour \"extrème\" : ") + date(r.extremeDays);
    return r;
}

void WriteBioComment(TTextSink &sink, const TTextStyle &base, int dayCount, TDateTime displayedDay)
{
    if (const auto comment = BioComment(BioPercents(dayCount))) {
        sink.AppendRun(*comment, base);
        sink.EndLine();
        return;
    }
    TTextStyle bold = base;
    bold.bold = true;
    sink.AppendRun(QStringLiteral("Prévisions"), bold);
    sink.EndLine();
    const TBioForecast f = BioForecastFrom(dayCount, displayedDay);
    if (f.critical) {
        sink.AppendRun(*f.critical, base);
        sink.EndLine();
    }
    sink.AppendRun(f.extreme, base);
    sink.EndLine();
}

double BioCompatibility(int period, TDateTime birth1, TDateTime birth2)
{
    const long long e = std::llround(std::fabs(birth1.serial() - birth2.serial()));
    return std::fabs(period / 2.0 - double(e % period)) * 200.0 / period;
}

QString CompatibilityWord(double x)
{
    if (x >= 95)
        return QStringLiteral("(excellente)");
    if (x >= 80)
        return QStringLiteral("(très bonne)");
    if (x >= 60)
        return QStringLiteral("(bonne)");
    if (x >= 40)
        return QStringLiteral("(moyenne)");
    if (x >= 20)
        return QStringLiteral("(faible)");
    if (x >= 10)
        return QStringLiteral("(à éviter)");
    return QStringLiteral("(incompatible)");
}

void WriteBioCompatibility(TTextSink &sink, const TTextStyle &base, TDateTime birth1, TDateTime birth2)
{
    TTextStyle bold = base;
    bold.bold = true;
    sink.AppendRun(QStringLiteral("Compatibilités"), bold);
    sink.EndLine();
    auto line = [&](const QString &prefix, double value, TColor colour) {
        TTextStyle s = base;
        s.colour = colour;
        sink.AppendRun(prefix + QString::number(value, 'f', 1) + QLatin1Char(' ') + CompatibilityWord(value), s);
        sink.EndLine();
    };
    const double I = BioCompatibility(33, birth1, birth2);
    const double E = BioCompatibility(28, birth1, birth2);
    const double P = BioCompatibility(23, birth1, birth2);
    line(QStringLiteral(" I: "), I, BioCurves[BioIntellectual].colour);
    line(QStringLiteral(" E: "), E, BioCurves[BioEmotional].colour);
    line(QStringLiteral(" P: "), P, BioCurves[BioPhysical].colour);
    line(QStringLiteral(" T: "), (P + E + I) / 3, RGBColor(0, 0, 0));
}

int BioGraphDayCount(int width, int designWidth, double zoom)
{
    if (designWidth <= 0)
        return 16;
    return 2 * static_cast<int>(std::nearbyint(8.0 * width / designWidth * zoom));
}

QString BioMiniatureSpoken(const TBioPercents &p)
{
    const int values[3] = {p.I, p.E, p.P};
    QStringList parts;
    for (size_t k = 0; k < BioCurves.size(); ++k)
        parts << BioCurves[k].label + QLatin1Char(' ') + QString::number(values[k]) + QLatin1Char('%');
    return parts.join(QStringLiteral(", "));
}

QString BioValueSpoken(TBioCurve curve, int percent)
{
    return BioCurves[static_cast<size_t>(curve)].label + QLatin1Char(' ') + BioValueText(percent);
}

QString BioMiniatureHint(const TBioPercents &p)
{
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("Vert (intellectuel) : ") + QString::number(p.I) + QLatin1Char('%') + cr
           + QStringLiteral("Bleu (émotionnel) : ") + QString::number(p.E) + QLatin1Char('%') + cr
           + QStringLiteral("Rouge (physique) : ") + QString::number(p.P) + QLatin1Char('%') + cr + cr
           + QStringLiteral("Cliquez sur le graphique pour zoomer (F6)");
}

} // namespace agenda
