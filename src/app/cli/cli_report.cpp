// agenda-cli report: the whole interpretation report of a chart, as the
// interpretation window shows it, for proofreading the texts in a terminal.

#include "app/cli/cli.h"
// The commands' shared helpers (settings, zone, place options) are being
// gathered into cli_support.h; either header declares what this file uses.
#if __has_include("app/cli/cli_support.h")
#include "app/cli/cli_support.h"
#else
#include "app/cli/cli_astro_settings.h"
#endif

#include "astro/chart.h"
#include "astro/interpretation.h"
#include "astro/script_archive.h"
#include "astro/text_sink.h"
#include "core/clock.h"
#include "core/file_utils.h"
#include "settings/cities.h"

#include <QRegularExpression>

namespace agenda::cli {

namespace {

// "DD/MM/YYYY HH:MM", as agenda-cli chart reads it.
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

// Each styled run wrapped in its marks: **bold**, *italic*, __underline__.
QString withMarkup(const TRecordedText &text)
{
    QString out;
    for (const TRecordedText::Line &line : text.lines()) {
        for (const TRecordedText::Run &run : line.runs) {
            if (run.text.isEmpty())
                continue;
            QString t = run.text;
            if (run.style.underline)
                t = QStringLiteral("__") + t + QStringLiteral("__");
            if (run.style.italic)
                t = QLatin1Char('*') + t + QLatin1Char('*');
            if (run.style.bold)
                t = QStringLiteral("**") + t + QStringLiteral("**");
            out += t;
        }
        if (line.ended)
            out += QLatin1Char('\n');
    }
    return out;
}

int run(const QStringList &arguments)
{
    const Args args(arguments,
                    {QStringLiteral("settings"), QStringLiteral("gmt"), QStringLiteral("lat"), QStringLiteral("lon"),
                     QStringLiteral("subject-text"), QStringLiteral("program-dir")},
                    {QStringLiteral("markup")});
    if (!args.ok())
        return Usage(args.error());
    if (!args.positional().isEmpty())
        return Usage(QStringLiteral("report takes no argument \"%1\"").arg(args.positional().first()));

    // The program folder holds both the archive and the settings folder ini/.
    if (const auto dir = args.value(QStringLiteral("program-dir")))
        SetProgramDir(*dir);
    TParams settings;
    if (!LoadCliSettings(args.value(QStringLiteral("settings")), settings))
        return kFailure;
    double latitude = settings.Latitude1, longitude = settings.Longitude1;
    bool placeGiven = false;
    if (!ReadPlaceOptions(args, latitude, longitude, placeGiven))
        return kBadUsage;

    TDateTime instant;
    if (const auto gmt = args.value(QStringLiteral("gmt"))) {
        const auto parsed = parseGmt(*gmt);
        if (!parsed)
            return Usage(QStringLiteral("--gmt wants \"DD/MM/YYYY HH:MM\", not \"%1\"").arg(*gmt));
        instant = *parsed;
    } else {
        const TDateTime local = Clock::now();
        instant = TDateTime(local.serial() + ZoneAtLocal(local).biasMinutes / 1440.0);
    }
    // The astrology panel's title of the current chart, at the chart's place.
    const QString subject =
        args.value(QStringLiteral("subject-text")).value_or(QStringLiteral("  Thème actuel à ") + PlaceLabel(latitude, longitude));

    const TThemeAstral chart = ComputeChart(instant, latitude, longitude);
    TZipScriptArchive archive(DefaultArchivePath(), settings.AstroBio.ArchivePassword);
    TRecordedText text;
    WriteInterpretation(text, archive, subject, chart, instant);
    OutRaw(args.flag(QStringLiteral("markup")) ? withMarkup(text) : text.plainText());
    return kOk;
}

const Registrar registrar({QStringLiteral("report"),
                           QStringLiteral("report [--settings FILE] [--gmt \"DD/MM/YYYY HH:MM\"] [--lat X --lon Y] "
                                          "[--subject-text TEXT] [--program-dir DIR] [--markup]"),
                           QStringLiteral("the interpretation report of the chart of a GMT instant (default: now) and "
                                          "a place (default: place 1), with the texts of the program folder's "
                                          "ASTRO.ZIP; --markup shows the styles: **bold**, *italic*, __underline__"),
                           run});

} // namespace

} // namespace agenda::cli
