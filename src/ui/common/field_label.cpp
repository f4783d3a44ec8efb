#include "ui/common/field_label.h"

#include <QLabel>

namespace agenda {

QLabel *LabelField(QWidget *field, const QString &text)
{
    // Qt looks for the labels of a field among its siblings.
    auto *label = new QLabel(text, field->parentWidget());
    label->setObjectName(field->objectName() + QStringLiteral("Label"));
    label->setBuddy(field);
    label->hide();
    return label;
}

} // namespace agenda
