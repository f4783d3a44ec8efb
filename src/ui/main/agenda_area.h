#pragma once

// Today's agenda in the main window: the engine that builds the rows
// (TTodayAgenda), the area that shows them (TAgendaArea, "AgendaGroupBox":
// the list, the row's menu and what its entries do) and the plug point of the
// display that takes the list's place (TAgendaOverlay: the sunshine graph).

#include "core/agenda/agenda_grid.h"
#include "core/agenda/agenda_refresh.h"
#include "settings/params.h"
#include "ui/main/window_services.h"

#include <QGroupBox>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QStackedLayout;

namespace agenda {

class TAgendaListView;
class TPanelHost;

// The agenda engine of the window: the settings it runs with, the rows, the
// refresh with its sounds and today's actions. It outlives the list that
// shows its rows, and lets go of them before the remanent store they point
// into changes or is released.
class TTodayAgenda {
public:
    // setWorking shows "Working..." while an event's command is started or
    // waited for, setWaiting the status line's kWaitingText while it is waited
    // for.
    TTodayAgenda(TParams &params, std::function<void(bool)> setWorking, std::function<void(bool)> setWaiting = {});
    ~TTodayAgenda();
    TTodayAgenda(const TTodayAgenda &) = delete;
    TTodayAgenda &operator=(const TTodayAgenda &) = delete;

    TAgendaGrid &Grid() { return *m_grid; }
    const TAgendaGrid &Grid() const { return *m_grid; }
    const TAgendaOptions &Options() const { return m_options; }
    // The agenda's settings as they are now; the last check survives.
    void SettingsApplied();
    // The day files' messages (missing saints, say), reported as rows after
    // the day's events.
    void SetDayFileMessages(const QStringList &messages) { m_dayFileMessages = messages; }
    // Today's rows. False when a refresh was already running (a nested tick):
    // the request is kept for a later tick (Pending).
    bool Refresh(int day, int month, int year);
    bool Pending() const { return m_pending; }
    bool IsRunning() const { return m_refresh->IsRunning(); }
    // A close is asked while the refresh runs: it waits for no command any more.
    void EndWaits() { m_refresh->EndWaits(); }
    // The session ends: no command waited for and no event box any more.
    void EndSession() { m_refresh->EndSession(); }
    // Empties the rows; the list must be told (TAgendaArea::ReleaseRows).
    void ReleaseRows() { m_grid->ClearAgendaGrid(); }
    // Tests replace the sound player; nullptr gives back the window's own.
    void SetSoundPlayer(TLevelSoundPlayer *player);

private:
    TParams &m_params;
    TAgendaOptions m_options;
    std::unique_ptr<TAgendaGrid> m_grid;
    TQtSoundPlayer m_soundPlayer;
    TWindowTodayActions m_todayActions;
    std::unique_ptr<TAgendaRefresh> m_refresh;
    bool m_pending = false;
    QStringList m_dayFileMessages;
};

// A display that takes the agenda list's place on demand, with the area's
// size: the sunshine graph, opened by the sun pictures of the ephemeris panel.
// It is built by TFormAgendaParts::sunGraph; the area owns it, shows it in the
// list's place when it asks (showRequested), and passes on the clock.
class TAgendaOverlay : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // A click on the sun picture of place 1 or 2.
    virtual void SunPictureClicked(int place) { (void)place; }
    // ApplySettings: the places or their second one may have changed.
    virtual void SettingsApplied(TDateTime today) { (void)today; }
    // A new minute, whether shown or not (the present-time line).
    virtual void NewMinute(TDateTime now) { (void)now; }

signals:
    // true: show me in the list's place; false: the list again.
    void showRequested(bool shown);
};

class TAgendaArea : public QGroupBox {
    Q_OBJECT
public:
    TAgendaArea(TTodayAgenda &today, TPanelHost &host, QWidget *parent = nullptr);

    TAgendaListView *List() const { return StringGrid1; }

    // The overlay plug point: the area takes the overlay (nullptr: none), hidden.
    void SetOverlay(TAgendaOverlay *overlay);
    TAgendaOverlay *Overlay() const { return m_overlay; }
    // The overlay in the list's place, or the list again; nothing without one.
    void ShowOverlay(bool shown);
    bool OverlayShown() const;

    // ApplySettings: the list's look (fonts, colours, lines), then the overlay.
    void SettingsApplied(TDateTime today);
    // A new minute of the clock.
    void NewMinute(TDateTime now);
    // Today's rows, then the list laid out again.
    void Refresh(int day, int month, int year);
    // Empties the list before the remanent store changes or goes.
    void ReleaseRows();

    // The row's menu (PopupMenuEvenement), or nothing over a row without date.
    std::unique_ptr<QMenu> EventMenu(int row);

private:
    void applyListLook();
    void StringGrid1RowClick(int row);
    void SupprimeEventClick();
    void RemanantItemClick();
    void ModifItemClick();
    void AddEventFromMenu(int fileIndex, TDateTime date);
    void runEventAction(bool (*action)(const TAgEvent &, const QString &, TREventList &,
                                       const std::function<void()> &));

    TTodayAgenda &m_today;
    TPanelHost &m_host;
    QStackedLayout *m_agendaStack;
    TAgendaListView *StringGrid1;
    TAgendaOverlay *m_overlay = nullptr;

    // The row the event menu was opened for, copied: a refresh may rebuild the
    // rows while the menu is open.
    struct TContextEvent {
        std::optional<TAgEvent> event;
        QString text;
    } m_context;
};

} // namespace agenda
