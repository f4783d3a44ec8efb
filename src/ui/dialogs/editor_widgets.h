#pragma once

// Small pieces of the agenda editor's window and its purge window: the line
// list as a view over the editor's model: its texts, its tick boxes, its
// colours.

#include "core/editing/agenda_editor.h"
#include "ui/common/click_label.h"

#include <QAbstractListModel>
#include <QLabel>
#include <QStyledItemDelegate>

#include <functional>

namespace agenda {

// The editor's lines: the display text of each, ticked for an event line,
// unticked for a comment. A click in a tick box asks tick(row, ticked).
class TLineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    TLineListModel(const TAgendaEditor &editor, std::function<void(int, bool)> tick, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The list changed as a whole (loaded, a line added, moved or removed).
    void Reset();
    // One line's text or tick changed.
    void LineChanged(int row);

private:
    const TAgendaEditor &m_editor;
    std::function<void(int, bool)> m_tick;
};

// Comment lines in green, event lines in black, unless selected or the list
// is disabled (then the style's colours); 16 pixels a line.
class TLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The colour of comment lines in the list.
inline constexpr QRgb kCommentColour = 0xFF008000;
// Item role: whether the line is a comment.
inline constexpr int kCommentRole = Qt::UserRole + 1;

} // namespace agenda
