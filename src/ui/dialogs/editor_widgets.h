#pragma once

// Small pieces of the agenda editor's window and its purge window: a label
// that acts when clicked (and from the keyboard), and the line list as a view
// over the editor's model: its texts, its tick boxes, its colours.

#include "core/agenda_editor.h"

#include <QAbstractListModel>
#include <QLabel>
#include <QStyledItemDelegate>

#include <functional>

namespace agenda {

// A label that emits clicked() on a left click, or on Space or Enter once it
// has the focus (it takes the focus by Tab), with the hand cursor.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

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
