// Every window read as a screen reader reads it, through Qt's accessibility
// interfaces: each control a user acts on has a name and Tab reaches it, and no
// two controls shown together take the same Alt+letter. Each secondary window
// and each panel of the main window is built as the program builds it.

#include "accessibility_check.h"
#include "window_fixture.h"

#include "astro/biorhythm.h"
#include "astro/sun_moon.h"
#include "ui/dialogs/form_about.h"
#include "ui/dialogs/form_config_agenda.h"
#include "ui/dialogs/form_interprete.h"
#include "ui/dialogs/form_list_supp.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/dialogs/form_recherche.h"
#include "ui/dialogs/form_rich_edit.h"
#include "ui/dialogs/form_version.h"
#include "ui/dialogs/form_wizard.h"
#include "ui/main/calendar_panel.h"
#include "ui/main/form_parts.h"
#include "ui/main/panel_host.h"
#include "ui/main/vertical_label.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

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
        data.writeLines(QStringLiteral("Agenda.txt"),
                        {line(kToday, 0, QString(), QStringLiteral("Dentiste")),
                         line(kToday.addDays(1), 1, QStringLiteral("R"), QStringLiteral("Payer le loyer"))});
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
         static_cast<TFormConfigAgenda *>(w)->Open(TEditorMemory{}, 0, QString(), {});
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

const QStringList kBottomBar = {"BitBtnOK",          "SpeedButton3",
                                "SpeedButtonConfig", "SpeedButtonChercheEvenement",
                                "SpeedButtonAgenda", "SpeedButtonWizard"};

const TTabOrderCase kTabOrders[] = {
    {"Ephemeris", PanelEphemeris, QStringList{"StringGrid1"} + kBottomBar},
    {"Biorhythm", PanelBiorhythm,
     QStringList{"AstroSpeedButton", "PaintBox3", "SpeedButton4", "StringGrid1"} + kBottomBar},
    {"Astrology", PanelAstrology,
     QStringList{"CalSpeedButton", "Label17", "RichEditAstroPos", "SpeedButton1", "SpeedButton2", "RzLabel2"}
         + kBottomBar},
    // The month calendar is made when the panel is first shown, and still
    // takes its place in the order.
    {"Calendar", PanelCalendar,
     QStringList{"SpeedButtonEph", "qt_calendar_prevmonth", "qt_calendar_monthbutton", "qt_calendar_yearbutton",
                 "qt_calendar_nextmonth", "qt_calendar_calendarview", "StringGrid1"}
         + kBottomBar},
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
                         [](const testing::TestParamInfo<TTabOrderCase> &info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Windows, WindowAccessibility, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<TWindowCase> &info) { return std::string(info.param.name); });

// What an accessibility client reads of a widget.
QString spoken(QWidget *w, QAccessible::Text t = QAccessible::Name)
{
    QAccessibleInterface *iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return iface ? iface->text(t) : QStringLiteral("<none>");
}

class PaintedElements : public ProgramWindows {};

TEST_F(PaintedElements, TheEphemerisSideGivesItsPicturesAsText)
{
    QWidget *w = mainWindow(PanelEphemeris);
    w->show();
    EXPECT_EQ(spoken(child("PaintBoxSmallBio")), QStringLiteral("Biorythme du jour"));
    EXPECT_EQ(spoken(child("PaintBoxSmallBio"), QAccessible::Description),
              BioMiniatureSpoken(BioPercents(window->BioDays(0))));
    EXPECT_EQ(spoken(child("PaintBox1"), QAccessible::Description), MoonPhaseName(ComputeMoonPhase(12, 3, 2024)));
    EXPECT_EQ(spoken(child("RzLabelVille")), child<TVerticalLabel>("RzLabelVille")->Text().trimmed());
    EXPECT_FALSE(spoken(child("RzLabelVille")).isEmpty());
    EXPECT_EQ(spoken(child("SpeedButton3")), QStringLiteral("Accès à l'historique des versions"));
}

TEST_F(PaintedElements, TheMiniatureFollowsTheActiveSubject)
{
    params.AstroBio.Sujet[1].DateNaiss = TDateTime::fromYmd(1975, 7, 1);
    mainWindow(PanelEphemeris)->show();
    const QString first = spoken(child("PaintBoxSmallBio"), QAccessible::Description);
    QTest::mouseClick(child("LabelUserWhite"), Qt::LeftButton);
    const QString second = spoken(child("PaintBoxSmallBio"), QAccessible::Description);
    EXPECT_EQ(second, BioMiniatureSpoken(BioPercents(window->BioDays(1))));
    EXPECT_NE(first, second);
}

TEST_F(PaintedElements, TheAstrologyPanelNamesTheChartItShows)
{
    params.AstroBio.Sujet[0].LieuNaissLatitude = 45.767;
    params.AstroBio.Sujet[0].LieuNaissLongitude = 4.833;
    params.Latitude2 = 43.616;
    params.Longitude2 = 1.433;
    mainWindow(PanelAstrology)->show();
    const QString title = child<TVerticalLabel>("RzLabel2")->Text().trimmed();
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(spoken(child("RzLabel2")), title);
    EXPECT_EQ(spoken(child("PaintBox4"), QAccessible::Description), title);
    // The next chart: both follow.
    QTest::keyClick(child("RzLabel2"), Qt::Key_Space);
    const QString next = child<TVerticalLabel>("RzLabel2")->Text().trimmed();
    ASSERT_NE(next, title);
    EXPECT_EQ(spoken(child("RzLabel2")), next);
    EXPECT_EQ(spoken(child("PaintBox4"), QAccessible::Description), next);
}

TEST_F(PaintedElements, TheCalendarPanelSaysTheChosenDayAndTheTime)
{
    mainWindow(PanelCalendar)->show();
    QApplication::processEvents();
    auto *month = child<TMonthCalendar>("MC_MoisEnCours");
    ASSERT_TRUE(month);
    EXPECT_EQ(spoken(month), QStringLiteral("Mois en cours, jour choisi : mardi 12 mars 2024"));
    month->setSelectedDate(QDate(2024, 3, 20));
    EXPECT_EQ(spoken(month), QStringLiteral("Mois en cours, jour choisi : mercredi 20 mars 2024"));
    EXPECT_EQ(spoken(child("AMClock1"), QAccessible::Description), QStringLiteral("10:15"));
    TClock::SetFixed(at(10, 16, 2));
    window->Timer1Timer();
    EXPECT_EQ(spoken(child("AMClock1"), QAccessible::Description), QStringLiteral("10:16"));
}

// Painted widgets are pictures, a clock or buttons to a screen reader, not
// empty fillers.
struct TRoleCase {
    const char *name;
    int panel;
    const char *object;
    QAccessible::Role role;
};

class PaintedRoles : public ProgramWindows, public testing::WithParamInterface<TRoleCase> {};

TEST_P(PaintedRoles, AreWhatTheyShow)
{
    mainWindow(GetParam().panel)->show();
    QApplication::processEvents();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child(GetParam().object));
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), GetParam().role);
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, PaintedRoles,
    testing::Values(TRoleCase{"Miniature", PanelEphemeris, "PaintBoxSmallBio", QAccessible::Graphic},
                    TRoleCase{"Moon", PanelEphemeris, "PaintBox1", QAccessible::Graphic},
                    TRoleCase{"PlaceStrip", PanelEphemeris, "RzLabelVille", QAccessible::StaticText},
                    TRoleCase{"Wheel", PanelAstrology, "PaintBox4", QAccessible::Graphic},
                    TRoleCase{"TitleStrip", PanelAstrology, "RzLabel2", QAccessible::PushButton},
                    TRoleCase{"ListSwitch", PanelAstrology, "Label17", QAccessible::PushButton},
                    TRoleCase{"Clock", PanelCalendar, "AMClock1", QAccessible::Clock},
                    TRoleCase{"BiorhythmGraph", PanelBiorhythm, "PaintBox3", QAccessible::Chart}),
    [](const testing::TestParamInfo<TRoleCase> &info) { return std::string(info.param.name); });

TEST_F(PaintedElements, PressingALabelThatActsAsAButtonDoesWhatAClickDoes)
{
    mainWindow(PanelAstrology)->show();
    auto *label = child<QLabel>("Label17");
    const QString before = label->text();
    QAccessibleActionInterface *action = QAccessible::queryAccessibleInterface(label)->actionInterface();
    ASSERT_TRUE(action);
    ASSERT_EQ(action->actionNames().value(0), QAccessibleActionInterface::pressAction());
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_NE(label->text(), before) << "the list switched to the houses";
}

// The checks themselves, on a window made with the faults they look for.
TEST(AccessibilityChecks, FindUnnamedControlsTabSkipsAndSharedAccelerators)
{
    QDialog w;
    auto *layout = new QVBoxLayout(&w);
    auto *icon = new QToolButton(&w);
    icon->setObjectName(QStringLiteral("Icon"));
    auto *skipped = new QPushButton(QStringLiteral("&Fermer"), &w);
    skipped->setObjectName(QStringLiteral("Skipped"));
    skipped->setFocusPolicy(Qt::NoFocus);
    auto *label = new QLabel(QStringLiteral("&Fichier :"), &w);
    auto *edit = new QLineEdit(&w);
    edit->setObjectName(QStringLiteral("Edit"));
    label->setBuddy(edit);
    auto *hidden = new QPushButton(QStringLiteral("&Aide"), &w);
    auto *shown = new QPushButton(QStringLiteral("&Annuler"), &w);
    for (QWidget *c : std::initializer_list<QWidget *>{icon, skipped, label, edit, hidden, shown})
        layout->addWidget(c);
    w.show();
    hidden->hide();
    EXPECT_EQ(AccessibilityProblems(&w),
              (QStringList{QStringLiteral("Icon (button) has no accessible name"),
                           QStringLiteral("Skipped (button, \"Fermer\") is out of the Tab chain")}));
    const QStringList clashes = AcceleratorClashes(&w);
    ASSERT_EQ(clashes.size(), 1) << clashes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(clashes[0].startsWith(QStringLiteral("Alt+F taken by")));
    hidden->show();
    EXPECT_EQ(AcceleratorClashes(&w).size(), 2) << "Alt+A as well, once both are shown";
}

} // namespace
} // namespace agenda::test
