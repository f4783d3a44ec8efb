#include "app/cli/cli_support.h"

#include "app/cli/cli.h"
#include "settings/settings_file.h"

#include "core/common/clock.h"
#include "core/common/file_utils.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace agenda::cli {

bool LoadCliSettings(const std::optional<QString> &settingsFile, TParams &params, TLoadReport *report)
{
    if (settingsFile && !QFileInfo(*settingsFile).isFile()) {
        Err(QStringLiteral("no settings file %1").arg(*settingsFile));
        return false;
    }
    const TLoadReport r = LoadSettingsReadOnly(params, settingsFile.value_or(QString()));
    if (report)
        *report = r;
    return true;
}

platform::TTimeZoneInfo ZoneAtLocal(TDateTime local)
{
    // The local time read as if it were universal time, then corrected by the
    // offset found there (twice, for instants near a change of offset).
    const long long naive = static_cast<long long>((local.serial() + kSerialEpoch) * 86400.0);
    platform::TTimeZoneInfo zone = platform::LocalTimeZoneAt(naive);
    zone = platform::LocalTimeZoneAt(naive + zone.biasMinutes * 60LL);
    return zone;
}

bool ParseDegrees(const QString &text, double limit, double &value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !(v >= -limit && v <= limit))
        return false;
    value = v;
    return true;
}

namespace {

// "DD/MM/YYYY HH:MM".
std::optional<TDateTime> parseGmt(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4}) (\\d{2}):(\\d{2})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt();
    const auto day = TDateTime::tryYmd(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!day || hour > 23 || minute > 59)
        return std::nullopt;
    return TDateTime(day->serial() + (hour * 60 + minute) / 1440.0);
}

} // namespace

bool ReadChartOptions(const TArgs &args, const TParams &settings, TChartRequest &request)
{
    request.latitude = settings.Latitude1;
    request.longitude = settings.Longitude1;
    bool placeGiven = false;
    if (!ReadPlaceOptions(args, request.latitude, request.longitude, placeGiven))
        return false;
    if (const auto gmt = args.Value(QStringLiteral("gmt"))) {
        const auto parsed = parseGmt(*gmt);
        if (!parsed) {
            Usage(QStringLiteral("--gmt wants \"DD/MM/YYYY HH:MM\", not \"%1\"").arg(*gmt));
            return false;
        }
        request.instantGmt = *parsed;
    } else {
        const TDateTime local = TClock::Now();
        request.instantGmt = TDateTime(local.serial() + ZoneAtLocal(local).biasMinutes / 1440.0);
    }
    return true;
}

int StartChartCommand(const TArgs &args, const QString &command, TParams &settings, TChartRequest &request)
{
    if (!OptionsOnly(args, command))
        return kBadUsage;
    // The program folder holds both the archive and the settings folder ini/.
    if (const auto dir = args.Value(QStringLiteral("program-dir")))
        SetProgramDir(*dir);
    if (!LoadCliSettings(args.Value(QStringLiteral("settings")), settings))
        return kFailure;
    if (!ReadChartOptions(args, settings, request))
        return kBadUsage;
    return kOk;
}

bool ReadPlaceOptions(const TArgs &args, double &latitude, double &longitude, bool &given)
{
    const auto lat = args.Value(QStringLiteral("lat"));
    const auto lon = args.Value(QStringLiteral("lon"));
    given = lat || lon;
    if (!given)
        return true;
    if (!lat || !lon) {
        Usage(QStringLiteral("--lat and --lon go together"));
        return false;
    }
    if (!ParseDegrees(*lat, 90, latitude)) {
        Usage(QStringLiteral("--lat wants decimal degrees from -90 to 90 (north positive), not \"%1\"").arg(*lat));
        return false;
    }
    if (!ParseDegrees(*lon, 180, longitude)) {
        Usage(QStringLiteral("--lon wants decimal degrees from -180 to 180 (east positive), not \"%1\"").arg(*lon));
        return false;
    }
    return true;
}

} // namespace agenda::cli
