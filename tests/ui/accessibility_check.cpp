#include "accessibility_check.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace agenda::test {
namespace {

QString RoleWord(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
        return QStringLiteral("button");
    case QAccessible::ButtonMenu:
        return QStringLiteral("menu button");
    case QAccessible::ButtonDropDown:
        return QStringLiteral("drop-down button");
    case QAccessible::CheckBox:
        return QStringLiteral("check box");
    case QAccessible::RadioButton:
        return QStringLiteral("radio button");
    case QAccessible::ComboBox:
        return QStringLiteral("combo box");
    case QAccessible::EditableText:
        return QStringLiteral("text");
    case QAccessible::SpinBox:
        return QStringLiteral("spin box");
    case QAccessible::Slider:
        return QStringLiteral("slider");
    case QAccessible::List:
        return QStringLiteral("list");
    case QAccessible::Table:
        return QStringLiteral("table");
    case QAccessible::Tree:
        return QStringLiteral("tree");
    case QAccessible::PageTab:
        return QStringLiteral("tab");
    case QAccessible::Link:
        return QStringLiteral("link");
    default:
        return QString();
    }
}

QString PathOf(const QObject *object, const QWidget *window)
{
    QStringList names;
    for (const QObject *o = object; o && o != window; o = o->parent())
        names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return names.join(QLatin1Char('/'));
}

// The part of a compound control that takes the keys for it: the line edit of
// a spin box or an editable combo box goes with its box.
bool PartOfAnotherControl(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    return p && (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p));
}

// Tab stops once on a group of exclusive buttons, at the checked one; the
// arrow keys go through the others.
bool ReachedThroughItsGroup(const QWidget *w)
{
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!button || button->isChecked())
        return false;
    QList<QAbstractButton *> group;
    if (button->group() && button->group()->exclusive())
        group = button->group()->buttons();
    else if (button->autoExclusive() && button->parentWidget())
        group = button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    for (const QAbstractButton *other : group)
        if (other != button && other->autoExclusive() == button->autoExclusive() && other->isChecked())
            return (other->focusPolicy() & Qt::TabFocus) && other->isEnabled();
    return false;
}

bool TabReaches(const QWidget *w)
{
    if (ReachedThroughItsGroup(w))
        return true;
    const QWidget *target = w;
    while (target->focusProxy())
        target = target->focusProxy();
    return (target->focusPolicy() & Qt::TabFocus) && target->isEnabled();
}

void Walk(QAccessibleInterface *iface, QWidget *window, QList<TAccessibleControl> &out, QSet<QObject *> &seen,
          int depth)
{
    if (!iface || !iface->isValid() || depth > 64)
        return;
    QObject *object = iface->object();
    auto *widget = qobject_cast<QWidget *>(object);
    // The items of lists and tables have no widget of their own: the list is
    // the control.
    if (!widget)
        return;
    if (seen.contains(object) || !widget->isVisibleTo(window))
        return;
    seen.insert(object);
    const QString role = RoleWord(iface->role());
    if (!role.isEmpty() && !PartOfAnotherControl(widget) && !qobject_cast<QScrollBar *>(widget)) {
        TAccessibleControl control;
        control.path = PathOf(widget, window);
        control.role = role;
        control.name = iface->text(QAccessible::Name).trimmed();
        control.enabled = widget->isEnabled();
        control.inTabChain = TabReaches(widget);
        // A read-only text is read through the tree without the focus: it
        // needs a name, not a Tab stop.
        control.readOnlyText = iface->role() == QAccessible::EditableText && iface->state().readOnly;
        out << control;
    }
    // Tabs are children without a widget: their names are read here.
    if (auto *bar = qobject_cast<QTabBar *>(widget)) {
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i)) {
                TAccessibleControl tab;
                tab.path = PathOf(bar, window) + QStringLiteral("/tab %1").arg(i);
                tab.role = QStringLiteral("tab");
                QAccessibleInterface *child = iface->child(i);
                tab.name = child ? child->text(QAccessible::Name).trimmed() : QString();
                tab.enabled = bar->isTabEnabled(i);
                tab.inTabChain = TabReaches(bar);
                out << tab;
            }
    }
    for (int i = 0; i < iface->childCount(); ++i)
        Walk(iface->child(i), window, out, seen, depth + 1);
}

} // namespace

QList<TAccessibleControl> InteractiveControls(QWidget *window)
{
    QList<TAccessibleControl> controls;
    QSet<QObject *> seen;
    Walk(QAccessible::queryAccessibleInterface(window), window, controls, seen, 0);
    return controls;
}

QStringList AccessibilityProblems(QWidget *window)
{
    QStringList problems;
    for (const TAccessibleControl &c : InteractiveControls(window)) {
        if (c.name.isEmpty())
            problems << QStringLiteral("%1 (%2) has no accessible name").arg(c.path, c.role);
        if (c.enabled && !c.inTabChain && !c.readOnlyText)
            problems << QStringLiteral("%1 (%2, \"%3\") is out of the Tab chain").arg(c.path, c.role, c.name);
    }
    return problems;
}

QStringList NamedControlProblems(QWidget *window, const QStringList &objectNames)
{
    QSet<QWidget *> chain;
    for (QWidget *w = window->nextInFocusChain(); w && w != window && !chain.contains(w); w = w->nextInFocusChain())
        chain.insert(w);
    QStringList problems;
    for (const QString &name : objectNames) {
        auto *control = window->findChild<QWidget *>(name);
        if (!control) {
            problems << QStringLiteral("no control %1").arg(name);
            continue;
        }
        const QWidget *target = control;
        while (target->focusProxy())
            target = target->focusProxy();
        if (!chain.contains(control))
            problems << QStringLiteral("%1 is out of the focus chain").arg(name);
        if (!(target->focusPolicy() & Qt::TabFocus))
            problems << QStringLiteral("%1 takes no Tab focus").arg(name);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            problems << QStringLiteral("%1 has no accessible name").arg(name);
    }
    return problems;
}

QStringList AcceleratorClashes(QWidget *window)
{
    QMap<QString, QStringList> byKey;
    const auto take = [&](const QWidget *w, const QString &text, const QString &what) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            byKey[key.toString(QKeySequence::PortableText)] << QStringLiteral("%1 \"%2\"").arg(what, text);
        (void)w;
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            take(w, button->text(), PathOf(w, window));
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            take(w, label->text(), PathOf(w, window));
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            take(w, box->title(), PathOf(w, window));
        else if (auto *bar = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    take(w, bar->tabText(i), PathOf(w, window) + QStringLiteral("/tab"));
    }
    QStringList clashes;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QStringLiteral("%1 taken by %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
    return clashes;
}

QStringList OnEveryPage(QWidget *window, const std::function<QStringList(QWidget *)> &check)
{
    QStringList lines = check(window);
    const auto pageName = [window](QWidget *page, const QString &tab) {
        return tab.isEmpty() ? PathOf(page, window) : QStringLiteral("tab \"%1\"").arg(tab);
    };
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown)
                continue;
            tabs->setCurrentIndex(i);
            for (const QString &line : check(window))
                lines << pageName(tabs->widget(i), tabs->tabText(i)) + QStringLiteral(": ") + line;
        }
        tabs->setCurrentIndex(shown);
    }
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        // A tab widget's own stack is gone through above.
        if (qobject_cast<QTabWidget *>(stack->parentWidget()))
            continue;
        const int shown = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            if (i == shown)
                continue;
            stack->setCurrentIndex(i);
            for (const QString &line : check(window))
                lines << pageName(stack->widget(i), QString()) + QStringLiteral(": ") + line;
        }
        stack->setCurrentIndex(shown);
    }
    lines.removeDuplicates();
    return lines;
}

} // namespace agenda::test
