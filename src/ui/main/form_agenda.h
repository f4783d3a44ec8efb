#pragma once

// The main window (TFormAgenda): the header band with the greeting and the
// panel switch, the status line with the date and the time, the quotation, the
// four exchangeable panels, today's agenda and the bottom bar with the
// countdown and the buttons of the secondary windows.
//
// A one-second timer drives everything (Timer1Timer): the clock label and the
// countdown every second, the panels' minute, the greeting and the Moon every
// hour, the daily texts and the agenda on a new day. The window is the host:
// the pieces show and decide (THeaderBand, TStatusLine, TBottomBar,
// TEphemerisPanel, TAgendaArea, the panels of TFormAgendaParts), the runner
// opens the secondary windows (TSecondaryWindowOpener, TModalRunner), and the
// logic below decides the tick's work (TTickMemory, TCloseCountdown).
//
// Controls by object name (the tests find them so; the pieces' own controls
// are listed in their headers):
//   Timer1            the one-second clock
//   PopupMenu1        the copy menu of the quotation and the saints, with
//                     Couper1 "Copier Citation", CopierEphmrides1 "Copier Ephéméride"
//                     and CopierAgenda1 "Copier Agenda"
//   BioGroupBox, AstroGroupBox, CalGroupBox   the biorhythm, astrology and calendar panels

#include "core/window/window_clock.h"
#include "settings/params.h"
#include "settings/settings_file.h"
#include "ui/common/modal_runner.h"
#include "ui/main/agenda_area.h"
#include "ui/main/form_parts.h"
#include "ui/main/panel_host.h"
#include "ui/main/secondary_windows.h"
#include "ui/main/window_actions.h"

#include <QMainWindow>
#include <QTimer>

#include <array>

class QMenu;
class QStackedLayout;
class QStackedWidget;
class QTextEdit;

namespace agenda {

class TBottomBar;
class TEphemerisPanel;
class THeaderBand;
class TMainPanel;
class TStatusLine;

// The text of the Shift-click box, before " - Version " and the version.
inline const QString kAuthorshipText = QStringLiteral("Agenda - planificateur de bureau");

class TFormAgenda : public QMainWindow, private TPanelHost, private TModalHost {
    Q_OBJECT
public:
    TFormAgenda(TParams &params, TSettingsEnvironment environment, TFormAgendaParts parts = DefaultFormParts(),
                QWidget *parent = nullptr);
    ~TFormAgenda() override;

    // The rest of the start-up: the birth date, the version history, the
    // window's place, the tinted panels, ApplySettings and the running clock.
    void Start();
    // Closing the window ends the program (the window program sets it).
    void SetEndsProgram(bool ends) { m_endsProgram = ends; }
    // The system or the session ends the program (SIGTERM, the end of the
    // session): the window closes as a normal close does, which saves, then
    // the secondary windows left open close as if cancelled. A close asked
    // during a tick is carried out at its end; the refresh then neither waits
    // for a command nor shows an event's box.
    void EndSession();

    void ApplySettings() override;
    void Timer1Timer();
    void ShowPanel(int panel);
    int CurrentPanel() const { return m_panel; }

    // A close is carried out only between ticks: one asked during a tick waits
    // for the end of the outermost.
    bool TickComplete() const { return m_tickDepth == 0; }
    bool Closed() const { return m_closed; }
    TParams &Params() override { return m_params; }
    // Days lived by subject 0 or 1, as of the last new day.
    int BioDays(int subject) const override { return m_bioDays[subject == 1 ? 1 : 0]; }
    QSize DesignSize() const { return m_designSize; }

    // For the tests.
    TAgendaGrid &Grid() { return m_today.Grid(); }
    TAgendaArea &AgendaArea() const { return *AgendaGroupBox; }
    QTimer &Timer() { return Timer1; }
    QMenu *PopupMenu() const { return PopupMenu1; }
    // nullptr gives back the window's own sound player.
    void SetSoundPlayer(TLevelSoundPlayer *player) { m_today.SetSoundPlayer(player); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // What the panels, the agenda area and the overlay may ask (TPanelHost).
    int ActiveSubject() const override;
    void SetActiveSubject(int subject) override;
    TDateTime ShownDay() const override { return m_shownDay; }
    void SetManualClose() override;
    bool RunModal(TMainWindowWhileOpen mode, const std::function<bool()> &window) override;
    bool HasAgendaEditor() const override { return static_cast<bool>(m_windows.Windows().agendaEditor); }
    void OpenAgendaEditor(int fileIndex, const QString &line, TEditorOpening opening) override;
    int LastAgendaEditorFile() const override { return m_windows.EditorMemory().fileIndex; }

    // What the runner of the secondary windows needs (TModalHost).
    QWidget &MainWindow() override { return *this; }
    void SetTimerAndActions(bool on) override;
    bool TimerAndActionsOn() const override { return m_actions.On(); }
    bool MainWindowClosed() const override { return m_closed; }

    // The size and place from the settings (KeepWindowSize, KeepWindowPos),
    // the whole window on its screen: before the start-up's windows and again
    // after them.
    void placeWindow();
    QWidget *buildMiddle(QWidget *parent, const TFormAgendaParts &parts);
    void bindActions();
    void buildPopupMenu();
    TMainPanel *panelNumbered(int panel) const;
    void tintPanels();
    void updateBioCounts(TDateTime today);
    void ShowGreeting(int hhmm, int day, int month, int year);
    void ShowQuotation(int day, int month, int year);
    void showNewDay(int day, int month, int year);

    TParams &m_params;
    TSettingsEnvironment m_environment;
    // Before the controls: it outlives the list that shows its rows.
    TTodayAgenda m_today;
    TModalRunner m_runner;
    TSecondaryWindowOpener m_windows;

    // Controls.
    THeaderBand *m_header = nullptr;
    TStatusLine *StatusLine = nullptr;
    QTextEdit *RichEditCitation = nullptr;
    QStackedWidget *m_middle = nullptr;
    QStackedLayout *m_panelStack = nullptr;
    TEphemerisPanel *EphGroupBox = nullptr;
    // Biorhythm, astrology and calendar, by panel number from 1.
    std::array<TMainPanel *, 3> m_panels{};
    TAgendaArea *AgendaGroupBox = nullptr;
    TBottomBar *m_bottom = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QTimer Timer1;
    TFormActions m_actions;

    // Window state.
    QString m_captionBase;
    TCloseCountdown m_countdown;
    TTickMemory m_tickMemory;
    platform::TTimeZoneInfo m_zone;
    long long m_zoneMinute = -1;
    int m_tickDepth = 0;
    QSize m_designSize{0, 0};
    int m_panel = PanelEphemeris;
    TDateTime m_shownDay;
    int m_bioDays[2] = {0, 0};
    bool m_bioShown = false;
    bool m_closed = false;
    // The start-up has given the window its size and place.
    bool m_placed = false;
    // A close was asked while a tick ran; the outermost tick carries it out.
    bool m_closeAsked = false;
    bool m_endsProgram = false;
};

} // namespace agenda
