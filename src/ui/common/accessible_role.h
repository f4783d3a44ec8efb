#pragma once

// What a painted widget, or a widget that acts as another kind of control,
// is to a screen reader: a picture, a chart, a button. Qt reads a QWidget it
// knows nothing of as an empty filler and a label that acts as a button as
// plain text.

#include <QAccessible>

class QWidget;

namespace agenda {

// Gives the widget that role for accessibility clients. A PushButton offers
// the press action, which emits the widget's clicked() signal as a click
// does. Set it before the widget is first shown.
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);

} // namespace agenda
