#include "astro/chart_panel.h"

#include "astro/precise_chart.h"
#include "astro/vocabulary.h"
#include "core/common/date_utils.h"

namespace agenda {

namespace {

bool designatesSubject(int index)
{
    return index == AstralSubject1 || index == AstralSubject2;
}

const TChartSubject &subjectOf(const TChartSources &sources, int index)
{
    return sources.subjects[index == AstralSubject2 ? 1 : 0];
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString positionLine(const QString &label, int degree, int minute, int sign)
{
    const int s = sign >= 1 && sign <= 12 ? sign : 0;
    const QString code = s ? Signs[static_cast<size_t>(s)].code : QStringLiteral("???");
    return QLatin1Char(' ') + label + QStringLiteral(":  ") + twoDigits(degree) + QStringLiteral("°")
           + twoDigits(minute) + QLatin1Char(' ') + code;
}

} // namespace

int UsableAstralIndex(int astralIndex)
{
    return astralIndex >= AstralPlace1 && astralIndex <= AstralSubject2 ? astralIndex : AstralPlace1;
}

int NextAstralIndex(int astralIndex, const TChartSources &sources)
{
    int next = UsableAstralIndex(astralIndex);
    // Places are always there, so the loop ends by index 0 at the latest.
    do
        next = (next + 1) % 4;
    while (designatesSubject(next) && subjectOf(sources, next).birthDate.isZero());
    return next;
}

void ComputeShownChart(TShownChart &shown, const TChartSources &sources, int astralIndex, TDateTime nowLocal,
                       int zoneBiasMinutes)
{
    const int k = UsableAstralIndex(astralIndex);
    const TEphemeris ephemeris = sources.precise ? TEphemeris::Precise : TEphemeris::BuiltIn;
    if (designatesSubject(k)) {
        const TChartSubject &s = subjectOf(sources, k);
        shown.instantGmt = TDateTime(s.birthDate.serial() + s.birthTime.timeOfDay());
        ComputeChart(shown.chart, shown.instantGmt, s.birthPlace.latitude, s.birthPlace.longitude, ephemeris);
        const QString name = s.name.trimmed().isEmpty() ? QStringLiteral("Inconnu") : s.name;
        shown.title = QStringLiteral("  Thème de ") + name + QStringLiteral(" né(e) à ") + s.birthPlace.label;
    } else {
        const TChartPlace &p = sources.places[static_cast<size_t>(k)];
        shown.instantGmt = TDateTime(nowLocal.serial() + zoneBiasMinutes / 1440.0);
        ComputeChart(shown.chart, shown.instantGmt, p.latitude, p.longitude, ephemeris);
        shown.title = QStringLiteral("  Thème actuel à ") + p.label;
    }
    shown.gmtText = HHMMText(shown.instantGmt);
}

QString ChartListTitle(TChartListMode mode)
{
    return mode == TChartListMode::Planets ? QStringLiteral("Planètes") : QStringLiteral("Maisons");
}

QStringList ChartListLines(const TThemeAstral &chart, TChartListMode mode)
{
    QStringList lines;
    if (mode == TChartListMode::Planets) {
        auto point = [&](int p) {
            return positionLine(Points[static_cast<size_t>(p)].shortName, chart.PointDeg[p], chart.PointMin[p],
                                chart.PointSign[p]);
        };
        for (int p = PtSun; p <= PtPluto; ++p)
            lines << point(p);
        lines << QString() << point(PtFortune);
    } else {
        for (int h = 1; h <= kHouseCount; ++h)
            lines << positionLine(Houses[static_cast<size_t>(h)].shortLabel, chart.CuspDeg[h], chart.CuspMin[h],
                                  chart.CuspSign[h]);
    }
    return lines;
}

QString SignPictureName(int sign)
{
    const QString code = Signs[static_cast<size_t>(sign >= 1 && sign <= 12 ? sign : 1)].code;
    return QStringLiteral("Signe") + code.left(1) + code.mid(1).toLower();
}

QString ChartPrintHeader(const QString &title, TDateTime instantGmt, bool precise)
{
    return title.trimmed() + QStringLiteral(" le ") + DayNames[static_cast<size_t>(instantGmt.weekday())]
           + QLatin1Char(' ') + DateText(QStringLiteral("/"), instantGmt) + QStringLiteral(" à ") + HHMMText(instantGmt)
           + QStringLiteral(" GMT") + (precise ? kPreciseChartMark : QString());
}

} // namespace agenda
