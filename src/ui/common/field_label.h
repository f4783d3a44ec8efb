#pragma once

// A field whose caption is not a label of its own (a tick box before it, a
// group box around it) is named to a screen reader by its accessible name
// alone. Orca reads a field's "labelled by" relation first, and Qt gives that
// relation only to a label whose buddy the field is: a label the field gets
// here, hidden, so that the window looks as before.

class QLabel;
class QString;
class QWidget;

namespace agenda {

// A hidden label of that text beside the field, its buddy the field.
QLabel *LabelField(QWidget *field, const QString &text);

} // namespace agenda
