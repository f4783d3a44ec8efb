// The calendar panel in the real window, offscreen: F8, the clock and the two
// months in French with ISO weeks, the second month following the first on
// clicks and page turns, the empty cells of the days around the month, the
// right-click menu and the double click through the agenda editor, the months
// back to today after the preferences, and a tick that repaints the clock
// alone.

#include "event_loop.h"
#include "widget_lookup.h"
#include "window_fixture.h"

#include "core/agenda/agenda_grid.h"
#include "core/common/date_utils.h"
#include "core/window/calendar_dates.h"
#include "ui/main/calendar_panel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace agenda::test {
namespace {

QDate qdate(int day, int month, int year)
{
    return QDate(year, month, day);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    void Watch(QWidget *w) { w->installEventFilter(this); }
    int Count(QWidget *w) const { return m_counts.value(w); }
    void Reset() { m_counts.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[watched];
        return false;
    }

private:
    QHash<QObject *, int> m_counts;
};

class CalendarPanelTest : public WindowTest {
protected:
    struct EditorCall {
        int fileIndex;
        QString line;
        bool markModified;
        bool addLine;
        bool windowVisible;
    };

    CalendarPanelTest()
    {
        params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 5, 4);
        data.writeLines(QStringLiteral("Agenda.txt"), {QStringLiteral(";")});
        data.writeLines(QStringLiteral("Agenda3.txt"), {QStringLiteral(";")});
    }

    // The window with its real panels and an agenda editor that records how it
    // is opened; rememberFile is what the editor leaves as its last file.
    TFormAgenda &openOnCalendar(TFormAgendaParts parts = DefaultFormParts())
    {
        parts.windows.agendaEditor = [this](QWidget *, TParams &, TEditorMemory &memory, int fileIndex,
                                            const QString &line, TEditorOpening opening,
                                            const std::function<void()> &) {
            editorCalls.push_back({fileIndex, line, opening.markModified, opening.addLine, window->isVisible()});
            if (rememberFile)
                memory.fileIndex = *rememberFile;
            return 2;
        };
        TFormAgenda &w = open(at(10, 15, 30), std::move(parts));
        w.ShowPanel(PanelCalendar);
        QApplication::processEvents();
        return w;
    }

    TCalPanel *panel() const { return child<TCalPanel>("CalGroupBox"); }
    TMonthCalendar *first() const { return panel()->First(); }
    TMonthCalendar *second() const { return panel()->Second(); }
    static QTableView *days(QCalendarWidget *c)
    {
        return Child<QTableView>(c, QStringLiteral("qt_calendar_calendarview"));
    }
    // The middle of the cell of that day of the shown month, in the days'
    // viewport; of the day shown from the month before with before.
    static QPoint cellOf(QCalendarWidget *c, int day, bool before = false)
    {
        QTableView *view = days(c);
        for (int row = 1; row <= 6; ++row)
            for (int col = 1; col <= 7; ++col) {
                const QModelIndex i = view->model()->index(row, col);
                if (i.data().toInt() == day && IsNeighbouringMonthDay(row - 1, day) == before)
                    return view->visualRect(i).center();
            }
        ADD_FAILURE() << "no cell for day " << day;
        return {};
    }
    void clickDay(int day, bool before = false)
    {
        QTest::mouseClick(days(first())->viewport(), Qt::LeftButton, {}, cellOf(first(), day, before));
    }
    QString shown(QCalendarWidget *c) const
    {
        return QStringLiteral("%1/%2").arg(c->monthShown(), 2, 10, QLatin1Char('0')).arg(c->yearShown());
    }

    std::vector<EditorCall> editorCalls;
    std::optional<int> rememberFile;
};

TEST_F(CalendarPanelTest, F8ShowsTheClockAndBothMonthsInFrenchWithIsoWeeks)
{
    TFormAgenda &w = openOnCalendar();
    w.ShowPanel(PanelEphemeris);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F8);
    ASSERT_EQ(w.CurrentPanel(), PanelCalendar);
    ASSERT_TRUE(panel());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->title(), QStringLiteral("Calendrier"));
    EXPECT_TRUE(panel()->Clock()->isVisible());
    EXPECT_EQ(panel()->Clock()->size(), QSize(83, 137));
    EXPECT_EQ(panel()->Clock()->Time(), QTime(10, 15, 30));

    EXPECT_EQ(first()->selectedDate(), qdate(12, 3, 2024));
    EXPECT_EQ(shown(first()), QStringLiteral("03/2024"));
    EXPECT_EQ(second()->selectedDate(), qdate(12, 4, 2024));
    EXPECT_EQ(shown(second()), QStringLiteral("04/2024"));
    EXPECT_TRUE(first()->isEnabled());
    EXPECT_FALSE(second()->isEnabled());
    EXPECT_EQ(first()->width(), 193);
    EXPECT_LE(first()->height(), 153);
    EXPECT_GE(second()->x(), first()->x() + first()->width()) << "right of the first";
    EXPECT_EQ(first()->cursor().shape(), Qt::PointingHandCursor);

    // French names, Monday first, ISO week numbers: 1 March 2024 is a Friday
    // of week 9; 1 April a Monday of week 14.
    EXPECT_EQ(first()->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))->text(),
              QStringLiteral("mars"));
    const QAbstractItemModel *m1 = days(first())->model();
    const QAbstractItemModel *m2 = days(second())->model();
    EXPECT_EQ(m1->index(0, 1).data().toString(), QStringLiteral("L"));
    EXPECT_EQ(m1->index(0, 7).data().toString(), QStringLiteral("D"));
    EXPECT_EQ(m1->index(1, 0).data().toInt(), 9);
    EXPECT_EQ(m1->index(1, 5).data().toInt(), 1);
    EXPECT_EQ(m2->index(2, 0).data().toInt(), 14);

    // The second month's page buttons are gone; the first one's are there.
    for (const char *button : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        EXPECT_FALSE(second()->findChild<QWidget *>(QString::fromLatin1(button))->isVisible()) << button;
        EXPECT_TRUE(first()->findChild<QWidget *>(QString::fromLatin1(button))->isVisible()) << button;
    }

    // The title bands: navy, and (48, 48, 160) for the second month.
    const QImage band1 = first()->grab().toImage();
    const QImage band2 = second()->grab().toImage();
    EXPECT_EQ(band1.pixelColor(150, 4), QColor(0, 0, 128));
    EXPECT_EQ(band2.pixelColor(20, 4), QColor(48, 48, 160));
}

// Qt's month calendars are slow to make: a window that starts on another
// panel makes them only when the calendar is first shown; its clock runs
// meanwhile.
TEST_F(CalendarPanelTest, TheMonthsAreMadeWhenThePanelIsFirstShown)
{
    TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
    ASSERT_EQ(w.CurrentPanel(), PanelEphemeris);
    EXPECT_FALSE(child("MC_MoisEnCours"));
    EXPECT_FALSE(child("MC_ProchainMois"));
    TClock::SetFixed(at(10, 15, 31));
    w.Timer1Timer();
    EXPECT_EQ(child<TCalPanel>("CalGroupBox")->Clock()->Time(), QTime(10, 15, 31));

    w.ShowPanel(PanelCalendar);
    ASSERT_TRUE(child("MC_MoisEnCours"));
    EXPECT_TRUE(child("MC_MoisEnCours")->isVisible());
    EXPECT_TRUE(child("MC_ProchainMois")->isVisible());
    EXPECT_EQ(first()->selectedDate(), qdate(12, 3, 2024));
    EXPECT_EQ(shown(second()), QStringLiteral("04/2024"));
}

TEST_F(CalendarPanelTest, DaysOfTheMonthsAroundAreNotShown)
{
    openOnCalendar();
    // March 2024 begins on a Friday: its page starts with 26 to 29 February.
    const QImage image = days(first())->viewport()->grab().toImage();
    const QRect hidden = days(first())->visualRect(days(first())->model()->index(1, 1));
    const QRect shownDay = days(first())->visualRect(days(first())->model()->index(1, 5));
    auto darkPixels = [&](const QRect &r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(image.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_EQ(darkPixels(hidden), 0) << "26 February";
    EXPECT_GT(darkPixels(shownDay), 5) << "1 March";
}

struct FollowCase {
    const char *name;
    QDate start;
    enum Action { ClickDay, NextMonth, PreviousMonth, ClickHiddenDayBefore } action;
    int day; // ClickDay, ClickHiddenDayBefore
    QDate firstDate;
    QDate secondDate;
};

class SecondMonthFollows : public CalendarPanelTest, public testing::WithParamInterface<FollowCase> {};

TEST_P(SecondMonthFollows, TheFirstOnEveryClick)
{
    const FollowCase &c = GetParam();
    TFormAgenda &w = openOnCalendar();
    first()->setSelectedDate(c.start);
    switch (c.action) {
    case FollowCase::ClickDay:
        clickDay(c.day);
        break;
    case FollowCase::ClickHiddenDayBefore:
        clickDay(c.day, true);
        break;
    case FollowCase::NextMonth:
        QTest::mouseClick(first()->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")), Qt::LeftButton);
        break;
    case FollowCase::PreviousMonth:
        QTest::mouseClick(first()->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")), Qt::LeftButton);
        break;
    }
    EXPECT_EQ(first()->selectedDate(), c.firstDate);
    EXPECT_EQ(first()->monthShown(), c.firstDate.month());
    EXPECT_EQ(second()->selectedDate(), c.secondDate);
    EXPECT_EQ(second()->monthShown(), c.secondDate.month());
    EXPECT_EQ(second()->yearShown(), c.secondDate.year());

    // The tick puts back a second month that strayed.
    second()->setCurrentPage(2030, 6);
    TClock::SetFixed(at(10, 15, 31));
    w.Timer1Timer();
    EXPECT_EQ(second()->monthShown(), c.secondDate.month());
    EXPECT_EQ(second()->yearShown(), c.secondDate.year());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SecondMonthFollows,
    testing::Values(FollowCase{"ThirtyFirstJanuaryShowsFebruary", qdate(10, 1, 2024), FollowCase::ClickDay, 31,
                               qdate(31, 1, 2024), qdate(29, 2, 2024)},
                    FollowCase{"DecemberShowsJanuaryOfTheNextYear", qdate(15, 11, 2024), FollowCase::NextMonth, 0,
                               qdate(15, 12, 2024), qdate(15, 1, 2025)},
                    FollowCase{"BackFromThirtyFirstMarchToFebruary", qdate(31, 3, 2024), FollowCase::PreviousMonth, 0,
                               qdate(29, 2, 2024), qdate(29, 3, 2024)},
                    FollowCase{"AClickOnAnEmptyCellChangesNothing", qdate(10, 1, 2024),
                               FollowCase::ClickHiddenDayBefore, 25, qdate(10, 1, 2024), qdate(10, 2, 2024)}),
    [](const testing::TestParamInfo<FollowCase> &i) { return std::string(i.param.name); });

struct MenuCase {
    const char *name;
    const char *entry;
    int fileItem;
    QDate target;
};

class CalendarMenu : public CalendarPanelTest, public testing::WithParamInterface<MenuCase> {};

// 25/12/2004 selected: the caption names it, each entry lists the eleven
// files, and a file item opens the editor on that file with a new line for its
// target date; the window then comes back to today.
TEST_P(CalendarMenu, AddsAnEventForTheTargetDateInTheChosenFile)
{
    const MenuCase &c = GetParam();
    openOnCalendar();
    first()->setSelectedDate(qdate(25, 12, 2004));
    panel()->MC_MoisEnCoursContextPopup();
    QMenu *menu = panel()->Menu();
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Ajouter un événement pour le 25/12/2004"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Ajouter un événement dans 1 semaine"));
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("Ajouter un événement dans 2 semaines"));
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("Ajouter un événement dans 1 mois"));

    auto *sub = menu->findChild<QMenu *>(QString::fromLatin1(c.entry));
    ASSERT_TRUE(sub);
    ASSERT_EQ(sub->actions().size(), 11);
    EXPECT_EQ(sub->actions()[0]->text(), QStringLiteral("Agenda.txt"));
    EXPECT_EQ(sub->actions()[1]->text(), QStringLiteral("Agenda0.txt  (vide)"));
    EXPECT_EQ(sub->actions()[4]->text(), QStringLiteral("Agenda3.txt"));
    EXPECT_EQ(sub->actions()[10]->text(), QStringLiteral("Agenda9.txt  (vide)"));

    // Opened again, the submenus are made afresh, not added to.
    panel()->MC_MoisEnCoursContextPopup();
    ASSERT_EQ(sub->actions().size(), 11);

    QAction *item = sub->actions()[c.fileItem];
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(editorCalls.size(), 1u);
    EXPECT_EQ(editorCalls[0].fileIndex, c.fileItem);
    EXPECT_EQ(editorCalls[0].line, NewEventLine(TDateTime::fromYmd(c.target.year(), c.target.month(), c.target.day())));
    EXPECT_FALSE(editorCalls[0].markModified);
    EXPECT_TRUE(editorCalls[0].addLine);
    EXPECT_FALSE(editorCalls[0].windowVisible);
    EXPECT_EQ(first()->selectedDate(), qdate(12, 3, 2024)) << "the whole window applied its settings";
}

INSTANTIATE_TEST_SUITE_P(Entries, CalendarMenu,
                         testing::Values(MenuCase{"OnTheDate", "AddEventCal", 0, qdate(25, 12, 2004)},
                                         MenuCase{"InOneWeek", "AddEventCal1S", 4, qdate(1, 1, 2005)},
                                         MenuCase{"InTwoWeeks", "AddEventCal2S", 10, qdate(8, 1, 2005)},
                                         MenuCase{"InOneMonth", "AddEventCal1M", 1, qdate(25, 1, 2005)}),
                         [](const testing::TestParamInfo<MenuCase> &i) { return std::string(i.param.name); });

TEST_F(CalendarPanelTest, ARightClickOpensTheMenuAndKeepsTheSelection)
{
    openOnCalendar();
    QWidget *viewport = days(first())->viewport();
    const QPoint at = cellOf(first(), 20);
    QString caption;
    bool shownMenu = false;
    QTimer::singleShot(50, [&] {
        shownMenu = panel()->Menu()->isVisible();
        caption = panel()->Menu()->actions().value(0)->text();
        panel()->Menu()->close();
    });
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    EXPECT_TRUE(shownMenu);
    EXPECT_EQ(caption, QStringLiteral("Ajouter un événement pour le 12/03/2024"));
    EXPECT_EQ(first()->selectedDate(), qdate(12, 3, 2024));
    EXPECT_TRUE(editorCalls.empty());
}

TEST_F(CalendarPanelTest, WithoutAnEditorNothingOffersToAddAnEvent)
{
    TFormAgendaParts parts = DefaultFormParts();
    parts.windows.agendaEditor = nullptr;
    open(at(10, 15, 30), std::move(parts));
    // A double click on a day opens nothing either (there is nothing to open).
    panel()->MC_MoisEnCoursDblClick(100);
    panel()->MC_MoisEnCoursContextPopup();
    for (QAction *entry : panel()->Menu()->actions())
        for (QAction *item : entry->menu()->actions())
            EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
}

struct DoubleClickCase {
    const char *name;
    std::optional<int> editorLastFile; // the editor opened and closed once before, on that file
    bool onTitleBand;
    int expectedFile; // -2: the editor does not open
};

class CalendarDoubleClick : public CalendarPanelTest, public testing::WithParamInterface<DoubleClickCase> {};

TEST_P(CalendarDoubleClick, AddsAnEventOnTheDayInTheEditorsLastFile)
{
    const DoubleClickCase &c = GetParam();
    TFormAgenda &w = openOnCalendar();
    if (c.editorLastFile) {
        rememberFile = c.editorLastFile;
        QTest::mouseClick(child("SpeedButtonAgenda"), Qt::LeftButton);
        ASSERT_EQ(editorCalls.size(), 1u);
        editorCalls.clear();
        w.ShowPanel(PanelCalendar);
        QApplication::processEvents();
    }
    QWidget *viewport = days(first())->viewport();
    // The day names lie in the title band; 21 March below it.
    QPoint at = cellOf(first(), 21);
    if (c.onTitleBand) {
        at.setY(2);
        ASSERT_LT(viewport->mapTo(first(), at).y(), 40);
    } else {
        ASSERT_GE(viewport->mapTo(first(), at).y(), 40);
    }
    // A user's double click: the first click chooses the day.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    if (c.expectedFile == -2) {
        EXPECT_TRUE(editorCalls.empty());
        // Nor does one on the month's name.
        QTest::mouseDClick(first()->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton")), Qt::LeftButton);
        EXPECT_TRUE(editorCalls.empty());
        return;
    }
    ASSERT_EQ(editorCalls.size(), 1u);
    EXPECT_EQ(editorCalls[0].fileIndex, c.expectedFile);
    EXPECT_EQ(editorCalls[0].line, NewEventLine(TDateTime::fromYmd(2024, 3, 21)));
    EXPECT_FALSE(editorCalls[0].markModified);
    EXPECT_TRUE(editorCalls[0].addLine);
    EXPECT_FALSE(editorCalls[0].windowVisible);
    EXPECT_EQ(first()->selectedDate(), qdate(12, 3, 2024)) << "the whole window applied its settings";
}

INSTANTIATE_TEST_SUITE_P(Places, CalendarDoubleClick,
                         testing::Values(DoubleClickCase{"OnADayUsesTheFileTheEditorShowedLast", 7, false, 7},
                                         DoubleClickCase{"BeforeTheEditorEverClosedTheFirstFileThatExists",
                                                         std::nullopt, false, 0},
                                         DoubleClickCase{"OnTheTitleBandDoesNothing", std::nullopt, true, -2}),
                         [](const testing::TestParamInfo<DoubleClickCase> &i) { return std::string(i.param.name); });

TEST_F(CalendarPanelTest, AfterThePreferencesOkBothMonthsReturnToToday)
{
    TFormAgendaParts parts = DefaultFormParts();
    parts.windows.preferences = [](QWidget *, TParams &, int &) { return true; };
    openOnCalendar(std::move(parts));
    first()->setSelectedDate(qdate(14, 7, 2025));
    ASSERT_EQ(shown(second()), QStringLiteral("08/2025"));
    QTest::mouseClick(child("SpeedButtonConfig"), Qt::LeftButton);
    EXPECT_EQ(first()->selectedDate(), qdate(12, 3, 2024));
    EXPECT_EQ(shown(first()), QStringLiteral("03/2024"));
    EXPECT_EQ(shown(second()), QStringLiteral("04/2024"));
}

TEST_F(CalendarPanelTest, ATickRepaintsTheClockAndNothingElseOfThePanel)
{
    TFormAgenda &w = openOnCalendar();
    // The opening's own paints are over.
    ProcessPendingEvents();
    PaintCounter paints;
    QWidget *watched[] = {panel()->Clock(),          panel(),  first(),
                          days(first())->viewport(), second(), days(second())->viewport()};
    for (QWidget *widget : watched)
        paints.Watch(widget);

    TClock::SetFixed(at(10, 15, 31));
    w.Timer1Timer();
    ProcessPendingEvents();
    EXPECT_EQ(panel()->Clock()->Time(), QTime(10, 15, 31));
    EXPECT_EQ(paints.Count(panel()->Clock()), 1);
    for (QWidget *widget : watched) {
        if (widget != panel()->Clock()) {
            EXPECT_EQ(paints.Count(widget), 0)
                << widget->objectName().toStdString() << ' ' << widget->metaObject()->className();
        }
    }

    // The same second again (a nested tick): nothing at all.
    paints.Reset();
    w.Timer1Timer();
    ProcessPendingEvents();
    for (QWidget *widget : watched)
        EXPECT_EQ(paints.Count(widget), 0) << widget->objectName().toStdString();
}

} // namespace
} // namespace agenda::test
