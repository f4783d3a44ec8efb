// The main window driven offscreen: the countdown and closing, the panels and
// their switch controls, the shortcuts, the window's place, the greeting and
// the daily texts, the secondary windows' hooks.

#include "event_loop.h"
#include "widget_lookup.h"
#include "window_fixture.h"

#include "core/common/date_utils.h"
#include "core/common/messages.h"
#include "core/common/startup.h"
#include "core/common/text_file.h"
#include "ui/main/main_panel.h"
#include "ui/main/moon_view.h"
#include "ui/main/small_bio_view.h"
#include "ui/main/vertical_label.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace agenda::test {
namespace {

class Countdown : public WindowTest {};

TEST_F(Countdown, ShowsThreeToZeroThenClosesAndSaves)
{
    params.General.TimeToClose = 3;
    TFormAgenda &w = open();
    QStringList shown{LabelText(w, "LabelFermeture")};
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_FALSE(w.Closed());
        w.Timer1Timer();
        shown << LabelText(w, "LabelFermeture");
    }
    EXPECT_EQ(shown, (QStringList{"3 s", "2 s", "1 s", "0 s"}));
    EXPECT_TRUE(w.Closed()) << "closed at the end of the fourth tick";
    EXPECT_FALSE(w.isVisible());
    const auto saved = ReadTextLines(params.IniFileName);
    ASSERT_TRUE(saved) << "the settings are written on closing";
    EXPECT_TRUE(saved->contains(QStringLiteral("TimeToClose=3")));
    EXPECT_TRUE(saved->contains(QStringLiteral("width=485")));
}

TEST_F(Countdown, ZeroIsManualAndNeverCloses)
{
    TFormAgenda &w = open();
    for (int tick = 0; tick < 10; ++tick)
        w.Timer1Timer();
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("Manuelle"));
    EXPECT_FALSE(w.Closed());
}

struct PanelKeyCase {
    const char *name;
    Qt::Key key;
    int panel;
    bool stopsCountdown;
};

class PanelKeys : public WindowTest, public testing::WithParamInterface<PanelKeyCase> {};

TEST_P(PanelKeys, OnlyTheBiorhythmKeyStopsTheCountdown)
{
    const PanelKeyCase &c = GetParam();
    params.General.TimeToClose = 5;
    TFormAgenda &w = open();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Timer1Timer();
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("4 s"));
    QTest::keyClick(&w, c.key);
    EXPECT_EQ(w.CurrentPanel(), c.panel);
    if (c.stopsCountdown) {
        EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("Manuelle")) << "at once";
        for (int tick = 0; tick < 8; ++tick)
            w.Timer1Timer();
        EXPECT_FALSE(w.Closed());
    } else {
        w.Timer1Timer();
        EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("3 s"));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, PanelKeys,
                         testing::Values(PanelKeyCase{"F5", Qt::Key_F5, PanelEphemeris, false},
                                         PanelKeyCase{"F6", Qt::Key_F6, PanelBiorhythm, true},
                                         PanelKeyCase{"F7", Qt::Key_F7, PanelAstrology, false},
                                         PanelKeyCase{"F8", Qt::Key_F8, PanelCalendar, false}),
                         [](const testing::TestParamInfo<PanelKeyCase> &i) { return std::string(i.param.name); });

TEST_F(Countdown, EscapeAndEnterPressOk)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        TFormAgenda &w = open();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, key);
        EXPECT_TRUE(w.Closed()) << key;
        window.reset();
    }
}

// Asks to close the window from inside the tick's agenda refresh: the "CE JOUR"
// box of an event with D opens while the first tick runs, and the user presses
// Escape or Enter, clicks OK or the window's close button.
class CloseDuringTick : public TMessageService {
public:
    using TMessageService::show;
    TAnswer show(TMessageKind, const QString &, const QString &text, TButtons, TAnswer) override
    {
        if (text.startsWith(QStringLiteral("CE JOUR")) && form) {
            dialogs << text;
            ask(*form);
            closedInside = form->Closed();
        }
        return TAnswer::Ok;
    }
    TFormAgenda *form = nullptr;
    std::function<void(TFormAgenda &)> ask;
    QStringList dialogs;
    bool closedInside = true;
};

struct CloseRequestCase {
    const char *name;
    std::function<void(TFormAgenda &)> ask;
};

void PressKey(TFormAgenda &w, Qt::Key key)
{
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, key);
}

class CloseRequestDuringATick : public Countdown, public testing::WithParamInterface<CloseRequestCase> {};

TEST_P(CloseRequestDuringATick, IsCarriedOutOnceTheTickEnds)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {line(kToday, 0, QStringLiteral("D"), QStringLiteral("Dentiste"))});
    CloseDuringTick service;
    service.ask = GetParam().ask;
    SetMessageService(&service);
    TClock::SetFixed(at(9, 0));
    window = std::make_unique<TFormAgenda>(params, environment, TFormAgendaParts{});
    service.form = window.get();
    window->Start();
    SetMessageService(nullptr);
    ASSERT_EQ(service.dialogs, (QStringList{"CE JOUR Mar 12/03/2024 :  Dentiste"}));
    EXPECT_FALSE(service.closedInside) << "not while the tick runs";
    EXPECT_TRUE(window->Closed()) << "carried out at the end of the tick";
    EXPECT_TRUE(ReadTextLines(params.IniFileName)) << "saved on closing";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CloseRequestDuringATick,
    testing::Values(CloseRequestCase{"CloseButton", [](TFormAgenda &w) { w.close(); }},
                    CloseRequestCase{"Escape", [](TFormAgenda &w) { PressKey(w, Qt::Key_Escape); }},
                    CloseRequestCase{"Enter", [](TFormAgenda &w) { PressKey(w, Qt::Key_Return); }},
                    CloseRequestCase{"OkButton",
                                     [](TFormAgenda &w) {
                                         QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("BitBtnOK")),
                                                           Qt::LeftButton);
                                     }}),
    [](const testing::TestParamInfo<CloseRequestCase> &i) { return std::string(i.param.name); });

// A long refresh lets the window's events run between its steps: a close
// asked there (a key, a click) waits for the refresh and the tick, then
// closes the window.
TEST_F(Countdown, CloseAskedBetweenTheStepsOfALongRefreshIsCarriedOutAfterIt)
{
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << line(kToday, 9, QString(), QStringLiteral("Événement %1").arg(i));
    data.writeLines(QStringLiteral("Agenda.txt"), lines);
    TClock::SetFixed(at(9, 0));
    window = std::make_unique<TFormAgenda>(params, environment, TFormAgendaParts{});
    int rowsWhenAsked = -1;
    bool tickCompleteWhenAsked = true;
    QTimer::singleShot(0, window.get(), [&] {
        rowsWhenAsked = window->Grid().RowCount();
        tickCompleteWhenAsked = window->TickComplete();
        window->close();
    });
    window->Start();
    ASSERT_GE(rowsWhenAsked, 0) << "the events ran during the refresh";
    EXPECT_LT(rowsWhenAsked, 3000) << "asked before every row was listed";
    EXPECT_FALSE(tickCompleteWhenAsked);
    EXPECT_TRUE(window->Closed()) << "carried out once the refresh and the tick ended";
    EXPECT_TRUE(ReadTextLines(params.IniFileName)) << "saved on closing";
}

// The window closes while it starts, before the event loop runs (here from the
// version history shown at start-up): the program still ends once the loop
// starts, and the window does not come back.
TEST_F(Countdown, CloseDuringStartUpEndsTheProgramOnceTheLoopRuns)
{
    params.Version = QStringLiteral("0.0");
    TFormAgendaParts parts;
    parts.windows.versionHistory = [](QWidget *parent) { parent->close(); };
    TClock::SetFixed(at(10, 15, 30));
    window = std::make_unique<TFormAgenda>(params, environment, std::move(parts));
    window->SetEndsProgram(true);
    window->Start();
    EXPECT_TRUE(window->Closed());
    EXPECT_FALSE(window->Timer().isActive()) << "a closed window's clock stays off";
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(ReadTextLines(params.IniFileName)) << "saved on closing";

    EXPECT_EQ(ExecUntilQuit(), 0) << "the quit asked before the loop ran was kept";
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Countdown, FocusToAnotherWindowOfTheProgramClosesModalOnesDoNot)
{
    TFormAgenda &w = open();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QDialog modal;
    modal.setModal(true);
    modal.show();
    modal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    EXPECT_FALSE(w.Closed()) << "the window's own modal boxes do not count";
    modal.hide();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(w.Closed());
}

class Placement : public WindowTest {};

TEST_F(Placement, FarRightPositionComesBackWholeOnTheScreenAtDesignSize)
{
    params.General.KeepWindowPos = true;
    params.General.KeepWindowSize = true;
    params.left = 5000;
    params.top = 20;
    params.width = 300;
    params.height = 200;
    TFormAgenda &w = open();
    // No window manager offscreen: no frame.
    const QRect area = w.screen()->availableGeometry();
    EXPECT_EQ(w.x(), area.right() + 1 - 485);
    EXPECT_EQ(w.y(), 20);
    EXPECT_EQ(w.size(), QSize(485, 457)) << "a saved size smaller than the design size is ignored";
    EXPECT_EQ(w.minimumSize(), QSize(485, 457));
    w.resize(300, 300);
    EXPECT_EQ(w.size(), QSize(485, 457)) << "never below the design size";
}

TEST_F(Placement, CentredWithoutKeepWindowPosAndStaysOnTop)
{
    params.General.StayOnTop = true;
    params.General.KeepWindowSize = false;
    TFormAgenda &w = open();
    const QSize screen = w.screen()->geometry().size();
    EXPECT_EQ(w.x(), (screen.width() - 485) / 2);
    EXPECT_EQ(w.y(), (screen.height() - 457) / 2);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Agenda ") + CurrentVersion());
}

struct PanelCase {
    const char *name;
    int panel;
    int shown;            // the panel number CurrentPanel reports
    const char *groupBox; // visible
    const char *switchControl;
    bool agendaShown;
};

class Panels : public WindowTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(Panels, ShowOneGroupBoxAndTheSwitchToTheNext)
{
    const PanelCase &c = GetParam();
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 5, 4);
    TFormAgenda &w = open();
    w.ShowPanel(c.panel);
    EXPECT_EQ(w.CurrentPanel(), c.shown);
    for (const char *box : {"EphGroupBox", "BioGroupBox", "AstroGroupBox", "CalGroupBox"})
        EXPECT_EQ(child(box)->isVisible(), QLatin1String(box) == QLatin1String(c.groupBox)) << box;
    for (const char *control : {"PaintBoxSmallBio", "SpeedButtonEph", "AstroSpeedButton", "CalSpeedButton"})
        EXPECT_EQ(child(control)->isVisible(), QLatin1String(control) == QLatin1String(c.switchControl)) << control;
    EXPECT_EQ(child("AgendaGroupBox")->isVisible(), c.agendaShown);
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("Manuelle"));
}

INSTANTIATE_TEST_SUITE_P(Numbers, Panels,
                         testing::Values(PanelCase{"Ephemeris", 0, 0, "EphGroupBox", "PaintBoxSmallBio", true},
                                         PanelCase{"Biorhythm", 1, 1, "BioGroupBox", "AstroSpeedButton", true},
                                         PanelCase{"Astrology", 2, 2, "AstroGroupBox", "CalSpeedButton", false},
                                         PanelCase{"Calendar", 3, 3, "CalGroupBox", "SpeedButtonEph", true},
                                         PanelCase{"AnyOtherIsEphemeris", 7, 0, "EphGroupBox", "PaintBoxSmallBio",
                                                   true}),
                         [](const testing::TestParamInfo<PanelCase> &i) { return std::string(i.param.name); });

TEST_F(WindowTest, SwitchButtonsCarryTheirActionsAndTheMiniatureLeadsOn)
{
    params.General.TimeToClose = 5;
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 5, 4);
    TFormAgenda &w = open();
    auto *bio = child<TSmallBioView>("PaintBoxSmallBio");
    ASSERT_TRUE(bio->isVisible());
    EXPECT_TRUE(bio->toolTip().startsWith(QStringLiteral("Vert (intellectuel) : ")));
    EXPECT_TRUE(bio->toolTip().endsWith(QStringLiteral("\n\nCliquez sur le graphique pour zoomer (F6)")));
    EXPECT_EQ(bio->DayCount(), w.BioDays(0));

    QTest::mouseClick(bio, Qt::RightButton);
    EXPECT_EQ(w.CurrentPanel(), PanelCalendar);
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("Manuelle"));
    auto *eph = child<QToolButton>("SpeedButtonEph");
    EXPECT_EQ(eph->text(), QStringLiteral("Ephéméride"));
    EXPECT_EQ(eph->toolTip(), QStringLiteral("Cliquez pour afficher l'éphéméride..."));
    QTest::mouseClick(eph, Qt::LeftButton);
    EXPECT_EQ(w.CurrentPanel(), PanelEphemeris);
    QTest::mouseClick(bio, Qt::LeftButton);
    EXPECT_EQ(w.CurrentPanel(), PanelBiorhythm);
    QTest::mouseClick(child<QToolButton>("AstroSpeedButton"), Qt::LeftButton);
    EXPECT_EQ(w.CurrentPanel(), PanelAstrology);
    QTest::mouseClick(child<QToolButton>("CalSpeedButton"), Qt::LeftButton);
    EXPECT_EQ(w.CurrentPanel(), PanelCalendar);
}

TEST_F(WindowTest, MiniatureHiddenWithoutTheActiveSubjectsBirthDate)
{
    TFormAgenda &w = open();
    EXPECT_EQ(w.CurrentPanel(), PanelEphemeris);
    EXPECT_FALSE(child("PaintBoxSmallBio")->isVisible());
}

TEST_F(WindowTest, ActionsHaveTheirShortcutsAndWaitForTheirWindows)
{
    TFormAgenda &w = open();
    const std::pair<const char *, QKeySequence> expected[] = {
        {"ActionWizard", QKeySequence(QStringLiteral("Ctrl+W"))},
        {"ActionAgenda", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"ActionConfig", QKeySequence(QStringLiteral("Ctrl+P"))},
        {"ActionRechercher", QKeySequence(QStringLiteral("Ctrl+F"))},
        {"ActionGoEphemeride", QKeySequence(Qt::Key_F5)},
        {"ActionGoBio", QKeySequence(Qt::Key_F6)},
        {"ActionGoAstro", QKeySequence(Qt::Key_F7)},
        {"ActionGoCalendar", QKeySequence(Qt::Key_F8)},
    };
    for (const auto &[name, key] : expected) {
        QAction *a = w.findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->shortcut(), key) << name;
    }
    // No secondary window exists yet: its buttons are there, disabled, with their hints.
    const std::pair<const char *, const char *> buttons[] = {
        {"SpeedButton3", "Accès à l'historique des versions"},
        {"SpeedButtonConfig", "Accès aux préférences et configuration (Ctrl-P)"},
        {"SpeedButtonChercheEvenement", "Recherche un événement dans les fichiers AGENDA (Ctrl-F)"},
        {"SpeedButtonAgenda", "Accès à la modification des fichiers Agenda (Ctrl-N)"},
        {"SpeedButtonWizard", "Ajoute un événement par l'assistant (Ctrl-W)"},
    };
    for (const auto &[name, hint] : buttons) {
        auto *b = child<QToolButton>(name);
        ASSERT_TRUE(b) << name;
        EXPECT_FALSE(b->isEnabled()) << name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(hint)) << name;
        EXPECT_TRUE(b->autoRaise());
        EXPECT_EQ(b->size(), QSize(23, 22));
    }
}

TEST_F(WindowTest, PreferencesOkHidesTheWindowStopsTheClockAndStartsTheCountdownAgain)
{
    params.General.TimeToClose = 3;
    TFormAgendaParts parts;
    bool visibleInside = true, timerInside = true, actionsInside = true;
    int pageGiven = -1;
    TFormAgenda *form = nullptr;
    parts.windows.preferences = [&](QWidget *, TParams &p, int &page) {
        visibleInside = form->isVisible();
        timerInside = form->Timer().isActive();
        actionsInside = form->findChild<QAction *>(QStringLiteral("ActionGoBio"))->isEnabled();
        pageGiven = page;
        page = 4;
        p.ShowVille2 = true;
        return true;
    };
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 5, 4);
    TFormAgenda &w = open(at(10, 15, 30), parts);
    form = &w;
    w.Timer1Timer();
    w.Timer1Timer();
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("1 s"));
    auto *config = child<QToolButton>("SpeedButtonConfig");
    ASSERT_TRUE(config->isEnabled());
    QTest::mouseClick(config, Qt::LeftButton);
    EXPECT_FALSE(visibleInside);
    EXPECT_FALSE(timerInside);
    EXPECT_FALSE(actionsInside);
    EXPECT_EQ(pageGiven, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Timer().isActive());
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("3 s")) << "ApplySettings ran";
    EXPECT_TRUE(child("RzPanelVille2")->isVisible());
    w.Timer().stop();
    // The page shown at closing is the next one opened.
    QTest::mouseClick(config, Qt::LeftButton);
    EXPECT_EQ(pageGiven, 4);
}

TEST_F(WindowTest, StartAsksForTheBirthDateUntilThereIsOne)
{
    TFormAgendaParts parts;
    int asked = 0;
    parts.windows.preferences = [&](QWidget *, TParams &p, int &) {
        if (++asked == 2)
            p.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1980, 1, 1);
        return asked == 2;
    };
    open(at(10, 15, 30), parts);
    EXPECT_EQ(asked, 2);
}

TEST_F(WindowTest, ShiftClickShowsTheAuthorship)
{
    RecordingMessages messages;
    TFormAgenda &w = open();
    QTest::mouseClick(child("BottomBar"), Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 10));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Agenda"));
    EXPECT_EQ(messages.shown[0].text, kAuthorshipText + QStringLiteral(" - Version ") + CurrentVersion());
    QTest::mouseClick(child("BottomBar"), Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(w.Closed());
}

struct GreetingCase {
    const char *name;
    TDateTime now;
    const char *greeting;
};

class Greeting : public WindowTest, public testing::WithParamInterface<GreetingCase> {};

TEST_P(Greeting, DependsOnTheHourAndTheActiveSubject)
{
    const GreetingCase &c = GetParam();
    TFormAgenda &w = open(c.now);
    EXPECT_EQ(LabelText(w, "LabelUserWhite"), QString::fromUtf8(c.greeting) + QStringLiteral("Paul"));
}

TDateTime dt(int y, int mo, int d, int h, int mi)
{
    return EncodeDateTime(y, mo, d, h, mi, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Times, Greeting,
    testing::Values(GreetingCase{"FourOClock", dt(2024, 3, 12, 16, 7), "C'est l'heure du \"quatre heures\", "},
                    GreetingCase{"FirstSaturdayNight", dt(2024, 1, 6, 22, 30),
                                 "C'est le premier Samedi du mois (!!!),"},
                    GreetingCase{"SecondSaturdayNight", dt(2024, 1, 13, 22, 30), "Bonne nuit, "},
                    GreetingCase{"SmallHours", dt(2024, 1, 13, 3, 0), "Que faites-vous ici à cette heure ? "}),
    [](const testing::TestParamInfo<GreetingCase> &i) { return std::string(i.param.name); });

TEST_F(WindowTest, GreetingChangesWithTheHourAndWithTheSubject)
{
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 5, 4);
    TFormAgenda &w = open(at(16, 7, 58));
    EXPECT_TRUE(child("PaintBoxSmallBio")->isVisible());
    TClock::SetFixed(at(16, 59, 59));
    w.Timer1Timer();
    EXPECT_EQ(LabelText(w, "LabelUserWhite"), QStringLiteral("C'est l'heure du \"quatre heures\", Paul"))
        << "within the hour nothing changes";
    TClock::SetFixed(at(17, 0, 0));
    w.Timer1Timer();
    EXPECT_EQ(LabelText(w, "LabelUserWhite"), QStringLiteral("Bonne après-midi, Paul"));
    QTest::mouseClick(child("LabelUserWhite"), Qt::LeftButton);
    EXPECT_EQ(w.Params().AstroBio.ActiveSujet, 1);
    EXPECT_EQ(LabelText(w, "LabelUserWhite"), QStringLiteral("Bonne après-midi, Marie"));
    EXPECT_FALSE(child("PaintBoxSmallBio")->isVisible()) << "Marie has no birth date";
    QTest::mouseClick(child("LabelUserWhite"), Qt::LeftButton);
    EXPECT_EQ(LabelText(w, "LabelUserWhite"), QStringLiteral("Bonne après-midi, Paul"));
    EXPECT_TRUE(child("PaintBoxSmallBio")->isVisible());
}

// A long name at the smallest width: the greeting gives way to the miniature,
// cut with "…" and whole in its tooltip; the cut follows the window's width.
TEST_F(WindowTest, LongGreetingIsCutBesideTheMiniatureAndWholeInItsTooltip)
{
    const QString name = QStringLiteral("Marie-Christine Alexandra de La Tour-Auvergne");
    ASSERT_EQ(name.size(), 45);
    params.AstroBio.Sujet[0].NomComplet = name;
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 5, 4);
    TFormAgenda &w = open(dt(2024, 1, 6, 22, 30));
    const QString whole = QStringLiteral("C'est le premier Samedi du mois (!!!),") + name;
    auto *label = child<QLabel>("LabelUserWhite");
    QWidget *miniature = child("PaintBoxSmallBio");
    ASSERT_TRUE(label && miniature);
    ASSERT_TRUE(miniature->isVisible());
    auto resizeTo = [&](int width) {
        w.resize(width, w.height());
        QApplication::processEvents();
        QApplication::processEvents();
    };

    for (int pass = 0; pass < 2; ++pass) {
        resizeTo(w.minimumWidth());
        ASSERT_EQ(w.width(), w.DesignSize().width());
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("…"))) << label->text().toStdString();
        EXPECT_TRUE(whole.startsWith(label->text().chopped(1))) << label->text().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
        const QRect labelRect(label->mapTo(&w, QPoint(0, 0)), label->size());
        const QRect miniatureRect(miniature->mapTo(&w, QPoint(0, 0)), miniature->size());
        EXPECT_LT(labelRect.right(), miniatureRect.left()) << "never under the miniature";
        EXPECT_EQ(label->toolTip(), whole);

        resizeTo(1000);
        EXPECT_EQ(label->text(), whole) << "wide enough for all of it";
        EXPECT_EQ(label->toolTip(), QStringLiteral("Cliquez pour changer d'utilisateur"));
    }
}

TEST_F(WindowTest, MidnightRefreshesEveryDailyText)
{
    program.writeLines(QStringLiteral("Agenda_ST.txt"),
                       {QStringLiteral("\"12\",\"03\",\"\",\"\",\"ST\",\"Ste Justine\""),
                        QStringLiteral("\"13\",\"03\",\"\",\"\",\"ST\",\"St Rodrigue\"")});
    TFormAgenda &w = open(at(23, 59, 59));
    EXPECT_EQ(LabelText(w, "LabelJMA"), QStringLiteral("mardi 12 mars 2024"));
    EXPECT_EQ(LabelText(w, "LabelJour"), QStringLiteral("72/294"));
    EXPECT_EQ(LabelText(w, "LabelSemaine"), QStringLiteral("11"));
    EXPECT_EQ(LabelText(w, "LabelHMS"), QStringLiteral("23:59:59"));
    auto *fetes = child<QTextEdit>("RichEditFetes");
    EXPECT_TRUE(fetes->toPlainText().startsWith(QStringLiteral("Ste Justine\n\n")));
    TClock::SetFixed(TDateTime(kToday.serial() + 1));
    w.Timer1Timer();
    EXPECT_EQ(LabelText(w, "LabelJMA"), QStringLiteral("mercredi 13 mars 2024"));
    EXPECT_EQ(LabelText(w, "LabelJour"), QStringLiteral("73/293"));
    EXPECT_EQ(LabelText(w, "LabelHMS"), QStringLiteral("00:00:00"));
    EXPECT_EQ(LabelText(w, "LabelUserWhite"), QStringLiteral("Que faites-vous ici à cette heure ? Paul"));
    EXPECT_TRUE(fetes->toPlainText().startsWith(QStringLiteral("St Rodrigue\n\n")));
}

TEST_F(WindowTest, QuotationSaintsAndEphemeridesOfTheDay)
{
    program.writeLines(QStringLiteral("Agenda_CI.txt"),
                       {QStringLiteral("\"Rien ne sert de courir ; il faut partir à point. [La Fontaine]\"")});
    program.writeLines(QStringLiteral("Agenda_EP.txt"),
                       {QStringLiteral("\"12\",\"03\",\"\",\"\",\"EP\",\"1930 : marche du sel.\"")});
    QFile::remove(program.file(QStringLiteral("Agenda_ST.txt")));
    RecordingMessages messages;
    TFormAgenda &w = open();
    auto *quotation = child<QTextEdit>("RichEditCitation");
    EXPECT_EQ(quotation->toPlainText(),
              QStringLiteral("\"Rien ne sert de courir ; il faut partir à point.\"\nLa Fontaine"));
    QTextCursor inQuotation(quotation->document());
    inQuotation.setPosition(3);
    EXPECT_EQ(inQuotation.charFormat().fontPointSize(), 10);
    EXPECT_TRUE(inQuotation.charFormat().fontItalic());
    EXPECT_EQ(inQuotation.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(inQuotation.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(child<QTextEdit>("RichEditFetes")->toPlainText(),
              QStringLiteral("Aucune fête pour ce jour.\n\n1930 : marche du sel."));
    // The missing saints file is reported in the agenda list.
    bool reported = false;
    for (int i = 0; i < w.Grid().RowCount(); ++i)
        reported =
            reported
            || w.Grid().Row(i).Text
                   == QStringLiteral("!! Fichier ") + program.file("Agenda_ST.txt") + QStringLiteral(" non trouvé");
    EXPECT_TRUE(reported);

    QAction *copy = w.PopupMenu()->findChild<QAction *>(QStringLiteral("Couper1"));
    ASSERT_TRUE(copy);
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), quotation->toPlainText());
    w.PopupMenu()->findChild<QAction *>(QStringLiteral("CopierEphmrides1"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Aucune fête pour ce jour.\n\n1930 : marche du sel."));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WindowTest, SunTimesForParisWithTheMoonAndTheSecondPlace)
{
    // 21 June 2003 in Paris, summer time.
    const TDateTime solstice = EncodeDateTime(2003, 6, 21, 12, 0, 0, 0);
    params.ShowVille2 = false;
    TFormAgenda &w = open(solstice);
    EXPECT_EQ(LabelText(w, "LabelSunrise"), QStringLiteral("05:47"));
    EXPECT_EQ(LabelText(w, "LabelSunSet"), QStringLiteral("21:58"));
    EXPECT_EQ(LabelText(w, "LabelDurJour"), QStringLiteral("16h10"));
    EXPECT_TRUE(LabelText(w, "LabelHMS").endsWith(QLatin1Char('*')));
    EXPECT_EQ(child<TVerticalLabel>("RzLabelVille")->Text(), QStringLiteral("  Paris"));
    EXPECT_FALSE(child("RzPanelVille2")->isVisible());
    const double theta = child<TMoonView>("PaintBox1")->Phase();
    EXPECT_GE(theta, 0.0);
    EXPECT_LT(theta, 6.2832);

    const int fetesWidth = child("RichEditFetes")->width();
    params.ShowVille2 = true;
    params.Latitude2 = 45.0;
    params.Longitude2 = 5.0;
    w.ApplySettings();
    EXPECT_TRUE(child("RzPanelVille2")->isVisible());
    EXPECT_FALSE(LabelText(w, "LabelSunrise2").isEmpty());
    EXPECT_EQ(child<TVerticalLabel>("RzLabelVille2")->Text(), QStringLiteral("  lon:5.000  lat:45.000"));
    QApplication::processEvents();
    EXPECT_LT(child("RichEditFetes")->width(), fetesWidth) << "the saints give the column its room";
}

struct ClockChangeCase {
    const char *name;
    TDateTime now;
    const char *sunrise;
    const char *sunset;
};

class ClockChangeDay : public WindowTest, public testing::WithParamInterface<ClockChangeCase> {};

// Computed just after midnight, while the night's offset is still the old one:
// the times are those of the day, in the time the clocks show that day.
TEST_P(ClockChangeDay, SunTimesInTheDaysOwnOffset)
{
    const ClockChangeCase &c = GetParam();
    TFormAgenda &w = open(c.now);
    EXPECT_EQ(LabelText(w, "LabelSunrise"), QLatin1String(c.sunrise));
    EXPECT_EQ(LabelText(w, "LabelSunSet"), QLatin1String(c.sunset));
}

INSTANTIATE_TEST_SUITE_P(Paris, ClockChangeDay,
                         testing::Values(ClockChangeCase{"SummerTimeBegins", dt(2024, 3, 31, 0, 5), "07:30", "20:21"},
                                         ClockChangeCase{"SummerTimeBeginsAfterTheChange", dt(2024, 3, 31, 3, 30),
                                                         "07:30", "20:21"},
                                         ClockChangeCase{"SummerTimeEnds", dt(2024, 10, 27, 0, 5), "07:30", "17:38"}),
                         [](const testing::TestParamInfo<ClockChangeCase> &i) { return std::string(i.param.name); });

class DummyPanel : public TMainPanel {
public:
    using TMainPanel::TMainPanel;
    void SettingsApplied(TDateTime) override { ++applied; }
    void EverySecond(TDateTime) override { ++seconds; }
    void NewMinute(TDateTime) override { ++minutes; }
    void NewDay(TDateTime) override { ++days; }
    int applied = 0, seconds = 0, minutes = 0, days = 0;
};

TEST_F(WindowTest, PanelsPlugInAndFollowTheClock)
{
    TFormAgendaParts parts;
    DummyPanel *calendar = nullptr;
    parts.calendar = [&](TPanelHost &, QWidget *parent) {
        calendar = new DummyPanel(QStringLiteral("Calendrier"), QStringLiteral("CalGroupBox"), parent);
        return calendar;
    };
    TFormAgenda &w = open(at(10, 15, 30), parts);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->applied, 1);
    EXPECT_EQ(calendar->seconds, 1);
    EXPECT_EQ(calendar->minutes, 1);
    EXPECT_EQ(calendar->days, 0) << "only the biorhythm panel hears of the new day";
    TClock::SetFixed(at(10, 15, 31));
    w.Timer1Timer();
    EXPECT_EQ(calendar->seconds, 2);
    EXPECT_EQ(calendar->minutes, 1);
    TClock::SetFixed(at(10, 16, 0));
    w.Timer1Timer();
    EXPECT_EQ(calendar->minutes, 2);
    w.ShowPanel(PanelCalendar);
    EXPECT_TRUE(calendar->isVisible());
}

} // namespace
} // namespace agenda::test
