#pragma once

// The signals that ask a program to end, SIGTERM (the system shutting down, a
// kill) and SIGHUP (the terminal or the session gone), brought to the
// user-interface thread as a Qt signal, so that the program ends as a normal
// close does instead of losing what it has not saved. The handler only writes
// the signal's number to a pipe, which a socket notifier reads in the event
// loop: nothing else is safe inside a signal handler.

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace agenda::platform {

class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    // Catches SIGTERM and SIGHUP for the object's life; the actions found are
    // put back afterwards. One object at a time: a second one catches nothing.
    explicit TTerminationSignals(QObject *parent = nullptr);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals &) = delete;
    TTerminationSignals &operator=(const TTerminationSignals &) = delete;

    // False when the signals could not be caught (no pipe, or another object
    // catches them).
    bool Catching() const { return m_notifier != nullptr; }

signals:
    // SIGTERM or SIGHUP arrived; emitted in the event loop.
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previousTerm {};
    struct sigaction m_previousHup {};
};

} // namespace agenda::platform
