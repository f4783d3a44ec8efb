// agenda-cli bio: the biorhythm of a subject on a day, with the comment or
// forecast, or the compatibility of the two subjects.

#include "app/cli/cli.h"
#include "app/cli/cli_support.h"

#include "astro/biorhythm.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"

namespace agenda::cli {

namespace {

int run(const QStringList &arguments)
{
    const TArgs args(arguments,
                     {QStringLiteral("settings"), QStringLiteral("date"), QStringLiteral("subject"),
                      QStringLiteral("birth"), QStringLiteral("birth2")},
                     {QStringLiteral("dual")});
    if (!OptionsOnly(args, QStringLiteral("bio")))
        return kBadUsage;
    if (!FixToday(args.Value(QStringLiteral("date")), QStringLiteral("date")))
        return kBadUsage;

    TParams settings;
    if (!LoadCliSettings(args.Value(QStringLiteral("settings")), settings))
        return kFailure;
    const std::pair<const char *, int> births[] = {{"birth", 0}, {"birth2", 1}};
    for (const auto &[option, index] : births) {
        if (const auto text = args.Value(QLatin1String(option))) {
            const auto date = ParseDate(*text);
            if (!date)
                return Usage(
                    QStringLiteral("--%1 wants a date as DDMMYYYY, not \"%2\"").arg(QLatin1String(option), *text));
            settings.AstroBio.Sujet[index].DateNaiss = *date;
        }
    }
    int active = settings.AstroBio.ActiveSujet == 1 ? 1 : 0;
    if (const auto subject = args.Value(QStringLiteral("subject"))) {
        if (*subject != QLatin1String("1") && *subject != QLatin1String("2"))
            return Usage(QStringLiteral("--subject wants 1 or 2, not \"%1\"").arg(*subject));
        active = subject->toInt() - 1;
    }
    const bool dual = settings.AstroBio.DualBio || args.Flag(QStringLiteral("dual"));

    const TSujet &s = settings.AstroBio.Sujet[active];
    if (s.DateNaiss.isZero())
        return Usage(QStringLiteral("subject %1 has no birth date (give it with --%2 DDMMYYYY)")
                         .arg(active + 1)
                         .arg(active == 0 ? QStringLiteral("birth") : QStringLiteral("birth2")));
    if (dual && (settings.AstroBio.Sujet[0].DateNaiss.isZero() || settings.AstroBio.Sujet[1].DateNaiss.isZero()))
        return Usage(QStringLiteral("--dual wants both birth dates (--birth and --birth2)"));

    const TDateTime today = TClock::Today();
    const int N = BioDayCount(today, s.DateNaiss);
    const QString name =
        s.NomComplet.trimmed().isEmpty() ? QStringLiteral("Sujet %1").arg(active + 1) : s.NomComplet.trimmed();
    Out(QStringLiteral("Biorythme de %1 né(e) le %2, le %3 (%4 jours)")
            .arg(name, DateText(QStringLiteral("/"), s.DateNaiss), DateText(QStringLiteral("/"), today))
            .arg(N));
    for (const TBioCurveInfo &curve : BioCurves)
        Out(curve.label + QLatin1Char(' ') + BioValueText(BioPercent(curve.period, N)));
    Out(QString());

    TRecordedText text;
    if (dual)
        WriteBioCompatibility(text, TTextStyle(), settings.AstroBio.Sujet[0].DateNaiss,
                              settings.AstroBio.Sujet[1].DateNaiss);
    else
        WriteBioComment(text, TTextStyle(), N, today);
    OutRaw(text.PlainText());
    return kOk;
}

const TRegistrar registrar({QStringLiteral("bio"), run});

} // namespace

} // namespace agenda::cli
