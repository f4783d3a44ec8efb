#include "astro/position_table.h"

#include "astro/vocabulary.h"
#include "core/common/text_utils.h"

#include <algorithm>

namespace agenda {

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// degree right-aligned in 2 + "°" + minute on 2 digits + "' " + sign code
QString position(int degree, int minute, int sign)
{
    return QStringLiteral("%1").arg(degree, 2) + QStringLiteral("°") + twoDigits(minute) + QStringLiteral("' ")
           + Signs[sign >= 1 && sign <= 12 ? sign : 0].code;
}

QString leftColumn(const TThemeAstral &chart, int c)
{
    const QString tail = Spaces(9);
    if (c >= 1 && c <= kPlanetCount)
        return Points[c].name + Spaces(10) + position(chart.PointDeg[c], chart.PointMin[c], chart.PointSign[c]) + tail;
    if (c == 12)
        return QStringLiteral("    POSITIONS DES MAISONS    ") + tail;
    if (c >= 14 && c <= 25) {
        const int h = c - 13;
        return Houses[h].longLabel + QLatin1Char(' ') + position(chart.CuspDeg[h], chart.CuspMin[h], chart.CuspSign[h])
               + tail;
    }
    if (c == 27)
        return QStringLiteral("     POSITIONS DIVERSES      ") + tail;
    if (c >= 29 && c <= 31) {
        const int p = c - 18;
        if (!chart.PointValid[p])
            return Points[p].name + QStringLiteral(" ??°\?\?' ???") + tail; // not available
        return Points[p].name + QLatin1Char(' ') + position(chart.PointDeg[p], chart.PointMin[p], chart.PointSign[p])
               + tail;
    }
    return Spaces(kPositionTableLeftWidth);
}

class TableWriter {
public:
    TableWriter(TReportWriter &writer, const TThemeAstral &chart) : m_writer(writer), m_chart(chart) {}

    void entry(const QString &right)
    {
        m_grouped = true;
        line(right);
    }
    void aspect(int kind, const QString &first, const QString &second, int angle)
    {
        const QString label = m_grouped ? Spaces(13) : Aspects[kind].name;
        entry(label + QLatin1Char(' ') + first + QStringLiteral(" - ") + second + QStringLiteral("  ")
              + QStringLiteral("%1").arg(angle, 3) + QStringLiteral("°"));
    }
    void empty()
    {
        m_grouped = false;
        line(QString());
    }
    bool grouped() const { return m_grouped; }
    int linesWritten() const { return m_line - 1; }

private:
    void line(const QString &right)
    {
        m_writer.WriteText(leftColumn(m_chart, m_line));
        m_writer.WriteLine(right);
        ++m_line;
    }

    TReportWriter &m_writer;
    const TThemeAstral &m_chart;
    int m_line = 1;
    bool m_grouped = false;
};

// Walks the aspects in table order, calling onPair(kind, d, i, angle) and
// onAngle(kind, d, angleName, angle) for each that holds, and onGroupEnd(kind)
// after each kind.
template <typename Pair, typename Angle, typename GroupEnd>
void forEachAspect(const TThemeAstral &chart, Pair onPair, Angle onAngle, GroupEnd onGroupEnd)
{
    const auto &P = chart.PointPos;
    for (int k = 0; k < kAspectCount; ++k) {
        for (int d = 1; d < kPlanetCount; ++d)
            for (int i = d + 1; i <= kPlanetCount; ++i)
                if (const TAspectResult r = AspectTest(k, P[d], P[i]); r.holds)
                    onPair(k, d, i, r.angle);
        if (Aspects[k].withAngles) {
            for (int d = 1; d <= kPlanetCount; ++d) {
                if (const TAspectResult r = AspectTest(k, P[d], chart.CuspPos[1]); r.holds)
                    onAngle(k, d, Houses[1].shortLabel, r.angle);
                if (const TAspectResult r = AspectTest(k, P[d], chart.CuspPos[10]); r.holds)
                    onAngle(k, d, Houses[10].shortLabel, r.angle);
            }
        }
        onGroupEnd(k);
    }
}

} // namespace

std::array<int, kPlanetCount + 1> PlanetWeights(const TThemeAstral &chart)
{
    std::array<int, kPlanetCount + 1> w{};
    forEachAspect(
        chart,
        [&](int k, int d, int i, int) {
            w[d] += Aspects[k].weight;
            w[i] += Aspects[k].weight;
        },
        [&](int, int d, const QString &, int) { w[d] += 2; }, [](int) {});
    return w;
}

void WritePositionAspectTable(TReportWriter &writer, const TThemeAstral &chart)
{
    TableWriter table(writer, chart);
    forEachAspect(
        chart, [&](int k, int d, int i, int angle) { table.aspect(k, Points[d].name, Points[i].name, angle); },
        [&](int k, int d, const QString &angleName, int angle) {
            table.aspect(k, Points[d].name, PadRight(angleName, 9), angle);
        },
        [&](int) {
            if (table.grouped())
                table.empty();
        });

    const auto weights = PlanetWeights(chart);
    int m = -1;
    for (int d = 1; d <= kPlanetCount; ++d)
        m = std::max(m, weights[d]);
    for (int d = 1; d <= kPlanetCount; ++d)
        if (weights[d] == m)
            table.entry(QStringLiteral("Planète dominante ") + Points[d].name + QStringLiteral(" : ")
                        + QStringLiteral("%1").arg(weights[d], 2));

    while (table.linesWritten() < kPositionTableMinLines)
        table.empty();
}

QStringList ChartPositionList(const TThemeAstral &chart, bool houses)
{
    auto line = [](const QString &label, int degree, int minute, int sign) {
        return QLatin1Char(' ') + label + QStringLiteral(":  ") + twoDigits(degree) + QStringLiteral("°")
               + twoDigits(minute) + QLatin1Char(' ') + Signs[sign >= 1 && sign <= 12 ? sign : 0].code;
    };
    QStringList out;
    if (houses) {
        for (int h = 1; h <= kHouseCount; ++h)
            out << line(Houses[h].shortLabel, chart.CuspDeg[h], chart.CuspMin[h], chart.CuspSign[h]);
        return out;
    }
    for (int p = 1; p <= kPlanetCount; ++p)
        out << line(Points[p].shortName, chart.PointDeg[p], chart.PointMin[p], chart.PointSign[p]);
    out << QString();
    out << line(Points[PtFortune].shortName, chart.PointDeg[PtFortune], chart.PointMin[PtFortune],
                chart.PointSign[PtFortune]);
    return out;
}

} // namespace agenda
