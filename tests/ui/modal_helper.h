#pragma once

// Answering a modal window from inside its own loop: the answer runs on the
// first window of the type that becomes the active modal widget while the
// TModalAnswer lives. A window that is not answered within some seconds is
// closed with a test failure, and an answer never used fails the test when it
// goes out of scope, so that a test neither hangs nor answers a later test's
// window.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace agenda::test {

template <typename T>
class TModalAnswer {
public:
    explicit TModalAnswer(std::function<void(T *)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
                m_timer.stop();
                m_used = true;
                m_answer(w);
            } else if (QApplication::activeModalWidget() && ++m_waited > 500) {
                m_timer.stop();
                ADD_FAILURE() << "another window is open";
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    d->reject();
            }
        });
        m_timer.start();
    }
    ~TModalAnswer() { EXPECT_TRUE(m_used) << "the expected window did not open"; }
    TModalAnswer(const TModalAnswer &) = delete;
    TModalAnswer &operator=(const TModalAnswer &) = delete;

    bool Used() const { return m_used; }

private:
    std::function<void(T *)> m_answer;
    QTimer m_timer;
    bool m_used = false;
    int m_waited = 0;
};

} // namespace agenda::test
