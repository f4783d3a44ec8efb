// The astrology panel in the real window: F7 shows the chart of the moment,
// the clock's new minute recomputes it, the title strip cycles through the
// charts that exist, the list switches between planets and houses, the Sun's
// sign picture alone is shown, the interpretation window opens with the clock
// and the shortcuts stopped, and the chart prints to a PDF file.

#include "event_loop.h"
#include "window_fixture.h"

#include "astro/chart_panel.h"
#include "ui/common/printer_setup.h"
#include "ui/dialogs/form_interprete.h"
#include "ui/main/astro_panel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace agenda::test {
namespace {

class AstroPanel : public WindowTest {
protected:
    AstroPanel()
    {
        params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
        params.AstroBio.Sujet[0].HeureNaiss = TDateTime((14 * 60 + 30) / 1440.0);
        params.AstroBio.Sujet[0].LieuNaissLatitude = 45.767;
        params.AstroBio.Sujet[0].LieuNaissLongitude = 4.833;
        params.Latitude1 = 48.867;
        params.Longitude1 = 2.333;
        params.Latitude2 = 43.616;
        params.Longitude2 = 1.433;
    }
    ~AstroPanel() override { SetPrinterSetupHandler({}); }

    TFormAgenda &openAstro(TDateTime now = at(10, 15, 30))
    {
        TFormAgenda &w = open(now, DefaultFormParts());
        panel = child<TAstroPanel>("AstroGroupBox");
        return w;
    }
    QString title() const { return child<TTitleStrip>("RzLabel2")->Text(); }
    QString label(const char *name) const { return child<QLabel>(name)->text(); }
    QStringList list() const { return child<QTextEdit>("RichEditAstroPos")->toPlainText().split(QLatin1Char('\n')); }

    TAstroPanel *panel = nullptr;
};

TEST_F(AstroPanel, F7ShowsTheChartOfTheMomentAtPlaceOne)
{
    TFormAgenda &w = openAstro();
    ASSERT_TRUE(panel);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F7);
    EXPECT_EQ(w.CurrentPanel(), PanelAstrology);
    EXPECT_TRUE(panel->isVisible());
    // Paris in winter: GMT is an hour behind.
    EXPECT_EQ(title(), QStringLiteral("  Thème actuel à Paris"));
    EXPECT_EQ(label("LabelGMT"), QStringLiteral("09:15"));
    EXPECT_EQ(label("Label17"), QStringLiteral("Planètes"));
    const TThemeAstral expected = ComputeChart(TDateTime(at(9, 15).serial()), 48.867, 2.333);
    EXPECT_EQ(panel->Shown().chart.PointPos, expected.PointPos);
    EXPECT_EQ(list(), ChartListLines(expected, TChartListMode::Planets));
}

TEST_F(AstroPanel, ANewMinuteRecomputesTheChartEvenWhenHidden)
{
    TFormAgenda &w = openAstro();
    EXPECT_EQ(w.CurrentPanel(), PanelEphemeris);
    TClock::SetFixed(at(10, 15, 59));
    w.Timer1Timer();
    EXPECT_EQ(label("LabelGMT"), QStringLiteral("09:15"));
    TClock::SetFixed(at(10, 16, 0));
    w.Timer1Timer();
    EXPECT_EQ(label("LabelGMT"), QStringLiteral("09:16"));
    EXPECT_EQ(panel->Shown().chart.CuspPos, ComputeChart(TDateTime(at(9, 16).serial()), 48.867, 2.333).CuspPos);
}

struct StripCase {
    const char *name;
    bool secondBirth;
    std::vector<const char *> titles; // after each click
};

class AstroPanelStrip : public AstroPanel, public testing::WithParamInterface<StripCase> {};

TEST_P(AstroPanelStrip, TheStripCyclesToEachChartThatExists)
{
    params.AstroBio.Sujet[1].NomComplet = QString();
    if (GetParam().secondBirth) {
        params.AstroBio.Sujet[1].DateNaiss = TDateTime::fromYmd(1975, 6, 21);
        params.AstroBio.Sujet[1].LieuNaissLatitude = 47.383;
        params.AstroBio.Sujet[1].LieuNaissLongitude = 0.7;
    }
    openAstro();
    auto *strip = child<TTitleStrip>("RzLabel2");
    QStringList titles;
    for (size_t k = 0; k < GetParam().titles.size(); ++k) {
        QTest::mouseClick(strip, Qt::LeftButton);
        titles << title();
    }
    QStringList expected;
    for (const char *t : GetParam().titles)
        expected << QString::fromUtf8(t);
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(params.AstralIndex, 0) << "back to the start, and saved with the settings";
}

INSTANTIATE_TEST_SUITE_P(Subjects, AstroPanelStrip,
                         testing::Values(StripCase{"BothBirthDates",
                                                   true,
                                                   {"  Thème actuel à Toulouse", "  Thème de Paul né(e) à Lyon",
                                                    "  Thème de Inconnu né(e) à Tours", "  Thème actuel à Paris"}},
                                         StripCase{"NoSecondBirthDate",
                                                   false,
                                                   {"  Thème actuel à Toulouse", "  Thème de Paul né(e) à Lyon",
                                                    "  Thème actuel à Paris"}}),
                         [](const testing::TestParamInfo<StripCase> &i) { return std::string(i.param.name); });

TEST_F(AstroPanel, TheStripAnswersTheKeyboard)
{
    openAstro();
    auto *strip = child<TTitleStrip>("RzLabel2");
    EXPECT_EQ(strip->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(strip, Qt::Key_Space);
    EXPECT_EQ(params.AstralIndex, 1);
    QTest::keyClick(child<TClickLabel>("Label17"), Qt::Key_Return);
    EXPECT_EQ(label("Label17"), QStringLiteral("Maisons"));
}

TEST_F(AstroPanel, Label17SwitchesToTheHouses)
{
    openAstro();
    QTest::mouseClick(child<TClickLabel>("Label17"), Qt::LeftButton);
    EXPECT_EQ(panel->ListMode(), TChartListMode::Houses);
    EXPECT_EQ(label("Label17"), QStringLiteral("Maisons"));
    const QStringList lines = list();
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(" Asc.:  "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral(" XII :  "))) << lines[11].toStdString();
    QTest::mouseClick(child<TClickLabel>("Label17"), Qt::LeftButton);
    EXPECT_EQ(label("Label17"), QStringLiteral("Planètes"));
}

TEST_F(AstroPanel, OnlyTheSunsSignPictureIsShown)
{
    // 12 March: the Sun in Poissons; on 12 July, in Cancer.
    TFormAgenda &w = openAstro();
    w.show();
    QStringList shown;
    for (TSignPicture *p : panel->findChildren<TSignPicture *>()) {
        if (p->isVisibleTo(panel)) {
            shown << p->objectName();
            EXPECT_TRUE(p->isEnabled());
        } else {
            EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
        }
    }
    EXPECT_EQ(shown, QStringList{QStringLiteral("SignePoi")});
    EXPECT_EQ(panel->findChildren<TSignPicture *>().size(), 12);

    TClock::SetFixed(TDateTime(TDateTime::fromYmd(2024, 7, 12).serial() + 0.5));
    w.ApplySettings();
    EXPECT_TRUE(child<TSignPicture>("SigneCan")->isVisibleTo(panel));
    EXPECT_FALSE(child<TSignPicture>("SignePoi")->isVisibleTo(panel));
}

TEST_F(AstroPanel, ARightClickOpensNoMenu)
{
    TFormAgenda &w = openAstro();
    w.ShowPanel(PanelAstrology);
    w.show();
    PopupCounter menus;
    for (QWidget *target : {static_cast<QWidget *>(panel), child<QWidget>("PanelAstro"),
                            child<QTextEdit>("RichEditAstroPos")->viewport()}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
    }
    EXPECT_EQ(menus.Count(), 0);
}

TEST_F(AstroPanel, TheInterpretationWindowOpensWithTheClockStopped)
{
    // No ASTRO.ZIP in this program folder: the report says so.
    TFormAgenda &w = openAstro();
    w.Timer().start();
    auto *goAstro = w.findChild<QAction *>(QStringLiteral("ActionGoAstro"));
    ASSERT_TRUE(goAstro);
    bool opened = false, timerStopped = false, actionsOff = false;
    QString caption, heading, text;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TFormInterprete *>(QApplication::activeModalWidget());
        if (!form)
            return;
        opened = true;
        timerStopped = !w.Timer().isActive();
        actionsOff = !goAstro->isEnabled();
        caption = form->windowTitle();
        heading = form->Title();
        text = form->Text()->toPlainText();
        form->accept();
    });
    child<QToolButton>("SpeedButton1")->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(timerStopped);
    EXPECT_TRUE(actionsOff);
    EXPECT_EQ(caption, QStringLiteral("Interprétation du thème"));
    EXPECT_EQ(heading, QStringLiteral("Thème actuel à Paris"));
    EXPECT_TRUE(text.contains(QStringLiteral("Sujet              : Thème actuel à Paris")));
    EXPECT_TRUE(text.contains(QStringLiteral("Date du thème      : Mardi 12/03/2024 à 09:15 GMT")));
    EXPECT_TRUE(text.contains(QStringLiteral("Fichier ") + program.path() + QStringLiteral("ASTRO.ZIP non trouvé.")));
    EXPECT_TRUE(w.Timer().isActive()) << "running again";
    EXPECT_TRUE(goAstro->isEnabled());
}

TEST_F(AstroPanel, TheInterpretationWindowTellsOfAnArchiveItCannotRead)
{
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(AGENDA_PROGRAM_DIR "/ASTRO.ZIP"), program.file(QStringLiteral("ASTRO.ZIP"))));
    params.AstroBio.ArchivePassword = QStringLiteral("pas le bon");
    openAstro();
    QString note;
    QTimer::singleShot(0, [&] {
        if (auto *form = qobject_cast<TFormInterprete *>(QApplication::activeModalWidget())) {
            note = form->ArchiveNote();
            form->accept();
        }
    });
    child<QToolButton>("SpeedButton1")->click();
    EXPECT_TRUE(note.startsWith(QStringLiteral("L'archive ") + program.path()
                                + QStringLiteral("ASTRO.ZIP n'a pas pu être lue : le mot de passe est incorrect (")))
        << note.toStdString();
}

class AstroPanelPrint : public AstroPanel {
protected:
    QString pdf() const { return program.file(QStringLiteral("theme.pdf")); }
    void printTo(bool accept)
    {
        SetPrinterSetupHandler([this, accept](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf());
            return accept;
        });
    }
};

TEST_F(AstroPanelPrint, TheChartPrintsOnOnePage)
{
    openAstro();
    printTo(true);
    child<QToolButton>("SpeedButton2")->click();
    QFile file(pdf());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1)
        << "one page";
}

TEST_F(AstroPanelPrint, CancellingTheSetUpPrintsNothing)
{
    openAstro();
    printTo(false);
    child<QToolButton>("SpeedButton2")->click();
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(AstroPanel, EveryControlIsReachedByTabWithAName)
{
    TFormAgenda &w = openAstro();
    w.ShowPanel(PanelAstrology);
    w.show();
    const char *order[] = {"Label17", "RichEditAstroPos", "SpeedButton1", "SpeedButton2", "RzLabel2"};
    QWidget *current = child<QWidget>(order[0]);
    for (size_t k = 1; k < std::size(order); ++k) {
        EXPECT_FALSE(current->accessibleName().isEmpty()) << order[k - 1];
        current = current->nextInFocusChain();
        while (current && current->focusPolicy() == Qt::NoFocus)
            current = current->nextInFocusChain();
        ASSERT_TRUE(current);
        EXPECT_EQ(current->objectName(), QLatin1String(order[k]));
    }
    EXPECT_FALSE(current->accessibleName().isEmpty());
}

} // namespace
} // namespace agenda::test
