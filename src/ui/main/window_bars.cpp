#include "ui/main/window_bars.h"

#include "core/agenda/agenda_refresh.h"
#include "core/common/date_utils.h"
#include "core/window/ephemeris_day.h"
#include "core/window/window_clock.h"
#include "draw/button_icons.h"
#include "ui/main/blinking_label.h"
#include "ui/main/window_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace agenda {

namespace {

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

QToolButton *makeFlatButton(const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFixedSize(23, 22);
    b->setIconSize(QSize(16, 16));
    // Tab reaches it, a click leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

TStatusLine::TStatusLine(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StatusLine"));
    setFixedHeight(19);
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(3);
    // The day's fields, which the waiting text takes the place of.
    m_dayFields = new QWidget(this);
    auto *day = new QHBoxLayout(m_dayFields);
    day->setContentsMargins(0, 0, 0, 0);
    day->setSpacing(3);
    day->addWidget(makeLabel(QString(), QStringLiteral("Le :"), m_dayFields, false));
    LabelJMA = makeLabel(QStringLiteral("LabelJMA"), QString(), m_dayFields, true, QStringLiteral("Jour courant"));
    day->addWidget(LabelJMA);
    day->addSpacing(10);
    day->addWidget(makeLabel(QString(), QStringLiteral("Jour :"), m_dayFields, false));
    LabelJour = makeLabel(QStringLiteral("LabelJour"), QString(), m_dayFields, true,
                          QStringLiteral("Nbre de jours depuis le début de l'année / Nbre de jours jusqu'à la fin "
                                         "d'année"));
    day->addWidget(LabelJour);
    day->addSpacing(10);
    day->addWidget(makeLabel(QString(), QStringLiteral("Semaine :"), m_dayFields, false));
    LabelSemaine = makeLabel(QStringLiteral("LabelSemaine"), QString(), m_dayFields, true,
                             QStringLiteral("Numéro de la semaine dans l'année"));
    day->addWidget(LabelSemaine);
    row->addWidget(m_dayFields);
    LabelAttente = makeLabel(QStringLiteral("LabelAttente"), kWaitingText, this, true);
    LabelAttente->hide();
    row->addWidget(LabelAttente);
    row->addStretch(1);
    row->addWidget(makeLabel(QString(), QStringLiteral("Il est :"), this, false));
    LabelHMS = makeLabel(QStringLiteral("LabelHMS"), QString(), this, true, QStringLiteral("Heure courante"));
    LabelHMS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A fixed width: the seconds change the text, never the layout.
    LabelHMS->setFixedWidth(LabelHMS->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00*")) + 4);
    row->addWidget(LabelHMS);
}

void TStatusLine::ShowDay(int day, int month, int year)
{
    LabelJMA->setText(LongDateText(day, month, year));
    LabelJour->setText(DayOfYearText(day, month, year));
    LabelSemaine->setText(QString::number(WeekNumber(day, month, year)));
}

void TStatusLine::ShowClock(const QString &text)
{
    LabelHMS->setText(text);
}

void TStatusLine::ShowWaiting(bool waiting)
{
    m_dayFields->setVisible(!waiting);
    LabelAttente->setVisible(waiting);
}

void TStatusLine::SetTint(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

TBottomBar::TBottomBar(bool about, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BottomBar"));
    setFixedHeight(30);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setFixedSize(75, 25);
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &TBottomBar::okClicked);
    row->addWidget(BitBtnOK);
    row->addSpacing(8);
    row->addWidget(makeLabel(QString(), QStringLiteral("Fermeture :"), this, true));
    LabelFermeture = makeLabel(QStringLiteral("LabelFermeture"), kManualCloseText, this, false);
    LabelFermeture->setFixedWidth(LabelFermeture->fontMetrics().horizontalAdvance(QStringLiteral("Manuelle")) + 8);
    row->addWidget(LabelFermeture);
    RzLabel1 = new TBlinkingLabel(kWorkingText, this);
    row->addWidget(RzLabel1);
    row->addStretch(1);

    SpeedButton3 = makeFlatButton(QStringLiteral("SpeedButton3"), this);
    SpeedButton3->setIcon(ButtonIcon(TButtonIcon::About));
    SpeedButton3->setToolTip(QStringLiteral("Accès à l'historique des versions"));
    // A picture only: the hint is what a screen reader says of it.
    SpeedButton3->setAccessibleName(SpeedButton3->toolTip());
    SpeedButton3->setEnabled(about);
    connect(SpeedButton3, &QToolButton::clicked, this, &TBottomBar::aboutClicked);
    SpeedButtonConfig = makeFlatButton(QStringLiteral("SpeedButtonConfig"), this);
    SpeedButtonChercheEvenement = makeFlatButton(QStringLiteral("SpeedButtonChercheEvenement"), this);
    SpeedButtonAgenda = makeFlatButton(QStringLiteral("SpeedButtonAgenda"), this);
    SpeedButtonWizard = makeFlatButton(QStringLiteral("SpeedButtonWizard"), this);
    for (QToolButton *b :
         {SpeedButton3, SpeedButtonConfig, SpeedButtonChercheEvenement, SpeedButtonAgenda, SpeedButtonWizard})
        row->addWidget(b);
}

void TBottomBar::SetActions(const TFormActions &actions)
{
    SpeedButtonWizard->setDefaultAction(actions.ActionWizard);
    SpeedButtonAgenda->setDefaultAction(actions.ActionAgenda);
    SpeedButtonConfig->setDefaultAction(actions.ActionConfig);
    SpeedButtonChercheEvenement->setDefaultAction(actions.ActionRechercher);
}

void TBottomBar::SetCloseText(const QString &text)
{
    LabelFermeture->setText(text);
}

void TBottomBar::SetWorking(bool working)
{
    RzLabel1->SetBlinking(working);
}

} // namespace agenda
