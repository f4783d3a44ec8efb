#include "ui/dialogs/form_config_agenda.h"

#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/messages.h"
#include "core/common/process.h"
#include "draw/button_icons.h"
#include "draw/editor_icons.h"
#include "settings/display_colours.h"
#include "ui/common/field_label.h"
#include "ui/common/level_font.h"
#include "ui/common/qt_colours.h"
#include "ui/common/shorten_path.h"
#include "ui/common/spoken_choice.h"
#include "ui/common/window_helpers.h"
#include "ui/dialogs/editor_widgets.h"
#include "ui/dialogs/form_list_supp.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

namespace {

constexpr int kLevelEntries = 100;

// Sets the flag for the life of the guard, and puts it back even when the
// filling stops half way.
class TLoading {
public:
    explicit TLoading(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~TLoading() { m_flag = m_before; }
    TLoading(const TLoading &) = delete;
    TLoading &operator=(const TLoading &) = delete;

private:
    bool &m_flag;
    bool m_before;
};

QLabel *underlined(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    return label;
}

QCheckBox *checkBox(const char *name, const QString &text, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLineEdit *lineEdit(const char *name, const QString &accessibleName, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(accessibleName);
    return e;
}

QFrame *tintedPanel(const char *name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, ToQColor(TintPanelColour(PaletteLookup(parent->palette()))));
    panel->setPalette(pal);
    return panel;
}

} // namespace

TFormConfigAgenda::TFormConfigAgenda(TParams &params, TConfigAgendaParts parts, QWidget *parent)
    : QDialog(parent),
      m_params(params),
      m_parts(std::move(parts)),
      m_editor(params.General.DataPath, params.REvents)
{
    setObjectName(QStringLiteral("FormConfigAgenda"));
    setWindowTitle(QStringLiteral("Configuration des événements"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    setMinimumSize(522, 491);
    resize(522, 492);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    // Top row: the file chooser, emptying the file, the folder.
    auto *top = new QHBoxLayout;
    auto *fileLabel = new QLabel(QStringLiteral("Fichier :"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMaxVisibleItems(11);
    ComboBox1->setMinimumWidth(130);
    fileLabel->setBuddy(ComboBox1);
    SpeedButton6 = SmallPictureButton("SpeedButton6", QStringLiteral("Vide le fichier Agenda"),
                                      EditorIcon(TEditorIcon::EmptyFile), this);
    LabelChemin = new QLabel(this);
    LabelChemin->setObjectName(QStringLiteral("LabelChemin"));
    LabelChemin->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(fileLabel);
    top->addWidget(ComboBox1);
    top->addWidget(SpeedButton6);
    top->addWidget(LabelChemin, 1);
    column->addLayout(top);

    // The line list and its buttons.
    auto *middle = new QHBoxLayout;
    RzCheckList1 = new QListView(this);
    RzCheckList1->setObjectName(QStringLiteral("RzCheckList1"));
    RzCheckList1->setAccessibleName(QStringLiteral("Lignes du fichier"));
    RzCheckList1->setFont(QFont(QStringLiteral("Arial"), 8));
    RzCheckList1->setUniformItemSizes(true);
    RzCheckList1->setSelectionMode(QAbstractItemView::SingleSelection);
    RzCheckList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzCheckList1->setItemDelegate(new TLineDelegate(RzCheckList1));
    m_lines = new TLineListModel(
        m_editor, [this](int row, bool ticked) { RzCheckList1Change(row, ticked); }, this);
    RzCheckList1->setModel(m_lines);
    connect(RzCheckList1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_loading)
                    RzCheckList1Click(current.isValid() ? current.row() : -1);
            });
    middle->addWidget(RzCheckList1, 1);
    auto *side = new QVBoxLayout;
    side->setSpacing(2);
    SpeedButtonLineUp =
        SmallPictureButton("SpeedButtonLineUp", QStringLiteral("Déplace l'événement sélectionné vers le haut"),
                           EditorIcon(TEditorIcon::LineUp), this);
    SpeedButtonLineDown =
        SmallPictureButton("SpeedButtonLineDown", QStringLiteral("Déplace l'événement sélectionné vers le bas"),
                           EditorIcon(TEditorIcon::LineDown), this);
    SpeedButtonWizard =
        SmallPictureButton("SpeedButtonWizard", QStringLiteral("Ajoute un événement par l'assistant..."),
                           ButtonIcon(TButtonIcon::Wizard), this);
    SpeedButton1 = SmallPictureButton("SpeedButton1", QStringLiteral("Ajoute une ligne de commentaire vide"),
                                      EditorIcon(TEditorIcon::EmptyComment), this);
    SpeedButtonDeleteEvent = SmallPictureButton("SpeedButtonDeleteEvent", QStringLiteral("Supprime la ligne"),
                                                EditorIcon(TEditorIcon::DeleteLine), this);
    SpeedButtonPurger = SmallPictureButton("SpeedButtonPurger", QStringLiteral("Purge les événements devenus inutiles"),
                                           EditorIcon(TEditorIcon::Purge), this);
    for (QToolButton *b : {SpeedButtonLineUp, SpeedButtonLineDown, SpeedButtonWizard, SpeedButton1,
                           SpeedButtonDeleteEvent, SpeedButtonPurger})
        side->addWidget(b);
    side->addStretch(1);
    middle->addLayout(side);
    column->addLayout(middle, 1);

    // The fields, the edit buttons, the closing button.
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buildFieldPanel(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(buildEditButtons());
    right->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("&Fermer"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    // At the right, as wide as its text, also while the field panel is hidden.
    right->addWidget(BitBtn1, 0, Qt::AlignRight);
    bottom->addLayout(right);
    column->addLayout(bottom);

    // Choice lists.
    for (int d = 1; d <= 9; ++d)
        ComboBoxJour->addItem(DayNames[static_cast<size_t>(d)]);
    ComboBoxCycleType->addItems(
        {QStringLiteral("jours"), QStringLiteral("semaines"), QStringLiteral("mois"), QStringLiteral("années")});
    ComboBoxNiveau->addItems(LevelEntries(m_params.ForceLevelMode));
    for (int level = 0; level < kLevelEntries; ++level) {
        const TLevelFont lf = LevelFont(m_params, level);
        ComboBoxNiveau->setItemData(level, ApplyLevelFont(ComboBoxNiveau->font(), lf), Qt::FontRole);
        ComboBoxNiveau->setItemData(level, QBrush(StoredColour(lf.Color, palette())), Qt::ForegroundRole);
    }
    if (m_params.ForceLevelMode)
        LabelAvance->clear();
    for (QComboBox *c : {ComboBox1, ComboBoxNiveau, ComboBoxJour, ComboBoxCycleType})
        SpeakChosenEntry(c);
    // Fields captioned by the tick box before them, or by nothing.
    for (QWidget *field : {static_cast<QWidget *>(EditJSemaineVal), static_cast<QWidget *>(ComboBoxJour),
                           static_cast<QWidget *>(EditCycleVal), static_cast<QWidget *>(ComboBoxCycleType),
                           static_cast<QWidget *>(EditCmd)})
        LabelField(field, field->accessibleName());

    // Handlers.
    connect(ComboBox1, &QComboBox::activated, this, &TFormConfigAgenda::ComboBox1Change);
    connect(SpeedButton6, &QToolButton::clicked, this, &TFormConfigAgenda::SpeedButton6Click);
    connect(SpeedButtonLineUp, &QToolButton::clicked, this, &TFormConfigAgenda::SpeedButtonLineUpClick);
    connect(SpeedButtonLineDown, &QToolButton::clicked, this, &TFormConfigAgenda::SpeedButtonLineDownClick);
    connect(SpeedButtonWizard, &QToolButton::clicked, this, &TFormConfigAgenda::SpeedButtonWizardClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormConfigAgenda::SpeedButton1Click);
    connect(SpeedButtonDeleteEvent, &QToolButton::clicked, this, &TFormConfigAgenda::RzToolbarButtonDeleteEventClick);
    connect(SpeedButtonPurger, &QToolButton::clicked, this, &TFormConfigAgenda::SpeedButtonPurgerClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormConfigAgenda::BitBtnOKClick);
    connect(BitBtnAjouter, &QPushButton::clicked, this, &TFormConfigAgenda::BitBtnAjouterClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &TFormConfigAgenda::BitBtnAnnulerClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormConfigAgenda::reject);
    connect(LabelComm, &TClickLabel::clicked, this, &TFormConfigAgenda::LabelCommClick);
    connect(CheckBoxJSemaine, &QCheckBox::clicked, this, &TFormConfigAgenda::CheckBoxJSemaineClick);
    connect(CheckBoxCycle, &QCheckBox::clicked, this, &TFormConfigAgenda::CheckBoxCycleClick);
    for (QLineEdit *e : {EditLibelle, EditDate, EditDateFin, EditCmd, EditCycleVal, EditJSemaineVal})
        connect(e, &QLineEdit::textEdited, this, &TFormConfigAgenda::FieldChanged);
    for (QComboBox *c : {ComboBoxJour, ComboBoxCycleType, ComboBoxNiveau})
        connect(c, &QComboBox::activated, this, &TFormConfigAgenda::FieldChanged);
    connect(ComboBoxNiveau, &QComboBox::currentIndexChanged, this, &TFormConfigAgenda::showLevelFont);
    for (QCheckBox *c : {CheckBoxJSemaineFE, CheckBoxO, CheckBoxD, CheckBoxX, CheckBoxW, CheckBoxN, CheckBoxR})
        connect(c, &QCheckBox::clicked, this, &TFormConfigAgenda::FieldChanged);

    // Tab order: top to bottom, left to right.
    const QList<QWidget *> order = {ComboBox1,
                                    SpeedButton6,
                                    RzCheckList1,
                                    SpeedButtonLineUp,
                                    SpeedButtonLineDown,
                                    SpeedButtonWizard,
                                    SpeedButton1,
                                    SpeedButtonDeleteEvent,
                                    SpeedButtonPurger,
                                    EditLibelle,
                                    ComboBoxNiveau,
                                    CheckBoxN,
                                    CheckBoxR,
                                    CheckBoxD,
                                    EditDate,
                                    CheckBoxJSemaine,
                                    EditJSemaineVal,
                                    ComboBoxJour,
                                    CheckBoxJSemaineFE,
                                    EditDateFin,
                                    CheckBoxCycle,
                                    EditCycleVal,
                                    ComboBoxCycleType,
                                    LabelComm,
                                    EditCmd,
                                    CheckBoxX,
                                    CheckBoxO,
                                    CheckBoxW,
                                    BitBtnOK,
                                    BitBtnAjouter,
                                    BitBtnAnnuler,
                                    BitBtn1};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);

    fillChooser();
    showList(true);
}

TFormConfigAgenda::~TFormConfigAgenda() = default;

// Five blocks one below the other, each laid out on its own: the line and its
// level, the flags, the conditions, the command. A row of every control side
// by side would be wider than the window at its default size, more so with
// the edit buttons beside it, and Qt would cut the texts to make them fit.
QWidget *TFormConfigAgenda::buildFieldPanel()
{
    RzPanel1 = tintedPanel("RzPanel1", this);
    auto *rows = new QVBoxLayout(RzPanel1);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(3);

    auto eventOnly = [this](QWidget *w) {
        m_eventOnly << w;
        return w;
    };
    auto grid = [rows]() {
        auto *g = new QGridLayout;
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(3);
        rows->addLayout(g);
        return g;
    };

    // The label and the level.
    QGridLayout *line = grid();
    LabelType = underlined(QStringLiteral("L'événement :"), RzPanel1);
    LabelType->setObjectName(QStringLiteral("LabelType"));
    EditLibelle = lineEdit("EditLibelle", QStringLiteral("Libellé"), RzPanel1);
    LabelType->setBuddy(EditLibelle);
    line->addWidget(LabelType, 0, 0);
    line->addWidget(EditLibelle, 0, 1, 1, 2);

    QLabel *when = underlined(QStringLiteral("sera indiqué :"), RzPanel1);
    ComboBoxNiveau = new QComboBox(RzPanel1);
    ComboBoxNiveau->setObjectName(QStringLiteral("ComboBoxNiveau"));
    ComboBoxNiveau->setMaxVisibleItems(16);
    when->setBuddy(ComboBoxNiveau);
    LabelAvance = new QLabel(QStringLiteral("à l'avance (niveau)"), RzPanel1);
    LabelAvance->setObjectName(QStringLiteral("LabelAvance"));
    line->addWidget(eventOnly(when), 1, 0);
    line->addWidget(eventOnly(ComboBoxNiveau), 1, 1);
    line->addWidget(eventOnly(LabelAvance), 1, 2);
    line->setColumnStretch(2, 1);

    // The flags.
    QGridLayout *flags = grid();
    CheckBoxN = checkBox("CheckBoxN", QStringLiteral("Niv. toujours utilisé"), RzPanel1);
    CheckBoxN->setToolTip(QStringLiteral("Utilise le niveau même si l'option 'afficher les événements quel que soit "
                                         "leur niveau' est activée"));
    CheckBoxD = checkBox("CheckBoxD", QStringLiteral("Affichera un dialogue de l'événement"), RzPanel1);
    CheckBoxR = checkBox("CheckBoxR", QStringLiteral("L'événement est rémanent"), RzPanel1);
    flags->addWidget(eventOnly(CheckBoxN), 0, 0);
    flags->addWidget(eventOnly(CheckBoxR), 0, 1);
    flags->addWidget(eventOnly(CheckBoxD), 1, 0, 1, 2);
    flags->setColumnStretch(1, 1);

    rows->addWidget(eventOnly(underlined(QStringLiteral("se déclenchera dans les conditions suivantes :"), RzPanel1)));

    // The conditions: "De la fin" goes under the weekday it counts.
    QGridLayout *conditions = grid();
    auto *dayLabel = new QLabel(QStringLiteral("Jour :"), RzPanel1);
    EditDate = lineEdit("EditDate", QStringLiteral("Jour"), RzPanel1);
    // Room for a whole date, with a character to spare.
    const int dateWidth = EditDate->fontMetrics().horizontalAdvance(QStringLiteral("99/99/99999")) + 12;
    EditDate->setFixedWidth(dateWidth);
    dayLabel->setBuddy(EditDate);
    CheckBoxJSemaine = checkBox("CheckBoxJSemaine", QStringLiteral("et tous les"), RzPanel1);
    CheckBoxJSemaine->setAccessibleName(QStringLiteral("et tous les (jour de la semaine)"));
    EditJSemaineVal = lineEdit("EditJSemaineVal", QStringLiteral("Rang du jour dans le mois"), RzPanel1);
    EditJSemaineVal->setFixedWidth(28);
    auto *ordinalLabel = new QLabel(QStringLiteral("e"), RzPanel1);
    ComboBoxJour = new QComboBox(RzPanel1);
    ComboBoxJour->setObjectName(QStringLiteral("ComboBoxJour"));
    ComboBoxJour->setAccessibleName(QStringLiteral("Jour de la semaine"));
    CheckBoxJSemaineFE = checkBox("CheckBoxJSemaineFE", QStringLiteral("De la fin"), RzPanel1);
    conditions->addWidget(eventOnly(dayLabel), 0, 0);
    conditions->addWidget(eventOnly(EditDate), 0, 1);
    conditions->addWidget(eventOnly(CheckBoxJSemaine), 0, 2);
    conditions->addWidget(eventOnly(EditJSemaineVal), 0, 3);
    conditions->addWidget(eventOnly(ordinalLabel), 0, 4);
    conditions->addWidget(eventOnly(ComboBoxJour), 0, 5);
    conditions->addWidget(eventOnly(CheckBoxJSemaineFE), 1, 3, 1, 3);

    auto *endLabel = new QLabel(QStringLiteral("au :"), RzPanel1);
    EditDateFin = lineEdit("EditDateFin", QStringLiteral("au"), RzPanel1);
    EditDateFin->setFixedWidth(dateWidth);
    endLabel->setBuddy(EditDateFin);
    CheckBoxCycle = checkBox("CheckBoxCycle", QStringLiteral("et tous les"), RzPanel1);
    CheckBoxCycle->setAccessibleName(QStringLiteral("et tous les (intervalle)"));
    EditCycleVal = lineEdit("EditCycleVal", QStringLiteral("Nombre de l'intervalle"), RzPanel1);
    EditCycleVal->setFixedWidth(28);
    ComboBoxCycleType = new QComboBox(RzPanel1);
    ComboBoxCycleType->setObjectName(QStringLiteral("ComboBoxCycleType"));
    ComboBoxCycleType->setAccessibleName(QStringLiteral("Unité de l'intervalle"));
    conditions->addWidget(eventOnly(endLabel), 2, 0);
    conditions->addWidget(eventOnly(EditDateFin), 2, 1);
    conditions->addWidget(eventOnly(CheckBoxCycle), 2, 2);
    conditions->addWidget(eventOnly(EditCycleVal), 2, 3);
    conditions->addWidget(eventOnly(ComboBoxCycleType), 2, 5);
    conditions->setColumnStretch(6, 1);

    // The command, and beside it what is done with it.
    QGridLayout *command = grid();
    LabelComm = new TClickLabel(QStringLiteral("et exécutera la commande :"), RzPanel1);
    LabelComm->setObjectName(QStringLiteral("LabelComm"));
    LabelComm->setToolTip(QStringLiteral("Cliquez ici pour exécuter la commande..."));
    LabelComm->setAccessibleName(QStringLiteral("Exécuter la commande"));
    QFont u = LabelComm->font();
    u.setUnderline(true);
    LabelComm->setFont(u);
    EditCmd = lineEdit("EditCmd", QStringLiteral("Commande"), RzPanel1);
    CheckBoxX = checkBox("CheckBoxX", QStringLiteral("Exécute la commande"), RzPanel1);
    CheckBoxO = checkBox("CheckBoxO", QStringLiteral("Une fois par jour"), RzPanel1);
    CheckBoxW = checkBox("CheckBoxW", QStringLiteral("Attend la fin de la commande"), RzPanel1);
    command->addWidget(eventOnly(LabelComm), 0, 0);
    command->addWidget(eventOnly(EditCmd), 1, 0);
    command->setVerticalSpacing(0);
    auto *actions = new QVBoxLayout;
    actions->setSpacing(0);
    for (QCheckBox *c : {CheckBoxX, CheckBoxO, CheckBoxW})
        actions->addWidget(eventOnly(c));
    command->addLayout(actions, 0, 1, 3, 1);
    command->setColumnStretch(0, 1);
    command->setRowStretch(2, 1);
    rows->addStretch(1);
    return RzPanel1;
}

QWidget *TFormConfigAgenda::buildEditButtons()
{
    RzPanel2 = tintedPanel("RzPanel2", this);
    auto *buttons = new QVBoxLayout(RzPanel2);
    buttons->setContentsMargins(6, 6, 6, 6);
    BitBtnOK = new QPushButton(QStringLiteral("&Modifier"), RzPanel2);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnAjouter = new QPushButton(QStringLiteral("&Ajouter"), RzPanel2);
    BitBtnAjouter->setObjectName(QStringLiteral("BitBtnAjouter"));
    BitBtnAnnuler = new QPushButton(QStringLiteral("Annuler"), RzPanel2);
    BitBtnAnnuler->setObjectName(QStringLiteral("BitBtnAnnuler"));
    for (QPushButton *b : {BitBtnOK, BitBtnAjouter, BitBtnAnnuler}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Enter in a field applies it.
    BitBtnOK->setDefault(true);
    RzPanel2->hide();
    return RzPanel2;
}

void TFormConfigAgenda::Open(const TEditorMemory &memory, int fileIndex, const QString &line, TEditorOpening opening)
{
    if (memory.width > 0 && memory.height > 0) {
        resize(memory.width, memory.height);
        move(memory.left, memory.top);
    } else if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    if (fileIndex >= 0)
        m_editor.SetChooserIndex(fileIndex);
    m_editor.Load(line, opening);
    fillChooser();
    showList(true);
}

void TFormConfigAgenda::Remember(TEditorMemory &memory) const
{
    memory.width = width();
    memory.height = height();
    memory.left = x();
    memory.top = y();
    memory.fileIndex = m_editor.ChooserIndex();
}

// ---------------------------------------------------------------------------
// Showing the model

void TFormConfigAgenda::fillChooser()
{
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(m_editor.Chooser());
    ComboBox1->setCurrentIndex(m_editor.ChooserIndex());
}

void TFormConfigAgenda::fillLevels(int extraLevel)
{
    const QSignalBlocker block(ComboBoxNiveau);
    while (ComboBoxNiveau->count() > kLevelEntries)
        ComboBoxNiveau->removeItem(kLevelEntries);
    if (extraLevel >= 0 && extraLevel < kLevelEntries)
        return;
    // A level the list has no entry for is shown as one more entry: applying
    // other changes then keeps it.
    ComboBoxNiveau->addItem(LevelEntryText(extraLevel, m_params.ForceLevelMode), extraLevel);
    const TLevelFont lf = LevelFont(m_params, extraLevel);
    ComboBoxNiveau->setItemData(kLevelEntries, ApplyLevelFont(ComboBoxNiveau->font(), lf), Qt::FontRole);
    ComboBoxNiveau->setItemData(kLevelEntries, QBrush(StoredColour(lf.Color, palette())), Qt::ForegroundRole);
}

void TFormConfigAgenda::showLevelFont()
{
    // The closed list shows its entry in the level's colour, as the open one.
    const int i = ComboBoxNiveau->currentIndex();
    QPalette pal = ComboBoxNiveau->palette();
    const QVariant colour = i >= 0 ? ComboBoxNiveau->itemData(i, Qt::ForegroundRole) : QVariant();
    const QColor c = colour.isValid() ? colour.value<QBrush>().color() : palette().color(QPalette::ButtonText);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    ComboBoxNiveau->setPalette(pal);
}

TEditorFields TFormConfigAgenda::readFields() const
{
    TEditorFields f;
    f.label = EditLibelle->text();
    f.date = EditDate->text();
    f.endDate = EditDateFin->text();
    const int level = ComboBoxNiveau->currentIndex();
    f.level = level >= kLevelEntries ? ComboBoxNiveau->itemData(level).toInt() : level;
    f.weekday = CheckBoxJSemaine->isChecked();
    f.weekdayOrdinal = EditJSemaineVal->text();
    f.weekdayEntry = ComboBoxJour->currentIndex();
    f.fromEnd = CheckBoxJSemaineFE->isChecked();
    f.cycle = CheckBoxCycle->isChecked();
    f.cycleCount = EditCycleVal->text();
    f.cycleEntry = ComboBoxCycleType->currentIndex();
    f.command = EditCmd->text();
    f.O = CheckBoxO->isChecked();
    f.D = CheckBoxD->isChecked();
    f.X = CheckBoxX->isChecked();
    f.W = CheckBoxW->isChecked();
    f.N = CheckBoxN->isChecked();
    f.R = CheckBoxR->isChecked();
    return f;
}

void TFormConfigAgenda::showLine()
{
    const TLoading loading(m_loading);
    const TAgendaRec *line = m_editor.SelectedLine();
    RzPanel1->setVisible(line != nullptr);
    if (!line)
        return;
    const bool event = line->IsEvent();
    for (QWidget *w : std::as_const(m_eventOnly))
        w->setVisible(event);
    LabelType->setText(event ? QStringLiteral("L'événement :") : QStringLiteral("Commentaire :"));
    const TEditorFields f = FieldsOf(*line);
    EditLibelle->setText(f.label);
    EditLibelle->setCursorPosition(0);
    if (!event)
        return;
    EditDate->setText(f.date);
    EditDateFin->setText(f.endDate);
    fillLevels(f.level);
    ComboBoxNiveau->setCurrentIndex(f.level >= 0 && f.level < kLevelEntries ? f.level : kLevelEntries);
    showLevelFont();

    CheckBoxJSemaine->setChecked(f.weekday);
    EditJSemaineVal->setText(f.weekdayOrdinal);
    EditJSemaineVal->setEnabled(f.weekday);
    CheckBoxJSemaineFE->setChecked(f.fromEnd);
    CheckBoxJSemaineFE->setEnabled(f.weekday);
    ComboBoxJour->setCurrentIndex(f.weekdayEntry);
    ComboBoxJour->setEnabled(f.weekday);

    CheckBoxCycle->setChecked(f.cycle);
    EditCycleVal->setText(f.cycleCount);
    EditCycleVal->setEnabled(f.cycle);
    ComboBoxCycleType->setCurrentIndex(f.cycleEntry);
    ComboBoxCycleType->setEnabled(f.cycle);

    EditCmd->setText(f.command);
    EditCmd->setCursorPosition(0);
    CheckBoxO->setChecked(f.O);
    CheckBoxD->setChecked(f.D);
    CheckBoxX->setChecked(f.X);
    CheckBoxW->setChecked(f.W);
    CheckBoxN->setChecked(f.N);
    CheckBoxR->setChecked(f.R);
}

void TFormConfigAgenda::showList(bool whole)
{
    {
        const TLoading loading(m_loading);
        // Qt tells a list's new current row as the focus even when the list
        // does not have it: a screen reader would leave the file chooser for
        // the list at each file chosen. Nothing is told unless the list has
        // the focus.
        const bool told = RzCheckList1->hasFocus();
        const QAccessible::UpdateHandler previous =
            told ? nullptr : QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
        if (whole)
            m_lines->Reset();
        const int selected = m_editor.Selected();
        if (selected >= 0) {
            const QModelIndex index = m_lines->index(selected);
            RzCheckList1->setCurrentIndex(index);
            RzCheckList1->scrollTo(index);
        } else {
            RzCheckList1->setCurrentIndex(QModelIndex());
        }
        if (!told)
            QAccessible::installUpdateHandler(previous);
    }
    showLine();
    updateStates();
}

void TFormConfigAgenda::updateStates()
{
    const bool editable = m_editor.Editable();
    const bool editing = m_editor.Editing();
    const bool browsing = editable && !editing;
    const int selected = m_editor.Selected();
    RzPanel2->setVisible(editing);
    BitBtnAjouter->setEnabled(m_editor.AddAllowed());
    RzPanel1->setEnabled(editable);
    // While the fields differ from their line, the user first applies or
    // drops them: the list and whatever would change the selection wait.
    RzCheckList1->setEnabled(!editing);
    ComboBox1->setEnabled(!editing);
    SpeedButton6->setEnabled(m_editor.HasFile() && !editing);
    SpeedButtonLineUp->setEnabled(browsing && selected > 0);
    SpeedButtonLineDown->setEnabled(browsing && selected >= 0 && selected < m_editor.Count() - 1);
    SpeedButtonWizard->setEnabled(browsing && static_cast<bool>(m_parts.wizard));
    SpeedButton1->setEnabled(browsing);
    SpeedButtonDeleteEvent->setEnabled(browsing && selected >= 0);
    SpeedButtonPurger->setEnabled(browsing);
}

void TFormConfigAgenda::showFolder()
{
    ShortenPathInLabel(*LabelChemin, QStringLiteral("(rép.: ") + m_editor.DataFolder() + QLatin1Char(')'));
}

// ---------------------------------------------------------------------------
// Handlers

void TFormConfigAgenda::ComboBox1Change(int index)
{
    m_editor.ChooseFile(index);
    fillChooser();
    showList(true);
}

void TFormConfigAgenda::RzCheckList1Click(int row)
{
    m_editor.Select(row);
    showLine();
    updateStates();
}

void TFormConfigAgenda::RzCheckList1Change(int row, bool ticked)
{
    m_editor.Tick(row, ticked);
    m_lines->LineChanged(row);
    showList(false);
}

void TFormConfigAgenda::FieldChanged()
{
    if (m_loading)
        return;
    m_editor.FieldsChanged(readFields());
    updateStates();
}

void TFormConfigAgenda::CheckBoxJSemaineClick()
{
    if (m_loading)
        return;
    const bool on = CheckBoxJSemaine->isChecked();
    {
        const TLoading loading(m_loading);
        ComboBoxJour->setEnabled(on);
        ComboBoxJour->setCurrentIndex(on ? 0 : -1);
        EditJSemaineVal->setEnabled(on);
        CheckBoxJSemaineFE->setEnabled(on);
        if (!on) {
            EditJSemaineVal->clear();
            CheckBoxJSemaineFE->setChecked(false);
        }
    }
    FieldChanged();
}

void TFormConfigAgenda::CheckBoxCycleClick()
{
    if (m_loading)
        return;
    const bool on = CheckBoxCycle->isChecked();
    {
        const TLoading loading(m_loading);
        ComboBoxCycleType->setEnabled(on);
        ComboBoxCycleType->setCurrentIndex(on ? 0 : -1);
        EditCycleVal->setEnabled(on);
        if (!on)
            EditCycleVal->clear();
    }
    FieldChanged();
}

void TFormConfigAgenda::BitBtnOKClick()
{
    const int row = m_editor.Selected();
    if (!m_editor.Modify(readFields()))
        return;
    m_lines->LineChanged(row);
    showList(false);
}

void TFormConfigAgenda::BitBtnAjouterClick()
{
    if (m_editor.Add(readFields()))
        showList(true);
}

void TFormConfigAgenda::BitBtnAnnulerClick()
{
    m_editor.Cancel();
    showLine();
    updateStates();
}

void TFormConfigAgenda::SpeedButton1Click()
{
    m_editor.AddEmptyComment();
    showList(true);
}

void TFormConfigAgenda::SpeedButtonWizardClick()
{
    if (!m_parts.wizard || !m_editor.Editable())
        return;
    QString line;
    if (!m_parts.wizard(this, line))
        return;
    m_editor.AppendLine(line);
    showList(true);
}

void TFormConfigAgenda::SpeedButtonLineUpClick()
{
    m_editor.MoveUp();
    showList(true);
}

void TFormConfigAgenda::SpeedButtonLineDownClick()
{
    m_editor.MoveDown();
    showList(true);
}

void TFormConfigAgenda::RzToolbarButtonDeleteEventClick()
{
    m_editor.DeleteSelected();
    showList(true);
}

void TFormConfigAgenda::SpeedButtonPurgerClick()
{
    const std::vector<int> past = m_editor.PastLines(TClock::Today());
    if (past.empty()) {
        ShowInformation(kNothingToPurgeText);
        return;
    }
    QStringList texts;
    for (int i : past)
        texts << m_editor.DisplayText(i);
    const auto chosen = AskWhichToPurge(texts, this);
    if (!chosen)
        return;
    std::vector<int> lines;
    for (int k : *chosen)
        lines.push_back(past[static_cast<size_t>(k)]);
    m_editor.Purge(lines);
    showList(true);
}

void TFormConfigAgenda::SpeedButton6Click()
{
    m_editor.EmptyFile();
    fillChooser();
    showList(true);
}

void TFormConfigAgenda::LabelCommClick()
{
    // A command that cannot be started is ignored: this is only a trial.
    if (const auto command = CommandToTry(EditCmd->text(), TClock::Today()))
        RunCommand(*command, CheckBoxW->isChecked());
}

void TFormConfigAgenda::reject()
{
    if (m_editor.AskToClose(readFields())) {
        done(kEditorClosed);
        return;
    }
    // The line stays in editing with what the user typed.
    if (m_editor.Editing()) {
        updateStates();
        return;
    }
    // The save failed or waits: the editor stays, with the user's changes.
    fillChooser();
    showList(true);
}

void TFormConfigAgenda::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    showFolder();
}

void TFormConfigAgenda::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showFolder();
}

int ShowAgendaEditor(QWidget *owner, TParams &params, TEditorMemory &memory, int fileIndex, const QString &line,
                     TEditorOpening opening, const std::function<void()> &beforeStoreChange,
                     const TConfigAgendaParts &parts)
{
    TFormConfigAgenda form(params, parts, owner);
    form.Editor().SetBeforeStoreChange(beforeStoreChange);
    form.Open(memory, fileIndex, line, opening);
    form.exec();
    form.Remember(memory);
    return kEditorClosed;
}

} // namespace agenda
