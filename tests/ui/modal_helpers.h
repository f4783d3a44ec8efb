#pragma once

// Acting on a modal window from inside its own event loop.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace agenda::test {

// Runs act on the modal window of type T as soon as it is shown (inside its
// event loop); gives up after five seconds.
template <typename T>
void WhenShown(std::function<void(T &)> act)
{
    auto attempt = std::make_shared<std::function<void()>>();
    auto tries = std::make_shared<int>(0);
    *attempt = [act, attempt, tries] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            act(*w);
            return;
        }
        if (++*tries < 500)
            QTimer::singleShot(10, *attempt);
    };
    QTimer::singleShot(0, *attempt);
}

} // namespace agenda::test
