#include "agenda_generator.h"

#include <QString>

#include <random>

namespace agenda::bench {

namespace {

QString quoted(const QStringList &fields)
{
    QStringList q;
    for (const QString &f : fields)
        q << QLatin1Char('"') + f + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QStringList GenerateAgenda(int count, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const char *const codes[] = {"DI", "LU", "MA", "ME", "JE", "VE", "SA"};
    static const char *const labels[] = {"Anniversaire de Paul ([A-1970] ans)",
                                         "Loyer",
                                         "Réunion d'équipe",
                                         "Arrosage",
                                         "Noces [A-1999:M]",
                                         "Facture électricité",
                                         "Bilan du mois",
                                         "Relevé [j:2]/[m:2]",
                                         "Vidange",
                                         "Rendez-vous dentiste",
                                         "Échéance le [D+7:D]",
                                         "Marché"};
    static const char *const flagSets[] = {"", "", "", "", "", "", "D", "O", "OD", "l", "c", "m", "i", "N", "R", "X"};
    QStringList lines;
    lines.reserve(count);
    lines << QStringLiteral(";agenda generated for the benchmarks");
    for (int i = 1; i < count; ++i) {
        QStringList f{QStringLiteral("??"),
                      QStringLiteral("??"),
                      QStringLiteral("????"),
                      QStringLiteral("???"),
                      QStringLiteral("???"),
                      QString::number(uniform(0, 15)),
                      QString(),
                      QString(),
                      QStringLiteral("E%1 ").arg(i, 6, 10, QLatin1Char('0'))
                          + QString::fromUtf8(labels[uniform(0, 11)]),
                      QStringLiteral("??"),
                      QStringLiteral("??"),
                      QStringLiteral("????")};
        const QString flags = QString::fromLatin1(flagSets[uniform(0, 15)]);
        f[6] = flags;
        if (flags.contains(QLatin1Char('X')))
            f[7] = QStringLiteral("true [D:R]");
        const int kind = uniform(0, 199);
        if (kind < 30) { // yearly
            f[0] = two(uniform(1, 28));
            f[1] = two(uniform(1, 12));
        } else if (kind < 50) { // monthly
            f[0] = two(uniform(1, 31));
        } else if (kind < 58) { // monthly with an end date, or within part of the year
            f[0] = two(uniform(1, 28));
            if (kind < 54) {
                f[9] = two(uniform(1, 28));
                f[10] = two(uniform(1, 12));
                f[11] = QString::number(uniform(2020, 2030));
            } else {
                f[10] = two(uniform(1, 12));
            }
        } else if (kind < 66) { // a decade of days
            f[0] = QString::number(uniform(0, 2)) + QLatin1Char('?');
        } else if (kind < 86) { // n-th weekday
            f[3] = QString::number(uniform(1, 4)) + QLatin1String(codes[uniform(0, 6)]);
        } else if (kind < 98) { // last weekday, or the one before
            f[3] = QLatin1String(codes[uniform(0, 6)]) + QString::number(uniform(1, 2));
        } else if (kind < 104) { // a weekday of one month
            f[1] = two(uniform(1, 12));
            f[3] = QLatin1String(codes[uniform(0, 6)]) + QLatin1Char('?');
        } else if (kind < 106) { // working days or week-ends, sometimes of one week of the month
            f[3] = (uniform(0, 1) ? QStringLiteral("SE") : QStringLiteral("WE"))
                   + (uniform(0, 1) ? QStringLiteral("M") : QString::number(uniform(1, 4)));
        } else if (kind < 166) { // cycles of days, weeks, months and years
            const int unit = uniform(0, 9);
            const QChar u = unit < 5   ? QLatin1Char('J')
                            : unit < 7 ? QLatin1Char('S')
                            : unit < 9 ? QLatin1Char('M')
                                       : QLatin1Char('A');
            const int n = u == QLatin1Char('J') ? uniform(2, 60) : uniform(1, 12);
            const bool leap = u == QLatin1Char('A') && uniform(0, 4) == 0;
            f[0] = leap ? QStringLiteral("29") : two(uniform(1, 28));
            f[1] = leap ? QStringLiteral("02") : two(uniform(1, 12));
            f[2] = leap ? QStringLiteral("2004") : QString::number(uniform(1990, 2025));
            f[4] = two(n) + u;
            if (uniform(0, 9) == 0)
                f[11] = QString::number(uniform(2025, 2030)), f[9] = QStringLiteral("31"), f[10] = QStringLiteral("12");
        } else if (kind < 176) { // Easter-relative
            const int offset = uniform(-9, 99);
            f[0] = offset < 0 ? QString::number(offset) : two(offset);
            f[1] = QStringLiteral("00");
            f[2] = QStringLiteral("PAQU");
        } else if (kind < 196) { // one day
            f[0] = two(uniform(1, 28));
            f[1] = two(uniform(1, 12));
            f[2] = QString::number(uniform(2020, 2030));
        } else {
            lines << QStringLiteral(";note ") + QString::number(i);
            continue;
        }
        lines << quoted(f);
    }
    return lines;
}

} // namespace agenda::bench
