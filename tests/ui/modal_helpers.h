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
    // A copy of the attempt is queued for every retry, carrying the count: an
    // attempt that held itself would never be freed.
    struct Attempt {
        std::function<void(T &)> act;
        int tries = 0;
        void operator()()
        {
            if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()); w && w->isVisible()) {
                act(*w);
                return;
            }
            if (++tries < 500)
                QTimer::singleShot(10, *this);
        }
    };
    QTimer::singleShot(0, Attempt{std::move(act)});
}

} // namespace agenda::test
