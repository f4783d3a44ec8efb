#include "support/test_support.h"

#include "core/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstring>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace agenda::test {

void PinEnvironment()
{
    qputenv("TZ", "Europe/Paris");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::tzset();
}

TAnswer RecordingMessages::show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons,
                                TAnswer defaultAnswer)
{
    shown.push_back({kind, title, text, defaultAnswer});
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

CliResult RunCli(const QStringList &arguments, const QStringList &extraEnvironment)
{
    QProcess p;
    QStringList env = QProcess::systemEnvironment();
    env << extraEnvironment;
    p.setEnvironment(env);
    p.start(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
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
    const QString p = file(name);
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
        while (::write(fd, block, size) == static_cast<ssize_t>(size)) {
        }
    ::close(fd);
}

} // namespace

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
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status))
        return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WEXITSTATUS(status) == kCannotMount)
        return std::nullopt;
    return WEXITSTATUS(status);
}

} // namespace agenda::test
