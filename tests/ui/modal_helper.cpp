#include "modal_helper.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace agenda::test {
namespace {

// One window awaited: looks for it each time the event loop runs its timers,
// whichever loop that is (the window's own, once it is open).
class TModalWait {
public:
    TModalWait(const QMetaObject &type, std::function<void(QWidget &)> act, int waitMs)
        : m_type(type),
          m_act(std::move(act)),
          m_waitMs(waitMs)
    {
        m_waited.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(0);
    }

    bool Done() const { return m_done; }
    const char *TypeName() const { return m_type.className(); }

private:
    void look()
    {
        m_timer.setInterval(10);
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && m_type.cast(modal)) {
            m_timer.stop();
            m_done = true;
            // The act may wait for further windows: nothing of the list is
            // held across it.
            m_act(*modal);
            return;
        }
        if (!m_waited.hasExpired(m_waitMs))
            return;
        m_timer.stop();
        m_done = true;
        if (!modal) {
            ADD_FAILURE() << "no " << TypeName() << " showed within " << m_waitMs << " ms";
            return;
        }
        ADD_FAILURE() << "no " << TypeName() << " showed within " << m_waitMs << " ms; "
                      << modal->metaObject()->className() << " \"" << modal->windowTitle().toStdString()
                      << "\" is open instead and is closed now";
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    const QMetaObject &m_type;
    std::function<void(QWidget &)> m_act;
    const int m_waitMs;
    QElapsedTimer m_waited;
    QTimer m_timer;
    bool m_done = false;
};

// The waits of the running test, answered or not: an act may hold references
// to the test's own variables, so none outlives the test.
std::vector<std::unique_ptr<TModalWait>> &Waits()
{
    static std::vector<std::unique_ptr<TModalWait>> waits;
    return waits;
}

} // namespace

void WhenModalShown(const QMetaObject &type, std::function<void(QWidget &)> act, int waitMs)
{
    Waits().push_back(std::make_unique<TModalWait>(type, std::move(act), waitMs));
}

void EndModalWaits()
{
    std::vector<std::unique_ptr<TModalWait>> waits;
    waits.swap(Waits());
    for (const auto &wait : waits)
        if (!wait->Done())
            ADD_FAILURE() << "the " << wait->TypeName() << " window the test waited for did not open";
}

} // namespace agenda::test
