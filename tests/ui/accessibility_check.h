#pragma once

// What a screen reader and a keyboard user find of a window, read in-process
// through Qt's accessibility interfaces as an accessibility client reads them.

#include <QStringList>

#include <functional>

class QWidget;

namespace agenda::test {

// The controls of the window as it shows now that a user can act on, each
// with its accessible name and whether Tab reaches it.
struct TAccessibleControl {
    QString path; // object names from the window down, for the messages
    QString role; // the accessible role, as a word
    QString name; // the accessible name
    bool enabled = true;
    bool inTabChain = false;
    bool readOnlyText = false;
};
QList<TAccessibleControl> InteractiveControls(QWidget *window);

// A line per interactive control shown without an accessible name, or that an
// enabled control Tab does not reach (read-only texts need a name only).
QStringList AccessibilityProblems(QWidget *window);

// A line per control of these object names that the window lacks, that Tab
// does not stop at (out of the window's focus chain, or taking no Tab focus)
// or that a screen reader has no name for; on any page, shown or not, and
// whether enabled or not.
QStringList NamedControlProblems(QWidget *window, const QStringList &objectNames);

// A line per letter that two controls shown together take as their Alt+letter
// accelerator (buttons, labels with a buddy, group boxes, tabs).
QStringList AcceleratorClashes(QWidget *window);

// Runs check over each page of the window's tab widgets and stacked widgets in
// turn (the page shown at first included), the lines it returns prefixed with
// the page; every widget's page is put back afterwards.
QStringList OnEveryPage(QWidget *window, const std::function<QStringList(QWidget *)> &check);

} // namespace agenda::test
