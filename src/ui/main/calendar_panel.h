#pragma once

// The calendar panel (CalGroupBox "Calendrier"): the analogue clock AMClock1,
// the month of a chosen date (MC_MoisEnCours) and the month after it
// (MC_ProchainMois, which only follows). A right-click on the first month
// offers to add an event on the selected date, a week, two weeks or a month
// later, in a file chosen from a submenu (PopupMenuCal); a double click below
// its title band adds one on that date in the file the editor showed last.
// Both go through the agenda editor, after which the window applies the
// settings and the months return to today.
//
// The dates and the rules are core/window/calendar_dates.h and AddEventEntries
// (core/agenda/agenda_grid.h); the clock is painted by draw/analogue_clock.h.
//
// Controls by object name (the tests find them so): AMClock1, the clock;
// MC_MoisEnCours and MC_ProchainMois, the chosen month and the next;
// PopupMenuCal, the first month's menu.

#include "core/common/date_time.h"
#include "ui/main/main_panel.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTime>

class QAbstractItemView;
class QHBoxLayout;
class QMenu;

namespace agenda {

class TPanelHost;

// AMClock1: repaints itself, and nothing else, when the second changes.
class TAnalogueClockView : public QWidget {
    Q_OBJECT
public:
    explicit TAnalogueClockView(QWidget *parent = nullptr);
    void SetTime(int hour, int minute, int second);
    QTime Time() const { return m_time; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTime m_time{0, 0, 0};
};

// A month calendar that draws only the days of the month it shows. The first
// one frames today as well; one that follows another (Follower) can neither
// be chosen in nor have its page turned, and marks no day.
class TMonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    enum TRole { Chooser, Follower };
    TMonthCalendar(const QString &name, const QColor &titleBand, TRole role, QWidget *parent = nullptr);
    // The day framed as today; an invalid date frames none.
    void SetToday(QDate today);
    // What a screen reader says of the calendar and of its days, which take
    // the focus.
    void SetAccessibleName(const QString &name, const QString &description = QString());
    // Where the days are drawn and clicked.
    QWidget *Days() const;
    // Its place in the Tab order: the title band's buttons, then itself and
    // its days.
    QList<QWidget *> TabStops() const;

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    QAbstractItemView *daysView() const;

    TRole m_role;
    QDate m_today;
};

class TCalPanel : public TMainPanel {
    Q_OBJECT
public:
    explicit TCalPanel(TPanelHost &host, QWidget *parent = nullptr);

    // Both months return to today's.
    void SettingsApplied(TDateTime today) override;
    // The clock's hands; the second month, when it no longer follows the first.
    void EverySecond(TDateTime now) override;

    // The months and the menu, made on the first call if the panel was never
    // shown.
    TMonthCalendar *First();
    TMonthCalendar *Second();
    QMenu *Menu();
    TAnalogueClockView *Clock() const { return AMClock1; }
    // The first month's date.
    TDateTime SelectedDate() const;

    // The second month follows the first one's date.
    void MC_MoisEnCoursClick();
    // The menu for the date selected now: its caption, and fresh submenus of
    // the agenda files for the four dates. It is then opened where asked.
    void MC_MoisEnCoursContextPopup();
    // A double click y pixels below the first month's top edge.
    void MC_MoisEnCoursDblClick(int y);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCalendars();
    // The first month on m_chosen, the second following it.
    void showChosenDate();
    // A file item of the menu: the editor on that file adds a line for date.
    void AddEventFromMenu(int fileIndex, TDateTime date);
    // The first month's page turned: its date moves to the same day there.
    void firstPageChanged(int year, int month);

    TPanelHost &m_host;
    QHBoxLayout *m_row;
    TAnalogueClockView *AMClock1;
    TMonthCalendar *MC_MoisEnCours = nullptr;
    TMonthCalendar *MC_ProchainMois = nullptr;
    QMenu *PopupMenuCal = nullptr;
    QMenu *m_submenus[4] = {};
    // Today, and the first month's date until the months are made.
    QDate m_today;
    QDate m_chosen;
};

} // namespace agenda
