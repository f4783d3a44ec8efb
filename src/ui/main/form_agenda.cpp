#include "ui/main/form_agenda.h"

#include "astro/biorhythm.h"
#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/messages.h"
#include "core/common/startup.h"
#include "core/window/ephemeris_day.h"
#include "core/window/window_geometry.h"
#include "ui/common/level_font.h"
#include "ui/common/qt_colours.h"
#include "ui/common/rich_edit_sink.h"
#include "ui/common/screen_fit.h"
#include "ui/main/agenda_list_view.h"
#include "ui/main/ephemeris_panel.h"
#include "ui/main/header_band.h"
#include "ui/main/main_panel.h"
#include "ui/main/small_bio_view.h"
#include "ui/main/window_bars.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace agenda {

namespace {

// The window's design size: the inside size its layout is made for (493 × 491
// with a classic frame), and the smallest it gets.
constexpr int kDesignWidth = 485;
constexpr int kDesignHeight = 457;

// The panels with pieces of their own, in the order of m_panels. The
// astrology panel has a page of its own, over the quotation and the agenda.
struct TPanelSlot {
    int number;
    const char *title;
    const char *name;
    TPanelFactory TFormAgendaParts::*factory;
};
constexpr TPanelSlot kPanelSlots[] = {
    {PanelBiorhythm, "Biorythme", "BioGroupBox", &TFormAgendaParts::biorhythm},
    {PanelAstrology, "Astrologie", "AstroGroupBox", &TFormAgendaParts::astrology},
    {PanelCalendar, "Calendrier", "CalGroupBox", &TFormAgendaParts::calendar},
};

QTextEdit *makeRichEdit(const QString &name, QWidget *parent)
{
    auto *e = new QTextEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFrameShape(QFrame::NoFrame);
    e->setFocusPolicy(Qt::NoFocus);
    e->setTextInteractionFlags(Qt::NoTextInteraction);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    e->viewport()->setAutoFillBackground(false);
    e->document()->setDocumentMargin(2);
    return e;
}

} // namespace

TFormAgenda::TFormAgenda(TParams &params, TSettingsEnvironment environment, TFormAgendaParts parts, QWidget *parent)
    : QMainWindow(parent),
      m_params(params),
      m_environment(std::move(environment)),
      m_today(
          params, [this](bool working) { m_bottom->SetWorking(working); },
          [this](bool waiting) { StatusLine->ShowWaiting(waiting); }),
      m_runner(static_cast<TModalHost &>(*this)),
      m_windows(std::move(parts.windows), m_runner, params,
                TAgendaChangeHooks{[this] { return m_today.IsRunning(); }, [this] { AgendaGroupBox->ReleaseRows(); }}),
      m_actions(*this)
{
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("FormAgenda"));
    setFont(GridFont());

    // The caption: "Agenda" and the version. The texts start empty until the
    // first tick fills them; the editor's remembered place and file and the
    // preferences' last page start afresh with the opener of the secondary
    // windows (m_windows).
    m_captionBase = QStringLiteral("Agenda ") + CurrentVersion();
    setWindowTitle(m_captionBase);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new THeaderBand(central);
    StatusLine = new TStatusLine(central);
    column->addWidget(m_header);
    column->addWidget(StatusLine);
    column->addWidget(buildMiddle(central, parts), 1);
    m_bottom = new TBottomBar(static_cast<bool>(m_windows.Windows().about), central);
    column->addWidget(m_bottom);
    setCentralWidget(central);

    bindActions();
    buildPopupMenu();

    Timer1.setInterval(1000);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &TFormAgenda::Timer1Timer);

    resize(kDesignWidth, kDesignHeight);
    SetTimerAndActions(false);
}

TFormAgenda::~TFormAgenda()
{
    Timer1.stop();
    // The controls go while the engine they show is still there; the engine
    // then lets go of the rows, which point into the remanent store.
    delete takeCentralWidget();
}

QWidget *TFormAgenda::buildMiddle(QWidget *parent, const TFormAgendaParts &parts)
{
    m_middle = new QStackedWidget(parent);

    auto *page = new QWidget(m_middle);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(1, 0, 1, 0);
    column->setSpacing(0);

    RichEditCitation = makeRichEdit(QStringLiteral("RichEditCitation"), page);
    RichEditCitation->setAccessibleName(QStringLiteral("Citation du jour"));
    RichEditCitation->setFixedHeight(78);
    RichEditCitation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(RichEditCitation, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->exec(RichEditCitation->viewport()->mapToGlobal(pos)); });
    column->addWidget(RichEditCitation);

    auto *panels = new QWidget(page);
    panels->setFixedHeight(164);
    m_panelStack = new QStackedLayout(panels);
    EphGroupBox = new TEphemerisPanel(panels);
    m_panelStack->addWidget(EphGroupBox);
    EphGroupBox->RichEditFetes()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EphGroupBox->RichEditFetes(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1->exec(EphGroupBox->RichEditFetes()->viewport()->mapToGlobal(pos));
    });
    column->addWidget(panels);

    auto *astroPage = new QWidget(m_middle);
    auto *astroColumn = new QVBoxLayout(astroPage);
    astroColumn->setContentsMargins(1, 0, 1, 0);
    TPanelHost &host = *this;
    for (size_t k = 0; k < m_panels.size(); ++k) {
        const TPanelSlot &slot = kPanelSlots[k];
        QWidget *owner = slot.number == PanelAstrology ? astroPage : panels;
        const TPanelFactory &factory = parts.*slot.factory;
        TMainPanel *panel = factory ? factory(host, owner) : nullptr;
        if (!panel)
            panel = new TMainPanel(QString::fromLatin1(slot.title), QString::fromLatin1(slot.name), owner);
        m_panels[k] = panel;
        if (slot.number == PanelAstrology)
            astroColumn->addWidget(panel);
        else
            m_panelStack->addWidget(panel);
    }

    AgendaGroupBox = new TAgendaArea(m_today, host, page);
    // The window opens with the keyboard on today's agenda: a screen reader
    // starts by reading its first row.
    AgendaGroupBox->List()->setFocus(Qt::OtherFocusReason);
    if (parts.sunGraph) {
        if (TAgendaOverlay *overlay = parts.sunGraph(host, AgendaGroupBox)) {
            AgendaGroupBox->SetOverlay(overlay);
            connect(EphGroupBox, &TEphemerisPanel::sunPictureClicked, overlay, &TAgendaOverlay::SunPictureClicked);
        }
    }
    column->addWidget(AgendaGroupBox, 1);
    m_middle->addWidget(page);
    m_middle->addWidget(astroPage);
    return m_middle;
}

void TFormAgenda::bindActions()
{
    m_bottom->SetActions(m_actions);
    m_header->SetSwitchActions(m_actions.ActionGoEphemeride, m_actions.ActionGoAstro, m_actions.ActionGoCalendar);

    connect(m_actions.ActionWizard, &QAction::triggered, this, [this] { m_windows.Wizard(); });
    connect(m_actions.ActionAgenda, &QAction::triggered, this, [this] { m_windows.AgendaEditorOnLastFile(); });
    connect(m_actions.ActionConfig, &QAction::triggered, this, [this] { m_windows.Preferences(); });
    connect(m_actions.ActionRechercher, &QAction::triggered, this, [this] { m_windows.Search(); });
    connect(m_bottom, &TBottomBar::aboutClicked, this, [this] { m_windows.About(); });
    connect(m_actions.ActionGoEphemeride, &QAction::triggered, this, [this] { ShowPanel(PanelEphemeris); });
    // The biorhythm panel, and the calendar by a right-click on the miniature,
    // stop the countdown: the user came to look.
    auto goBio = [this] {
        SetManualClose();
        ShowPanel(PanelBiorhythm);
    };
    connect(m_actions.ActionGoBio, &QAction::triggered, this, goBio);
    connect(m_header, &THeaderBand::miniatureClicked, this, goBio);
    connect(m_header, &THeaderBand::miniatureRightClicked, this, [this] {
        SetManualClose();
        ShowPanel(PanelCalendar);
    });
    connect(m_actions.ActionGoAstro, &QAction::triggered, this, [this] { ShowPanel(PanelAstrology); });
    connect(m_actions.ActionGoCalendar, &QAction::triggered, this, [this] { ShowPanel(PanelCalendar); });
    connect(m_header, &THeaderBand::greetingClicked, this, [this] { SetActiveSubject(ActiveSubject() == 1 ? 0 : 1); });

    // OK is both the default and the cancel button.
    connect(m_actions.ActionOK, &QAction::triggered, this, &QWidget::close);
    connect(m_bottom, &TBottomBar::okClicked, this, &QWidget::close);
}

void TFormAgenda::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *copyQuotation = PopupMenu1->addAction(QStringLiteral("Copier Citation"));
    copyQuotation->setObjectName(QStringLiteral("Couper1"));
    QAction *copyEphemeris = PopupMenu1->addAction(QStringLiteral("Copier Ephéméride"));
    copyEphemeris->setObjectName(QStringLiteral("CopierEphmrides1"));
    QAction *copyAgenda = PopupMenu1->addAction(QStringLiteral("Copier Agenda"));
    copyAgenda->setObjectName(QStringLiteral("CopierAgenda1"));
    connect(copyQuotation, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(RichEditCitation->toPlainText()); });
    connect(copyEphemeris, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(EphGroupBox->RichEditFetes()->toPlainText()); });
    connect(copyAgenda, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(m_today.Grid().CopyText()); });
}

// ---------------------------------------------------------------------------
// Start-up, settings, panels

void TFormAgenda::Start()
{
    // Placed before the start-up's own windows, which make this window's
    // native window as their parent: one made before the window was first
    // moved takes every later position for its inside's instead of its
    // frame's, and each start would save the window a title bar higher.
    placeWindow();
    // Nothing works without the active subject's birth date: the preferences
    // open until it has one.
    auto birthMissing = [this] {
        return m_params.AstroBio.Sujet[static_cast<size_t>(ActiveSubject())].DateNaiss.isZero();
    };
    while (!m_closed && birthMissing() && m_windows.Windows().preferences)
        m_windows.Preferences();
    // After an update, the version history says what changed.
    if (m_params.Version < CurrentVersion())
        m_windows.VersionHistory();
    // Size and place again: the preferences may have changed them.
    placeWindow();
    m_placed = true;
    // The tint of the status line and the ephemeris panel. (The agenda list's
    // columns follow its font each time the settings are applied, through
    // SetLook.)
    tintPanels();
    // The settings onto the controls with a first tick; then the clock runs
    // and the buttons and shortcuts answer.
    ApplySettings();
    SetTimerAndActions(true);
}

void TFormAgenda::placeWindow()
{
    // The design size is the smallest the window gets, unless the screen is smaller.
    m_designSize = QSize(kDesignWidth, kDesignHeight);
    TWindowPlacement placement;
    placement.designWidth = kDesignWidth;
    placement.designHeight = kDesignHeight;
    placement.keepSize = m_params.General.KeepWindowSize;
    placement.keepPos = m_params.General.KeepWindowPos;
    placement.saved = {m_params.left, m_params.top, m_params.width, m_params.height};
    placement.frame = ExpectedFrame(*this);
    const QScreen *own = screen() ? screen() : QGuiApplication::primaryScreen();
    placement.area = AvailableAreaAt(placement.keepPos ? QPoint(m_params.left, m_params.top)
                                     : own             ? own->geometry().center()
                                                       : QPoint());
    const TWindowRect r = StartGeometry(placement);
    setMinimumSize(m_designSize.boundedTo(QSize(r.width, r.height)));
    resize(r.width, r.height);
    move(r.left, r.top);
}

void TFormAgenda::tintPanels()
{
    const QColor tint = ToQColor(TintPanelColour(PaletteLookup(palette())));
    StatusLine->SetTint(tint);
    EphGroupBox->SetTint(tint);
}

void TFormAgenda::ApplySettings()
{
    // The start-up's windows (the preferences) come before the window has its
    // place: the start applies the settings once it is placed, and a tick now
    // would show the window at a provisional place.
    if (!m_placed)
        return;
    m_countdown.Reset(m_params.General.TimeToClose);
    setWindowTitle(m_captionBase);
    const bool onTop = m_params.General.StayOnTop;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    const TDateTime today = TClock::Today();
    m_today.SettingsApplied();
    AgendaGroupBox->SettingsApplied(today);
    m_tickMemory.Reset();
    if (m_countdown.Manual())
        m_bottom->SetCloseText(kManualCloseText);
    for (TMainPanel *p : m_panels)
        p->SettingsApplied(today);
    ShowPanel(m_params.General.StartingPanel);
    Timer1Timer();
}

void TFormAgenda::ShowPanel(int panel)
{
    m_panel = panel >= PanelBiorhythm && panel <= PanelCalendar ? panel : PanelEphemeris;
    // The astrology panel covers the quotation and the agenda: the panel area
    // keeps what it showed.
    if (m_panel == PanelEphemeris)
        m_panelStack->setCurrentWidget(EphGroupBox);
    else if (m_panel != PanelAstrology)
        m_panelStack->setCurrentWidget(panelNumbered(m_panel));
    m_middle->setCurrentIndex(m_panel == PanelAstrology ? 1 : 0);
    m_header->ShowSwitchFor(m_panel, m_bioShown);
}

TMainPanel *TFormAgenda::panelNumbered(int panel) const
{
    return panel >= PanelBiorhythm && panel <= PanelCalendar ? m_panels[static_cast<size_t>(panel - 1)] : nullptr;
}

void TFormAgenda::SetManualClose()
{
    m_countdown.SetManual();
    m_bottom->SetCloseText(kManualCloseText);
}

void TFormAgenda::SetTimerAndActions(bool on)
{
    // A closed window's clock stays off: its tick would show it again.
    if (m_closed)
        on = false;
    if (on)
        Timer1.start();
    else
        Timer1.stop();
    m_actions.SetEnabled(on, m_windows.Windows());
}

bool TFormAgenda::RunModal(TMainWindowWhileOpen mode, const std::function<bool()> &window)
{
    return m_runner.Run(mode, window);
}

void TFormAgenda::OpenAgendaEditor(int fileIndex, const QString &line, TEditorOpening opening)
{
    m_windows.AgendaEditor(fileIndex, line, opening);
}

int TFormAgenda::ActiveSubject() const
{
    return m_params.AstroBio.ActiveSujet == 1 ? 1 : 0;
}

void TFormAgenda::SetActiveSubject(int subject)
{
    m_params.AstroBio.ActiveSujet = subject == 1 ? 1 : 0;
    const TDateTime now = TClock::Now();
    int year, month, day, hour, minute, second, msec;
    now.decode(year, month, day);
    now.decodeTime(hour, minute, second, msec);
    updateBioCounts(now.datePart());
    for (TMainPanel *p : m_panels)
        p->SubjectChanged();
    ShowGreeting(hour * 100 + minute, day, month, year);
}

void TFormAgenda::updateBioCounts(TDateTime today)
{
    const auto &subjects = m_params.AstroBio.Sujet;
    const int active = ActiveSubject();
    m_bioShown = !subjects[static_cast<size_t>(active)].DateNaiss.isZero();
    if (m_bioShown) {
        m_bioDays[0] = BioDayCount(today, subjects[0].DateNaiss);
        m_bioDays[1] = BioDayCount(today, subjects[1].DateNaiss);
        m_header->Miniature()->SetDayCount(m_bioDays[active]);
    }
    m_header->ShowSwitchFor(m_panel, m_bioShown);
}

// ---------------------------------------------------------------------------
// The clock

void TFormAgenda::Timer1Timer()
{
    // The rest of the start-up or a returning dialog may still ask for a tick
    // after the window closed; it would only show the window again.
    if (m_closed)
        return;
    // Ticks nest while a dialog of the refresh or a waiting command keeps the
    // events flowing; the window may close only once the outermost has ended.
    ++m_tickDepth;
    const TDateTime now = TClock::Now();
    int year, month, day, hour, minute, second, msec;
    now.decode(year, month, day);
    now.decodeTime(hour, minute, second, msec);
    // Summer time begins and ends on a whole minute: asking the system once a
    // minute is exact.
    const long long minuteKey = static_cast<long long>(now.dayNumber()) * 1440 + hour * 60 + minute;
    if (minuteKey != m_zoneMinute) {
        m_zoneMinute = minuteKey;
        m_zone = TimeZoneAt(now);
    }
    StatusLine->ShowClock(ClockText(now, m_zone.daylight));
    for (TMainPanel *p : m_panels)
        p->EverySecond(now);
    if (const auto text = m_countdown.Tick())
        m_bottom->SetCloseText(*text);

    if (!isVisible())
        show();

    const TTickWork work = m_tickMemory.Advance(now);
    if (work.newMinute) {
        for (TMainPanel *p : m_panels)
            p->NewMinute(now);
        AgendaGroupBox->NewMinute(now);
    }
    if (work.newHour) {
        ShowGreeting(hour * 100 + minute, day, month, year);
        EphGroupBox->ShowMoonPhase(day, month, year);
    }
    if (work.newDay)
        showNewDay(day, month, year);
    else if (m_today.Pending() && !m_today.IsRunning())
        AgendaGroupBox->Refresh(day, month, year);
    --m_tickDepth;
    // A close asked inside the tick (Escape, OK, the window's close button while
    // a long refresh lets the events run) is carried out now, never dropped.
    if (m_tickDepth == 0 && (m_countdown.Expired() || m_closeAsked))
        close();
}

void TFormAgenda::showNewDay(int day, int month, int year)
{
    const TDateTime today = TDateTime::fromYmd(year, month, day);
    m_shownDay = today;
    StatusLine->ShowDay(day, month, year);
    ShowQuotation(day, month, year);
    EphGroupBox->ShowSunTimes(m_params, day, month, year);
    updateBioCounts(today);
    panelNumbered(PanelBiorhythm)->NewDay(today);
    m_today.SetDayFileMessages(EphGroupBox->ShowSaintsAndEphemerides(day, month));
    AgendaGroupBox->Refresh(day, month, year);
}

void TFormAgenda::ShowGreeting(int hhmm, int day, int month, int year)
{
    m_header->SetGreeting(
        GreetingText(hhmm, day, month, year, m_params.AstroBio.Sujet[static_cast<size_t>(ActiveSubject())].NomComplet));
}

void TFormAgenda::ShowQuotation(int day, int month, int year)
{
    const TQuotation q = QuotationOfDay(ProgramDir() + kQuotationFile, TDateTime::fromYmd(year, month, day));
    TRichEditSink sink(RichEditCitation);
    sink.Clear();
    sink.SetAlignment(TTextAlign::Centre);
    sink.AppendRun(q.quotation,
                   TTextStyle{.family = QStringLiteral("Arial"), .pointSize = 10, .bold = true, .italic = true});
    sink.EndLine();
    sink.AppendRun(q.author, TTextStyle{.family = QStringLiteral("MS Sans Serif"), .pointSize = 8});
}

// ---------------------------------------------------------------------------
// Closing, mouse

void TFormAgenda::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!TickComplete()) {
        // Carried out at the end of the tick; a command the refresh waits for
        // goes on alone, or the tick would last as long as it.
        m_closeAsked = true;
        m_today.EndWaits();
        event->ignore();
        return;
    }
    SetTimerAndActions(false);
    m_bottom->SetWorking(false);
    m_params.top = y();
    m_params.left = x();
    m_params.width = width();
    m_params.height = height();
    m_params.LastCheck = m_today.Options().LastCheck;
    // The rows point into the remanent store, which the save releases.
    AgendaGroupBox->ReleaseRows();
    if (!SaveSettings(m_params, m_environment) && KeepOpenAfterFailedSave(m_params.IniFileName)) {
        // The window stays as it was, holding every setting the user changed
        // for the next close to save.
        ApplySettings();
        SetTimerAndActions(true);
        event->ignore();
        return;
    }
    m_closed = true;
    event->accept();
    // Queued: a close during start-up comes before the event loop runs, and a
    // quit() then would be lost, leaving the program running without a window.
    if (m_endsProgram)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFormAgenda::EndSession()
{
    if (m_closed)
        return;
    m_today.EndSession();
    close();
    // Saved first: a secondary window may ask its own question on closing,
    // which nobody may be there to answer.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w != this && w->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            w->close();
    }
}

void TFormAgenda::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || m_closed)
        return;
    // The focus went to another, non-modal window of the program; the window's
    // own boxes and dialogs are modal and do not count.
    QWidget *other = QApplication::activeWindow();
    if (other && other != this && !other->isModal() && !QApplication::activeModalWidget()
        && !(other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip))
        close();
}

void TFormAgenda::mousePressEvent(QMouseEvent *event)
{
    if (event->modifiers().testFlag(Qt::ShiftModifier) && event->button() == Qt::LeftButton) {
        ShowMessage(kAuthorshipText + QStringLiteral(" - Version ") + CurrentVersion());
        return;
    }
    QMainWindow::mousePressEvent(event);
}

void TFormAgenda::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->exec(event->globalPos());
}

void TFormAgenda::wheelEvent(QWheelEvent *event)
{
    if (TMainPanel *p = panelNumbered(m_panel); p && p->WindowWheel(event->angleDelta().y()))
        event->accept();
    else
        QMainWindow::wheelEvent(event);
}

} // namespace agenda
