// agenda-cli report: the whole interpretation report of a chart, as the
// interpretation window shows it, for proofreading the texts in a terminal.

#include "app/cli/cli.h"
// The commands' shared helpers (settings, zone, place options) are being
// gathered into cli_support.h; either header declares what this file uses.
#include "app/cli/cli_support.h"

#include "archive/zip_script_archive.h"
#include "astro/chart.h"
#include "astro/interpretation.h"
#include "astro/precise_chart.h"
#include "astro/text_sink.h"
#include "core/common/clock.h"
#include "settings/cities.h"

#include <QRegularExpression>

namespace agenda::cli {

namespace {

// Each styled run wrapped in its marks: **bold**, *italic*, __underline__.
QString withMarkup(const TRecordedText &text)
{
    QString out;
    for (const TRecordedText::Line &line : text.Lines()) {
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
    const TArgs args(arguments,
                     {QStringLiteral("settings"), QStringLiteral("gmt"), QStringLiteral("lat"), QStringLiteral("lon"),
                      QStringLiteral("subject-text"), QStringLiteral("program-dir")},
                     {QStringLiteral("markup"), QStringLiteral("precise")});
    TParams settings;
    TChartRequest request;
    if (const int failed = StartChartCommand(args, QStringLiteral("report"), settings, request); failed != kOk)
        return failed;
    const TDateTime instant = request.instantGmt;
    const double latitude = request.latitude, longitude = request.longitude;
    // The astrology panel's title of the current chart, at the chart's place.
    const QString subject = args.Value(QStringLiteral("subject-text"))
                                .value_or(QStringLiteral("  Thème actuel à ") + PlaceLabel(latitude, longitude));

    const bool precise = args.Flag(QStringLiteral("precise")) || settings.AstroBio.PreciseChart;
    const TThemeAstral chart =
        ComputeChart(instant, latitude, longitude, precise ? TEphemeris::Precise : TEphemeris::BuiltIn);
    TZipScriptArchive archive(DefaultArchivePath(), settings.AstroBio.ArchivePassword);
    TRecordedText text;
    const std::vector<TScriptFailure> failures = WriteInterpretation(text, archive, subject, chart, instant);
    OutRaw(args.Flag(QStringLiteral("markup")) ? withMarkup(text) : text.PlainText());
    // A report without its texts is no success, even though it has its header.
    if (const QString absent = archive.AbsenceReason(); !absent.isEmpty()) {
        Err(ArchiveAbsentText(archive.Path(), absent));
        return kFailure;
    }
    if (!failures.empty()) {
        Err(ArchiveFailureText(archive.Path(), failures));
        return kFailure;
    }
    return kOk;
}

const TRegistrar registrar({QStringLiteral("report"), run});

} // namespace

} // namespace agenda::cli
