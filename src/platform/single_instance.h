#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QSocketNotifier;

namespace agenda::platform {

// One copy per user, by two guards that fail for different reasons:
//
// - an exclusive flock on a lock file named after the instance name, in the
//   first of these existing folders where the file can be opened: $XDG_RUNTIME_DIR, the
//   temporary folder, the per-user configuration folder, then the folders the
//   caller adds (the program's ini/). Outside the runtime folder the user id is
//   part of the name;
// - a Unix socket bound to a name of the abstract namespace, which needs no
//   folder at all, so it still works when every folder is full or read-only.
//   The name holds the user id and nothing of the environment, so that starts
//   with different environments (with and without XDG_RUNTIME_DIR) find it.
//
// Either guard held by another copy of this user means that copy runs. A name
// taken by another user, who may take any abstract name, is no guard: the lock
// files decide alone then. Both locks live as long as the object; the system
// drops them when the process ends.
class TSingleInstanceLock {
public:
    enum class TState {
        Acquired,      // this copy holds a guard and nobody else holds one
        HeldElsewhere, // another copy of this user runs
        Unguarded,     // no guard could be taken: nothing tells whether another copy runs
    };

    explicit TSingleInstanceLock(const QString &name, const QStringList &moreFolders = {});
    ~TSingleInstanceLock();
    TSingleInstanceLock(const TSingleInstanceLock &) = delete;
    TSingleInstanceLock &operator=(const TSingleInstanceLock &) = delete;

    TState LockState() const { return m_state; }
    // False when another process of this user holds the name, or when nothing
    // could be locked.
    bool Acquired() const { return m_state == TState::Acquired; }
    // The lock file held or found held; empty when no lock file could be opened.
    QString LockPath() const { return m_path; }
    bool HoldsSocket() const { return m_socket >= 0; }
    // The lock files tried, in order, for a message when nothing worked.
    QStringList TriedPaths() const { return m_tried; }

    // The lock files in the folders that exist, in order; LockPathFor is the
    // first of them.
    static QString LockPathFor(const QString &name);
    static QStringList LockPathsFor(const QString &name, const QStringList &moreFolders = {});
    // The abstract socket name (without its leading zero byte): the name and
    // the user id.
    static QByteArray SocketNameFor(const QString &name);

    // Once the event loop runs: accepts and closes the connections of later
    // starts, which only ask who holds the socket, so that its queue never
    // fills up and the next start can still ask.
    void AnswerProbes();

private:
    enum class Guard { Taken, Held, Unavailable };
    Guard lockFile(const QString &name, const QStringList &moreFolders);
    Guard bindSocket(const QString &name);

    int m_fd = -1;
    int m_socket = -1;
    std::unique_ptr<QSocketNotifier> m_answerer;
    TState m_state = TState::Unguarded;
    QString m_path;
    QStringList m_tried;
};

} // namespace agenda::platform
