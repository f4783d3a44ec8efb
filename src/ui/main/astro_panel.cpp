#include "ui/main/astro_panel.h"

#include "astro/script_archive.h"
#include "astro/vocabulary.h"
#include "core/common/clock.h"
#include "core/common/messages.h"
#include "core/window/window_clock.h"
#include "draw/chart_icons.h"
#include "draw/chart_wheel.h"
#include "settings/cities.h"
#include "settings/display_colours.h"
#include "ui/common/accessible_role.h"
#include "ui/common/button_like.h"
#include "ui/common/plugins.h"
#include "ui/common/printer_setup.h"
#include "ui/common/qt_colours.h"
#include "ui/dialogs/form_interprete.h"
#include "ui/main/panel_host.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

namespace {

TChartPlace placeOf(double latitude, double longitude)
{
    return {latitude, longitude, PlaceLabel(latitude, longitude)};
}

} // namespace

// ---------------------------------------------------------------------------
// Small controls

TSignPicture::TSignPicture(int sign, QWidget *parent)
    : TSvgPicture(QStringLiteral("pictures/signe_") + SignPictureName(sign).mid(5).toLower() + QStringLiteral(".svg"),
                  QSize(128, 128), parent),
      m_sign(sign)
{
    setObjectName(SignPictureName(sign));
    if (sign >= 1 && sign <= 12)
        setAccessibleName(QStringLiteral("Signe du Soleil : ") + Signs[static_cast<size_t>(sign)].name.trimmed());
}

TChartWheelView::TChartWheelView(QWidget *parent) : QWidget(parent)
{
    SetAccessibleRole(this, QAccessible::Graphic);
    setObjectName(QStringLiteral("PaintBox4"));
    setAccessibleName(QStringLiteral("Roue du thème"));
    setMinimumSize(100, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TChartWheelView::SetChart(const TThemeAstral *chart)
{
    m_chart = chart;
    update();
}

void TChartWheelView::paintEvent(QPaintEvent *)
{
    if (!m_chart)
        return;
    QPainter p(this);
    SetWheelMapping(p, size());
    DrawChartWheel(p, false, false, *m_chart);
}

TTitleStrip::TTitleStrip(QWidget *parent) : TVerticalLabel(TStripDirection::BottomToTop, parent)
{
    setFixedWidth(15);
    setMinimumHeight(40);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // It changes the chart shown, as a button would.
    SetAccessibleRole(this, QAccessible::PushButton);
}

void TTitleStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsClickRelease(this, event))
        emit clicked();
}

void TTitleStrip::keyPressEvent(QKeyEvent *event)
{
    if (IsActivationKey(event))
        emit clicked();
    else
        TVerticalLabel::keyPressEvent(event);
}

void TTitleStrip::paintEvent(QPaintEvent *event)
{
    TVerticalLabel::paintEvent(event);
    QPainter p(this);
    PaintFocusFrame(p, this, rect().adjusted(1, 1, -1, -1));
}

// ---------------------------------------------------------------------------
// The panel

TAstroPanel::TAstroPanel(TPanelHost &host, QWidget *parent)
    : TMainPanel(QStringLiteral("Astrologie"), QStringLiteral("AstroGroupBox"), parent),
      m_host(host)
{
    setContextMenuPolicy(Qt::PreventContextMenu);

    // Left: the Sun's sign, the list and its title, the buttons and the time.
    auto *signs = new QWidget(this);
    signs->setFixedSize(128, 128);
    auto *signGrid = new QGridLayout(signs);
    signGrid->setContentsMargins(0, 0, 0, 0);
    for (int sign = 1; sign <= 12; ++sign) {
        auto *picture = new TSignPicture(sign, signs);
        signGrid->addWidget(picture, 0, 0);
        picture->hide();
        picture->setEnabled(false);
        m_signs[static_cast<size_t>(sign - 1)] = picture;
    }

    Label17 = new TClickLabel(this);
    Label17->setObjectName(QStringLiteral("Label17"));
    QFont bold = font();
    bold.setBold(true);
    Label17->setFont(bold);
    Label17->setToolTip(QStringLiteral("Cliquez basculer de Planètes à Maisons"));
    Label17->setAccessibleName(QStringLiteral("Planètes ou maisons"));
    Label17->setText(ChartListTitle(m_mode));
    connect(Label17, &TClickLabel::clicked, this, &TAstroPanel::Label17Click);

    RichEditAstroPos = new QTextEdit(this);
    RichEditAstroPos->setObjectName(QStringLiteral("RichEditAstroPos"));
    RichEditAstroPos->setReadOnly(true);
    RichEditAstroPos->setFrameShape(QFrame::NoFrame);
    RichEditAstroPos->setFixedSize(127, 177);
    RichEditAstroPos->setLineWrapMode(QTextEdit::NoWrap);
    RichEditAstroPos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEditAstroPos->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEditAstroPos->setContextMenuPolicy(Qt::PreventContextMenu);
    RichEditAstroPos->setTabChangesFocus(true);
    RichEditAstroPos->document()->setDocumentMargin(2);
    RichEditAstroPos->setAccessibleName(QStringLiteral("Positions du thème"));

    auto makeButton = [this](const QString &name, TChartIcon icon, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setFixedSize(23, 22);
        b->setIcon(ChartIcon(icon));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    SpeedButton1 = makeButton(QStringLiteral("SpeedButton1"), TChartIcon::Interpretation,
                              QStringLiteral("Interprétation du thème astral courant..."));
    SpeedButton2 = makeButton(QStringLiteral("SpeedButton2"), TChartIcon::Print,
                              QStringLiteral("Impression du thème astral courant"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TAstroPanel::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TAstroPanel::SpeedButton2Click);

    auto *gmtCaption = new QLabel(QStringLiteral("GMT :"), this);
    LabelGMT = new QLabel(this);
    LabelGMT->setObjectName(QStringLiteral("LabelGMT"));
    LabelGMT->setFont(bold);
    LabelGMT->setToolTip(QStringLiteral("Heure au niveau du méridien de Greenwich"));
    gmtCaption->setBuddy(LabelGMT);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addSpacing(6);
    buttons->addWidget(gmtCaption);
    buttons->addWidget(LabelGMT);
    buttons->addStretch(1);

    auto *left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(signs, 0, Qt::AlignHCenter);
    left->addWidget(Label17);
    left->addWidget(RichEditAstroPos);
    left->addStretch(1);
    left->addLayout(buttons);

    // Middle: the wheel on its tinted frame; right: the title strip.
    PanelAstro = new QFrame(this);
    PanelAstro->setObjectName(QStringLiteral("PanelAstro"));
    PanelAstro->setFrameShape(QFrame::StyledPanel);
    PanelAstro->setFrameShadow(QFrame::Sunken);
    PanelAstro->setAutoFillBackground(true);
    PanelAstro->setMinimumSize(200, 200);
    auto *frame = new QVBoxLayout(PanelAstro);
    frame->setContentsMargins(2, 2, 2, 2);
    PaintBox4 = new TChartWheelView(PanelAstro);
    PaintBox4->SetChart(&m_shown.chart);
    frame->addWidget(PaintBox4);

    RzLabel2 = new TTitleStrip(this);
    RzLabel2->setObjectName(QStringLiteral("RzLabel2"));
    RzLabel2->setToolTip(QStringLiteral("Cliquez pour changer de sujet"));
    RzLabel2->setAccessibleName(QStringLiteral("Changer de sujet"));
    connect(RzLabel2, &TTitleStrip::clicked, this, &TAstroPanel::RzLabel2Click);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 4);
    row->setSpacing(4);
    row->addLayout(left);
    row->addWidget(PanelAstro, 1);
    row->addWidget(RzLabel2);

    setTabOrder(Label17, RichEditAstroPos);
    setTabOrder(RichEditAstroPos, SpeedButton1);
    setTabOrder(SpeedButton1, SpeedButton2);
    setTabOrder(SpeedButton2, RzLabel2);

    SetTint(ToQColor(TintPanelColour(PaletteLookup(palette()))));
}

void TAstroPanel::SetTint(const QColor &colour)
{
    QPalette p = PanelAstro->palette();
    p.setColor(QPalette::Window, colour);
    PanelAstro->setPalette(p);
}

TChartSources TAstroPanel::sources() const
{
    const TParams &p = m_host.Params();
    TChartSources s;
    s.places[0] = placeOf(p.Latitude1, p.Longitude1);
    s.places[1] = placeOf(p.Latitude2, p.Longitude2);
    for (size_t k = 0; k < 2; ++k) {
        const TSujet &subject = p.AstroBio.Sujet[k];
        s.subjects[k] = {subject.NomComplet, subject.DateNaiss, subject.HeureNaiss,
                         placeOf(subject.LieuNaissLatitude, subject.LieuNaissLongitude)};
    }
    s.precise = p.AstroBio.PreciseChart;
    return s;
}

void TAstroPanel::NewMinute(TDateTime now)
{
    ShowChart(now);
}

void TAstroPanel::ShowChart(TDateTime now)
{
    ComputeShownChart(m_shown, sources(), m_host.Params().AstralIndex, now, TimeZoneAt(now).biasMinutes);
    // The strip's name is the title it paints; the wheel says whose it is.
    RzLabel2->SetText(m_shown.title);
    if (PaintBox4->accessibleDescription() != m_shown.title.trimmed())
        PaintBox4->setAccessibleDescription(m_shown.title.trimmed());
    LabelGMT->setText(m_shown.gmtText);
    showSignOf(m_shown.chart.PointSign[PtSun]);
    Label17->setText(ChartListTitle(m_mode));
    const QString list = ChartListLines(m_shown.chart, m_mode).join(QLatin1Char('\n'));
    if (list != RichEditAstroPos->toPlainText())
        RichEditAstroPos->setPlainText(list);
    PaintBox4->update();
}

void TAstroPanel::setListFont()
{
    // The list takes its font only once the panel shows: hidden, the panel
    // that the clock updates every minute has no font of its own to load.
    if (!m_listFontSet) {
        m_listFontSet = true;
        RichEditAstroPos->setFont(QFont(QStringLiteral("Courier New"), 8));
    }
}

bool TAstroPanel::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        setListFont();
    return TMainPanel::event(event);
}

void TAstroPanel::showSignOf(int sign)
{
    const QString shown = SignPictureName(sign);
    for (TSignPicture *picture : m_signs) {
        const bool on = picture->objectName() == shown;
        picture->setVisible(on);
        picture->setEnabled(on);
    }
}

void TAstroPanel::Label17Click()
{
    m_mode = m_mode == TChartListMode::Planets ? TChartListMode::Houses : TChartListMode::Planets;
    ShowChart(TClock::Now());
}

void TAstroPanel::RzLabel2Click()
{
    TParams &p = m_host.Params();
    p.AstralIndex = NextAstralIndex(p.AstralIndex, sources());
    ShowChart(TClock::Now());
}

void TAstroPanel::SpeedButton1Click()
{
    const QString title = RzLabel2->Text();
    m_host.RunModal(TMainWindowWhileOpen::Visible, [&] {
        TFormInterprete form(window());
        const std::unique_ptr<TScriptArchive> archive =
            OpenScriptArchive(DefaultArchivePath(), m_host.Params().AstroBio.ArchivePassword);
        form.WriteReport(*archive, title, m_shown.chart, m_shown.instantGmt);
        form.exec();
        return false;
    });
}

void TAstroPanel::SpeedButton2Click()
{
    // The printer set-up leaves the clock running.
    TPrintJob job;
    job.docName = RzLabel2->Text().trimmed();
    if (PrintPages(job, this, [this](QPagedPaintDevice &device) { return PrintChart(device); })
        == TPrintOutcome::Failed)
        ShowWarning(kPrintFailedText);
}

bool TAstroPanel::PrintChart(QPagedPaintDevice &device)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    PaintChartPage(p, QSize(p.device()->width(), p.device()->height()),
                   ChartPrintHeader(RzLabel2->Text(), m_shown.instantGmt, m_shown.chart.Method.precise),
                   QFont(QStringLiteral("Arial"), 12), m_host.Params().AstroBio.ColorPrint, m_shown.chart);
    return p.end();
}

} // namespace agenda
