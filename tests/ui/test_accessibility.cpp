// Every window read as a screen reader reads it, through Qt's accessibility
// interfaces: each control a user acts on has a name and Tab reaches it, and no
// two controls shown together take the same Alt+letter. Each secondary window
// and each panel of the main window is built as the program builds it.

#include "accessibility_check.h"
#include "window_fixture.h"

#include "ui/dialogs/form_about.h"
#include "ui/dialogs/form_config_agenda.h"
#include "ui/dialogs/form_interprete.h"
#include "ui/dialogs/form_list_supp.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/dialogs/form_recherche.h"
#include "ui/dialogs/form_rich_edit.h"
#include "ui/dialogs/form_version.h"
#include "ui/dialogs/form_wizard.h"
#include "ui/main/form_parts.h"
#include "ui/main/panel_host.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace agenda::test {
namespace {

class ProgramWindows;
using TWindowMaker = std::function<QWidget *(ProgramWindows &)>;

struct TWindowCase {
    const char *name;
    TWindowMaker make;
};

class ProgramWindows : public WindowTest {
public:
    ProgramWindows()
    {
        params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
        params.AstroBio.Sujet[0].HeureNaiss = TDateTime((14 * 60 + 30) / 1440.0);
        data.writeLines(QStringLiteral("Agenda.txt"), {line(kToday, 0, QString(), QStringLiteral("Dentiste")),
                                                      line(kToday.addDays(1), 1, QStringLiteral("R"),
                                                           QStringLiteral("Payer le loyer"))});
    }
    ~ProgramWindows() override { dialog.reset(); }

    using WindowTest::data;
    using WindowTest::kToday;
    using WindowTest::params;
    using WindowTest::program;

    // The main window with its panels, showing one.
    QWidget *mainWindow(int panel)
    {
        TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
        w.ShowPanel(panel);
        return &w;
    }
    template <typename T, typename... Args>
    QWidget *make(Args &&...args)
    {
        dialog = std::make_unique<T>(std::forward<Args>(args)...);
        return dialog.get();
    }

    std::unique_ptr<QWidget> dialog;
};

class WindowAccessibility : public ProgramWindows, public testing::WithParamInterface<TWindowCase> {};

const TWindowCase kWindows[] = {
    {"MainWindowEphemeris", [](ProgramWindows &t) { return t.mainWindow(PanelEphemeris); }},
    {"MainWindowBiorhythm", [](ProgramWindows &t) { return t.mainWindow(PanelBiorhythm); }},
    {"MainWindowAstrology", [](ProgramWindows &t) { return t.mainWindow(PanelAstrology); }},
    {"MainWindowCalendar", [](ProgramWindows &t) { return t.mainWindow(PanelCalendar); }},
    {"AgendaEditor",
     [](ProgramWindows &t) {
         TConfigAgendaParts parts;
         parts.wizard = [](QWidget *, QString &) { return false; };
         QWidget *w = t.make<TFormConfigAgenda>(t.params, parts);
         static_cast<TFormConfigAgenda *>(w)->Open(TEditorMemory{}, 0, QString(), false, false);
         return w;
     }},
    {"Wizard",
     [](ProgramWindows &t) {
         return t.make<TFormWizard>(t.data.path(), true, t.program.file(QStringLiteral("Agenda_ST.txt")));
     }},
    {"Search", [](ProgramWindows &t) { return t.make<TFormRecherche>(t.params, TSearchEditorOpener{}); }},
    {"Preferences", [](ProgramWindows &t) { return t.make<TFormParametre>(t.params); }},
    {"About", [](ProgramWindows &t) { return t.make<TFormAbout>(ProgramWindows::kToday.addDays(-1)); }},
    {"VersionHistory", [](ProgramWindows &t) { return t.make<TFormVersion>(false); }},
    {"RichTextViewer", [](ProgramWindows &t) { return t.make<TFormRichEdit>(); }},
    {"Interpretation", [](ProgramWindows &t) { return t.make<TFormInterprete>(); }},
    {"RemanentEventsToDelete",
     [](ProgramWindows &t) {
         return t.make<TFormListSupp>(QStringList{QStringLiteral("Payer le loyer"), QStringLiteral("Dentiste")});
     }},
};

TEST_P(WindowAccessibility, EveryControlHasANameAndIsReachedByTab)
{
    QWidget *w = GetParam().make(*this);
    w->show();
    QApplication::setActiveWindow(w);
    const QStringList problems = OnEveryPage(w, AccessibilityProblems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_P(WindowAccessibility, NoTwoControlsShownTogetherTakeTheSameAccelerator)
{
    QWidget *w = GetParam().make(*this);
    w->show();
    const QStringList clashes = OnEveryPage(w, AcceleratorClashes);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}

// The Tab stops of the main window, in order, with each panel shown: the
// header's switch, the panel's controls, today's agenda, then the bottom bar.
struct TTabOrderCase {
    const char *name;
    int panel;
    QStringList stops;
};

const QStringList kBottomBar = {"BitBtnOK", "SpeedButton3", "SpeedButtonConfig", "SpeedButtonChercheEvenement",
                                "SpeedButtonAgenda", "SpeedButtonWizard"};

const TTabOrderCase kTabOrders[] = {
    {"Ephemeris", PanelEphemeris, QStringList{"StringGrid1"} + kBottomBar},
    {"Biorhythm", PanelBiorhythm, QStringList{"AstroSpeedButton", "PaintBox3", "SpeedButton4", "StringGrid1"} + kBottomBar},
    {"Astrology", PanelAstrology,
     QStringList{"CalSpeedButton", "Label17", "RichEditAstroPos", "SpeedButton1", "SpeedButton2", "RzLabel2"} +
         kBottomBar},
    // The month calendar is made when the panel is first shown, and still
    // takes its place in the order.
    {"Calendar", PanelCalendar,
     QStringList{"SpeedButtonEph", "qt_calendar_prevmonth", "qt_calendar_monthbutton", "qt_calendar_yearbutton",
                 "qt_calendar_nextmonth", "qt_calendar_calendarview", "StringGrid1"} +
         kBottomBar},
};

class MainWindowTabStops : public ProgramWindows, public testing::WithParamInterface<TTabOrderCase> {};

TEST_P(MainWindowTabStops, FollowTheWindowFromTopToBottom)
{
    QWidget *w = mainWindow(PanelEphemeris);
    w->show();
    QApplication::setActiveWindow(w);
    window->ShowPanel(GetParam().panel);
    QApplication::processEvents();
    // Tab from the last stop goes round to the first one and through them all.
    QWidget *start = child(qPrintable(GetParam().stops.last()));
    ASSERT_TRUE(start);
    start->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (qsizetype k = 0; k < GetParam().stops.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(visited, GetParam().stops);
    // And Shift+Tab goes back through them, without sticking in a compound
    // control.
    visited.clear();
    for (qsizetype k = 0; k < GetParam().stops.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        visited.prepend(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    QStringList backwards = GetParam().stops;
    backwards.move(backwards.size() - 1, 0);
    EXPECT_EQ(visited, backwards);
}

INSTANTIATE_TEST_SUITE_P(Panels, MainWindowTabStops, testing::ValuesIn(kTabOrders),
                         [](const testing::TestParamInfo<TTabOrderCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, WindowAccessibility, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<TWindowCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace agenda::test
