#include "platform/process_runner.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace agenda::platform {

namespace {

// Reaps the children this process starts, on a thread of its own: a command
// that ends while the window goes on never stays a zombie, whether anyone waits
// for it or not. Each child is watched through a descriptor that becomes
// readable when it ends; a child without one (beyond kMaxWatchDescriptors at a
// time, so that many long commands never take the descriptors the window needs
// to open its files, or when none is left) is looked at ten times a second. Only the children given are reaped, never
// another part's (QProcess reaps its own).
class TChildReaper {
public:
    // Lives as long as the process: commands may still run when it ends.
    static TChildReaper &Instance()
    {
        static TChildReaper *reaper = new TChildReaper;
        return *reaper;
    }

    // Reaps pid once it has ended, then calls ended on the reaper's thread.
    // Returns what Forget takes.
    std::uint64_t Watch(pid_t pid, std::function<void()> ended = {})
    {
        std::uint64_t ticket = 0;
        {
            const std::lock_guard lock(m_mutex);
            int pidfd = -1;
            if (m_descriptors < kMaxWatchDescriptors) {
                pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
                if (pidfd >= 0) {
                    ::fcntl(pidfd, F_SETFD, FD_CLOEXEC);
                    ++m_descriptors;
                }
            }
            ticket = ++m_lastTicket;
            m_watches.push_back({pid, pidfd, ticket, std::move(ended)});
        }
        wake();
        return ticket;
    }

    // The child of that watch is still reaped, but ended is no longer called,
    // nor running once this returns.
    void Forget(std::uint64_t ticket)
    {
        const std::lock_guard lock(m_mutex);
        for (TWatch &w : m_watches)
            if (w.ticket == ticket)
                w.ended = nullptr;
    }

private:
    struct TWatch {
        pid_t pid;
        int pidfd; // -1: looked at on every turn
        std::uint64_t ticket;
        std::function<void()> ended;
    };

    TChildReaper() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        std::thread([this] { run(); }).detach();
    }

    void wake() const
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
    }

    void run()
    {
        std::vector<pollfd> fds;
        for (;;) {
            bool anyWithoutFd = false;
            fds.assign(1, pollfd{m_wake, POLLIN, 0});
            {
                const std::lock_guard lock(m_mutex);
                for (const TWatch &w : m_watches) {
                    if (w.pidfd >= 0)
                        fds.push_back({w.pidfd, POLLIN, 0});
                    else
                        anyWithoutFd = true;
                }
            }
            // Should the poll fail, every child is looked at, at most ten
            // times a second.
            const int timeout = anyWithoutFd || m_wake < 0 ? 100 : -1;
            const bool lookAtAll = ::poll(fds.data(), fds.size(), timeout) < 0;
            if (lookAtAll && errno != EINTR)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
            std::vector<int> answered;
            for (size_t k = 1; k < fds.size(); ++k)
                if (fds[k].revents != 0)
                    answered.push_back(fds[k].fd);
            std::sort(answered.begin(), answered.end());
            const std::lock_guard lock(m_mutex);
            for (auto it = m_watches.begin(); it != m_watches.end();) {
                const bool look =
                    lookAtAll || it->pidfd < 0 || std::binary_search(answered.begin(), answered.end(), it->pidfd);
                const pid_t reaped = look ? ::waitpid(it->pid, nullptr, WNOHANG) : 0;
                // Gone from the children (ECHILD) counts as ended: nothing is
                // left to reap.
                if (reaped == 0 || (reaped < 0 && errno != ECHILD)) {
                    ++it;
                    continue;
                }
                if (it->pidfd >= 0) {
                    ::close(it->pidfd);
                    --m_descriptors;
                }
                if (it->ended)
                    it->ended();
                it = m_watches.erase(it);
            }
        }
    }

    static constexpr int kMaxWatchDescriptors = 64;

    const int m_wake;
    std::mutex m_mutex;
    std::vector<TWatch> m_watches;
    int m_descriptors = 0; // the pidfds open
    std::uint64_t m_lastTicket = 0;
};

// The program as exec finds it: a name with a slash as it is, a bare name along
// PATH. Empty when a bare name is nowhere.
QString executableOf(const QString &program)
{
    if (program.contains(QLatin1Char('/')))
        return program;
    return QStandardPaths::findExecutable(program);
}

// Starts the program with posix_spawn rather than a fork: the window's memory
// is not copied, so a start costs the same however large the window has grown.
// Standard input and outputs are the null device, the folder and environment
// are this process's; a detached child gets a session of its own, as a daemon
// would, so it is not ended with the window's terminal or session.
bool spawn(const QString &program, const QStringList &arguments, bool detached, pid_t *pid)
{
    const QString executable = executableOf(program);
    if (executable.isEmpty())
        return false;
    std::vector<QByteArray> words;
    words.reserve(static_cast<size_t>(arguments.size()) + 1);
    words.push_back(QFile::encodeName(executable));
    for (const QString &a : arguments)
        words.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    bool ready = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0
                 && posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0
                 && posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0;
    // A broken pipe ends the command as it would anywhere else, even where
    // this process ignores it (QProcess does).
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (detached)
        flags |= POSIX_SPAWN_SETSID;
    ready = ready && posix_spawnattr_setsigdefault(&attributes, &defaults) == 0
            && posix_spawnattr_setflags(&attributes, flags) == 0;
    pid_t child = 0;
    const bool started = ready && ::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started)
        *pid = child;
    return started;
}

// The loops of the waits in progress, innermost last.
std::vector<QEventLoop *> &waitLoops()
{
    static std::vector<QEventLoop *> loops;
    return loops;
}

} // namespace

void EndWaitsInProgress()
{
    for (QEventLoop *loop : waitLoops())
        loop->quit();
}

bool StartProcess(const QString &program, const QStringList &arguments, bool wait, qint64 *pid)
{
    if (program.isEmpty())
        return false;
    pid_t child = 0;
    if (!spawn(program, arguments, !wait, &child))
        return false;
    if (pid)
        *pid = child;
    if (!wait) {
        TChildReaper::Instance().Watch(child);
        return true;
    }

    if (!QCoreApplication::instance() || QCoreApplication::closingDown()) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        return true;
    }
    // A nested event loop rather than polling: the window keeps ticking and
    // answering clicks while the command runs, without spinning the CPU. The
    // reaper tells the loop, through its queue, that the command has ended.
    bool ended = false;
    QEventLoop loop;
    const std::uint64_t ticket = TChildReaper::Instance().Watch(child, [&loop, &ended] {
        QMetaObject::invokeMethod(
            &loop,
            [&loop, &ended] {
                ended = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    waitLoops().push_back(&loop);
    loop.exec();
    waitLoops().erase(std::find(waitLoops().begin(), waitLoops().end(), &loop));
    // A wait ended early (the application quitting, EndWaitsInProgress)
    // leaves its command to go on alone: the reaper still reaps it when it
    // ends, and no longer tells this loop.
    if (!ended)
        TChildReaper::Instance().Forget(ticket);
    return true;
}

} // namespace agenda::platform
