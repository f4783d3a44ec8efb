// agenda-cli ephemeris: what the ephemeris panel shows for a day.

#include "app/cli/cli.h"
#include "app/cli/cli_support.h"

#include "astro/sun_moon.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/window/ephemeris_day.h"
#include "platform/system_info.h"
#include "settings/cities.h"

#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace agenda::cli {

namespace {

void line(const QString &label, const QString &value)
{
    Out(label + QStringLiteral(" : ") + value);
}

void printPlace(const QString &title, double latitude, double longitude, TDateTime day, double zoneOffset)
{
    const TSunTexts sun = SunTexts(ComputeDayLength(latitude, longitude, day, zoneOffset));
    Out(QString());
    line(title, PlaceLabel(latitude, longitude));
    line(QStringLiteral("  Lever du Soleil"), sun.sunrise);
    line(QStringLiteral("  Coucher du Soleil"), sun.sunset);
    line(QStringLiteral("  Durée du jour"), sun.dayLength + QLatin1Char(' ') + sun.change);
    if (!sun.note.isEmpty())
        line(QStringLiteral("  Remarque"), sun.note);
}

int run(const QStringList &arguments)
{
    const TArgs args(arguments,
                     {QStringLiteral("settings"), QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("lat"),
                      QStringLiteral("lon"), QStringLiteral("tz-offset"), QStringLiteral("program-dir")},
                     {});
    if (!OptionsOnly(args, QStringLiteral("ephemeris")))
        return kBadUsage;
    if (!FixToday(args.Value(QStringLiteral("date")), QStringLiteral("date")))
        return kBadUsage;

    TDateTime now = TClock::Now();
    if (const auto time = args.Value(QStringLiteral("time"))) {
        static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
        const auto m = re.match(*time);
        if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
            return Usage(QStringLiteral("--time wants HH:MM, not \"%1\"").arg(*time));
        now = TDateTime(now.datePart().serial() + (m.captured(1).toInt() * 60 + m.captured(2).toInt()) / 1440.0);
    }

    TParams settings;
    if (!LoadCliSettings(args.Value(QStringLiteral("settings")), settings))
        return kFailure;
    double latitude = settings.Latitude1, longitude = settings.Longitude1;
    bool placeGiven = false;
    if (!ReadPlaceOptions(args, latitude, longitude, placeGiven))
        return kBadUsage;

    double zoneOffset = 0;
    if (const auto tz = args.Value(QStringLiteral("tz-offset"))) {
        if (!ParseDegrees(*tz, 14, zoneOffset))
            return Usage(QStringLiteral("--tz-offset wants the hours to add to local time to get GMT, from -14 to 14 "
                                        "(Paris: -1 in winter, -2 in summer), not \"%1\"")
                             .arg(*tz));
    }
    if (const auto dir = args.Value(QStringLiteral("program-dir")))
        SetProgramDir(*dir);

    const TDateTime today = now.datePart();
    int y, m, d, hh, mi, ss, ms;
    today.decode(y, m, d);
    now.decodeTime(hh, mi, ss, ms);
    // As the window does: the offset of the day, whatever the time given.
    if (!args.Value(QStringLiteral("tz-offset")))
        zoneOffset = ZoneOffsetHours(platform::LocalTimeZoneAtNoon(y, m, d).biasMinutes);

    const QString name = settings.AstroBio.Sujet[settings.AstroBio.ActiveSujet == 1 ? 1 : 0].NomComplet;
    line(QStringLiteral("Salutation"), GreetingText(hh * 100 + mi, d, m, y, name));
    line(QStringLiteral("Date"), LongDateText(d, m, y));
    line(QStringLiteral("Jour"), DayOfYearText(d, m, y));
    line(QStringLiteral("Semaine"), QString::number(WeekNumber(d, m, y)));

    const TQuotation quotation = QuotationOfDay(ProgramDir() + kQuotationFile, today);
    line(QStringLiteral("Citation"), quotation.quotation);
    line(QStringLiteral("Auteur"), quotation.author);

    const TSaintsAndEphemerides day = SaintsAndEphemerides(ProgramDir(), d, m);
    line(QStringLiteral("Fête(s)"), day.saints);
    line(QStringLiteral("Ephéméride"), day.ephemeris);
    for (const QString &message : day.fileMessages)
        Err(QStringLiteral("!! ") + message);

    if (placeGiven) {
        printPlace(QStringLiteral("Lieu"), latitude, longitude, today, zoneOffset);
    } else {
        printPlace(QStringLiteral("Ville 1"), settings.Latitude1, settings.Longitude1, today, zoneOffset);
        if (settings.ShowVille2)
            printPlace(QStringLiteral("Ville 2"), settings.Latitude2, settings.Longitude2, today, zoneOffset);
    }

    const double theta = ComputeMoonPhase(d, m, y);
    Out(QString());
    line(QStringLiteral("Lune"), QStringLiteral("%1 rad (%2°), %3")
                                     .arg(theta, 0, 'f', 3)
                                     .arg(theta * 180 / std::numbers::pi, 0, 'f', 1)
                                     .arg(MoonPhaseName(theta)));
    return kOk;
}

const TRegistrar registrar({QStringLiteral("ephemeris"), run});

} // namespace

} // namespace agenda::cli
