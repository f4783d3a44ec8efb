// The main window's seams driven from outside: a panel that knows the window
// only through its host, the display that takes the agenda list's place, and
// the secondary windows' hooks run by the window's runner (what is hidden and
// paused while they are open, when the settings are applied again, a quit
// while one is open).

#include "event_loop.h"
#include "widget_lookup.h"
#include "window_fixture.h"

#include "astro/biorhythm.h"
#include "core/common/text_file.h"
#include "ui/main/agenda_area.h"
#include "ui/main/agenda_list_view.h"
#include "ui/main/main_panel.h"
#include "ui/main/panel_host.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace agenda::test {
namespace {

void wheel(QWidget &target, int delta)
{
    QWheelEvent event(QPointF(10, 10), target.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
}

// A biorhythm panel that has nothing but its host.
class HostOnlyPanel : public TMainPanel {
public:
    HostOnlyPanel(TPanelHost &host, QWidget *parent)
        : TMainPanel(QStringLiteral("Biorythme"), QStringLiteral("BioGroupBox"), parent),
          m_host(host)
    {}
    void SettingsApplied(TDateTime today) override { applied.push_back(today); }
    void EverySecond(TDateTime now) override { seconds.push_back(now); }
    void NewMinute(TDateTime) override { ++minutes; }
    void NewDay(TDateTime today) override
    {
        days.push_back(today);
        shownDayOnNewDay = m_host.ShownDay();
        daysLivedOnNewDay = m_host.BioDays(0);
    }
    void SubjectChanged() override { subjects.push_back(m_host.ActiveSubject()); }
    bool WindowWheel(int delta) override
    {
        wheels.push_back(delta);
        // What the real panel does with the wheel stops the countdown too.
        m_host.SetManualClose();
        return true;
    }

    TPanelHost &m_host;
    std::vector<TDateTime> applied, seconds, days;
    int minutes = 0;
    TDateTime shownDayOnNewDay;
    int daysLivedOnNewDay = -1;
    std::vector<int> subjects;
    std::vector<int> wheels;
};

class PanelSeam : public WindowTest {
protected:
    TFormAgenda &openWithPanel()
    {
        params.General.TimeToClose = 5;
        params.AstroBio.Sujet[0].DateNaiss = kBirth;
        TFormAgendaParts parts;
        parts.biorhythm = [this](TPanelHost &host, QWidget *parent) { return panel = new HostOnlyPanel(host, parent); };
        return open(at(10, 15, 30), std::move(parts));
    }

    static inline const TDateTime kBirth = TDateTime::fromYmd(1970, 5, 4);
    HostOnlyPanel *panel = nullptr;
};

TEST_F(PanelSeam, APanelBuiltWithTheHostFollowsTheClockAndTheSettings)
{
    TFormAgenda &w = openWithPanel();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->applied.size(), 1u);
    EXPECT_EQ(panel->applied[0], kToday);
    ASSERT_EQ(panel->days.size(), 1u);
    EXPECT_EQ(panel->shownDayOnNewDay, kToday);
    EXPECT_EQ(panel->daysLivedOnNewDay, BioDayCount(kToday, kBirth)) << "counted before the panel hears of the day";
    EXPECT_EQ(panel->seconds.size(), 1u);
    EXPECT_EQ(panel->minutes, 1);

    TClock::SetFixed(at(10, 15, 31));
    w.Timer1Timer();
    TClock::SetFixed(at(10, 16, 0));
    w.Timer1Timer();
    EXPECT_EQ(panel->seconds.size(), 3u);
    EXPECT_EQ(panel->seconds.back(), at(10, 16, 0));
    EXPECT_EQ(panel->minutes, 2);
    EXPECT_EQ(panel->days.size(), 1u);

    w.ApplySettings();
    EXPECT_EQ(panel->applied.size(), 2u);
}

TEST_F(PanelSeam, TheWheelReachesThePanelOnlyWhileItIsShown)
{
    TFormAgenda &w = openWithPanel();
    w.Timer1Timer();
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("4 s"));
    wheel(w, 120);
    EXPECT_TRUE(panel->wheels.empty()) << "the ephemeris is shown";
    w.ShowPanel(PanelBiorhythm);
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("4 s")) << "ShowPanel alone keeps the countdown";
    wheel(w, -120);
    EXPECT_EQ(panel->wheels, (std::vector<int>{-120}));
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("Manuelle")) << "the panel stopped it through its host";
    for (int tick = 0; tick < 8; ++tick)
        w.Timer1Timer();
    EXPECT_FALSE(w.Closed());
}

TEST_F(PanelSeam, TheActiveSubjectChangesFromTheGreetingOrThroughTheHost)
{
    TFormAgenda &w = openWithPanel();
    QTest::mouseClick(child("LabelUserWhite"), Qt::LeftButton);
    EXPECT_EQ(panel->subjects, (std::vector<int>{1}));
    EXPECT_TRUE(LabelText(w, "LabelUserWhite").endsWith(QStringLiteral("Marie")));
    EXPECT_FALSE(child("PaintBoxSmallBio")->isVisible()) << "Marie has no birth date";

    panel->m_host.SetActiveSubject(0);
    EXPECT_EQ(panel->subjects, (std::vector<int>{1, 0}));
    EXPECT_EQ(w.Params().AstroBio.ActiveSujet, 0);
    EXPECT_TRUE(LabelText(w, "LabelUserWhite").endsWith(QStringLiteral("Paul")));
    EXPECT_TRUE(child("PaintBoxSmallBio")->isVisible());
}

TEST_F(PanelSeam, APanelsOwnWindowRunsAsTheWindowsOwnDo)
{
    TFormAgenda &w = openWithPanel();
    w.Timer().start();
    bool visibleInside = true, actionsInside = true, timerInside = true;
    const bool changed = panel->m_host.RunModal(TMainWindowWhileOpen::Hidden, [&] {
        visibleInside = w.isVisible();
        timerInside = w.Timer().isActive();
        actionsInside = w.findChild<QAction *>(QStringLiteral("ActionGoBio"))->isEnabled();
        return true;
    });
    EXPECT_TRUE(changed);
    EXPECT_FALSE(visibleInside);
    EXPECT_FALSE(timerInside);
    EXPECT_FALSE(actionsInside);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Timer().isActive());
    EXPECT_EQ(panel->applied.size(), 2u) << "a change applies the settings";
}

// The sunshine graph's stand-in: each click on a sun picture shows it or the
// list again.
class SunGraphStandIn : public TAgendaOverlay {
public:
    SunGraphStandIn(TPanelHost &host, QWidget *parent) : TAgendaOverlay(parent), m_host(host)
    {
        setObjectName(QStringLiteral("RzPanelSunGraph"));
    }
    void SunPictureClicked(int place) override
    {
        clicks.push_back(place);
        shown = !shown;
        emit showRequested(shown);
    }
    void SettingsApplied(TDateTime) override { ++applied; }
    void NewMinute(TDateTime) override { ++minutes; }

    TPanelHost &m_host;
    std::vector<int> clicks;
    bool shown = false;
    int applied = 0;
    int minutes = 0;
};

TEST_F(WindowTest, TheOverlayTakesTheListsPlaceWhenTheSunIsClicked)
{
    params.ShowVille2 = true;
    SunGraphStandIn *graph = nullptr;
    TFormAgendaParts parts;
    parts.sunGraph = [&](TPanelHost &host, QWidget *parent) { return graph = new SunGraphStandIn(host, parent); };
    TFormAgenda &w = open(at(10, 15, 30), std::move(parts));
    ASSERT_TRUE(graph);
    EXPECT_EQ(w.AgendaArea().Overlay(), graph);
    EXPECT_EQ(graph->parentWidget(), &w.AgendaArea());
    EXPECT_EQ(graph->applied, 1);
    EXPECT_EQ(graph->minutes, 1);
    TAgendaListView *list = w.AgendaArea().List();
    QApplication::processEvents();
    const QRect listPlace = list->geometry();
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(graph->isVisible());

    QTest::mouseClick(child("Image1"), Qt::LeftButton);
    EXPECT_EQ(graph->clicks, (std::vector<int>{1}));
    EXPECT_TRUE(w.AgendaArea().OverlayShown());
    EXPECT_TRUE(graph->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(graph->geometry(), listPlace) << "in the list's place, with its size";
    EXPECT_TRUE(child("AgendaGroupBox")->isVisible());

    TClock::SetFixed(at(10, 16, 0));
    w.Timer1Timer();
    EXPECT_EQ(graph->minutes, 2) << "the clock reaches it";

    QTest::mouseClick(child("Image2"), Qt::LeftButton);
    EXPECT_EQ(graph->clicks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(w.AgendaArea().OverlayShown());
    EXPECT_TRUE(list->isVisible());
}

TEST_F(WindowTest, WithoutAnOverlayTheSunPicturesLeaveTheListAlone)
{
    TFormAgenda &w = open();
    EXPECT_EQ(w.AgendaArea().Overlay(), nullptr);
    QTest::mouseClick(child("Image1"), Qt::LeftButton);
    EXPECT_FALSE(w.AgendaArea().OverlayShown());
    EXPECT_TRUE(w.AgendaArea().List()->isVisible());
}

enum class Hook { Preferences, AgendaEditor, Search, About };

struct HookCase {
    const char *name;
    Hook hook;
    int answer; // OK (1) or not (0); the editor's modal result
    bool applies;
};

class SecondaryWindowHooks : public WindowTest, public testing::WithParamInterface<HookCase> {};

// Each of these hides the main window and stops its clock and shortcuts while
// it is open; the settings are applied again only after a change.
TEST_P(SecondaryWindowHooks, HideTheWindowPauseTheClockAndApplyOnlyAChange)
{
    const HookCase &c = GetParam();
    params.General.TimeToClose = 3;
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 5, 4);
    TFormAgenda *form = nullptr;
    int calls = 0;
    bool visibleInside = true, timerInside = true, actionsInside = true;
    auto inside = [&] {
        ++calls;
        visibleInside = form->isVisible();
        timerInside = form->Timer().isActive();
        actionsInside = form->findChild<QAction *>(QStringLiteral("ActionGoBio"))->isEnabled();
    };
    TFormAgendaParts parts;
    switch (c.hook) {
    case Hook::Preferences:
        parts.windows.preferences = [&](QWidget *, TParams &, int &) { return inside(), c.answer == 1; };
        break;
    case Hook::AgendaEditor:
        parts.windows.agendaEditor = [&](QWidget *, TParams &, TEditorMemory &, int, const QString &, TEditorOpening,
                                         const std::function<void()> &) { return inside(), c.answer; };
        break;
    case Hook::Search:
        parts.windows.search = [&](QWidget *, TParams &, TEditorMemory &, const std::function<void()> &) {
            return inside(), c.answer == 1;
        };
        break;
    case Hook::About:
        parts.windows.about = [&](QWidget *, TDateTime) { inside(); };
        break;
    }
    TFormAgenda &w = open(at(10, 15, 30), std::move(parts));
    form = &w;
    w.Timer().start();
    w.Timer1Timer();
    w.Timer1Timer();
    ASSERT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("1 s"));
    switch (c.hook) {
    case Hook::Preferences:
        QTest::mouseClick(child("SpeedButtonConfig"), Qt::LeftButton);
        break;
    case Hook::AgendaEditor:
        QTest::mouseClick(child("SpeedButtonAgenda"), Qt::LeftButton);
        break;
    case Hook::Search:
        QTest::mouseClick(child("SpeedButtonChercheEvenement"), Qt::LeftButton);
        break;
    case Hook::About:
        QTest::mouseClick(child("SpeedButton3"), Qt::LeftButton);
        break;
    }
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(visibleInside);
    EXPECT_FALSE(timerInside);
    EXPECT_FALSE(actionsInside);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Timer().isActive());
    EXPECT_TRUE(w.findChild<QAction *>(QStringLiteral("ActionGoBio"))->isEnabled());
    EXPECT_EQ(LabelText(w, "LabelFermeture"), c.applies ? QStringLiteral("3 s") : QStringLiteral("1 s"));
}

INSTANTIATE_TEST_SUITE_P(Windows, SecondaryWindowHooks,
                         testing::Values(HookCase{"PreferencesOk", Hook::Preferences, 1, true},
                                         HookCase{"PreferencesCancelled", Hook::Preferences, 0, false},
                                         HookCase{"EditorClosed", Hook::AgendaEditor, 2, true},
                                         HookCase{"EditorOtherResult", Hook::AgendaEditor, 1, false},
                                         HookCase{"SearchChangedAFile", Hook::Search, 1, true},
                                         HookCase{"SearchChangedNothing", Hook::Search, 0, false},
                                         HookCase{"About", Hook::About, 0, false}),
                         [](const testing::TestParamInfo<HookCase> &i) { return std::string(i.param.name); });

// The wizard leaves the window on the screen; its OK opens the editor, hidden,
// on the file and with the line it built.
TEST_F(WindowTest, WizardStaysVisibleAndItsOkOpensTheEditorAddingItsLine)
{
    TFormAgendaParts parts;
    TFormAgenda *form = nullptr;
    bool visibleInWizard = false, visibleInEditor = true;
    struct EditorCall {
        int fileIndex;
        QString line;
        bool markModified;
        bool addLine;
    };
    std::vector<EditorCall> editor;
    parts.windows.wizard = [&](QWidget *, const TParams &, int &fileIndex, QString &line) {
        visibleInWizard = form->isVisible();
        fileIndex = 3;
        line = QStringLiteral("\"01\",\"04\",\"2024\"");
        return true;
    };
    parts.windows.agendaEditor = [&](QWidget *, TParams &, TEditorMemory &, int fileIndex, const QString &line,
                                     TEditorOpening opening, const std::function<void()> &) {
        visibleInEditor = form->isVisible();
        editor.push_back({fileIndex, line, opening.markModified, opening.addLine});
        return 1;
    };
    TFormAgenda &w = open(at(10, 15, 30), std::move(parts));
    form = &w;
    QTest::mouseClick(child("SpeedButtonWizard"), Qt::LeftButton);
    EXPECT_TRUE(visibleInWizard);
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].fileIndex, 3);
    EXPECT_EQ(editor[0].line, QStringLiteral("\"01\",\"04\",\"2024\""));
    EXPECT_TRUE(editor[0].markModified);
    EXPECT_TRUE(editor[0].addLine);
    EXPECT_FALSE(visibleInEditor);
    EXPECT_TRUE(w.isVisible());
}

// The session ends while the preferences are open: the window does not come
// back, applies nothing, and saves what it has.
TEST_F(WindowTest, QuitWhileThePreferencesAreOpenClosesAndSavesTheWindow)
{
    params.General.TimeToClose = 3;
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 5, 4);
    TFormAgendaParts parts;
    bool loopEnded = false;
    parts.windows.preferences = [&](QWidget *, TParams &p, int &) {
        loopEnded = QuitEndsADialogsLoop();
        p.ShowVille2 = true;
        return true;
    };
    TFormAgenda &w = open(at(10, 15, 30), std::move(parts));
    w.Timer1Timer();
    w.Timer1Timer();
    QTimer::singleShot(0, [&] { QTest::mouseClick(child("SpeedButtonConfig"), Qt::LeftButton); });
    EXPECT_EQ(ExecUntilQuit(), 0);
    EXPECT_TRUE(loopEnded);
    EXPECT_TRUE(w.Closed());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Timer().isActive());
    EXPECT_EQ(LabelText(w, "LabelFermeture"), QStringLiteral("1 s")) << "nothing applied";
    const auto saved = ReadTextLines(params.IniFileName);
    ASSERT_TRUE(saved) << "saved on closing";
    EXPECT_TRUE(saved->contains(QStringLiteral("ShowVille2=1")));
}

} // namespace
} // namespace agenda::test
