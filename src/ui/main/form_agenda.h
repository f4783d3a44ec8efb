#pragma once

// The main window (TFormAgenda): the header band with the greeting and the
// panel switch, the status line with the date and the time, the quotation, the
// four exchangeable panels, today's agenda list and the bottom bar with the
// countdown and the buttons of the secondary windows.
//
// A one-second timer drives everything (Timer1Timer): the clock label and the
// countdown every second, the astrology chart every minute, the greeting and
// the Moon every hour, the daily texts and the agenda on a new day. The logic
// lives below: TTickMemory and TCloseCountdown decide the tick's work, the
// agenda engine (TAgendaRefresh, TAgendaGrid) builds the rows, the ephemeris
// functions give the texts; the window only shows them.

#include "core/agenda_grid.h"
#include "core/agenda_refresh.h"
#include "core/window_clock.h"
#include "settings/params.h"
#include "settings/settings_file.h"
#include "ui/main/form_parts.h"
#include "ui/main/window_services.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <optional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class QTextEdit;
class QToolButton;

namespace agenda {

class TAgendaListView;
class TEphemerisPanel;
class TMainPanel;
class TSmallBioView;
class TBlinkingLabel;
class TElidedLabel;

// The text of the Shift-click box, before " - Version " and the version.
inline const QString kAuthorshipText = QStringLiteral("Agenda - planificateur de bureau");

// Panel numbers, as the setting StartingPanel gives them.
enum TPanel { PanelEphemeris = 0, PanelBiorhythm = 1, PanelAstrology = 2, PanelCalendar = 3 };

class TFormAgenda : public QMainWindow {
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

    void ApplySettings();
    void Timer1Timer();
    void ShowPanel(int panel);
    int CurrentPanel() const { return m_panel; }
    void SetTimerAndActions(bool on);
    void OpenAgendaEditor(int fileIndex, const QString &line, bool markModified, bool addLine);
    void ShowGreeting(int hhmm, int day, int month, int year);
    // The user stops the countdown: "Manuelle".
    void SetManualClose();

    // A close request is accepted only between ticks.
    bool TickComplete() const { return m_tickDepth == 0; }
    bool Closed() const { return m_closed; }
    TParams &Params() { return m_params; }
    TAgendaGrid &Grid() { return *m_grid; }
    TAgendaListView *AgendaList() const { return StringGrid1; }
    QTimer &Timer() { return Timer1; }
    // Days lived by subject 0 or 1, as of the last new day.
    int BioDays(int subject) const { return m_bioDays[subject == 1 ? 1 : 0]; }
    QSize DesignSize() const { return QSize(m_designWidth, m_designHeight); }
    // Tests replace the sound player.
    void SetSoundPlayer(TLevelSoundPlayer *player);

    // Handlers, public for the menus and the tests.
    void BitBtnOKClick();
    void LabelUserWhiteClick();
    void PaintBoxSmallBioClick();
    void PaintBoxSmallBioRightClick();
    void StringGrid1RowClick(int row);
    // The row's menu (PopupMenuEvenement), or nothing over a row without date.
    std::unique_ptr<QMenu> EventMenu(int row);
    void SupprimeEventClick();
    void RemanantItemClick();
    void ModifItemClick();
    void AddEventFromMenu(int fileIndex, TDateTime date);
    void CopierAgenda1Click();
    void Couper1Click();
    void CopierEphmrides1Click();
    void SpeedButtonConfigClick();
    void SpeedButtonAgendaClick();
    void SpeedButtonWizardClick();
    void SpeedButtonChercheEvenementClick();
    void SpeedButton3Click();
    QMenu *PopupMenu() const { return PopupMenu1; }

signals:
    // A click on the sun picture of place 1 or 2 (the sunshine graph opens).
    void SunPictureClicked(int place);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QWidget *parent);
    void buildStatusLine(QWidget *parent);
    QWidget *buildMiddle(QWidget *parent);
    QWidget *buildBottomBar(QWidget *parent);
    void buildActions();
    void buildPopupMenu();
    TMainPanel *makePanel(const std::function<TMainPanel *(TFormAgenda &, QWidget *)> &factory, const QString &title,
                          const QString &name, QWidget *parent);
    void updateSwitchControl();
    void updateActionStates();
    void applyListLook();
    void tintPanels();
    TMainPanel *currentMainPanel() const;

    // The daily and hourly refreshes of the tick.
    void ShowDateText(int day, int month, int year);
    void ShowQuotation(int day, int month, int year);
    void ShowSunTimes(int day, int month, int year);
    void ShowDayNumbers(int day, int month, int year);
    void ComputeDaysAlive(int day, int month, int year);
    void updateBioCounts(TDateTime today);
    void ShowSaintsAndEphemerides(int day, int month, int year);
    void ComputeMoonPhase(int day, int month, int year);
    void refreshAgenda(int day, int month, int year);
    void setWorking(bool working);
    void runEventAction(bool (*action)(const TAgEvent &, const QString &, TREventList &,
                                       const std::function<void()> &));

    TParams &m_params;
    TSettingsEnvironment m_environment;
    TFormAgendaParts m_parts;

    // Controls.
    QWidget *HeaderBand = nullptr;
    TElidedLabel *LabelUserWhite = nullptr;
    TSmallBioView *PaintBoxSmallBio = nullptr;
    QToolButton *SpeedButtonEph = nullptr;
    QToolButton *AstroSpeedButton = nullptr;
    QToolButton *CalSpeedButton = nullptr;
    QFrame *StatusLine = nullptr;
    QLabel *LabelJMA = nullptr;
    QLabel *LabelJour = nullptr;
    QLabel *LabelSemaine = nullptr;
    QLabel *LabelHMS = nullptr;
    QTextEdit *RichEditCitation = nullptr;
    QStackedWidget *m_middle = nullptr;
    QStackedLayout *m_panelStack = nullptr;
    TEphemerisPanel *EphGroupBox = nullptr;
    TMainPanel *BioGroupBox = nullptr;
    TMainPanel *AstroGroupBox = nullptr;
    TMainPanel *CalGroupBox = nullptr;
    QGroupBox *AgendaGroupBox = nullptr;
    QStackedLayout *m_agendaStack = nullptr;
    TAgendaListView *StringGrid1 = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QLabel *LabelFermeture = nullptr;
    TBlinkingLabel *RzLabel1 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButtonConfig = nullptr;
    QToolButton *SpeedButtonChercheEvenement = nullptr;
    QToolButton *SpeedButtonAgenda = nullptr;
    QToolButton *SpeedButtonWizard = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QTimer Timer1;

    QAction *ActionWizard = nullptr;
    QAction *ActionAgenda = nullptr;
    QAction *ActionConfig = nullptr;
    QAction *ActionRechercher = nullptr;
    QAction *ActionGoEphemeride = nullptr;
    QAction *ActionGoBio = nullptr;
    QAction *ActionGoAstro = nullptr;
    QAction *ActionGoCalendar = nullptr;
    bool m_actionsOn = false;

    // The agenda engine.
    TAgendaOptions m_agendaOptions;
    std::unique_ptr<TAgendaGrid> m_grid;
    TQtSoundPlayer m_soundPlayer;
    TWindowTodayActions m_todayActions;
    std::unique_ptr<TAgendaRefresh> m_refresh;
    bool m_agendaPending = false;
    QStringList m_dayFileMessages;

    // The row the event menu was opened for, copied: a refresh may rebuild the
    // rows while the menu is open.
    struct TContextEvent {
        std::optional<TAgEvent> event;
        QString text;
    } m_context;

    // Window state.
    QString m_captionBase;
    TCloseCountdown m_countdown;
    TTickMemory m_tickMemory;
    platform::TimeZoneInfo m_zone;
    long long m_zoneMinute = -1;
    int m_tickDepth = 0;
    int m_designWidth = 0;
    int m_designHeight = 0;
    int m_preferencesPage = 0;
    TEditorMemory m_editorMemory;
    int m_panel = PanelEphemeris;
    int m_bioDays[2] = {0, 0};
    bool m_bioShown = false;
    bool m_closed = false;
    bool m_endsProgram = false;
};

} // namespace agenda
