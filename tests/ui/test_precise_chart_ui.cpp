// The precise chart in the windows: its tick box in the preferences, the
// astrology panel's chart and printout when it is on, the interpretation
// window's title, and the about box's list of libraries.

#include "widget_lookup.h"
#include "window_fixture.h"

#include "astro/chart_panel.h"
#include "astro/precise_chart.h"
#include "ui/common/printer_setup.h"
#include "ui/dialogs/form_about.h"
#include "ui/dialogs/form_interprete.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/main/astro_panel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace agenda::test {
namespace {

class PreciseChartWindows : public WindowTest {
protected:
    PreciseChartWindows()
    {
        params.Latitude1 = 48.867;
        params.Longitude1 = 2.333;
        // With a birth date the start-up does not ask for one.
        params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
    }
    ~PreciseChartWindows() override { SetPrinterSetupHandler({}); }

    template <typename T = QWidget>
    T *in(QWidget *parent, const char *name) const
    {
        return Child<T>(parent, QString::fromLatin1(name));
    }

    // The printed chart as text, through pdftotext.
    QString printedText(TAstroPanel &panel)
    {
        const QString pdf = program.file(QStringLiteral("theme.pdf"));
        SetPrinterSetupHandler([pdf](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        in<QToolButton>(&panel, "SpeedButton2")->click();
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty()) {
            ADD_FAILURE() << "pdftotext is missing: setup.sh installs poppler-utils";
            return QString();
        }
        QProcess p;
        p.start(tool, {pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(PreciseChartWindows, TheTickBoxOfTheAstroBioTabWritesTheSetting)
{
    TFormParametre form(params);
    form.show();
    auto *box = in<QCheckBox>(&form, "CheckBoxPreciseChart");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Calcul précis des positions (&éphémérides VSOP87 / ELP)"));
    EXPECT_FALSE(box->isChecked()) << "off by default";
    EXPECT_TRUE(in<QWidget>(&form, "TabSheetAstroBio")->isAncestorOf(box));
    box->click();
    QTest::mouseClick(in<QPushButton>(&form, "BitBtn1"), Qt::LeftButton);
    EXPECT_TRUE(params.AstroBio.PreciseChart);
}

TEST_F(PreciseChartWindows, ThePanelShowsAndPrintsThePreciseChart)
{
    params.AstroBio.PreciseChart = true;
    open(at(10, 15, 30), DefaultFormParts());
    auto *panel = in<TAstroPanel>(window.get(), "AstroGroupBox");
    ASSERT_TRUE(panel);
    // The precise chart keeps the seconds of the instant (10:15:30 in Paris).
    const TThemeAstral expected = ComputeChart(at(9, 15, 30), 48.867, 2.333, TEphemeris::Precise);
    EXPECT_TRUE(panel->Shown().chart.Method.precise);
    EXPECT_EQ(panel->Shown().chart.PointPos, expected.PointPos);
    EXPECT_EQ(panel->Shown().chart.CuspPos, expected.CuspPos);
    const QString text = printedText(*panel);
    EXPECT_TRUE(text.contains(QStringLiteral("Thème actuel à Paris le Mardi 12/03/2024 à 09:15 GMT (calcul précis)")))
        << text.toStdString();
}

TEST_F(PreciseChartWindows, OffThePanelPrintsAsBefore)
{
    open(at(10, 15, 30), DefaultFormParts());
    auto *panel = in<TAstroPanel>(window.get(), "AstroGroupBox");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->Shown().chart.Method.precise);
    const QString text = printedText(*panel);
    EXPECT_TRUE(text.contains(QStringLiteral("Thème actuel à Paris le Mardi 12/03/2024 à 09:15 GMT")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("calcul précis")));
}

TEST_F(PreciseChartWindows, TheInterpretationWindowSaysSo)
{
    TMemoryScriptArchive archive(true, QStringLiteral("/prog/ASTRO.ZIP"));
    const TDateTime instant(TDateTime::fromYmd(2007, 7, 1).serial() + (14 * 60 + 5) / 1440.0);
    TFormInterprete precise;
    precise.WriteReport(archive, QStringLiteral("  Thème actuel à Paris  "),
                        ComputeChart(instant, 48.867, 2.333, TEphemeris::Precise), instant);
    EXPECT_EQ(precise.Title(), QStringLiteral("Thème actuel à Paris (calcul précis)"));
    EXPECT_TRUE(precise.Text()->toPlainText().contains(QStringLiteral("générés par Agenda (calcul précis)")));
    TFormInterprete builtIn;
    builtIn.WriteReport(archive, QStringLiteral("  Thème actuel à Paris  "), ComputeChart(instant, 48.867, 2.333),
                        instant);
    EXPECT_EQ(builtIn.Title(), QStringLiteral("Thème actuel à Paris"));
}

TEST_F(PreciseChartWindows, TheAboutBoxListsTheLibrariesAndTheirLicences)
{
    TFormAbout about(kToday);
    about.show();
    auto *label = in<QLabel>(&about, "LabelLibraries");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(),
              QStringLiteral("Bibliothèques utilisées : Qt 6 (LGPL 3), libzip (BSD), zlib (licence zlib), "
                             "libnova (LGPL 2 ou ultérieure)"));
    EXPECT_TRUE(label->isVisible());
}

} // namespace
} // namespace agenda::test
