#include "support/test_support.h"

#include "core/common/codec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace agenda::test {

namespace {

bool writeText(const char *path, const char *text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto size = static_cast<ssize_t>(std::strlen(text));
    const bool ok = ::write(fd, text, static_cast<size_t>(size)) == size;
    ::close(fd);
    return ok;
}

} // namespace

void PinEnvironment()
{
    qputenv("TZ", "Europe/Paris");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::tzset();
    if (!OwnInstanceNames())
        std::fprintf(stderr, "note: no network namespace of the test's own: the windows of tests running at the same "
                             "time may take each other for a second copy\n");
}

bool OwnInstanceNames()
{
    // Must run before the process has a second thread (a user namespace asks so).
    static const bool own = [] {
        if (::unshare(CLONE_NEWNET) == 0)
            return true;
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
            return false;
        // The same ids inside as outside, so that files and names stay the user's.
        writeText("/proc/self/setgroups", "deny");
        const QByteArray uidMap = QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1";
        const QByteArray gidMap = QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1";
        const bool mapped =
            writeText("/proc/self/uid_map", uidMap.constData()) && writeText("/proc/self/gid_map", gidMap.constData());
        if (uid != 0) {
            // The namespace gives its creator every capability over the user's
            // own files; a test of a write-protected file must meet the user's
            // permissions as they are.
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct none[2] = {};
            ::syscall(SYS_capset, &header, none);
        }
        if (!mapped)
            std::fprintf(stderr, "note: the user namespace of the test could not map the user id %u\n", uid);
        return mapped;
    }();
    return own;
}

TAnswer RecordingMessages::show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons,
                                TAnswer defaultAnswer)
{
    shown.push_back({kind, title, text, defaultAnswer});
    if (whileShown)
        whileShown();
    if (!answers.empty()) {
        const TAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == TButtons::Ok || buttons == TButtons::OkCancel ? TAnswer::Ok : TAnswer::No;
}

QStringList RecordingMessages::texts() const
{
    QStringList t;
    for (const Shown &s : shown)
        t << s.text;
    return t;
}

namespace {

// The capabilities that let root pass over the permission bits of files.
constexpr __u32 kFileAccessOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool capabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

CliResult runCli(const QStringList &arguments, const QStringList &extraEnvironment, bool obeyPermissions)
{
    QProcess p;
    QStringList env = QProcess::systemEnvironment();
    env << extraEnvironment;
    p.setEnvironment(env);
    if (obeyPermissions && ::geteuid() == 0) {
        // Between fork and exec: root's program gets every capability of the
        // bounding set and of the inheritable set at exec, so both lose them.
        p.setChildProcessModifier([] {
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
            __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
            if (capabilities(data)) {
                data[0].inheritable &= ~kFileAccessOverride;
                data[0].effective &= ~kFileAccessOverride;
                data[0].permitted &= ~kFileAccessOverride;
                setCapabilities(data);
            }
        });
    }
    p.start(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), arguments);
    const int code = WaitForExitCode(p, 60000);
    return {code, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

int WaitForExitCode(QProcess &p, int timeoutMs)
{
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

CliResult RunCli(const QStringList &arguments, const QStringList &extraEnvironment)
{
    return runCli(arguments, extraEnvironment, false);
}

CliResult RunCliObeyingPermissions(const QStringList &arguments, const QStringList &extraEnvironment)
{
    return runCli(arguments, extraEnvironment, true);
}

ObeyFilePermissions::ObeyFilePermissions()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (!capabilities(data))
        return;
    if ((data[0].effective & kFileAccessOverride) == 0) {
        m_holds = true;
        return;
    }
    // Only the effective set loses them, and only in this thread: they come
    // back from the permitted set at the end.
    data[0].effective &= ~kFileAccessOverride;
    m_dropped = m_holds = setCapabilities(data);
}

ObeyFilePermissions::~ObeyFilePermissions()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (m_dropped && capabilities(data)) {
        data[0].effective |= data[0].permitted & kFileAccessOverride;
        setCapabilities(data);
    }
}

TempFolder::TempFolder()
{
    m_dir.setAutoRemove(true);
}

QString TempFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    QString p = file(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return p;
}

QString TempFolder::writeLines(const QString &name, const QStringList &lines) const
{
    QByteArray b;
    for (const QString &l : lines)
        b += EncodeCp1252(l) + "\r\n";
    return write(name, b);
}

QByteArray TempFolder::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {

constexpr int kCannotMount = 77;

// In the child: a mount namespace of its own, as root or else as the root of
// a user namespace of its own.
bool ownMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    writeText("/proc/self/setgroups", "deny");
    const QByteArray uidMap = "0 " + QByteArray::number(uid) + " 1";
    const QByteArray gidMap = "0 " + QByteArray::number(gid) + " 1";
    return writeText("/proc/self/uid_map", uidMap.constData()) && writeText("/proc/self/gid_map", gidMap.constData());
}

void fillUp(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral(".remplissage"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    for (size_t size = sizeof block; size > 0; size /= 2)
        while (::write(fd, block, size) == static_cast<ssize_t>(size)) {}
    ::close(fd);
}

} // namespace

HeldCommand::HeldCommand(const TempFolder &folder)
    : m_script(folder.file(QStringLiteral("held.sh"))),
      m_release(folder.file(QStringLiteral("held.go")))
{
    // 3000 rounds of 20 ms: a minute.
    folder.write(QStringLiteral("held.sh"), "#!/bin/sh\n"
                                            ": > \"$1.started\"\n"
                                            "i=0\n"
                                            "while [ ! -e \"$1\" ] && [ -d \"${1%/*}\" ] && [ $i -lt 3000 ]; do\n"
                                            "    sleep 0.02\n"
                                            "    i=$((i + 1))\n"
                                            "done\n"
                                            "[ -d \"${1%/*}\" ] && : > \"$1.ended\"\n");
    QFile::setPermissions(m_script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool HeldCommand::Started() const
{
    return QFileInfo::exists(m_release + QStringLiteral(".started"));
}

void HeldCommand::Release() const
{
    QFile go(m_release);
    if (!go.exists())
        go.open(QIODevice::WriteOnly);
}

bool HeldCommand::Ended() const
{
    return QFileInfo::exists(m_release + QStringLiteral(".ended"));
}

std::optional<int> OnAFullDisk(const std::function<void(const QString &folder)> &prepare,
                               const std::function<int(const QString &folder)> &work)
{
    const TempFolder mountPoint;
    const QString folder = mountPoint.path();
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (!ownMountNamespace())
            ::_exit(kCannotMount);
        // Nothing mounted here may reach the parent's namespace.
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=256k,mode=0700") != 0)
            ::_exit(kCannotMount);
        prepare(folder);
        fillUp(folder);
        ::_exit(work(folder));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status))
        return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WEXITSTATUS(status) == kCannotMount)
        return std::nullopt;
    return WEXITSTATUS(status);
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_previous = limit.rlim_cur;
    m_previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    m_signalIgnored = m_previousHandler != SIG_ERR;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    m_holds = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_holds) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(m_previous);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (m_signalIgnored)
        ::signal(SIGXFSZ, m_previousHandler);
}

ReadOnlyFolder::ReadOnlyFolder(const QString &folder) : m_path(QFile::encodeName(QFileInfo(folder).canonicalFilePath()))
{
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("no folder ") + folder;
        return;
    }
    if (::geteuid() != 0) {
        struct stat st {};
        if (::stat(m_path.constData(), &st) != 0 || ::chmod(m_path.constData(), st.st_mode & 07555) != 0) {
            m_error = QStringLiteral("cannot take the write permissions of ") + folder + QStringLiteral(": ")
                      + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mode = st.st_mode & 07777;
    } else {
        // Once per process; nothing mounted here reaches the machine's namespace.
        static const int namespaceError = [] {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return errno;
            return 0;
        }();
        if (namespaceError != 0) {
            m_error = QStringLiteral("no mount namespace of the test's own: ")
                      + QString::fromLocal8Bit(std::strerror(namespaceError));
            return;
        }
        if (::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
            m_error = QStringLiteral("cannot bind ") + folder + QStringLiteral(": ")
                      + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
        // A remount may not drop the flags the file system was mounted with.
        struct statvfs vfs {};
        unsigned long keep = 0;
        if (::statvfs(m_path.constData(), &vfs) == 0) {
            const std::pair<unsigned long, unsigned long> flags[] = {
                {ST_NOSUID, MS_NOSUID},   {ST_NODEV, MS_NODEV},           {ST_NOEXEC, MS_NOEXEC},
                {ST_NOATIME, MS_NOATIME}, {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME}};
            for (const auto &[statFlag, mountFlag] : flags)
                if (vfs.f_flag & statFlag)
                    keep |= mountFlag;
        }
        if (::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | keep, nullptr) != 0) {
            m_error = QStringLiteral("cannot make ") + folder + QStringLiteral(" read-only: ")
                      + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
    }
    m_active = ::access(m_path.constData(), W_OK) != 0;
    if (!m_active)
        m_error = folder + QStringLiteral(" can still be written");
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_mounted)
        ::umount2(m_path.constData(), MNT_DETACH);
    else if (m_mode != 0)
        ::chmod(m_path.constData(), m_mode);
}

ForeignNameHolder::ForeignNameHolder(const QByteArray &name, bool fullQueue)
{
    if (::geteuid() != 0) {
        m_error = QStringLiteral("only root can start a process of another user");
        return;
    }
    int ready[2], release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t n = std::min(static_cast<size_t>(name.size()), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.constData(), n);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        char said = 'u';
        constexpr gid_t kNobody = 65534;
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            const auto *raw = reinterpret_cast<const sockaddr *>(&address);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            said = 'b';
            if (fd >= 0 && ::bind(fd, raw, length) == 0 && ::listen(fd, fullQueue ? 0 : 16) == 0) {
                said = 'c';
                const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                if (!fullQueue || (waiting >= 0 && ::connect(waiting, raw, length) == 0))
                    said = 'y';
            }
        }
        if (::write(ready[1], &said, 1) != 1)
            ::_exit(1);
        char ignored;
        while (::read(release[0], &ignored, 1) < 0 && errno == EINTR) {}
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    if (child < 0) {
        ::close(ready[0]);
        m_error = QStringLiteral("fork failed");
        return;
    }
    m_child = child;
    char said = 0;
    while (::read(ready[0], &said, 1) < 0 && errno == EINTR) {}
    ::close(ready[0]);
    m_held = said == 'y';
    if (!m_held)
        m_error = said == 'u'   ? QStringLiteral("the child could not become nobody")
                  : said == 'b' ? QStringLiteral("the child could not take the name")
                                : QStringLiteral("the child could not fill its queue");
}

ForeignNameHolder::~ForeignNameHolder()
{
    if (m_release >= 0)
        ::close(m_release);
    if (m_child > 0) {
        int status = 0;
        while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {}
    }
}

bool EventLoopWaits(qint64 pid)
{
    // The number and the arguments of the system call the main thread is
    // blocked in, then its stack and program counter; "running" when in none.
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> fields = call.readAll().trimmed().split(' ');
    bool ok = false;
    if (fields.size() < 4 || fields[0].toLong(&ok) != SYS_poll || !ok)
        return false;
    // poll(fds, count, time-out): a time-out of 0 only looks, as the program
    // does while it works, between two pieces of work.
    return fields[3].toULongLong(&ok, 0) != 0 && ok;
}

bool WaitUntilEventLoopWaits(qint64 pid, int timeoutMs)
{
    // A process that ended is a zombie until its parent collects it.
    const auto ended = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        const qsizetype state = line.lastIndexOf(')') + 2;
        return state >= 2 && state < line.size() && (line[state] == 'Z' || line[state] == 'X');
    };
    QElapsedTimer waited;
    waited.start();
    while (!EventLoopWaits(pid)) {
        if (ended() || waited.hasExpired(timeoutMs))
            return false;
        ::usleep(5000);
    }
    return true;
}

} // namespace agenda::test
