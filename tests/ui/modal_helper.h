#pragma once

// Acting on a modal window from inside its own event loop: the test says what
// to do with the window before the step that opens it, and the act runs on the
// first window of the type that shows as the active modal window. A window
// that does not show in time fails the test with a message, and the modal
// window open in its place, if any, is closed, so that the test ends instead
// of hanging until its time-out. An act still waiting when the test ends
// fails the test too and is dropped: it never runs on a later test's window.

#include <QMetaObject>
#include <QWidget>

#include <functional>

namespace agenda::test {

// How long a test waits for a window it expects.
inline constexpr int kModalWaitMs = 10000;

// The untyped form of WhenShown: type is the window's class.
void WhenModalShown(const QMetaObject &type, std::function<void(QWidget &)> act, int waitMs);

// Runs act on the modal window of type T as soon as it is shown.
template <typename T>
void WhenShown(std::function<void(T &)> act, int waitMs = kModalWaitMs)
{
    WhenModalShown(
        T::staticMetaObject, [act = std::move(act)](QWidget &w) { act(*qobject_cast<T *>(&w)); }, waitMs);
}

// Fails the test for every window it waited for in vain and drops the acts
// still waiting; the main of the widget tests runs it at the end of each test.
void EndModalWaits();

} // namespace agenda::test
