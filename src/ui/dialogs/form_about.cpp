#include "ui/dialogs/form_about.h"

#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/common/startup.h"
#include "ui/common/link_label.h"
#include "ui/common/window_helpers.h"
#include "ui/dialogs/form_rich_edit.h"
#include "ui/dialogs/form_version.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace agenda {

QString AgendaWebPage()
{
    return ProgramDir() + QStringLiteral("agenda.html");
}

QString LastRunText(TDateTime previousRun)
{
    if (previousRun.isZero())
        return QStringLiteral("Dernier lancement inconnu");
    return QStringLiteral("Dernier lancement le ") + DayNames[static_cast<size_t>(previousRun.weekday())].left(3)
           + QLatin1Char(' ') + DateText(QStringLiteral("/"), previousRun);
}

TFormAbout::TFormAbout(TDateTime previousRun, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("A propos..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *title = new QLabel(QStringLiteral("Agenda"), this);
    title->setObjectName(QStringLiteral("LabelTitre"));
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(40);
    title->setFont(big);

    auto *credit = new QLabel(kAuthorCredit, this);
    credit->setObjectName(QStringLiteral("LabelAuteur"));
    QFont bold = credit->font();
    bold.setBold(true);
    credit->setFont(bold);
    credit->setWordWrap(true);
    LabelVersion = new QLabel(QStringLiteral("Version ") + CurrentVersion(), this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));

    LabelLastRun = new QLabel(LastRunText(previousRun), this);
    LabelLastRun->setObjectName(QStringLiteral("LabelLastRun"));
    LabelLastRun->setAlignment(Qt::AlignCenter);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    SetTag(panel, 1);
    auto *note = new QLabel(QStringLiteral("Pour savoir ce que fait cette version d'Agenda, ses options et ses "
                                           "fichiers, consultez sa page Web, installée avec le programme :"),
                            panel);
    note->setObjectName(QStringLiteral("LabelPageWeb"));
    note->setWordWrap(true);
    LabelWeb = new TLinkLabel(panel);
    LabelWeb->setObjectName(QStringLiteral("LabelWeb"));
    const QString page = AgendaWebPage();
    LabelWeb->SetLink(QUrl::fromLocalFile(page).toString(), QStringLiteral("La page Web de Agenda"),
                      QStringLiteral("black"), page);
    LabelWeb->setAccessibleName(QStringLiteral("La page Web de Agenda"));
    connect(LabelWeb, &QLabel::linkActivated, this, &TFormAbout::LabelWebClick);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(8, 4, 8, 4);
    panelColumn->setSpacing(2);
    panelColumn->addWidget(note);
    panelColumn->addWidget(LabelWeb, 0, Qt::AlignHCenter);

    BitBtn1 = MakeOkButton(this);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Version"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormAbout::BitBtn2Click);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 8);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->addWidget(title, 0, Qt::AlignTop);
    top->addSpacing(12);
    auto *right = new QVBoxLayout;
    right->addWidget(credit);
    right->addWidget(LabelVersion);
    right->addStretch(1);
    top->addLayout(right, 1);
    column->addLayout(top);
    column->addWidget(LabelLastRun);
    column->addWidget(panel);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    column->addLayout(buttons);

    TintPanels(this);
    setFixedSize(QSize(421, 209).expandedTo(sizeHint()));
    CentreOnScreen(this);
    // Not on the link, first in the Tab order: Enter closes the window.
    BitBtn1->setFocus();
}

void TFormAbout::BitBtn2Click()
{
    TFormVersion history(false, nullptr, this);
    history.exec();
}

void TFormAbout::LabelWebClick()
{
    OpenWebAddress(QUrl::fromLocalFile(AgendaWebPage()));
}

} // namespace agenda
