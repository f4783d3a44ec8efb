#include "ui/dialogs/form_recherche.h"

#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "draw/button_icons.h"
#include "draw/editor_icons.h"
#include "settings/display_colours.h"
#include "ui/common/accessible_events.h"
#include "ui/common/desktop.h"
#include "ui/common/field_label.h"
#include "ui/common/qt_colours.h"
#include "ui/common/window_helpers.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QCheckBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

// The result list: the search's entries in two columns, the file name and the
// text (the tab of the entry).
class TSearchResultModel : public QAbstractTableModel {
public:
    TSearchResultModel(const TEventSearch &search, QObject *parent) : QAbstractTableModel(parent), m_search(search) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_search.Count(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_search.Count())
            return {};
        const TSearchEntry &e = m_search.Entries()[static_cast<size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? e.fileName : e.text;
        case Qt::ToolTipRole:
            return index.column() == 0 ? QVariant() : QVariant(e.text);
        case Qt::AccessibleTextRole:
            return e.EntryText();
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TEventSearch &m_search;
};

namespace {

QCheckBox *checkBox(const char *name, const QString &text, bool checked, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(checked);
    return c;
}

// Disabled until a result is chosen.
QToolButton *speedButton(const char *name, const QString &hint, const QIcon &icon, QWidget *parent)
{
    QToolButton *b = SmallPictureButton(name, hint, icon, parent);
    b->setEnabled(false);
    return b;
}

} // namespace

TFormRecherche::TFormRecherche(TParams &params, TSearchEditorOpener openEditor, std::function<void()> beforeStoreChange,
                               QWidget *parent)
    : QDialog(parent),
      m_params(params),
      m_openEditor(std::move(openEditor)),
      m_beforeStoreChange(std::move(beforeStoreChange)),
      m_search(params.General.DataPath, ProgramDir())
{
    setObjectName(QStringLiteral("FormRecherche"));
    setWindowTitle(kSearchCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(570, 400);
    resize(570, 424);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    column->addWidget(buildCriteria());

    auto *resultRow = new QHBoxLayout;
    auto *resultLabel = new QLabel(QStringLiteral("Résultat de la recherche :"), this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    SpeedButtonAgenda = speedButton("SpeedButtonAgenda", QStringLiteral("Accès à la modification de l'événement"),
                                    ButtonIcon(TButtonIcon::AgendaEditor), this);
    SpeedButtonDeleteEvent = speedButton("SpeedButtonDeleteEvent", QStringLiteral("Supprime l'événement"),
                                         EditorIcon(TEditorIcon::DeleteLine), this);
    resultRow->addWidget(resultLabel);
    resultRow->addWidget(Label2, 1);
    resultRow->addWidget(SpeedButtonAgenda);
    resultRow->addWidget(SpeedButtonDeleteEvent);
    column->addLayout(resultRow);

    RzTabbedListBox1 = new QTableView(this);
    RzTabbedListBox1->setObjectName(QStringLiteral("RzTabbedListBox1"));
    RzTabbedListBox1->setAccessibleName(QStringLiteral("Résultat de la recherche"));
    resultLabel->setBuddy(RzTabbedListBox1);
    m_results = new TSearchResultModel(m_search, this);
    RzTabbedListBox1->setModel(m_results);
    RzTabbedListBox1->setShowGrid(false);
    RzTabbedListBox1->setWordWrap(false);
    RzTabbedListBox1->setTabKeyNavigation(false);
    RzTabbedListBox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RzTabbedListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    RzTabbedListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzTabbedListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RzTabbedListBox1->horizontalHeader()->hide();
    RzTabbedListBox1->verticalHeader()->hide();
    // Uniform rows, never measured: showing ten thousand costs what showing
    // ten does.
    RzTabbedListBox1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    RzTabbedListBox1->verticalHeader()->setDefaultSectionSize(RzTabbedListBox1->fontMetrics().height() + 3);
    RzTabbedListBox1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    RzTabbedListBox1->horizontalHeader()->setStretchLastSection(true);
    RzTabbedListBox1->setColumnWidth(
        0, RzTabbedListBox1->fontMetrics().horizontalAdvance(QStringLiteral("Agenda_ST.txt")) + 16);
    column->addWidget(RzTabbedListBox1, 1);

    auto *bottom = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Fermer"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    column->addLayout(bottom);

    connect(CheckBoxSearchDate, &QCheckBox::toggled, DateTimePickerDate, &QWidget::setEnabled);
    connect(CheckBoxSearchText, &QCheckBox::toggled, EditText, &QWidget::setEnabled);
    connect(BitBtnSearch, &QPushButton::clicked, this, &TFormRecherche::BitBtnSearchClick);
    connect(SpeedButtonAgenda, &QToolButton::clicked, this, &TFormRecherche::SpeedButtonAgendaClick);
    connect(SpeedButtonDeleteEvent, &QToolButton::clicked, this, &TFormRecherche::SpeedButtonDeleteEventClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRecherche::reject);
    connect(RzTabbedListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormRecherche::RzTabbedListBox1Click);
    connect(RzTabbedListBox1, &QTableView::doubleClicked, this, &TFormRecherche::SpeedButtonAgendaClick);

    const QList<QWidget *> order = {
        CheckBoxSearchDate, DateTimePickerDate, CheckBoxSearchText,     EditText,         CheckBoxOnlyAgenda,
        BitBtnSearch,       SpeedButtonAgenda,  SpeedButtonDeleteEvent, RzTabbedListBox1, BitBtn1};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);

    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TFormRecherche::~TFormRecherche() = default;

QFrame *TFormRecherche::buildCriteria()
{
    PanelCriteres = new QFrame(this);
    PanelCriteres->setObjectName(QStringLiteral("PanelCriteres"));
    PanelCriteres->setFrameShape(QFrame::StyledPanel);
    PanelCriteres->setAutoFillBackground(true);
    QPalette pal = PanelCriteres->palette();
    pal.setColor(QPalette::Window,
                 ToQColor(LightenForDisplay(DisplayColor(kBtnFace, PaletteLookup(palette())), ColourCount())));
    PanelCriteres->setPalette(pal);

    auto *grid = new QGridLayout(PanelCriteres);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    CheckBoxSearchDate =
        checkBox("CheckBoxSearchDate", QStringLiteral("Chercher les événements se déclenchant à la date  :"), false,
                 PanelCriteres);
    DateTimePickerDate = new QDateEdit(PanelCriteres);
    DateTimePickerDate->setObjectName(QStringLiteral("DateTimePickerDate"));
    DateTimePickerDate->setAccessibleName(QStringLiteral("Date"));
    DateTimePickerDate->setCalendarPopup(true);
    DateTimePickerDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    const TDateTime today = TClock::Today();
    DateTimePickerDate->setDate(QDate(today.year(), today.month(), today.day()));
    DateTimePickerDate->setEnabled(false);
    CheckBoxSearchText = checkBox("CheckBoxSearchText", QStringLiteral("Chercher les événements contenant le texte :"),
                                  true, PanelCriteres);
    EditText = new QLineEdit(PanelCriteres);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->setAccessibleName(QStringLiteral("Texte cherché"));
    // Captioned by the tick boxes above them.
    LabelField(DateTimePickerDate, DateTimePickerDate->accessibleName());
    LabelField(EditText, EditText->accessibleName());
    CheckBoxOnlyAgenda = checkBox(
        "CheckBoxOnlyAgenda", QStringLiteral("Chercher uniquement dans les fichiers AGENDA?.TXT"), true, PanelCriteres);
    BitBtnSearch = new QPushButton(QStringLiteral("Rechercher"), PanelCriteres);
    BitBtnSearch->setObjectName(QStringLiteral("BitBtnSearch"));
    BitBtnSearch->setIcon(ButtonIcon(TButtonIcon::Search));
    BitBtnSearch->setDefault(true);

    grid->addWidget(CheckBoxSearchDate, 0, 0, 1, 3);
    grid->addWidget(DateTimePickerDate, 1, 1, Qt::AlignLeft);
    grid->addWidget(CheckBoxSearchText, 2, 0, 1, 3);
    grid->addWidget(EditText, 3, 1, 1, 2);
    grid->addWidget(CheckBoxOnlyAgenda, 4, 0, 1, 2);
    grid->addWidget(BitBtnSearch, 4, 2, Qt::AlignRight);
    grid->setColumnMinimumWidth(0, 12);
    grid->setColumnStretch(2, 1);
    return PanelCriteres;
}

void TFormRecherche::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (EditText->isEnabled())
        EditText->setFocus(Qt::OtherFocusReason);
    else if (DateTimePickerDate->isEnabled())
        DateTimePickerDate->setFocus(Qt::OtherFocusReason);
}

TSearchCriteria TFormRecherche::criteria() const
{
    TSearchCriteria c;
    c.byDate = CheckBoxSearchDate->isChecked();
    const QDate d = DateTimePickerDate->date();
    c.date = TDateTime::fromYmd(d.year(), d.month(), d.day());
    c.byText = CheckBoxSearchText->isChecked();
    c.text = EditText->text();
    c.onlyAgenda = CheckBoxOnlyAgenda->isChecked();
    return c;
}

void TFormRecherche::showResults()
{
    m_results->Reset();
    Label2->setText(m_search.CountLabel());
    RzTabbedListBox1Click();
    // The count is told as the focus on it: a screen reader leaves a label's
    // new text unsaid. The next key moves the focus on from where it is.
    if (isVisible()) {
        QAccessibleEvent counted(Label2, QAccessible::Focus);
        SendAccessibleEvent(&counted);
    }
}

int TFormRecherche::SelectedEntry() const
{
    const QModelIndexList rows = RzTabbedListBox1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TFormRecherche::BitBtnSearchClick()
{
    SpeedButtonAgenda->setEnabled(false);
    SpeedButtonDeleteEvent->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_search.Search(criteria());
    QGuiApplication::restoreOverrideCursor();
    showResults();
}

void TFormRecherche::RzTabbedListBox1Click()
{
    const bool editable = m_search.IsEditable(SelectedEntry());
    SpeedButtonAgenda->setEnabled(editable);
    SpeedButtonDeleteEvent->setEnabled(editable);
}

void TFormRecherche::SpeedButtonAgendaClick()
{
    const std::optional<TEditorTarget> target = m_search.EditorTarget(SelectedEntry());
    if (!target || !m_openEditor)
        return;
    // The window makes way for the editor, as the main window did for it.
    hide();
    m_openEditor(this, target->fileIndex, target->line);
    show();
    m_changed = true;
    BitBtnSearchClick();
}

void TFormRecherche::SpeedButtonDeleteEventClick()
{
    const TDeleteOutcome outcome = m_search.Delete(SelectedEntry(), m_params.REvents, m_beforeStoreChange);
    // A file another program changed meanwhile is shown as it is now, here
    // and in the main window.
    if (outcome != TDeleteOutcome::Deleted && outcome != TDeleteOutcome::Outdated)
        return;
    m_changed = true;
    BitBtnSearchClick();
}

void TFormRecherche::RunModal()
{
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    show();
    loop.exec(QEventLoop::DialogExec);
}

bool ShowEventSearch(QWidget *owner, TParams &params, TEditorMemory &memory,
                     const std::function<void()> &beforeStoreChange, const TConfigAgendaParts &editorParts)
{
    TFormRecherche form(
        params,
        [&](QWidget *editorOwner, int fileIndex, const QString &line) {
            ShowAgendaEditor(editorOwner, params, memory, fileIndex, line, {}, beforeStoreChange, editorParts);
        },
        beforeStoreChange, owner);
    form.RunModal();
    return form.Changed();
}

} // namespace agenda
