#include "ui/main/agenda_list_accessible.h"

#include "core/agenda/agenda_grid.h"
#include "ui/main/agenda_list_view.h"
#include "ui/main/spoken_notice.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>

#include <array>
#include <map>

namespace agenda {
namespace {

constexpr int kTickColumn = 3;
constexpr int kLabelColumn = 4;

const std::array<QString, kAgendaListColumns> &ColumnTitles()
{
    static const std::array<QString, kAgendaListColumns> titles = {
        QStringLiteral("Jour"), QStringLiteral("Jour de la semaine"), QStringLiteral("Date"),
        QStringLiteral("Rémanent"), QStringLiteral("Événement")};
    return titles;
}

// The date texts of a row, for the description of its label.
QString RowDateText(const TAgendaRow &row)
{
    QStringList parts;
    for (int c = 0; c < kTickColumn; ++c) {
        const QString text = row.Cell(c).trimmed();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

class TAgendaListAccessible;

// The interfaces Qt made for the lists, so that a rebuilt list drops its
// cells at once.
std::map<const TAgendaListView *, TAgendaListAccessible *> &LiveTables()
{
    static std::map<const TAgendaListView *, TAgendaListAccessible *> tables;
    return tables;
}

// The title of a column, which a screen reader says beside a cell of it.
class TAgendaHeaderAccessible : public QAccessibleInterface {
public:
    TAgendaHeaderAccessible(TAgendaListView *view, int column) : m_view(view), m_column(column) {}

    bool isValid() const override { return !m_view.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? ColumnTitles()[static_cast<size_t>(m_column)] : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        s.readOnly = true;
        return s;
    }

private:
    QPointer<TAgendaListView> m_view;
    int m_column;
};

QAccessibleInterface *HeaderCell(TAgendaListView *view, int column);

// One cell. It keeps its row and column and reads the grid at every call; the
// table drops its cells when the list is built again, and a cell kept by a
// client past that says it is no longer valid.
class TAgendaCellAccessible : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
public:
    TAgendaCellAccessible(TAgendaListView *view, int row, int column)
        : m_view(view),
          m_row(row),
          m_column(column),
          m_generation(view->Generation())
    {}

    bool isValid() const override
    {
        return m_view && m_generation == m_view->Generation() && m_row < m_view->Grid().RowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        const TAgendaRow &row = m_view->Grid().Row(m_row);
        switch (t) {
        case QAccessible::Name:
            return row.Cell(m_column);
        case QAccessible::Description:
            if (m_column == kTickColumn && row.Remanent)
                return row.Remanent->Checked ? QStringLiteral("Événement rémanent, acquitté")
                                             : QStringLiteral("Événement rémanent, à acquitter");
            // The date is read from its own cells already.
            if (m_column == kLabelColumn)
                return RowSpoken(row);
            return QString();
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect row = m_view->RowRect(m_row);
        int x = 0;
        for (int c = 0; c < m_column; ++c)
            x += m_view->ColumnWidth(c);
        const int width = m_column == kLabelColumn ? row.width() - x : m_view->ColumnWidth(m_column);
        const QWidget *viewport = m_view->viewport();
        return QRect(viewport->mapToGlobal(QPoint(row.left() + x, row.top())), QSize(width, row.height()));
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.readOnly = true;
        s.focusable = true;
        s.selectable = true;
        const bool current = m_view->CurrentRow() == m_row;
        s.selected = current;
        s.focused = current && m_column == kLabelColumn && m_view->hasFocus();
        const QRect r = m_view->RowRect(m_row);
        if (!r.intersects(m_view->viewport()->rect()))
            s.invisible = s.offscreen = true;
        if (m_column == kTickColumn && isRemanent()) {
            s.checkable = true;
            s.checked = m_view->Grid().Row(m_row).Remanent->Checked;
        }
        if (m_column == kLabelColumn)
            s.multiLine = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // Table cell.
    bool isSelected() const override { return isValid() && m_view->CurrentRow() == m_row; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        QAccessibleInterface *header = m_view ? HeaderCell(m_view.data(), m_column) : nullptr;
        return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // Actions: the tick toggles, every cell takes the focus.
    QStringList actionNames() const override
    {
        QStringList names{setFocusAction()};
        if (m_column == kTickColumn && isRemanent())
            names.prepend(toggleAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        if (!isValid())
            return;
        if (name == toggleAction() && m_column == kTickColumn && isRemanent()) {
            m_view->ActivateTick(m_row);
        } else if (name == setFocusAction()) {
            m_view->SetCurrentRow(m_row);
            m_view->setFocus(Qt::OtherFocusReason);
        }
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == toggleAction())
            return {QStringLiteral("Space")};
        return {};
    }

private:
    bool isRemanent() const { return isValid() && m_view->Grid().Row(m_row).Remanent != nullptr; }

    QPointer<TAgendaListView> m_view;
    int m_row;
    int m_column;
    int m_generation;
};

class TAgendaListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TAgendaListAccessible(TAgendaListView *view)
        : QAccessibleWidget(view, QAccessible::Table),
          m_view(view),
          m_generation(view->Generation())
    {
        LiveTables()[view] = this;
    }

    ~TAgendaListAccessible() override
    {
        dropCells();
        for (QAccessible::Id id : m_headers)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        LiveTables().erase(m_view);
    }

    // The column titles stay while the table does: a rebuilt list keeps them.
    QAccessibleInterface *headerAt(int column)
    {
        if (column < 0 || column >= kAgendaListColumns)
            return nullptr;
        QAccessible::Id &id = m_headers[static_cast<size_t>(column)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new TAgendaHeaderAccessible(view(), column));
        return QAccessible::accessibleInterface(id);
    }

    void Rebuilt()
    {
        dropCells();
        m_generation = view()->Generation();
    }

    TAgendaListView *view() const { return static_cast<TAgendaListView *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && s.isEmpty()) {
            const int n = rowCount();
            s = n == 1 ? QStringLiteral("1 ligne") : QStringLiteral("%1 lignes").arg(n);
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The cells are the children, row by row; the scroll bar is left out, as
    // item views do.
    int childCount() const override { return rowCount() * kAgendaListColumns; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / kAgendaListColumns, index % kAgendaListColumns);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->isValid())
            return -1;
        const QAccessibleTableCellInterface *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
        if (!cell || child->parent() != this)
            return -1;
        return cell->rowIndex() * kAgendaListColumns + cell->columnIndex();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint pos = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const int row = view()->RowAt(pos);
        if (row < 0)
            return nullptr;
        int left = 0;
        for (int c = 0; c < kAgendaListColumns - 1; ++c) {
            left += view()->ColumnWidth(c);
            if (pos.x() < left)
                return cellAt(row, c);
        }
        return cellAt(row, kLabelColumn);
    }
    QAccessibleInterface *focusChild() const override
    {
        if (!view()->hasFocus() || view()->CurrentRow() < 0)
            return nullptr;
        return cellAt(view()->CurrentRow(), kLabelColumn);
    }

    // Table.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= kAgendaListColumns)
            return nullptr;
        auto *self = const_cast<TAgendaListAccessible *>(this);
        if (m_generation != view()->Generation()) {
            self->dropCells();
            self->m_generation = view()->Generation();
        }
        const int key = row * kAgendaListColumns + column;
        const auto it = m_cells.find(key);
        if (it != m_cells.end())
            return QAccessible::accessibleInterface(it->second);
        auto *cell = new TAgendaCellAccessible(view(), row, column);
        self->m_cells[key] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    int selectedCellCount() const override { return selectedRowCount() * kAgendaListColumns; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (int row : selectedRows())
            for (int c = 0; c < kAgendaListColumns; ++c)
                cells << cellAt(row, c);
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return column >= 0 && column < kAgendaListColumns ? ColumnTitles()[static_cast<size_t>(column)] : QString();
    }
    int columnCount() const override { return kAgendaListColumns; }
    QString rowDescription(int row) const override
    {
        return row >= 0 && row < rowCount() ? RowDateText(view()->Grid().Row(row)) : QString();
    }
    int rowCount() const override { return view()->Grid().RowCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return view()->CurrentRow() >= 0 ? 1 : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        return view()->CurrentRow() >= 0 ? QList<int>{view()->CurrentRow()} : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row >= 0 && row == view()->CurrentRow(); }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        view()->SetCurrentRow(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { Rebuilt(); }

private:
    void dropCells()
    {
        for (const auto &[key, id] : m_cells)
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    const TAgendaListView *m_view;
    std::map<int, QAccessible::Id> m_cells;
    std::array<QAccessible::Id, kAgendaListColumns> m_headers{};
    int m_generation;
};

QAccessibleInterface *HeaderCell(TAgendaListView *view, int column)
{
    // The table's interface is made first, and with it its entry here.
    if (!QAccessible::queryAccessibleInterface(view))
        return nullptr;
    const auto it = LiveTables().find(view);
    return it != LiveTables().end() ? it->second->headerAt(column) : nullptr;
}

QAccessibleInterface *AgendaListFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(TAgendaListView::staticMetaObject.className()) && object && object->isWidgetType())
        if (auto *view = qobject_cast<TAgendaListView *>(object))
            return new TAgendaListAccessible(view);
    return nullptr;
}

TAnnouncementSink &Sink()
{
    static TAnnouncementSink sink;
    return sink;
}

// Cells are made only for somebody listening.
bool Listening()
{
    return Sink() || QAccessible::isActive();
}

void Announce(QAccessibleEvent *event)
{
    if (Sink())
        Sink()(event);
    else
        QAccessible::updateAccessibility(event);
}

// Beside the list, in its parent: the table's children are its cells.
TSpokenNotice *TickNotice(TAgendaListView *view)
{
    QWidget *owner = view->parentWidget() ? view->parentWidget() : view;
    const QString name = QStringLiteral("TickNotice");
    auto *notice = owner->findChild<TSpokenNotice *>(name, Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new TSpokenNotice(owner);
        notice->setObjectName(name);
    }
    return notice;
}

QAccessibleInterface *CellInterface(TAgendaListView *view, int row, int column)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *table = iface ? iface->tableInterface() : nullptr;
    return table ? table->cellAt(row, column) : nullptr;
}

} // namespace

void SetAnnouncementSink(TAnnouncementSink sink)
{
    Sink() = std::move(sink);
}

void InstallAgendaListAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(AgendaListFactory);
        return true;
    }();
    (void)installed;
}

void AttachAgendaListAccessibility(TAgendaListView *view)
{
    InstallAgendaListAccessibility();
    QObject::connect(view, &TAgendaListView::rowsRebuilt, view, [view] { AnnounceListRebuilt(view); });
    QObject::connect(view, &TAgendaListView::focusedRowShown, view, [view](int row) { AnnounceCurrentRow(view, row); });
    QObject::connect(view, &TAgendaListView::tickChanged, view, [view](int row) { AnnounceTickChanged(view, row); });
}

void AnnounceTickChanged(TAgendaListView *view, int row)
{
    if (!Listening())
        return;
    if (QAccessibleInterface *cell = CellInterface(view, row, kTickColumn)) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(cell, changed);
        Announce(&event);
    }
    // The focus is on the label, not on the tick: Orca 43 speaks neither a
    // state change of another cell nor a new description of the focus, so the
    // new state is said by a notice.
    if (view->hasFocus() && view->CurrentRow() == row && view->Grid().Row(row).Remanent)
        TickNotice(view)->Say(TickSpoken(view->Grid().Row(row).Remanent->Checked));
}

void AnnounceListRebuilt(TAgendaListView *view)
{
    if (const auto it = LiveTables().find(view); it != LiveTables().end())
        it->second->Rebuilt();
    if (!Listening())
        return;
    QAccessibleTableModelChangeEvent event(view, QAccessibleTableModelChangeEvent::ModelReset);
    Announce(&event);
}

void AnnounceCurrentRow(TAgendaListView *view, int row)
{
    if (!Listening())
        return;
    if (QAccessibleInterface *cell = CellInterface(view, row, kLabelColumn)) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        Announce(&focus);
        QAccessibleEvent selection(cell, QAccessible::Selection);
        Announce(&selection);
    }
}

} // namespace agenda
