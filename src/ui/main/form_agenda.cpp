#include "ui/main/form_agenda.h"

#include "astro/biorhythm.h"
#include "astro/sun_moon.h"
#include "core/agenda_files.h"
#include "core/agenda_row_actions.h"
#include "core/clock.h"
#include "core/date_utils.h"
#include "core/ephemeris_day.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/startup.h"
#include "core/window_geometry.h"
#include "platform/system_info.h"
#include "settings/cities.h"
#include "ui/common/qt_colours.h"
#include "ui/common/rich_edit_sink.h"
#include "ui/main/agenda_list_view.h"
#include "ui/main/ephemeris_panel.h"
#include "ui/common/level_font.h"
#include "ui/main/main_panel.h"
#include "ui/main/painters.h"
#include "ui/main/small_widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace agenda {

namespace {

// The inside size of the window as designed (493 × 491 with its frame).
constexpr int kDesignWidth = 485;
constexpr int kDesignHeight = 457;

QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent, bool bold, const QString &hint = QString())
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    if (!hint.isEmpty())
        l->setToolTip(hint);
    return l;
}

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

QToolButton *makeFlatButton(const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFixedSize(23, 22);
    b->setIconSize(QSize(16, 16));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TTextStyle runStyle(const QString &family, int points, bool bold = false, bool italic = false)
{
    TTextStyle s;
    s.family = family;
    s.pointSize = points;
    s.bold = bold;
    s.italic = italic;
    return s;
}

} // namespace

TFormAgenda::TFormAgenda(TParams &params, TSettingsEnvironment environment, TFormAgendaParts parts, QWidget *parent)
    : QMainWindow(parent),
      m_params(params),
      m_environment(std::move(environment)),
      m_parts(std::move(parts)),
      m_todayActions([this](bool working) { setWorking(working); })
{
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("FormAgenda"));
    setFont(GridFont());

    // Start-up steps 1 to 3: the program folder is ProgramDir(); the caption
    // base; empty texts; the editor's memory and the preferences page reset.
    m_captionBase = QStringLiteral("Agenda ") + CurrentVersion();
    setWindowTitle(m_captionBase);
    m_editorMemory = TEditorMemory{};
    m_preferencesPage = 0;

    m_agendaOptions = AgendaOptionsFrom(m_params);
    m_grid = std::make_unique<TAgendaGrid>(m_agendaOptions, m_params.REvents);
    m_grid->SetSoundPlayer(&m_soundPlayer);
    m_refresh = std::make_unique<TAgendaRefresh>(m_agendaOptions, m_params.REvents, *m_grid, m_todayActions);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(central);
    buildStatusLine(central);
    column->addWidget(HeaderBand);
    column->addWidget(StatusLine);
    column->addWidget(buildMiddle(central), 1);
    column->addWidget(buildBottomBar(central));
    setCentralWidget(central);

    buildActions();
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
    // The controls go while the engine they show is still there; then the rows,
    // which point into the remanent store.
    delete takeCentralWidget();
    m_grid->ClearAgendaGrid();
}

void TFormAgenda::buildHeader(QWidget *parent)
{
    HeaderBand = new QWidget(parent);
    HeaderBand->setObjectName(QStringLiteral("HeaderBand"));
    HeaderBand->setFixedHeight(33);
    HeaderBand->setAutoFillBackground(true);
    QPalette pal = HeaderBand->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    HeaderBand->setPalette(pal);

    auto *row = new QHBoxLayout(HeaderBand);
    row->setContentsMargins(8, 0, 2, 0);
    row->setSpacing(4);
    LabelUserWhite = new TElidedLabel(HeaderBand);
    LabelUserWhite->setObjectName(QStringLiteral("LabelUserWhite"));
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    LabelUserWhite->setFont(f);
    QPalette white = LabelUserWhite->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    LabelUserWhite->setPalette(white);
    LabelUserWhite->SetHint(QStringLiteral("Cliquez pour changer d'utilisateur"));
    LabelUserWhite->setCursor(Qt::PointingHandCursor);
    LabelUserWhite->installEventFilter(this);
    row->addWidget(LabelUserWhite, 1);

    // The four switch controls share one place at the right end.
    auto *place = new QWidget(HeaderBand);
    place->setFixedSize(96, 29);
    auto *grid = new QGridLayout(place);
    grid->setContentsMargins(0, 0, 0, 0);
    PaintBoxSmallBio = new TSmallBioView(place);
    grid->addWidget(PaintBoxSmallBio, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto makeSwitch = [&](const QString &name) {
        auto *b = new QToolButton(place);
        b->setObjectName(name);
        b->setFixedSize(66, 26);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        grid->addWidget(b, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
        b->hide();
        return b;
    };
    SpeedButtonEph = makeSwitch(QStringLiteral("SpeedButtonEph"));
    AstroSpeedButton = makeSwitch(QStringLiteral("AstroSpeedButton"));
    CalSpeedButton = makeSwitch(QStringLiteral("CalSpeedButton"));
    PaintBoxSmallBio->hide();
    connect(PaintBoxSmallBio, &TSmallBioView::leftClicked, this, &TFormAgenda::PaintBoxSmallBioClick);
    connect(PaintBoxSmallBio, &TSmallBioView::rightClicked, this, &TFormAgenda::PaintBoxSmallBioRightClick);
    row->addWidget(place);
}

void TFormAgenda::buildStatusLine(QWidget *parent)
{
    StatusLine = new QFrame(parent);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setFixedHeight(19);
    StatusLine->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(StatusLine);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(3);
    row->addWidget(makeLabel(QString(), QStringLiteral("Le :"), StatusLine, false));
    LabelJMA = makeLabel(QStringLiteral("LabelJMA"), QString(), StatusLine, true, QStringLiteral("Jour courant"));
    row->addWidget(LabelJMA);
    row->addSpacing(10);
    row->addWidget(makeLabel(QString(), QStringLiteral("Jour :"), StatusLine, false));
    LabelJour = makeLabel(QStringLiteral("LabelJour"), QString(), StatusLine, true,
                          QStringLiteral("Nbre de jours depuis le début de l'année / Nbre de jours jusqu'à la fin "
                                         "d'année"));
    row->addWidget(LabelJour);
    row->addSpacing(10);
    row->addWidget(makeLabel(QString(), QStringLiteral("Semaine :"), StatusLine, false));
    LabelSemaine = makeLabel(QStringLiteral("LabelSemaine"), QString(), StatusLine, true,
                             QStringLiteral("Numéro de la semaine dans l'année"));
    row->addWidget(LabelSemaine);
    row->addStretch(1);
    row->addWidget(makeLabel(QString(), QStringLiteral("Il est :"), StatusLine, false));
    LabelHMS = makeLabel(QStringLiteral("LabelHMS"), QString(), StatusLine, true, QStringLiteral("Heure courante"));
    LabelHMS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A fixed width: the seconds change the text, never the layout.
    LabelHMS->setFixedWidth(LabelHMS->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00*")) + 4);
    row->addWidget(LabelHMS);
}

TMainPanel *TFormAgenda::makePanel(const std::function<TMainPanel *(TFormAgenda &, QWidget *)> &factory,
                                   const QString &title, const QString &name, QWidget *parent)
{
    TMainPanel *panel = factory ? factory(*this, parent) : nullptr;
    if (!panel)
        panel = new TMainPanel(title, name, parent);
    return panel;
}

QWidget *TFormAgenda::buildMiddle(QWidget *parent)
{
    m_middle = new QStackedWidget(parent);

    auto *page = new QWidget(m_middle);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(1, 0, 1, 0);
    column->setSpacing(0);

    RichEditCitation = makeRichEdit(QStringLiteral("RichEditCitation"), page);
    RichEditCitation->setFixedHeight(78);
    RichEditCitation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(RichEditCitation, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->exec(RichEditCitation->viewport()->mapToGlobal(pos)); });
    column->addWidget(RichEditCitation);

    auto *panels = new QWidget(page);
    panels->setFixedHeight(164);
    m_panelStack = new QStackedLayout(panels);
    EphGroupBox = new TEphemerisPanel(panels);
    BioGroupBox = makePanel(m_parts.biorhythm, QStringLiteral("Biorythme"), QStringLiteral("BioGroupBox"), panels);
    CalGroupBox = makePanel(m_parts.calendar, QStringLiteral("Calendrier"), QStringLiteral("CalGroupBox"), panels);
    m_panelStack->addWidget(EphGroupBox);
    m_panelStack->addWidget(BioGroupBox);
    m_panelStack->addWidget(CalGroupBox);
    connect(EphGroupBox, &TEphemerisPanel::SunPictureClicked, this, &TFormAgenda::SunPictureClicked);
    EphGroupBox->RichEditFetes()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EphGroupBox->RichEditFetes(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1->exec(EphGroupBox->RichEditFetes()->viewport()->mapToGlobal(pos));
    });
    column->addWidget(panels);

    AgendaGroupBox = new QGroupBox(QStringLiteral("Agenda"), page);
    AgendaGroupBox->setObjectName(QStringLiteral("AgendaGroupBox"));
    auto *agendaLayout = new QVBoxLayout(AgendaGroupBox);
    agendaLayout->setContentsMargins(2, 0, 2, 2);
    m_agendaStack = new QStackedLayout;
    StringGrid1 = new TAgendaListView(*m_grid, AgendaGroupBox);
    m_agendaStack->addWidget(StringGrid1);
    agendaLayout->addLayout(m_agendaStack);
    connect(StringGrid1, &TAgendaListView::RemanentRowClicked, this, &TFormAgenda::StringGrid1RowClick);
    connect(StringGrid1, &TAgendaListView::RowContextMenu, this, [this](int row, QPoint global) {
        if (std::unique_ptr<QMenu> menu = EventMenu(row))
            menu->exec(global);
    });
    column->addWidget(AgendaGroupBox, 1);
    m_middle->addWidget(page);

    auto *astroPage = new QWidget(m_middle);
    auto *astroColumn = new QVBoxLayout(astroPage);
    astroColumn->setContentsMargins(1, 0, 1, 0);
    AstroGroupBox = makePanel(m_parts.astrology, QStringLiteral("Astrologie"), QStringLiteral("AstroGroupBox"), astroPage);
    astroColumn->addWidget(AstroGroupBox);
    m_middle->addWidget(astroPage);
    return m_middle;
}

QWidget *TFormAgenda::buildBottomBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("BottomBar"));
    bar->setFixedHeight(30);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), bar);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setFixedSize(75, 25);
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormAgenda::BitBtnOKClick);
    row->addWidget(BitBtnOK);
    row->addSpacing(8);
    row->addWidget(makeLabel(QString(), QStringLiteral("Fermeture :"), bar, true));
    LabelFermeture = makeLabel(QStringLiteral("LabelFermeture"), kManualCloseText, bar, false);
    LabelFermeture->setFixedWidth(LabelFermeture->fontMetrics().horizontalAdvance(QStringLiteral("Manuelle")) + 8);
    row->addWidget(LabelFermeture);
    RzLabel1 = new TBlinkingLabel(kWorkingText, bar);
    row->addWidget(RzLabel1);
    row->addStretch(1);

    SpeedButton3 = makeFlatButton(QStringLiteral("SpeedButton3"), bar);
    SpeedButton3->setIcon(ButtonIcon(TButtonIcon::About));
    SpeedButton3->setToolTip(QStringLiteral("Accès à l'historique des versions"));
    SpeedButton3->setEnabled(static_cast<bool>(m_parts.windows.about));
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormAgenda::SpeedButton3Click);
    SpeedButtonConfig = makeFlatButton(QStringLiteral("SpeedButtonConfig"), bar);
    SpeedButtonChercheEvenement = makeFlatButton(QStringLiteral("SpeedButtonChercheEvenement"), bar);
    SpeedButtonAgenda = makeFlatButton(QStringLiteral("SpeedButtonAgenda"), bar);
    SpeedButtonWizard = makeFlatButton(QStringLiteral("SpeedButtonWizard"), bar);
    for (QToolButton *b : {SpeedButton3, SpeedButtonConfig, SpeedButtonChercheEvenement, SpeedButtonAgenda,
                           SpeedButtonWizard})
        row->addWidget(b);
    return bar;
}

void TFormAgenda::buildActions()
{
    auto action = [this](const QString &name, const QKeySequence &key, const QString &text, const QString &hint) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        if (!hint.isEmpty())
            a->setToolTip(hint);
        addAction(a);
        return a;
    };
    ActionWizard = action(QStringLiteral("ActionWizard"), QKeySequence(Qt::CTRL | Qt::Key_W),
                          QStringLiteral("Assistant"), QStringLiteral("Ajoute un événement par l'assistant (Ctrl-W)"));
    ActionAgenda = action(QStringLiteral("ActionAgenda"), QKeySequence(Qt::CTRL | Qt::Key_N),
                          QStringLiteral("Agenda"),
                          QStringLiteral("Accès à la modification des fichiers Agenda (Ctrl-N)"));
    ActionConfig = action(QStringLiteral("ActionConfig"), QKeySequence(Qt::CTRL | Qt::Key_P),
                          QStringLiteral("Préférences"),
                          QStringLiteral("Accès aux préférences et configuration (Ctrl-P)"));
    ActionRechercher = action(QStringLiteral("ActionRechercher"), QKeySequence(Qt::CTRL | Qt::Key_F),
                              QStringLiteral("Rechercher"),
                              QStringLiteral("Recherche un événement dans les fichiers AGENDA (Ctrl-F)"));
    ActionGoEphemeride = action(QStringLiteral("ActionGoEphemeride"), QKeySequence(Qt::Key_F5),
                                QStringLiteral("Ephéméride"), QStringLiteral("Cliquez pour afficher l'éphéméride..."));
    ActionGoBio = action(QStringLiteral("ActionGoBio"), QKeySequence(Qt::Key_F6), QString(), QString());
    ActionGoAstro = action(QStringLiteral("ActionGoAstro"), QKeySequence(Qt::Key_F7), QStringLiteral("Astrologie"),
                           QStringLiteral("Cliquez pour afficher le thème astral..."));
    ActionGoCalendar = action(QStringLiteral("ActionGoCalendar"), QKeySequence(Qt::Key_F8),
                              QStringLiteral("Calendrier"), QStringLiteral("Cliquez pour afficher le calendrier..."));

    ActionWizard->setIcon(ButtonIcon(TButtonIcon::Wizard));
    ActionAgenda->setIcon(ButtonIcon(TButtonIcon::AgendaEditor));
    ActionConfig->setIcon(ButtonIcon(TButtonIcon::Preferences));
    ActionRechercher->setIcon(ButtonIcon(TButtonIcon::Search));
    SpeedButtonWizard->setDefaultAction(ActionWizard);
    SpeedButtonAgenda->setDefaultAction(ActionAgenda);
    SpeedButtonConfig->setDefaultAction(ActionConfig);
    SpeedButtonChercheEvenement->setDefaultAction(ActionRechercher);
    SpeedButtonEph->setDefaultAction(ActionGoEphemeride);
    AstroSpeedButton->setDefaultAction(ActionGoAstro);
    CalSpeedButton->setDefaultAction(ActionGoCalendar);

    connect(ActionWizard, &QAction::triggered, this, &TFormAgenda::SpeedButtonWizardClick);
    connect(ActionAgenda, &QAction::triggered, this, &TFormAgenda::SpeedButtonAgendaClick);
    connect(ActionConfig, &QAction::triggered, this, &TFormAgenda::SpeedButtonConfigClick);
    connect(ActionRechercher, &QAction::triggered, this, &TFormAgenda::SpeedButtonChercheEvenementClick);
    connect(ActionGoEphemeride, &QAction::triggered, this, [this] { ShowPanel(PanelEphemeris); });
    connect(ActionGoBio, &QAction::triggered, this, [this] {
        SetManualClose();
        ShowPanel(PanelBiorhythm);
    });
    connect(ActionGoAstro, &QAction::triggered, this, [this] { ShowPanel(PanelAstrology); });
    connect(ActionGoCalendar, &QAction::triggered, this, [this] { ShowPanel(PanelCalendar); });

    // OK is both the default and the cancel button.
    auto *ok = new QAction(this);
    ok->setObjectName(QStringLiteral("ActionOK"));
    ok->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)});
    ok->setShortcutContext(Qt::WindowShortcut);
    connect(ok, &QAction::triggered, this, &TFormAgenda::BitBtnOKClick);
    addAction(ok);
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
    connect(copyQuotation, &QAction::triggered, this, &TFormAgenda::Couper1Click);
    connect(copyEphemeris, &QAction::triggered, this, &TFormAgenda::CopierEphmrides1Click);
    connect(copyAgenda, &QAction::triggered, this, &TFormAgenda::CopierAgenda1Click);
}

void TFormAgenda::SetSoundPlayer(TLevelSoundPlayer *player)
{
    m_grid->SetSoundPlayer(player ? player : &m_soundPlayer);
}

// ---------------------------------------------------------------------------
// Start-up, settings, panels

void TFormAgenda::Start()
{
    // 4. Nothing works without the active subject's birth date.
    auto birthMissing = [this] {
        return m_params.AstroBio.Sujet[static_cast<size_t>(m_params.AstroBio.ActiveSujet == 1 ? 1 : 0)]
            .DateNaiss.isZero();
    };
    while (birthMissing() && m_parts.windows.preferences)
        SpeedButtonConfigClick();
    // 5. After an update, what changed.
    if (m_params.Version < CurrentVersion() && m_parts.windows.versionHistory)
        m_parts.windows.versionHistory(this);
    // 6. The design size is the smallest the window gets.
    m_designWidth = kDesignWidth;
    m_designHeight = kDesignHeight;
    setMinimumSize(m_designWidth, m_designHeight);
    // 7 to 9. Size and place.
    TWindowPlacement placement;
    placement.designWidth = m_designWidth;
    placement.designHeight = m_designHeight;
    placement.keepSize = m_params.General.KeepWindowSize;
    placement.keepPos = m_params.General.KeepWindowPos;
    placement.saved = {m_params.left, m_params.top, m_params.width, m_params.height};
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        placement.screenWidth = s->geometry().width();
        placement.screenHeight = s->geometry().height();
    }
    const TWindowRect r = StartGeometry(placement);
    resize(r.width, r.height);
    move(r.left, r.top);
    // 10 to 12. The list's columns follow its font (SetLook); the tint.
    tintPanels();
    // 13, 14.
    ApplySettings();
    SetTimerAndActions(true);
}

void TFormAgenda::tintPanels()
{
    const QColor tint = ToQColor(TintPanelColour(PaletteLookup(palette())));
    QPalette pal = StatusLine->palette();
    pal.setColor(QPalette::Window, tint);
    StatusLine->setPalette(pal);
    EphGroupBox->SetTint(tint);
}

void TFormAgenda::applyListLook()
{
    TAgendaListLook look;
    look.gridFont = GridFont();
    for (int k = 0; k < 4; ++k) {
        // A level of each class gives the class's entry.
        static constexpr int kLevelOfClass[4] = {0, 1, 2, 5};
        const TLevelFont lf = LevelFont(m_params, kLevelOfClass[k]);
        look.levelFonts[static_cast<size_t>(k)] = ApplyLevelFont(look.gridFont, lf);
        look.levelColours[static_cast<size_t>(k)] = StoredColour(lf.Color, palette());
    }
    for (int k = 0; k < 4; ++k)
        look.backgrounds[static_cast<size_t>(k)] = StoredColour(m_agendaOptions.GColor[static_cast<size_t>(k)], palette());
    look.gridBackground = palette().color(QPalette::Button);
    look.textColour = palette().color(QPalette::WindowText);
    look.horizontalLines = m_params.Colors.GridHLine;
    StringGrid1->SetLook(look);
}

void TFormAgenda::ApplySettings()
{
    m_countdown.Reset(m_params.General.TimeToClose);
    setWindowTitle(m_captionBase);
    const bool onTop = m_params.General.StayOnTop;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // The agenda's settings as they are now; the last check survives.
    m_agendaOptions = AgendaOptionsFrom(m_params);
    applyListLook();
    m_tickMemory.Reset();
    if (m_countdown.Manual())
        LabelFermeture->setText(kManualCloseText);
    const TDateTime today = Clock::today();
    for (TMainPanel *p : {BioGroupBox, AstroGroupBox, CalGroupBox})
        p->SettingsApplied(today);
    ShowPanel(m_params.General.StartingPanel);
    Timer1Timer();
}

void TFormAgenda::ShowPanel(int panel)
{
    m_panel = panel >= PanelBiorhythm && panel <= PanelCalendar ? panel : PanelEphemeris;
    switch (m_panel) {
    case PanelBiorhythm:
        m_panelStack->setCurrentWidget(BioGroupBox);
        break;
    case PanelCalendar:
        m_panelStack->setCurrentWidget(CalGroupBox);
        break;
    case PanelAstrology:
        break;
    default:
        m_panelStack->setCurrentWidget(EphGroupBox);
        break;
    }
    m_middle->setCurrentIndex(m_panel == PanelAstrology ? 1 : 0);
    updateSwitchControl();
}

void TFormAgenda::updateSwitchControl()
{
    PaintBoxSmallBio->setVisible(m_panel == PanelEphemeris && m_bioShown);
    AstroSpeedButton->setVisible(m_panel == PanelBiorhythm);
    CalSpeedButton->setVisible(m_panel == PanelAstrology);
    SpeedButtonEph->setVisible(m_panel == PanelCalendar);
}

void TFormAgenda::SetManualClose()
{
    m_countdown.SetManual();
    LabelFermeture->setText(kManualCloseText);
}

void TFormAgenda::updateActionStates()
{
    const TSecondaryWindows &w = m_parts.windows;
    const bool on = m_actionsOn;
    ActionWizard->setEnabled(on && w.wizard && w.agendaEditor);
    ActionAgenda->setEnabled(on && static_cast<bool>(w.agendaEditor));
    ActionConfig->setEnabled(on && static_cast<bool>(w.preferences));
    ActionRechercher->setEnabled(on && static_cast<bool>(w.search));
    for (QAction *a : {ActionGoEphemeride, ActionGoBio, ActionGoAstro, ActionGoCalendar})
        a->setEnabled(on);
}

void TFormAgenda::SetTimerAndActions(bool on)
{
    // A closed window's clock stays off: its tick would show it again.
    if (m_closed)
        on = false;
    m_actionsOn = on;
    if (on)
        Timer1.start();
    else
        Timer1.stop();
    updateActionStates();
}

TMainPanel *TFormAgenda::currentMainPanel() const
{
    switch (m_panel) {
    case PanelBiorhythm: return BioGroupBox;
    case PanelAstrology: return AstroGroupBox;
    case PanelCalendar: return CalGroupBox;
    default: return nullptr;
    }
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
    const TDateTime now = Clock::now();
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
    LabelHMS->setText(ClockText(now, m_zone.daylight));
    for (TMainPanel *p : {BioGroupBox, AstroGroupBox, CalGroupBox})
        p->EverySecond(now);
    if (const auto text = m_countdown.Tick())
        LabelFermeture->setText(*text);

    if (!isVisible())
        show();

    const TTickWork work = m_tickMemory.Advance(now);
    if (work.newMinute) {
        for (TMainPanel *p : {BioGroupBox, AstroGroupBox, CalGroupBox})
            p->NewMinute(now);
    }
    if (work.newHour) {
        ShowGreeting(hour * 100 + minute, day, month, year);
        ComputeMoonPhase(day, month, year);
    }
    if (work.newDay) {
        ShowDateText(day, month, year);
        ShowQuotation(day, month, year);
        ShowSunTimes(day, month, year);
        ShowDayNumbers(day, month, year);
        ComputeDaysAlive(day, month, year);
        ShowSaintsAndEphemerides(day, month, year);
        refreshAgenda(day, month, year);
    } else if (m_agendaPending && !m_refresh->IsRunning()) {
        refreshAgenda(day, month, year);
    }
    --m_tickDepth;
    if (m_tickDepth == 0 && m_countdown.Expired())
        close();
}

void TFormAgenda::ShowGreeting(int hhmm, int day, int month, int year)
{
    const int active = m_params.AstroBio.ActiveSujet == 1 ? 1 : 0;
    LabelUserWhite->SetFullText(
        GreetingText(hhmm, day, month, year, m_params.AstroBio.Sujet[static_cast<size_t>(active)].NomComplet));
}

void TFormAgenda::ComputeMoonPhase(int day, int month, int year)
{
    EphGroupBox->Moon()->SetPhase(agenda::ComputeMoonPhase(day, month, year));
}

void TFormAgenda::ShowDateText(int day, int month, int year)
{
    LabelJMA->setText(LongDateText(day, month, year));
}

void TFormAgenda::ShowQuotation(int day, int month, int year)
{
    const TQuotation q = QuotationOfDay(ProgramDir() + kQuotationFile, TDateTime::fromYmd(year, month, day));
    TRichEditSink sink(RichEditCitation);
    sink.clear();
    sink.setAlignment(TTextAlign::Centre);
    sink.appendRun(q.quotation, runStyle(QStringLiteral("Arial"), 10, true, true));
    sink.endLine();
    sink.appendRun(q.author, runStyle(QStringLiteral("MS Sans Serif"), 8));
}

void TFormAgenda::ShowSunTimes(int day, int month, int year)
{
    const TDateTime date = TDateTime::fromYmd(year, month, day);
    // The offset of the day itself, not of the moment the day changed: on the
    // nights summer time begins or ends the two differ.
    const double zone = ZoneOffsetHours(platform::LocalTimeZoneAtNoon(year, month, day).biasMinutes);
    EphGroupBox->Column(1)->SetTexts(SunTexts(ComputeDayLength(m_params.Latitude1, m_params.Longitude1, date, zone)),
                                     PlaceLabel(m_params.Latitude1, m_params.Longitude1));
    if (m_params.ShowVille2)
        EphGroupBox->Column(2)->SetTexts(
            SunTexts(ComputeDayLength(m_params.Latitude2, m_params.Longitude2, date, zone)),
            PlaceLabel(m_params.Latitude2, m_params.Longitude2));
    EphGroupBox->ShowSecondPlace(m_params.ShowVille2);
}

void TFormAgenda::ShowDayNumbers(int day, int month, int year)
{
    LabelJour->setText(DayOfYearText(day, month, year));
    LabelSemaine->setText(QString::number(WeekNumber(day, month, year)));
}

void TFormAgenda::updateBioCounts(TDateTime today)
{
    const auto &subjects = m_params.AstroBio.Sujet;
    const int active = m_params.AstroBio.ActiveSujet == 1 ? 1 : 0;
    m_bioShown = !subjects[static_cast<size_t>(active)].DateNaiss.isZero();
    if (m_bioShown) {
        m_bioDays[0] = BioDayCount(today, subjects[0].DateNaiss);
        m_bioDays[1] = BioDayCount(today, subjects[1].DateNaiss);
        PaintBoxSmallBio->SetDayCount(m_bioDays[active]);
    }
    updateSwitchControl();
}

void TFormAgenda::ComputeDaysAlive(int day, int month, int year)
{
    const TDateTime today = TDateTime::fromYmd(year, month, day);
    updateBioCounts(today);
    BioGroupBox->NewDay(today);
}

void TFormAgenda::ShowSaintsAndEphemerides(int day, int month, int year)
{
    (void)year;
    const TSaintsAndEphemerides s = SaintsAndEphemerides(ProgramDir(), day, month);
    TRichEditSink sink(EphGroupBox->RichEditFetes());
    const TTextStyle plain = runStyle(QStringLiteral("MS Sans Serif"), 8);
    sink.clear();
    sink.appendRun(s.saints, plain);
    sink.endLine();
    sink.appendRun(QString(), plain);
    sink.endLine();
    sink.appendRun(s.ephemeris, plain);
    m_dayFileMessages = s.fileMessages;
}

void TFormAgenda::refreshAgenda(int day, int month, int year)
{
    // Cleared before the refresh: a request that a nested tick makes while this
    // one runs (a waiting command) is kept for a later tick.
    m_agendaPending = false;
    if (m_refresh->RefreshAgenda(day, month, year) == TRefreshResult::Skipped) {
        m_agendaPending = true;
        return;
    }
    m_params.LastCheck = m_agendaOptions.LastCheck;
    // Reported after the refresh, which starts from an empty list.
    for (const QString &message : m_dayFileMessages)
        m_grid->AddMessageRow(QStringLiteral("!! ") + message);
    StringGrid1->ModelReset();
}

void TFormAgenda::setWorking(bool working)
{
    RzLabel1->SetBlinking(working);
}

// ---------------------------------------------------------------------------
// Header and agenda list

void TFormAgenda::LabelUserWhiteClick()
{
    m_params.AstroBio.ActiveSujet = m_params.AstroBio.ActiveSujet == 1 ? 0 : 1;
    const TDateTime now = Clock::now();
    int year, month, day, hour, minute, second, msec;
    now.decode(year, month, day);
    now.decodeTime(hour, minute, second, msec);
    updateBioCounts(now.datePart());
    for (TMainPanel *p : {BioGroupBox, AstroGroupBox, CalGroupBox})
        p->SubjectChanged();
    ShowGreeting(hour * 100 + minute, day, month, year);
}

void TFormAgenda::PaintBoxSmallBioClick()
{
    SetManualClose();
    ShowPanel(PanelBiorhythm);
}

void TFormAgenda::PaintBoxSmallBioRightClick()
{
    SetManualClose();
    ShowPanel(PanelCalendar);
}

void TFormAgenda::StringGrid1RowClick(int row)
{
    if (m_grid->ToggleAcknowledged(row))
        StringGrid1->RowChanged(row);
}

std::unique_ptr<QMenu> TFormAgenda::EventMenu(int row)
{
    const TAgendaRowMenu menu = m_grid->MenuFor(row);
    if (!menu.opens)
        return nullptr;
    const TAgendaRow &r = m_grid->Row(row);
    m_context.event.reset();
    if (r.Event)
        m_context.event = *r.Event;
    m_context.text = r.Text;

    auto popup = std::make_unique<QMenu>(this);
    popup->setObjectName(QStringLiteral("PopupMenuEvenement"));
    QAction *title = popup->addAction(menu.title);
    title->setObjectName(QStringLiteral("TitleItem"));
    QFont bold = popup->font();
    bold.setBold(true);
    title->setFont(bold);
    popup->addSeparator();

    // Deleting or changing a line while a refresh runs would free the remanent
    // entries its rows point at.
    const bool changes = menu.eventEntries && !m_refresh->IsRunning();
    QAction *remanent = popup->addAction(QStringLiteral("Evénement rémanent"));
    remanent->setObjectName(QStringLiteral("RemanantItem"));
    remanent->setCheckable(true);
    remanent->setChecked(menu.remanentChecked);
    remanent->setEnabled(changes);
    connect(remanent, &QAction::triggered, this, &TFormAgenda::RemanantItemClick);
    QAction *modify = popup->addAction(QStringLiteral("Modifier l'événement"));
    modify->setObjectName(QStringLiteral("ModifItem"));
    modify->setEnabled(menu.eventEntries && m_parts.windows.agendaEditor);
    connect(modify, &QAction::triggered, this, &TFormAgenda::ModifItemClick);
    QAction *remove = popup->addAction(QStringLiteral("Supprimer l'événement"));
    remove->setObjectName(QStringLiteral("SupprimeEvent"));
    remove->setEnabled(changes);
    connect(remove, &QAction::triggered, this, &TFormAgenda::SupprimeEventClick);
    popup->addSeparator();

    TAgendaFnList files;
    files.GetAgendaFnList(kUserAgendaFile, m_params.General.DataPath);
    const QString captions[4] = {menu.addEventCaption, QStringLiteral("Ajouter un événement dans 1 semaine"),
                                 QStringLiteral("Ajouter un événement dans 2 semaines"),
                                 QStringLiteral("Ajouter un événement dans 1 mois")};
    const QString names[4] = {QStringLiteral("AddEvent"), QStringLiteral("AddEvent1S"), QStringLiteral("AddEvent2S"),
                              QStringLiteral("AddEvent1M")};
    for (int k = 0; k < 4; ++k) {
        QMenu *sub = popup->addMenu(captions[k]);
        sub->setObjectName(names[k]);
        sub->menuAction()->setObjectName(names[k]);
        const TDateTime date = menu.addDates[k];
        for (int i = 0; i < files.Count(); ++i) {
            QAction *item = sub->addAction(files.Strings(i));
            item->setEnabled(static_cast<bool>(m_parts.windows.agendaEditor));
            connect(item, &QAction::triggered, this, [this, i, date] { AddEventFromMenu(i, date); });
        }
    }
    return popup;
}

void TFormAgenda::runEventAction(bool (*action)(const TAgEvent &, const QString &, TREventList &,
                                                const std::function<void()> &))
{
    if (!m_context.event || m_refresh->IsRunning())
        return;
    const TAgEvent event = *m_context.event;
    SetTimerAndActions(false);
    bool committed = false;
    action(event, m_context.text, m_params.REvents, [this, &committed] {
        committed = true;
        // The rows point into the store, which is about to change.
        m_grid->ClearAgendaGrid();
        StringGrid1->ModelReset();
    });
    SetTimerAndActions(true);
    if (committed)
        ApplySettings();
}

void TFormAgenda::SupprimeEventClick()
{
    runEventAction(&DeleteAgendaEvent);
}

void TFormAgenda::RemanantItemClick()
{
    runEventAction(&ToggleEventRemanence);
}

void TFormAgenda::ModifItemClick()
{
    if (!m_context.event)
        return;
    TAgendaFnList files;
    files.GetAgendaFnList(kUserAgendaFile, m_params.General.DataPath);
    const TAgEvent event = *m_context.event;
    OpenAgendaEditor(files.GetIndex(event.SourceFn), event.Line, false, false);
}

void TFormAgenda::AddEventFromMenu(int fileIndex, TDateTime date)
{
    OpenAgendaEditor(fileIndex, NewEventLine(date), false, true);
}

void TFormAgenda::CopierAgenda1Click()
{
    QGuiApplication::clipboard()->setText(m_grid->CopyText());
}

void TFormAgenda::Couper1Click()
{
    QGuiApplication::clipboard()->setText(RichEditCitation->toPlainText());
}

void TFormAgenda::CopierEphmrides1Click()
{
    QGuiApplication::clipboard()->setText(EphGroupBox->RichEditFetes()->toPlainText());
}

// ---------------------------------------------------------------------------
// Secondary windows

void TFormAgenda::OpenAgendaEditor(int fileIndex, const QString &line, bool markModified, bool addLine)
{
    if (!m_parts.windows.agendaEditor)
        return;
    SetTimerAndActions(false);
    const int result = m_parts.windows.agendaEditor(this, m_editorMemory, fileIndex, line, markModified, addLine);
    show();
    SetTimerAndActions(true);
    if (result == 2)
        ApplySettings();
}

void TFormAgenda::SpeedButtonConfigClick()
{
    if (!m_parts.windows.preferences)
        return;
    SetTimerAndActions(false);
    hide();
    int page = m_preferencesPage;
    const bool ok = m_parts.windows.preferences(this, m_params, page);
    if (ok)
        m_preferencesPage = page;
    show();
    SetTimerAndActions(true);
    if (ok)
        ApplySettings();
}

void TFormAgenda::SpeedButtonAgendaClick()
{
    OpenAgendaEditor(m_editorMemory.fileIndex, QString(), false, false);
}

void TFormAgenda::SpeedButtonWizardClick()
{
    if (!m_parts.windows.wizard)
        return;
    SetTimerAndActions(false);
    int fileIndex = 0;
    QString line;
    const bool ok = m_parts.windows.wizard(this, fileIndex, line);
    SetTimerAndActions(true);
    if (ok)
        OpenAgendaEditor(fileIndex, line, true, true);
}

void TFormAgenda::SpeedButtonChercheEvenementClick()
{
    if (!m_parts.windows.search)
        return;
    SetTimerAndActions(false);
    hide();
    const bool changed = m_parts.windows.search(this);
    show();
    SetTimerAndActions(true);
    if (changed)
        ApplySettings();
}

void TFormAgenda::SpeedButton3Click()
{
    if (!m_parts.windows.about)
        return;
    SetTimerAndActions(false);
    hide();
    m_parts.windows.about(this);
    show();
    SetTimerAndActions(true);
}

// ---------------------------------------------------------------------------
// Closing, mouse

void TFormAgenda::BitBtnOKClick()
{
    close();
}

void TFormAgenda::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!TickComplete()) {
        event->ignore();
        return;
    }
    SetTimerAndActions(false);
    RzLabel1->SetBlinking(false);
    m_params.top = y();
    m_params.left = x();
    m_params.width = width();
    m_params.height = height();
    m_params.LastCheck = m_agendaOptions.LastCheck;
    // The rows point into the remanent store, which the save releases.
    m_grid->ClearAgendaGrid();
    StringGrid1->ModelReset();
    SaveSettings(m_params, m_environment);
    m_closed = true;
    event->accept();
    // Queued: a close during start-up comes before the event loop runs, and a
    // quit() then would be lost, leaving the program running without a window.
    if (m_endsProgram)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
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
    if (TMainPanel *p = currentMainPanel(); p && p->WindowWheel(event->angleDelta().y()))
        event->accept();
    else
        QMainWindow::wheelEvent(event);
}

bool TFormAgenda::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelUserWhite && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !mouse->modifiers().testFlag(Qt::ShiftModifier)) {
            LabelUserWhiteClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace agenda
