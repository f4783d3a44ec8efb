// agenda-cli chart: the astrological chart of an instant and a place, as the
// report's position and aspect table or field by field.

#include "app/cli/cli.h"
#include "app/cli/cli_support.h"

#include "app/picture/chart_picture_plugin.h"
#include "astro/chart.h"
#include "astro/chart_panel.h"
#include "astro/position_table.h"
#include "astro/precise_chart.h"
#include "astro/report_writer.h"
#include "core/common/clock.h"
#include "settings/cities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QRegularExpression>

namespace agenda::cli {

namespace {

void printTsv(const TThemeAstral &c)
{
    auto row = [](const QString &name, const QString &value) { Out(name + QLatin1Char('\t') + value); };
    row(QStringLiteral("JD"), QString::number(c.JD, 'f', 6));
    row(QStringLiteral("SiderealGreenwich"), QString::number(c.SiderealGreenwich, 'f', 6));
    row(QStringLiteral("SiderealLocal"), QString::number(c.SiderealLocal, 'f', 6));
    auto rows = [&](const char *name, const auto &values, int from, int to) {
        for (int n = from; n <= to; ++n)
            row(QLatin1String(name) + QString::number(n), QString::number(values[n]));
    };
    rows("CuspPos", c.CuspPos, 1, 12);
    rows("CuspSign", c.CuspSign, 1, 12);
    rows("CuspDeg", c.CuspDeg, 1, 12);
    rows("CuspMin", c.CuspMin, 1, 12);
    rows("PointPos", c.PointPos, 1, 13);
    rows("PointSign", c.PointSign, 1, 13);
    rows("PointDeg", c.PointDeg, 1, 13);
    rows("PointMin", c.PointMin, 1, 13);
    for (int n = 11; n <= 13; ++n)
        row(QStringLiteral("PointValid") + QString::number(n),
            c.PointValid[n] ? QStringLiteral("1") : QStringLiteral("0"));
    // Only the precise chart says how it was computed: the built-in one's rows
    // stay as they were.
    if (c.Method.precise) {
        auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        row(QStringLiteral("Precise"), flag(true));
        row(QStringLiteral("Porphyry"), flag(c.Method.porphyry));
        row(QStringLiteral("PlutoBuiltIn"), flag(c.Method.plutoBuiltIn));
    }
}

// The side of the wheel's pictures, in pixels (the SVG's user units).
constexpr int kPictureSize = 1000;

// The picture plugin beside the executable, loaded by its own path only; the
// reason when it cannot be had.
TChartPicturePlugin *loadPicturePlugin(QString &why)
{
    const QFileInfo file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + kChartPicturePluginFile);
    if (!file.isFile()) {
        why = QStringLiteral("%1 est absent").arg(QDir::toNativeSeparators(file.filePath()));
        return nullptr;
    }
    QPluginLoader loader(file.canonicalFilePath());
    QObject *instance = loader.instance();
    auto *plugin = qobject_cast<TChartPicturePlugin *>(instance);
    // Qt's own reason is English, and says nothing for a plugin of another kind:
    // the two causes a user can mend are named instead.
    if (!plugin)
        why = instance ? QStringLiteral("%1 n'est pas le module d'images d'agenda-cli")
                             .arg(QDir::toNativeSeparators(file.filePath()))
                       : QStringLiteral("%1 ne peut pas être chargé : ce n'est pas un module, ou une bibliothèque dont "
                                        "il dépend manque (ldd %1 la nomme)")
                             .arg(QDir::toNativeSeparators(file.filePath()));
    return plugin;
}

// Writes the wheel into each file asked for; false after a message when one
// could not be written.
bool writePictures(const TArgs &args, const TThemeAstral &chart, const QString &title)
{
    const std::pair<const char *, TPictureFormat> kinds[] = {{"svg", TPictureFormat::Svg},
                                                             {"png", TPictureFormat::Png}};
    TChartPicturePlugin *plugin = nullptr;
    for (const auto &[option, format] : kinds) {
        const auto path = args.Value(QLatin1String(option));
        if (!path)
            continue;
        if (!plugin) {
            QString why;
            if (!(plugin = loadPicturePlugin(why))) {
                Err(QStringLiteral("aucune image écrite : ") + why);
                return false;
            }
        }
        const QString failure = plugin->WriteWheel(chart, title, format, kPictureSize, *path);
        if (!failure.isEmpty()) {
            Err(QStringLiteral("%1 non écrit : %2").arg(*path, failure));
            return false;
        }
    }
    return true;
}

int run(const QStringList &arguments)
{
    const TArgs args(arguments,
                     {QStringLiteral("settings"), QStringLiteral("gmt"), QStringLiteral("lat"), QStringLiteral("lon"),
                      QStringLiteral("svg"), QStringLiteral("png")},
                     {QStringLiteral("tsv"), QStringLiteral("precise")});
    TParams settings;
    TChartRequest request;
    if (const int failed = StartChartCommand(args, QStringLiteral("chart"), settings, request); failed != kOk)
        return failed;
    const TDateTime instant = request.instantGmt;
    const double latitude = request.latitude, longitude = request.longitude;

    const bool precise = args.Flag(QStringLiteral("precise")) || settings.AstroBio.PreciseChart;
    const TThemeAstral chart =
        ComputeChart(instant, latitude, longitude, precise ? TEphemeris::Precise : TEphemeris::BuiltIn);
    const QString title =
        ChartPrintHeader(QStringLiteral("Thème actuel à ") + PlaceLabel(latitude, longitude), instant, precise);
    if (!writePictures(args, chart, title))
        return kFailure;
    if (args.Flag(QStringLiteral("tsv"))) {
        printTsv(chart);
        return kOk;
    }
    TRecordedText text;
    TReportWriter writer(text);
    writer.WriteLine(kPositionTableTitle);
    writer.WriteLine(QString());
    WritePositionAspectTable(writer, chart);
    writer.WriteDashes();
    OutRaw(text.PlainText());
    return kOk;
}

const TRegistrar registrar({QStringLiteral("chart"), run});

} // namespace

} // namespace agenda::cli
