#include "ui/dialogs/editor_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace agenda {

TClickLabel::TClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void TClickLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TClickLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A label shows no focus of its own: without the frame, Tab would seem to
    // go nowhere.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = contentsRect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

TLineListModel::TLineListModel(const TAgendaEditor &editor, std::function<void(int, bool)> tick, QObject *parent)
    : QAbstractListModel(parent), m_editor(editor), m_tick(std::move(tick))
{
}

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
        option->palette.setColor(QPalette::Text,
                                 index.data(kCommentRole).toBool() ? QColor::fromRgb(kCommentColour) : QColor(Qt::black));
}

} // namespace agenda
