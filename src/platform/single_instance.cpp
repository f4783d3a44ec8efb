#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace agenda::platform {

namespace {

QString withUserId(const QString &folder, const QString &name)
{
    QString dir = folder;
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::geteuid()) + QStringLiteral(".lock");
}

sockaddr_un abstractAddress(const QByteArray &id, socklen_t &length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays 0: the name lives in the abstract namespace, not in a folder.
    const size_t n = std::min(static_cast<size_t>(id.size()), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, id.constData(), n);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    return address;
}

} // namespace

QStringList TSingleInstanceLock::LockPathsFor(const QString &name, const QStringList &moreFolders)
{
    QStringList paths;
    auto add = [&paths](const QString &folder, const QString &path) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !paths.contains(path))
            paths << path;
    };
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    add(runtime, runtime + QLatin1Char('/') + name + QStringLiteral(".lock"));
    // Empty when TMPDIR names nothing that exists.
    const QString temp = QDir::tempPath();
    add(temp, withUserId(temp, name));
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() && !QDir::homePath().isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    add(config, withUserId(config, name));
    for (const QString &folder : moreFolders)
        add(folder, withUserId(folder, name));
    return paths;
}

QString TSingleInstanceLock::LockPathFor(const QString &name)
{
    const QStringList paths = LockPathsFor(name);
    return paths.isEmpty() ? QString() : paths.front();
}

QByteArray TSingleInstanceLock::SocketNameFor(const QString &name)
{
    return name.toUtf8() + '-' + QByteArray::number(::geteuid());
}

TSingleInstanceLock::TSingleInstanceLock(const QString &name, const QStringList &moreFolders)
{
    const Guard file = lockFile(name, moreFolders);
    const Guard socket = bindSocket(name);
    if (file == Guard::Held || socket == Guard::Held) {
        // Whatever this copy took would only confuse the next start.
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_socket >= 0)
            ::close(m_socket);
        m_fd = m_socket = -1;
        m_state = TState::HeldElsewhere;
    } else if (file == Guard::Taken || socket == Guard::Taken) {
        m_state = TState::Acquired;
    } else {
        m_state = TState::Unguarded;
    }
}

TSingleInstanceLock::~TSingleInstanceLock()
{
    m_answerer.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_socket >= 0)
        ::close(m_socket);
}

TSingleInstanceLock::Guard TSingleInstanceLock::lockFile(const QString &name, const QStringList &moreFolders)
{
    for (const QString &path : LockPathsFor(name, moreFolders)) {
        m_tried << path;
        // Not through a link, and only a file of this user's: in a shared
        // folder another user's file must neither be followed nor lock us out.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            m_path = path;
            return Guard::Taken;
        }
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            m_path = path;
            return Guard::Held;
        }
        // A file system without locks: the next folder may have them.
    }
    return Guard::Unavailable;
}

TSingleInstanceLock::Guard TSingleInstanceLock::bindSocket(const QString &name)
{
    socklen_t length = 0;
    const sockaddr_un address = abstractAddress(SocketNameFor(name), length);
    const auto *raw = reinterpret_cast<const sockaddr *>(&address);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Guard::Unavailable;
    if (::bind(fd, raw, length) == 0) {
        if (::listen(fd, 16) == 0) {
            m_socket = fd;
            return Guard::Taken;
        }
        ::close(fd);
        return Guard::Unavailable;
    }
    const int bindError = errno;
    ::close(fd);
    if (bindError != EADDRINUSE)
        return Guard::Unavailable;

    // The name is taken. Any user can take an abstract name, so it counts only
    // when the one listening on it is this user, as the connection tells. A
    // listener whose queue is full tells nothing (another user may keep it
    // full on purpose): the lock files decide then. A copy of this user
    // empties its queue (AnswerProbes), so that its own starts get through.
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return Guard::Unavailable;
    Guard result = Guard::Unavailable;
    if (::connect(probe, raw, length) == 0) {
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid())
            result = Guard::Held;
    }
    ::close(probe);
    return result;
}

void TSingleInstanceLock::AnswerProbes()
{
    if (m_socket < 0 || m_answerer)
        return;
    m_answerer = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    QObject::connect(m_answerer.get(), &QSocketNotifier::activated, [fd = m_socket] {
        // The prober has read who listens by now; the connection has no other use.
        for (int connection; (connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            ::close(connection);
    });
}

} // namespace agenda::platform
