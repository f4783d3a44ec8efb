#include "ui/dialogs/editor_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace agenda {

TLineListModel::TLineListModel(const TAgendaEditor &editor, std::function<void(int, bool)> tick, QObject *parent)
    : QAbstractListModel(parent),
      m_editor(editor),
      m_tick(std::move(tick))
{}

int TLineListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_editor.Count();
}

QVariant TLineListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_editor.Count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_editor.DisplayText(index.row());
    case Qt::CheckStateRole:
        return m_editor.Ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
    case kCommentRole:
        return !m_editor.Ticked(index.row());
    default:
        return {};
    }
}

bool TLineListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || !m_tick)
        return false;
    m_tick(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TLineListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editor.Editable())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void TLineListModel::Reset()
{
    beginResetModel();
    endResetModel();
}

void TLineListModel::LineChanged(int row)
{
    if (row >= 0 && row < m_editor.Count())
        emit dataChanged(index(row), index(row));
}

QSize TLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(16);
    return s;
}

void TLineDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected) && (option->state & QStyle::State_Enabled))
        option->palette.setColor(QPalette::Text, index.data(kCommentRole).toBool() ? QColor::fromRgb(kCommentColour)
                                                                                   : QColor(Qt::black));
}

} // namespace agenda
