#include "ui/dialogs/form_version.h"

#include "core/agenda/agenda_grid.h"
#include "core/common/file_utils.h"
#include "ui/common/window_helpers.h"
#include "ui/dialogs/form_rich_edit.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace agenda {

TFormVersion::TFormVersion(bool playSound, TLevelSoundPlayer *player, QWidget *parent)
    : QDialog(parent),
      m_playSound(playSound),
      m_player(player)
{
    setObjectName(QStringLiteral("FormVersion"));
    setWindowTitle(QStringLiteral("Historique des versions"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Label1 = new QLabel(QStringLiteral("Agenda a détecté qu'une nouvelle version a été installée sur ce poste. Vous "
                                       "trouverez ci-dessous les dernières modifications du programme."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setVisible(playSound);
    RichEdit1 = MakeDocumentBox(QStringLiteral("RichEdit1"), this);
    RichEdit1->setAccessibleName(QStringLiteral("Historique des versions"));
    BitBtn1 = MakeOkButton(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(Label1);
    column->addWidget(RichEdit1, 1);
    column->addLayout(CentredRow(BitBtn1));

    // Creation: the document, or the one line that says it is missing.
    if (!ShowRtfFile(RichEdit1, ProgramDir() + kVersionDocument))
        RichEdit1->setPlainText(QStringLiteral("Fichier version.rtf non trouvé"));

    setMinimumSize(390, 360);
    resize(398, 387);
    CentreOnScreen(this);
}

void TFormVersion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || !m_playSound || !m_player)
        return;
    const QString sound = ProgramDir() + QStringLiteral("media/Update.WAV");
    if (QFileInfo(sound).isFile())
        m_player->PlayIfIdle(sound);
}

} // namespace agenda
