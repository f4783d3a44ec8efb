#include "ui/dialogs/form_wizard.h"

#include "core/agenda/agenda_files.h"
#include "core/common/file_utils.h"
#include "core/common/text_utils.h"
#include "core/window/ephemeris_day.h"
#include "draw/wizard_pictures.h"
#include "ui/common/accessible_events.h"
#include "ui/common/accessible_role.h"
#include "ui/common/spoken_choice.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace agenda {

namespace {

constexpr int kWidth = 547;
constexpr int kHeight = 372;
constexpr int kStripWidth = 164;

// The dark blue strip of the first and last pages.
class TWizardStrip : public QWidget {
public:
    explicit TWizardStrip(QWidget *parent) : QWidget(parent) { setFixedWidth(kStripWidth); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        PaintWizardStrip(p, QRectF(rect()));
    }
};

class THeaderPicture : public QWidget {
public:
    explicit THeaderPicture(QWidget *parent) : QWidget(parent) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        PaintWizardHeaderPicture(p, QRectF(rect()));
    }
};

void whiten(QWidget *w)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
}

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

QLabel *pageTitle(const QString &text, QWidget *parent)
{
    auto *l = wrapped(text, parent);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(16);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QComboBox *levelList(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(WizardLevelEntries());
    c->setCurrentIndex(kWizardDefaultLevel);
    c->setMaxVisibleItems(11);
    SpeakChosenEntry(c);
    return c;
}

// A page is a panel named by its heading: a screen reader told of a panel
// reads its name, then the texts in it that label no field.
QWidget *namedPage(QWidget *parent, const QString &heading)
{
    auto *page = new QWidget(parent);
    SetAccessibleRole(page, QAccessible::Pane);
    page->setAccessibleName(heading);
    return page;
}

// A page of a picture strip at the left and white text at the right.
QWidget *stripPage(QWidget *parent, const QString &heading, QVBoxLayout *&text)
{
    QWidget *page = namedPage(parent, heading);
    whiten(page);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new TWizardStrip(page));
    text = new QVBoxLayout;
    text->setContentsMargins(16, 14, 16, 12);
    text->setSpacing(10);
    row->addLayout(text, 1);
    return page;
}

// A page with a white header (bold title, subtitle, picture), a line, then
// body.
QWidget *headerPage(QWidget *parent, const QString &title, const QString &subtitle, QVBoxLayout *&body)
{
    QWidget *page = namedPage(parent, title);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(page);
    whiten(header);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 8, 10, 6);
    auto *words = new QVBoxLayout;
    words->setSpacing(3);
    auto *bold = new QLabel(title, header);
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    words->addWidget(bold);
    auto *sub = new QLabel(subtitle, header);
    sub->setContentsMargins(16, 0, 0, 0);
    words->addWidget(sub);
    headerRow->addLayout(words, 1);
    headerRow->addWidget(new THeaderPicture(header));
    column->addWidget(header);
    auto *line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    body = new QVBoxLayout;
    body->setContentsMargins(40, 12, 40, 10);
    body->setSpacing(6);
    column->addLayout(body, 1);
    return page;
}

} // namespace

TFormWizard::TFormWizard(const QString &dataPath, bool showFileList, const QString &saintsPath, QWidget *parent)
    : QDialog(parent),
      m_wizard(showFileList),
      m_saintsPath(saintsPath)
{
    setObjectName(QStringLiteral("FormWizard"));
    setWindowTitle(kWizardCaption);
    // A dialog frame without title-bar buttons: it ends by "Terminer" or
    // "Annuler" (Escape).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(8);
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addWidget(buildWelcomePage(dataPath));
    PageControl1->addWidget(buildKindPage());
    PageControl1->addWidget(buildBirthdayPage());
    PageControl1->addWidget(buildNameDayPage());
    PageControl1->addWidget(buildEndPage());
    column->addWidget(PageControl1, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 0, 10, 0);
    bar->setSpacing(0);
    ButtonPrec = new QPushButton(QStringLiteral("< Précédent"), this);
    ButtonPrec->setObjectName(QStringLiteral("ButtonPrec"));
    ButtonSuiv = new QPushButton(QStringLiteral("Suivant >"), this);
    ButtonSuiv->setObjectName(QStringLiteral("ButtonSuiv"));
    ButtonSuiv->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("Annuler"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    for (QPushButton *b : {ButtonPrec, ButtonSuiv, Button3})
        b->setMinimumWidth(80);
    bar->addStretch(1);
    bar->addWidget(ButtonPrec);
    bar->addWidget(ButtonSuiv);
    bar->addSpacing(10);
    bar->addWidget(Button3);
    column->addLayout(bar);

    connect(ButtonPrec, &QPushButton::clicked, this, &TFormWizard::ButtonPrecClick);
    connect(ButtonSuiv, &QPushButton::clicked, this, &TFormWizard::ButtonSuivClick);
    connect(Button3, &QPushButton::clicked, this, &TFormWizard::reject);
    connect(ButtonFeteCherche, &QPushButton::clicked, this, &TFormWizard::ButtonFeteChercheClick);
    connect(EditFetePrenom, &QLineEdit::textChanged, this,
            [this](const QString &text) { ButtonFeteCherche->setEnabled(!IsBlank(text)); });

    // Each page's controls in reading order, then the bottom bar.
    const QList<QWidget *> order = {ListBoxAgendaFile,  RadioButtonAnniversaire,
                                    RadioButtonFete,    EditAnniNom,
                                    EditJour,           EditMois,
                                    EditAnnee,          ComboBoxAnniNiveau,
                                    EditFetePrenom,     EditFeteNom,
                                    ButtonFeteCherche,  ListBoxFeteListe,
                                    ComboBoxFeteNiveau, ButtonPrec,
                                    ButtonSuiv,         Button3};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);

    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    showPage();
}

QWidget *TFormWizard::buildWelcomePage(const QString &dataPath)
{
    QVBoxLayout *text = nullptr;
    QWidget *page = stripPage(PageControl1, kWizardCaption, text);
    text->addWidget(pageTitle(kWizardCaption, page));
    text->addWidget(wrapped(QStringLiteral("Cet Assistant vous aide à ajouter un nouvel événement dans le calendrier "
                                           "périodique d'Agenda."),
                            page));
    ListBoxAgendaFile = new QListWidget(page);
    ListBoxAgendaFile->setObjectName(QStringLiteral("ListBoxAgendaFile"));
    ListBoxAgendaFile->setAccessibleName(QStringLiteral("Fichier Agenda"));
    TAgendaFnList files;
    files.GetAgendaFnList(kUserAgendaFile, dataPath);
    ListBoxAgendaFile->addItems(files.Items());
    ListBoxAgendaFile->setVisible(m_wizard.FileListShown());
    text->addWidget(ListBoxAgendaFile, 1);
    if (!m_wizard.FileListShown())
        text->addStretch(1);
    text->addWidget(wrapped(QStringLiteral("Cliquez sur Suivant pour continuer."), page));
    return page;
}

QWidget *TFormWizard::buildKindPage()
{
    QVBoxLayout *body = nullptr;
    QWidget *page = headerPage(PageControl1, QStringLiteral("Type de l'événement"),
                               QStringLiteral("Quel est le type de l'événement à rajouter dans l'Agenda ?"), body);
    body->addWidget(
        wrapped(QStringLiteral("Si l'événement à rajouter est un anniversaire, cliquez sur Anniversaire."), page));
    body->addWidget(wrapped(QStringLiteral("Si l'événement à rajouter est une fête, cliquez sur Fête."), page));
    body->addSpacing(8);
    RadioButtonAnniversaire = new QRadioButton(QStringLiteral("Un anniversaire"), page);
    RadioButtonAnniversaire->setObjectName(QStringLiteral("RadioButtonAnniversaire"));
    RadioButtonAnniversaire->setChecked(true);
    RadioButtonFete = new QRadioButton(QStringLiteral("Une fête"), page);
    RadioButtonFete->setObjectName(QStringLiteral("RadioButtonFete"));
    auto *meeting = new QRadioButton(QStringLiteral("Un rendez-vous"), page);
    meeting->setObjectName(QStringLiteral("RadioButtonRendezVous"));
    meeting->setEnabled(false);
    auto *cyclic = new QRadioButton(QStringLiteral("Un événement cyclique"), page);
    cyclic->setObjectName(QStringLiteral("RadioButtonCyclique"));
    cyclic->setEnabled(false);
    for (QRadioButton *r : {RadioButtonAnniversaire, RadioButtonFete, meeting, cyclic}) {
        auto *indented = new QHBoxLayout;
        indented->setContentsMargins(24, 0, 0, 0);
        indented->addWidget(r);
        body->addLayout(indented);
    }
    body->addStretch(1);
    return page;
}

QWidget *TFormWizard::buildBirthdayPage()
{
    QVBoxLayout *body = nullptr;
    QWidget *page = headerPage(PageControl1, QStringLiteral("Ajout d'un anniversaire"),
                               QStringLiteral("Veuillez fournir les éléments suivants :"), body);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    EditAnniNom = lineEdit("EditAnniNom", page);
    EditJour = lineEdit("EditJour", page);
    EditMois = lineEdit("EditMois", page);
    EditAnnee = lineEdit("EditAnnee", page);
    EditJour->setFixedWidth(40);
    EditMois->setFixedWidth(40);
    EditAnnee->setFixedWidth(56);
    EditJour->setMaxLength(2);
    EditMois->setMaxLength(2);
    EditAnnee->setMaxLength(4);
    ComboBoxAnniNiveau = levelList("ComboBoxAnniNiveau", page);
    const std::pair<QString, QWidget *> rows[] = {
        {QStringLiteral("Quel est le nom et le prénom de la personne :"), EditAnniNom},
        {QStringLiteral("Quel jour est-elle née ?"), EditJour},
        {QStringLiteral("Quel mois est-elle née ?"), EditMois},
        {QStringLiteral("Quelle année est-elle née ?"), EditAnnee},
        {QStringLiteral("Combien de jours à l'avance\nvoulez-vous être prévenu ?"), ComboBoxAnniNiveau},
    };
    int r = 0;
    for (const auto &[text, control] : rows) {
        auto *label = new QLabel(text, page);
        label->setBuddy(control);
        grid->addWidget(label, r, 0);
        if (control == EditAnniNom)
            grid->addWidget(control, r, 1);
        else
            grid->addWidget(control, r, 1, Qt::AlignLeft);
        ++r;
    }
    EditAnniNom->setMinimumWidth(180);
    grid->setColumnStretch(1, 1);
    body->addLayout(grid);
    body->addStretch(1);
    return page;
}

QWidget *TFormWizard::buildNameDayPage()
{
    QVBoxLayout *body = nullptr;
    QWidget *page = headerPage(PageControl1, QStringLiteral("Ajout d'une fête"),
                               QStringLiteral("Veuillez fournir les éléments suivants :"), body);
    body->setSpacing(5);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    EditFetePrenom = lineEdit("EditFetePrenom", page);
    EditFeteNom = lineEdit("EditFeteNom", page);
    auto *firstLabel = new QLabel(QStringLiteral("Quel est le prénom de la personne :"), page);
    firstLabel->setBuddy(EditFetePrenom);
    auto *nameLabel = new QLabel(QStringLiteral("Quel est nom de la personne :"), page);
    nameLabel->setBuddy(EditFeteNom);
    grid->addWidget(firstLabel, 0, 0);
    grid->addWidget(EditFetePrenom, 0, 1);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(EditFeteNom, 1, 1);
    body->addLayout(grid);
    ButtonFeteCherche = new QPushButton(QStringLiteral("Cliquez ici pour chercher la date de la fête"), page);
    ButtonFeteCherche->setObjectName(QStringLiteral("ButtonFeteCherche"));
    ButtonFeteCherche->setEnabled(false);
    body->addWidget(ButtonFeteCherche);
    ListBoxFeteListe = new QListWidget(page);
    ListBoxFeteListe->setObjectName(QStringLiteral("ListBoxFeteListe"));
    ListBoxFeteListe->setAccessibleName(QStringLiteral("Fêtes trouvées"));
    body->addWidget(ListBoxFeteListe, 1);
    auto *levelRow = new QHBoxLayout;
    auto *levelLabel = new QLabel(QStringLiteral("Combien de jours à l'avance\nvoulez-vous être prévenu ?"), page);
    ComboBoxFeteNiveau = levelList("ComboBoxFeteNiveau", page);
    levelLabel->setBuddy(ComboBoxFeteNiveau);
    levelRow->addWidget(levelLabel);
    levelRow->addWidget(ComboBoxFeteNiveau);
    levelRow->addStretch(1);
    body->addLayout(levelRow);
    return page;
}

QWidget *TFormWizard::buildEndPage()
{
    QVBoxLayout *text = nullptr;
    const QString heading = QStringLiteral("Fin de l'Assistant Ajout d'un événement");
    QWidget *page = stripPage(PageControl1, heading, text);
    text->addWidget(pageTitle(heading, page));
    text->addWidget(wrapped(QStringLiteral("L'Assistant Ajout d'un événement est terminé."), page));
    text->addWidget(wrapped(QStringLiteral("Vous avez spécifier les paramètres suivants :"), page));
    RzLabelResult = new QLabel(page);
    RzLabelResult->setObjectName(QStringLiteral("RzLabelResult"));
    RzLabelResult->setWordWrap(true);
    RzLabelResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RzLabelResult->setContentsMargins(12, 4, 0, 0);
    RzLabelResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->addWidget(RzLabelResult, 1);
    return page;
}

TWizardInputs TFormWizard::inputs() const
{
    TWizardInputs in;
    in.fileIndex = ListBoxAgendaFile->currentItem() && ListBoxAgendaFile->currentItem()->isSelected()
                       ? ListBoxAgendaFile->currentRow()
                       : -1;
    in.birthday = RadioButtonAnniversaire->isChecked();
    in.anniNom = EditAnniNom->text();
    in.jour = EditJour->text();
    in.mois = EditMois->text();
    in.annee = EditAnnee->text();
    in.anniLevel = ComboBoxAnniNiveau->currentIndex();
    in.fetePrenom = EditFetePrenom->text();
    in.feteNom = EditFeteNom->text();
    in.feteEntry = ListBoxFeteListe->currentItem() && ListBoxFeteListe->currentItem()->isSelected()
                       ? ListBoxFeteListe->currentRow()
                       : -1;
    in.feteLevel = ComboBoxFeteNiveau->currentIndex();
    return in;
}

int TFormWizard::FileIndex() const
{
    return m_wizard.FileListShown() ? inputs().fileIndex : -1;
}

QString TFormWizard::Line() const
{
    return m_wizard.Line(inputs());
}

void TFormWizard::showPage()
{
    PageControl1->setCurrentIndex(m_wizard.Page());
    ButtonPrec->setEnabled(m_wizard.PreviousEnabled());
    ButtonSuiv->setText(m_wizard.NextCaption());
    if (m_wizard.Page() == 4) {
        // The summary's lines end with CR LF; the label breaks on LF.
        RzLabelResult->setText(m_wizard.Summary(inputs()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

void TFormWizard::focus(TWizardControl control)
{
    QWidget *w = nullptr;
    switch (control) {
    case TWizardControl::None:
        w = ButtonSuiv;
        break;
    case TWizardControl::FileList:
        w = ListBoxAgendaFile;
        break;
    case TWizardControl::AnniNom:
        w = EditAnniNom;
        break;
    case TWizardControl::Jour:
        w = EditJour;
        break;
    case TWizardControl::FetePrenom:
        w = EditFetePrenom;
        break;
    case TWizardControl::FeteListe:
        w = ListBoxFeteListe;
        break;
    }
    w->setFocus(Qt::OtherFocusReason);
    // A screen reader names the page around a field that takes the focus. A
    // page whose focus stays on the bottom bar is told as the focus on it:
    // its heading and texts, the summary on the last one.
    QWidget *page = PageControl1->currentWidget();
    if (isVisible() && !page->isAncestorOf(w)) {
        QAccessibleEvent shown(page, QAccessible::Focus);
        SendAccessibleEvent(&shown);
    }
}

void TFormWizard::ButtonSuivClick()
{
    const TWizardControl next = m_wizard.Next(inputs());
    if (m_wizard.Finished()) {
        accept();
        return;
    }
    showPage();
    focus(next);
}

void TFormWizard::ButtonPrecClick()
{
    m_wizard.Previous();
    showPage();
    focus(m_wizard.Page() == 2   ? TWizardControl::AnniNom
          : m_wizard.Page() == 3 ? TWizardControl::FetePrenom
                                 : TWizardControl::None);
}

void TFormWizard::ButtonFeteChercheClick()
{
    ListBoxFeteListe->clear();
    m_wizard.LookUpNameDay(m_saintsPath, EditFetePrenom->text());
    for (const TNameDay &d : m_wizard.NameDays())
        ListBoxFeteListe->addItem(d.EntryText());
    if (ListBoxFeteListe->count() > 0)
        ListBoxFeteListe->setFocus(Qt::OtherFocusReason);
}

bool ShowEventWizard(QWidget *parent, const QString &dataPath, bool showFileList, int &fileIndex, QString &line)
{
    TFormWizard form(dataPath, showFileList, ProgramDir() + kSaintsFile, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    fileIndex = form.FileIndex();
    line = form.Line();
    return true;
}

} // namespace agenda
