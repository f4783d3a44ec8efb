// The biorhythm panel in the real window, offscreen: how it is reached, its
// graph's width and days, the mouse (drag, Ctrl+drag, double click, the right
// button with and without Ctrl), the wheel and the keys, the comment and the
// compatibility in its rich-text box, and its printout read back from a PDF.

#include "event_loop.h"
#include "window_fixture.h"

#include "astro/biorhythm_graph.h"
#include "core/common/date_utils.h"
#include "ui/main/biorhythm_panel.h"
#include "ui/main/elided_label.h"
#include "ui/main/small_bio_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace agenda::test {
namespace {

// Paul has lived 103 days on the fixture's today (12/03/2024): three days
// back he is at 100 days, with the forecast of that day.
const TDateTime kBirth1 = TDateTime::fromYmd(2023, 11, 30);
const TDateTime kBirth2 = TDateTime::fromYmd(1972, 5, 18);
constexpr int kDays1 = 103;

class BioPanelTest : public WindowTest {
protected:
    BioPanelTest()
    {
        params.AstroBio.Sujet[0].NomComplet = QStringLiteral("Paul Martin");
        params.AstroBio.Sujet[0].DateNaiss = kBirth1;
        params.AstroBio.Sujet[1].DateNaiss = kBirth2;
        params.General.TimeToClose = 5;
    }

    TFormAgenda &openOnPanel()
    {
        TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
        w.ShowPanel(PanelBiorhythm);
        return w;
    }
    TBioPanel *panel() const { return child<TBioPanel>("BioGroupBox"); }
    QWidget *graph() const { return child("PaintBox3"); }
    QString label(const char *name) const { return child<QLabel>(name)->text(); }
    QTextEdit *comment() const { return child<QTextEdit>("RichEdit1"); }
    QString commentText() const { return comment()->toPlainText(); }
    int dayWidth() const { return graph()->width() / panel()->View().DayCount(graph()->width()); }
    QStringList values() const { return {label("Label12"), label("Label13"), label("Label14")}; }
    static QStringList valuesOf(int dayCount)
    {
        const TBioPercents p = BioPercents(dayCount);
        return {BioValueText(p.I), BioValueText(p.E), BioValueText(p.P)};
    }
    // The comment box's text as the rules write it.
    QString expectedText(int offset) const
    {
        TBioSubjects s;
        s.births = {params.AstroBio.Sujet[0].DateNaiss, params.AstroBio.Sujet[1].DateNaiss};
        s.active = params.AstroBio.ActiveSujet;
        s.dual = params.AstroBio.DualBio;
        TRecordedText text;
        WriteBioPanelText(text, TTextStyle(), s, kToday, offset);
        return text.PlainText().chopped(1);
    }
};

TEST_F(BioPanelTest, F6AndTheMiniatureShowTheCurvesOfTheDesignWidth)
{
    TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_EQ(w.CurrentPanel(), PanelBiorhythm);
    ASSERT_TRUE(panel());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->title(), QStringLiteral("Biorythme"));
    EXPECT_EQ(graph()->width(), kBioDesignGraphWidth) << "the graph's design width at the window's";
    EXPECT_EQ(panel()->View().DayCount(graph()->width()), 16);
    EXPECT_EQ(values(), valuesOf(kDays1));
    EXPECT_EQ(label("Label10"), QStringLiteral("Intellectuel :"));
    EXPECT_EQ(label("Label11"), QStringLiteral("Emotionel :"));
    EXPECT_EQ(label("Label9"), QStringLiteral("Physique :"));

    // The three curves are on the screen in their colours.
    const QImage image = graph()->grab().toImage();
    for (QRgb colour : {qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)}) {
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found += image.pixel(x, y) == colour;
        EXPECT_GT(found, 200) << std::hex << colour;
    }

    w.ShowPanel(PanelEphemeris);
    QTest::mouseClick(child<TSmallBioView>("PaintBoxSmallBio"), Qt::LeftButton);
    EXPECT_EQ(w.CurrentPanel(), PanelBiorhythm);

    // A wider window shows more days: 2 R(8 × 1134 / 339) = 54 at 1280.
    w.resize(1280, w.height());
    QApplication::processEvents();
    EXPECT_EQ(graph()->width(), 1280 - (485 - kBioDesignGraphWidth));
    EXPECT_EQ(panel()->View().DayCount(graph()->width()), 54);
}

TEST_F(BioPanelTest, DraggingThreeDayWidthsShowsThreeDaysEarlier)
{
    TFormAgenda &w = openOnPanel();
    w.Timer1Timer();
    ASSERT_EQ(child<QLabel>("LabelFermeture")->text(), QStringLiteral("4 s"));
    const int step = dayWidth();
    QTest::mousePress(graph(), Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(graph()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(child<QLabel>("LabelFermeture")->text(), QStringLiteral("Manuelle")) << "the user took the window over";
    QTest::mouseMove(graph(), QPoint(100 + step, 60));
    QTest::mouseMove(graph(), QPoint(100 + 3 * step, 60));
    QTest::mouseRelease(graph(), Qt::LeftButton, {}, QPoint(100 + 3 * step, 60));
    EXPECT_EQ(graph()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(panel()->View().Offset(), 3);
    EXPECT_EQ(values(), valuesOf(kDays1 - 3));
    EXPECT_EQ(values(), (QStringList{"18% Moyen", "-43% Mou", "81% Bien"}));
    // 100 days lived on the displayed day, 09/03/2024: no comment, the forecast.
    EXPECT_EQ(commentText(), QStringLiteral("Prévisions\njour très critique (E, P) : 17/10/2024\n"
                                            "jour \"extrème\" : 02/01/2053"));
    const QTextBlock first = comment()->document()->begin();
    EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(first.next().begin().fragment().charFormat().fontWeight(), QFont::Normal);

    // Double click: today again.
    QTest::mouseDClick(graph(), Qt::LeftButton, {}, QPoint(50, 60));
    EXPECT_EQ(panel()->View().Offset(), 0);
    EXPECT_EQ(values(), valuesOf(kDays1));
    EXPECT_EQ(commentText(), expectedText(0));
}

TEST_F(BioPanelTest, CtrlDraggingZoomsWithinItsLimits)
{
    openOnPanel();
    const int step = dayWidth();
    QTest::mousePress(graph(), Qt::LeftButton, Qt::ControlModifier, QPoint(300, 60));
    EXPECT_EQ(graph()->cursor().shape(), Qt::DragMoveCursor);
    QTest::mouseMove(graph(), QPoint(300 - 3 * step, 60));
    EXPECT_EQ(panel()->View().DayCount(graph()->width()), 22) << "two days more per day width to the left";
    QTest::mouseMove(graph(), QPoint(300 - 290, 60));
    QTest::mouseRelease(graph(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 60));
    EXPECT_EQ(graph()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(panel()->View().DayCount(graph()->width()), 42) << "-290 div 21 = -13 day widths";

    QTest::mousePress(graph(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 60));
    QTest::mouseMove(graph(), QPoint(330, 60));
    QTest::mouseRelease(graph(), Qt::LeftButton, Qt::ControlModifier, QPoint(330, 60));
    EXPECT_DOUBLE_EQ(panel()->View().Zoom(), kBioMinZoom);
    EXPECT_EQ(panel()->View().DayCount(graph()->width()), 4);
    EXPECT_EQ(panel()->View().Offset(), 0);
}

TEST_F(BioPanelTest, TheLongestCommentFitsItsBox)
{
    // 1674 days lived: all three curves near -100%, the longest comment, in
    // five lines of the box.
    params.AstroBio.Sujet[0].DateNaiss = kToday.addDays(-1674);
    openOnPanel();
    ASSERT_TRUE(commentText().startsWith(QStringLiteral("TRES MAUVAIS JOUR !!")));
    EXPECT_LE(comment()->document()->size().height(), comment()->viewport()->height())
        << "no line hidden under the box's lower edge";
}

struct DualCase {
    const char *name;
    int daysApart;
    QStringList lines;
};
class BioDual : public BioPanelTest, public testing::WithParamInterface<DualCase> {};

TEST_P(BioDual, TheRightButtonShowsTheCompatibilityAndNoMenu)
{
    const DualCase &c = GetParam();
    params.AstroBio.Sujet[1].DateNaiss = kBirth1.addDays(c.daysApart);
    openOnPanel();
    PopupCounter menus;
    QTest::mouseClick(graph(), Qt::RightButton, {}, QPoint(100, 60));
    EXPECT_EQ(menus.Count(), 0) << "the panel has no menu";
    EXPECT_TRUE(params.AstroBio.DualBio);
    EXPECT_EQ(commentText().split(QLatin1Char('\n')), c.lines);
    const QTextDocument *doc = comment()->document();
    EXPECT_EQ(doc->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    QList<QColor> colours;
    for (QTextBlock b = doc->begin().next(); b.isValid(); b = b.next())
        if (b.begin() != b.end())
            colours << b.begin().fragment().charFormat().foreground().color();
    EXPECT_EQ(colours, (QList<QColor>{QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 0)}));
    EXPECT_EQ(values(), valuesOf(kDays1)) << "the active subject's values still";

    QTest::mouseClick(graph(), Qt::RightButton, {}, QPoint(100, 60));
    EXPECT_FALSE(params.AstroBio.DualBio);
    EXPECT_EQ(commentText(), expectedText(0));
}

INSTANTIATE_TEST_SUITE_P(Births, BioDual,
                         testing::Values(DualCase{"SameDate",
                                                  0,
                                                  {"Compatibilités", " I: 100.0 (excellente)", " E: 100.0 (excellente)",
                                                   " P: 100.0 (excellente)", " T: 100.0 (excellente)"}},
                                         DualCase{"FourteenDaysApart",
                                                  14,
                                                  {"Compatibilités", " I: 15.2 (à éviter)", " E: 0.0 (incompatible)",
                                                   " P: 21.7 (faible)", " T: 12.3 (à éviter)"}}),
                         [](const testing::TestParamInfo<DualCase> &i) { return std::string(i.param.name); });

TEST_F(BioPanelTest, CtrlRightButtonSwitchesTheSubjectAndTheGreeting)
{
    params.AstroBio.Sujet[1].DateNaiss = kToday;
    TFormAgenda &w = openOnPanel();
    ASSERT_TRUE(child<TElidedLabel>("LabelUserWhite")->FullText().endsWith(QStringLiteral("Paul Martin")));
    QTest::mouseClick(graph(), Qt::RightButton, Qt::ControlModifier, QPoint(100, 60));
    EXPECT_EQ(params.AstroBio.ActiveSujet, 1);
    EXPECT_FALSE(params.AstroBio.DualBio) << "Ctrl changes the subject only";
    EXPECT_TRUE(child<TElidedLabel>("LabelUserWhite")->FullText().endsWith(QStringLiteral("Marie")));
    EXPECT_EQ(values(), valuesOf(0));
    EXPECT_EQ(commentText(),
              QStringLiteral("JOUR EXTREME !!! Vos trois courbes sont à 0% ! Ne bougez plus... Il y a danger !!"))
        << "Marie's birthday";
    EXPECT_EQ(w.BioDays(1), 0);
    QTest::mouseClick(graph(), Qt::RightButton, Qt::ControlModifier, QPoint(100, 60));
    EXPECT_EQ(params.AstroBio.ActiveSujet, 0);
    EXPECT_EQ(values(), valuesOf(kDays1));
}

void wheel(QWidget *target, int delta)
{
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

TEST_F(BioPanelTest, TheWheelMovesAMonthWhileThePanelIsShown)
{
    TFormAgenda &w = openOnPanel();
    w.ShowPanel(PanelEphemeris);
    wheel(&w, 120);
    EXPECT_EQ(panel()->View().Offset(), 0) << "not while the ephemeris is shown";
    w.ShowPanel(PanelBiorhythm);
    wheel(&w, 120);
    EXPECT_EQ(panel()->View().DisplayedDay(kToday), TDateTime::fromYmd(2024, 2, 12));
    EXPECT_EQ(values(), valuesOf(kDays1 - 29));
    // Over the comment box as well, which would scroll its text. (Over the
    // graph and the labels, which leave the wheel to their parents, Qt takes
    // it up to the window; only the system's own events go up that way.)
    wheel(comment()->viewport(), 120);
    EXPECT_EQ(panel()->View().DisplayedDay(kToday), TDateTime::fromYmd(2024, 1, 12));
    wheel(&w, 120);
    EXPECT_EQ(panel()->View().DisplayedDay(kToday), TDateTime::fromYmd(2023, 12, 12));
    wheel(&w, -120);
    EXPECT_EQ(panel()->View().DisplayedDay(kToday), TDateTime::fromYmd(2024, 1, 12));
    EXPECT_EQ(commentText(), expectedText(kToday.dayNumber() - TDateTime::fromYmd(2024, 1, 12).dayNumber()));
    EXPECT_EQ(child<QLabel>("LabelFermeture")->text(), QStringLiteral("Manuelle"));
}

struct KeyCase {
    const char *name;
    Qt::Key key;
    int offset;
    int dayCount;
};
class BioKeys : public BioPanelTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(BioKeys, TheGraphAnswersTheKeyboardToo)
{
    const KeyCase &c = GetParam();
    openOnPanel();
    graph()->setFocus();
    QTest::keyClick(graph(), Qt::Key_Right);
    QTest::keyClick(graph(), Qt::Key_Right);
    ASSERT_EQ(panel()->View().Offset(), -2);
    QTest::keyClick(graph(), c.key);
    EXPECT_EQ(panel()->View().Offset(), c.offset);
    EXPECT_EQ(panel()->View().DayCount(graph()->width()), c.dayCount);
}

INSTANTIATE_TEST_SUITE_P(Keys, BioKeys,
                         testing::Values(KeyCase{"LeftIsADayBack", Qt::Key_Left, -1, 16},
                                         // From 14/03/2024 a month back is 14/02, a month on 14/04.
                                         KeyCase{"PageUpIsAMonthBack", Qt::Key_PageUp, 27, 16},
                                         KeyCase{"PageDownIsAMonthOn", Qt::Key_PageDown, -33, 16},
                                         KeyCase{"HomeIsToday", Qt::Key_Home, 0, 16},
                                         KeyCase{"PlusShowsFewerDays", Qt::Key_Plus, -2, 14},
                                         KeyCase{"MinusShowsMoreDays", Qt::Key_Minus, -2, 18}),
                         [](const testing::TestParamInfo<KeyCase> &i) { return std::string(i.param.name); });

TEST_F(BioPanelTest, ControlsAreNamedAndReachableByTab)
{
    openOnPanel();
    auto *print = child<QToolButton>("SpeedButton4");
    EXPECT_EQ(print->toolTip(), QStringLiteral("Impression du biorythme courant"));
    for (QWidget *control : {graph(), static_cast<QWidget *>(print)}) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
    }
    QWidget *next = graph()->nextInFocusChain();
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, print) << "the graph, then its print button";
}

// Printing into a PDF through the printer's set-up.
class BioPrint : public BioPanelTest {
protected:
    QString pdf() const { return data.file(QStringLiteral("bio.pdf")); }
    void printTo(const QString &file)
    {
        panel()->SetPrinterSetup([file](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        });
        QTest::mouseClick(child("SpeedButton4"), Qt::LeftButton);
    }
    static QString run(const QString &tool, const QStringList &arguments)
    {
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty()) {
            ADD_FAILURE() << tool.toStdString() << " is missing: setup.sh installs poppler-utils";
            return QString();
        }
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(BioPrint, OnePageWithTheTitleTheValuesAndTheDays)
{
    params.AstroBio.Sujet[0].NomComplet = QStringLiteral("  Paul Martin ");
    openOnPanel();
    printTo(pdf());
    ASSERT_TRUE(QFile::exists(pdf()));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf()});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QRegularExpression a4(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"));
    EXPECT_TRUE(info.contains(a4)) << info.toStdString();

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Biorythme de Paul Martin né(e) le 30/11/2023"))) << text.toStdString();
    const QStringList v = valuesOf(kDays1);
    auto line = [&](const char *name, const QString &value) {
        return QRegularExpression(QString::fromUtf8(name) + QStringLiteral("\\s+") + QRegularExpression::escape(value));
    };
    EXPECT_TRUE(text.contains(line("Intellectuel :", v[0]))) << text.toStdString();
    EXPECT_TRUE(text.contains(line("Emotionnel :", v[1])));
    EXPECT_TRUE(text.contains(line("Physique :", v[2])));
    EXPECT_TRUE(text.contains(QStringLiteral("Mars 2024")));
    // The days 5 to 19 March under the axis, in one line.
    QStringList days;
    for (int d = 5; d <= 19; ++d)
        days << QString::number(d);
    EXPECT_TRUE(text.contains(QRegularExpression(days.join(QStringLiteral("\\s+"))))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Prévisions"))) << "the comment is not printed";
    EXPECT_EQ(child<QLabel>("LabelFermeture")->text(), QStringLiteral("Manuelle"));
}

TEST_F(BioPrint, PrintsTheDaysTheGraphShows)
{
    params.AstroBio.DualBio = true;
    openOnPanel();
    wheel(window.get(), 120);
    printTo(pdf());
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Févr 2024"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Mars 2024")));
    EXPECT_FALSE(text.contains(QStringLiteral("Compatibilités"))) << "nor the compatibility";
    EXPECT_TRUE(text.contains(valuesOf(kDays1 - 29)[0]));
}

TEST_F(BioPrint, CancelledSetUpPrintsNothing)
{
    openOnPanel();
    panel()->SetPrinterSetup([this](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        return false;
    });
    QTest::mouseClick(child("SpeedButton4"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(BioPrint, TheButtonOpensQtsPrintDialog)
{
    openOnPanel();
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->windowTitle();
            dialog->reject();
        }
    });
    QTest::mouseClick(child("SpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("Impression du biorythme"));
}

TEST_F(BioPrint, APrinterThatCannotBeOpenedIsSaid)
{
    RecordingMessages messages;
    openOnPanel();
    printTo(data.file(QStringLiteral("no such folder/bio.pdf")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Impossible d'imprimer le biorythme : "
                                                           "l'imprimante n'a pas pu être ouverte.")});
}

} // namespace
} // namespace agenda::test
