#include "ui/main/biorhythm_panel.h"

#include "core/common/messages.h"
#include "draw/biorhythm_curves.h"
#include "draw/button_icons.h"
#include "ui/common/accessible_role.h"
#include "ui/common/button_like.h"
#include "ui/common/printer_setup.h"
#include "ui/common/rich_edit_sink.h"
#include "ui/main/panel_host.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <tuple>

namespace agenda {

namespace {

const QString kPrintHint = QStringLiteral("Impression du biorythme courant");

QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent, const QColor &colour = QColor())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    if (colour.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    }
    return l;
}

QColor curveColour(TBioCurve curve)
{
    const TColor c = BioCurves[static_cast<size_t>(curve)].colour;
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

} // namespace

// PaintBox3: the graph. It paints and hands its mouse and keys to the panel.
class TBioPaintBox : public QWidget {
public:
    explicit TBioPaintBox(TBioPanel &panel) : QWidget(&panel), m_panel(panel)
    {
        SetAccessibleRole(this, QAccessible::Chart);
        setObjectName(QStringLiteral("PaintBox3"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("Courbes du biorythme"));
        setAccessibleDescription(
            QStringLiteral("Glisser : jours précédents ou suivants ; Ctrl+glisser : zoom ; double clic : aujourd'hui ; "
                           "clic droit : deux sujets ; Ctrl+clic droit : changer de sujet ; molette : un mois"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The axes are white: on today's light window colours they need a
        // ground a shade darker, as the button face of older desktops was.
        p.fillRect(rect(), palette().color(QPalette::Window).darker(112));
        m_panel.PaintBox3Paint(p);
        PaintFocusFrame(p, this, rect());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_panel.PaintBox3MouseDown(event->button(), event->modifiers(), event->position().toPoint().x());
    }
    void mouseMoveEvent(QMouseEvent *event) override { m_panel.PaintBox3MouseMove(event->position().toPoint().x()); }
    void mouseReleaseEvent(QMouseEvent *event) override { m_panel.PaintBox3MouseUp(event->button()); }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // The second press of a right double click is a press like the first.
        if (event->button() == Qt::LeftButton)
            m_panel.PaintBox3DblClick();
        else
            mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!m_panel.PaintBox3Key(event->key()))
            QWidget::keyPressEvent(event);
    }

private:
    TBioPanel &m_panel;
};

TBioPanel::TBioPanel(TPanelHost &host, QWidget *parent)
    : TMainPanel(QStringLiteral("Biorythme"), QStringLiteral("BioGroupBox"), parent),
      m_host(host)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(2);
    PaintBox3 = new TBioPaintBox(*this);
    row->addWidget(PaintBox3, 1);

    // The values, the comment and the print button keep their width (the
    // widest name and value side by side, "Intellectuel : -14% Médiocre");
    // the graph takes whatever the window gives, 339 at the design width.
    auto *side = new QWidget(this);
    side->setFixedWidth(136);
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *values = new QGridLayout;
    values->setContentsMargins(0, 0, 0, 0);
    values->setHorizontalSpacing(2);
    values->setVerticalSpacing(0);
    auto nameLabel = [side](const char *name, TBioCurve curve) {
        return makeLabel(QString::fromLatin1(name), BioCurves[static_cast<size_t>(curve)].label, side,
                         curveColour(curve));
    };
    Label10 = nameLabel("Label10", BioIntellectual);
    Label11 = nameLabel("Label11", BioEmotional);
    Label9 = nameLabel("Label9", BioPhysical);
    Label12 = makeLabel(QStringLiteral("Label12"), QString(), side);
    Label13 = makeLabel(QStringLiteral("Label13"), QString(), side);
    Label14 = makeLabel(QStringLiteral("Label14"), QString(), side);
    int r = 0;
    for (auto [name, value] : {std::pair{Label10, Label12}, {Label11, Label13}, {Label9, Label14}}) {
        values->addWidget(name, r, 0);
        values->addWidget(value, r, 1);
        ++r;
    }
    values->setColumnStretch(1, 1);
    column->addLayout(values);

    RichEdit1 = new QTextEdit(side);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("Commentaire du biorythme"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    RichEdit1->setFocusPolicy(Qt::NoFocus);
    RichEdit1->setTextInteractionFlags(Qt::NoTextInteraction);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setContextMenuPolicy(Qt::NoContextMenu);
    RichEdit1->viewport()->setAutoFillBackground(false);
    RichEdit1->document()->setDocumentMargin(1);
    RichEdit1->setMinimumSize(120, 60);
    // The wheel over the comment is the window's, as everywhere on the panel.
    RichEdit1->viewport()->installEventFilter(this);
    column->addWidget(RichEdit1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    SpeedButton4 = new QToolButton(side);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setAutoRaise(true);
    SpeedButton4->setFixedSize(23, 22);
    SpeedButton4->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    SpeedButton4->setIcon(ButtonIcon(TButtonIcon::Print));
    SpeedButton4->setToolTip(kPrintHint);
    SpeedButton4->setAccessibleName(kPrintHint);
    SpeedButton4->setFocusPolicy(Qt::TabFocus);
    connect(SpeedButton4, &QToolButton::clicked, this, &TBioPanel::SpeedButton4Click);
    buttons->addWidget(SpeedButton4);
    column->addLayout(buttons);
    row->addWidget(side);

    setTabOrder(PaintBox3, SpeedButton4);
}

QWidget *TBioPanel::Graph() const
{
    return PaintBox3;
}

void TBioPanel::SettingsApplied(TDateTime)
{
    refresh();
}

void TBioPanel::NewDay(TDateTime)
{
    refresh();
}

void TBioPanel::SubjectChanged()
{
    refresh();
}

bool TBioPanel::WindowWheel(int delta)
{
    if (delta == 0)
        return false;
    m_host.SetManualClose();
    if (m_view.Wheel(delta, m_host.ShownDay()))
        refresh();
    return true;
}

bool TBioPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RichEdit1->viewport() && event->type() == QEvent::Wheel) {
        WindowWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        event->accept();
        return true;
    }
    return TMainPanel::eventFilter(watched, event);
}

void TBioPanel::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button switches the dual mode; the panel has no menu.
    event->accept();
}

TBioSubjects TBioPanel::subjects() const
{
    const TAstroBioTabParam &a = m_host.Params().AstroBio;
    TBioSubjects s;
    for (size_t k = 0; k < 2; ++k) {
        s.births[k] = a.Sujet[k].DateNaiss;
        s.names[k] = a.Sujet[k].NomComplet;
    }
    s.active = m_host.ActiveSubject();
    s.dual = a.DualBio;
    return s;
}

void TBioPanel::refresh()
{
    const TBioSubjects s = subjects();
    const TDateTime today = m_host.ShownDay();
    const TBioPercents p = BioPercents(BioDayCount(today, s.births[static_cast<size_t>(s.active)]) - m_view.Offset());
    // Each value is spoken with its curve's name, which a screen reader
    // would not tie to it otherwise.
    for (auto [label, curve, percent] :
         {std::tuple{Label12, BioIntellectual, p.I}, {Label13, BioEmotional, p.E}, {Label14, BioPhysical, p.P}}) {
        label->setText(BioValueText(percent));
        label->setAccessibleName(BioValueSpoken(curve, percent));
    }

    const TTextKey key{today, m_view.Offset(), s};
    if (m_textKey != key) {
        m_textKey = key;
        TRichEditSink sink(RichEdit1);
        sink.Clear();
        WriteBioPanelText(sink, TTextStyle{.family = QStringLiteral("MS Sans Serif"), .pointSize = 8}, s, today,
                          m_view.Offset());
        // Every line is ended: the empty paragraph after the last one would
        // take a line of the small box.
        QTextCursor end(RichEdit1->document());
        end.movePosition(QTextCursor::End);
        if (end.blockNumber() > 0 && end.block().length() == 1)
            end.deletePreviousChar();
    }
    PaintBox3->update();
}

void TBioPanel::PaintBox3Paint(QPainter &painter)
{
    painter.setFont(PaintBox3->font());
    PaintBioGraph(painter, PaintBox3->rect(), BioGraph(subjects(), m_host.ShownDay(), m_view, PaintBox3->width()));
}

void TBioPanel::PaintBox3MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (button == Qt::LeftButton) {
        m_host.SetManualClose();
        if (ctrl) {
            m_view.BeginZoom(x, PaintBox3->width());
            PaintBox3->setCursor(Qt::DragMoveCursor);
        } else {
            m_view.BeginPan(x);
            PaintBox3->setCursor(Qt::CrossCursor);
        }
    } else if (button == Qt::RightButton) {
        m_host.SetManualClose();
        if (ctrl) {
            // The host tells every panel, this one included.
            m_host.SetActiveSubject(m_host.ActiveSubject() == 1 ? 0 : 1);
        } else {
            bool &dual = m_host.Params().AstroBio.DualBio;
            dual = !dual;
            refresh();
        }
    }
}

void TBioPanel::PaintBox3MouseMove(int x)
{
    if (m_view.DragTo(x, PaintBox3->width()))
        refresh();
}

void TBioPanel::PaintBox3MouseUp(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    m_view.EndDrag();
    PaintBox3->setCursor(Qt::PointingHandCursor);
}

void TBioPanel::PaintBox3DblClick()
{
    m_host.SetManualClose();
    if (m_view.Reset())
        refresh();
}

bool TBioPanel::PaintBox3Key(int key)
{
    const int width = PaintBox3->width();
    bool changed = false;
    switch (key) {
    case Qt::Key_Left:
        changed = m_view.MoveDays(-1);
        break;
    case Qt::Key_Right:
        changed = m_view.MoveDays(1);
        break;
    case Qt::Key_PageUp:
        changed = m_view.MoveMonths(-1, m_host.ShownDay());
        break;
    case Qt::Key_PageDown:
        changed = m_view.MoveMonths(1, m_host.ShownDay());
        break;
    case Qt::Key_Home:
        changed = m_view.Reset();
        break;
    case Qt::Key_Plus:
        changed = m_view.ZoomBy(-1, width);
        break;
    case Qt::Key_Minus:
        changed = m_view.ZoomBy(1, width);
        break;
    default:
        return false;
    }
    m_host.SetManualClose();
    if (changed)
        refresh();
    return true;
}

void TBioPanel::SpeedButton4Click()
{
    // Printing is looking: the window stays while the dialog is open.
    m_host.SetManualClose();
    TPrintJob job;
    job.docName = QStringLiteral("Biorythme");
    job.dialogTitle = QStringLiteral("Impression du biorythme");
    job.resolution = kBioPrintResolution;
    TPrinterSetupHandler setUp;
    if (m_printerSetup)
        setUp = [this](QPrinter &printer) { return m_printerSetup(printer, this); };
    const TPrintOutcome printed = PrintPages(
        job, this, [this](QPagedPaintDevice &device) { return PrintOn(device); }, setUp);
    if (printed == TPrintOutcome::Failed)
        ShowWarning(QStringLiteral("Impossible d'imprimer le biorythme : l'imprimante n'a pas pu être ouverte."));
}

bool TBioPanel::PrintOn(QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const TBioPrintout page = BioPrintout(subjects(), m_host.ShownDay(), m_view, PaintBox3->width());
    PaintBioPrintout(painter, QSize(device.width(), device.height()), page, m_host.Params().AstroBio.ColorPrint);
    return painter.end();
}

} // namespace agenda
