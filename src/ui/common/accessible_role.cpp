#include "ui/common/accessible_role.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QTextDocumentFragment>
#include <QWidget>

namespace agenda {
namespace {

const char *const kRoleProperty = "agendaAccessibleRole";

class TRoleAccessible : public QAccessibleWidget {
public:
    TRoleAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // A label that acts as a button is named by its text.
        if (t == QAccessible::Name && s.isEmpty())
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                s = QTextDocumentFragment::fromHtml(label->text()).toPlainText().remove(QLatin1Char('&'));
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::PushButton && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && role() == QAccessible::PushButton && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "clicked");
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }
};

QAccessibleInterface *RoleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Asked for the widget's own class first: answered there, or not at all.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new TRoleAccessible(static_cast<QWidget *>(object), static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

} // namespace agenda
