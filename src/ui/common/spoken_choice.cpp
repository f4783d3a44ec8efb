#include "ui/common/spoken_choice.h"

#include "ui/common/accessible_events.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QWindow>

#include <array>

namespace agenda {
namespace {

void Describe(QComboBox *list)
{
    list->setAccessibleDescription(list->currentText());
}

// The chosen entry of a closed list, as a child of the list that only
// screen readers see. Qt's own entries are those of the hidden popup list:
// a screen reader reaching one of them walks the whole popup to find its
// focused entry, seconds for a list of a hundred levels.
class TChosenEntryAccessible : public QAccessibleInterface {
public:
    explicit TChosenEntryAccessible(QComboBox *list) : m_list(list) {}

    void SetName(const QString &name) { m_name = name; }

    bool isValid() const override { return !m_list.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_name : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return m_list ? QRect(m_list->mapToGlobal(QPoint(0, 0)), m_list->size()) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_list || !m_list->isVisible();
        s.focusable = true;
        s.focused = m_list && m_list->hasFocus();
        s.selectable = true;
        s.selected = true;
        return s;
    }

private:
    QPointer<QComboBox> m_list;
    QString m_name;
};

// Two entries taken in turn: a screen reader reads a focus that moves, not
// one that stays on the same object with a new name.
class TChosenEntryWatch : public QObject {
public:
    explicit TChosenEntryWatch(QComboBox *list) : QObject(list), m_list(list)
    {
        list->installEventFilter(this);
        for (size_t k = 0; k < m_entries.size(); ++k) {
            auto *entry = new TChosenEntryAccessible(list);
            m_entries[k] = QAccessible::registerAccessibleInterface(entry);
        }
    }

    ~TChosenEntryWatch() override
    {
        for (const QAccessible::Id id : m_entries)
            QAccessible::deleteAccessibleInterface(id);
    }

    TChosenEntryWatch(const TChosenEntryWatch &) = delete;
    TChosenEntryWatch &operator=(const TChosenEntryWatch &) = delete;

    // Lists are often filled, or given a new entry, with their signals
    // blocked; the list is painted again all the same.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::FocusIn || event->type() == QEvent::Show)
            Describe(static_cast<QComboBox *>(watched));
        return false;
    }

    // A new entry chosen from the keyboard, the list closed: its name, then
    // the focus on it.
    void Announce()
    {
        if (m_list->currentIndex() < 0 || !m_list->hasFocus() || m_list->view()->isVisible())
            return;
        m_turn = (m_turn + 1) % m_entries.size();
        QAccessibleInterface *iface = QAccessible::accessibleInterface(m_entries[m_turn]);
        if (!iface)
            return;
        static_cast<TChosenEntryAccessible *>(iface)->SetName(m_list->currentText());
        QAccessibleEvent renamed(iface, QAccessible::NameChanged);
        SendAccessibleEvent(&renamed);
        QAccessibleEvent focused(iface, QAccessible::Focus);
        SendAccessibleEvent(&focused);
    }

private:
    QComboBox *m_list;
    std::array<QAccessible::Id, 2> m_entries{};
    size_t m_turn = 0;
};

} // namespace

void SpeakChosenEntry(QComboBox *list)
{
    Describe(list);
    auto *watch = new TChosenEntryWatch(list);
    // Also follows a new text of the current entry, which Qt reports as a new
    // current text.
    QObject::connect(list, &QComboBox::currentTextChanged, list, [list] { Describe(list); });
    QObject::connect(list, &QComboBox::currentIndexChanged, watch, &TChosenEntryWatch::Announce);
}

} // namespace agenda
