#pragma once

// The controls of a window looked up by their object names, as the tests name
// them.

#include <QLabel>
#include <QObject>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace agenda::test {

// The descendant of parent of type T with that object name; when there is
// none, a test failure that names it, so that a renamed or retyped control
// reads as such rather than as a crash further on.
template <typename T = QWidget>
T *Child(const QObject *parent, const QString &name)
{
    T *found = parent ? parent->findChild<T *>(name) : nullptr;
    EXPECT_TRUE(found) << "no " << T::staticMetaObject.className() << " named " << name.toStdString();
    return found;
}

// The text of the label of that name (empty, with the failure, when there is none).
inline QString LabelText(const QObject &parent, const char *name)
{
    const QLabel *label = Child<QLabel>(&parent, QString::fromLatin1(name));
    return label ? label->text() : QString();
}

} // namespace agenda::test
