#include "ui/main/header_band.h"

#include "ui/main/elided_label.h"
#include "ui/main/panel_host.h"
#include "ui/main/small_bio_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace agenda {

THeaderBand::THeaderBand(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HeaderBand"));
    setFixedHeight(33);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 2, 0);
    row->setSpacing(4);
    LabelUserWhite = new TElidedLabel(this);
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
    auto *place = new QWidget(this);
    place->setFixedSize(96, 29);
    auto *grid = new QGridLayout(place);
    grid->setContentsMargins(0, 0, 0, 0);
    PaintBoxSmallBio = new TSmallBioView(place);
    grid->addWidget(PaintBoxSmallBio, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto makeSwitch = [&](const QString &name) {
        auto *b = new QToolButton(place);
        b->setObjectName(name);
        b->setFixedSize(66, 26);
        // Tab reaches it, a click leaves the focus where it was.
        b->setFocusPolicy(Qt::TabFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        grid->addWidget(b, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
        b->hide();
        return b;
    };
    SpeedButtonEph = makeSwitch(QStringLiteral("SpeedButtonEph"));
    AstroSpeedButton = makeSwitch(QStringLiteral("AstroSpeedButton"));
    CalSpeedButton = makeSwitch(QStringLiteral("CalSpeedButton"));
    PaintBoxSmallBio->hide();
    connect(PaintBoxSmallBio, &TSmallBioView::leftClicked, this, &THeaderBand::miniatureClicked);
    connect(PaintBoxSmallBio, &TSmallBioView::rightClicked, this, &THeaderBand::miniatureRightClicked);
    row->addWidget(place);
}

void THeaderBand::SetGreeting(const QString &text)
{
    LabelUserWhite->SetFullText(text);
}

void THeaderBand::SetSwitchActions(QAction *ephemeris, QAction *astrology, QAction *calendar)
{
    SpeedButtonEph->setDefaultAction(ephemeris);
    AstroSpeedButton->setDefaultAction(astrology);
    CalSpeedButton->setDefaultAction(calendar);
}

void THeaderBand::ShowSwitchFor(int panel, bool miniature)
{
    PaintBoxSmallBio->setVisible(panel == PanelEphemeris && miniature);
    AstroSpeedButton->setVisible(panel == PanelBiorhythm);
    CalSpeedButton->setVisible(panel == PanelAstrology);
    SpeedButtonEph->setVisible(panel == PanelCalendar);
}

bool THeaderBand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelUserWhite && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !mouse->modifiers().testFlag(Qt::ShiftModifier)) {
            emit greetingClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace agenda
