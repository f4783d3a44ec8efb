#pragma once

// Shared pieces of the test suite: a message service that records and answers,
// temporary folders, and fixture files written byte for byte.

#include "core/common/messages.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>

// Lets GoogleTest print QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace agenda::test {

// Every test executable runs in the same zone and language, whatever the machine:
// TZ=Europe/Paris, LC_ALL=C.UTF-8, and Qt's offscreen platform. Called first
// thing in main. It also gives the test a network namespace of its own
// (OwnInstanceNames).
void PinEnvironment();

// The window program's single-instance guard is a name of the abstract socket
// namespace made of the user id alone, which every process of the user in a
// network namespace shares: without a namespace of its own, a test's window
// would end at once on finding a copy started by another test running at the
// same time (or the user's own). A network namespace of this process's own
// (as root, or as the user in a user namespace of its own) keeps the copies
// this test starts among themselves. False when the machine allows neither.
bool OwnInstanceNames();

// Records every box and answers with the answers queued by the test (then with
// Ok, or No to questions).
class RecordingMessages : public TMessageService {
public:
    RecordingMessages() { SetMessageService(this); }
    ~RecordingMessages() override { SetMessageService(nullptr); }

    struct Shown {
        TMessageKind kind;
        QString title;
        QString text;
        // The button Enter presses, by its answer.
        TAnswer defaultAnswer = TAnswer::Ok;
    };
    // Runs while a box is shown, before it is answered: what another program
    // does while the user thinks it over.
    std::function<void()> whileShown;
    std::vector<Shown> shown;
    std::deque<TAnswer> answers;

    using TMessageService::show;
    TAnswer show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons,
                 TAnswer defaultAnswer) override;
    QStringList texts() const;
};

// Waits up to timeoutMs for a started process to end, and kills it when it
// does not: its exit code, or -1 when it crashed or had to be killed.
int WaitForExitCode(QProcess &p, int timeoutMs);

// Runs the built agenda-cli with the arguments and collects what it printed.
struct CliResult {
    int code = -1;
    QString out;
    QString err;
};
CliResult RunCli(const QStringList &arguments, const QStringList &extraEnvironment = {});
// The same with agenda-cli held to the files' permission bits even when the
// tests run as root (see ObeyFilePermissions).
CliResult RunCliObeyingPermissions(const QStringList &arguments, const QStringList &extraEnvironment = {});

// While it lives, the calling thread is held to the files' permission bits:
// root otherwise reads and writes a file of mode 000, so a test of a file that
// cannot be read would not hold when the suite runs as root. Does nothing for
// another user, whom the bits hold anyway.
class ObeyFilePermissions {
public:
    ObeyFilePermissions();
    ~ObeyFilePermissions();
    ObeyFilePermissions(const ObeyFilePermissions &) = delete;
    ObeyFilePermissions &operator=(const ObeyFilePermissions &) = delete;
    // Whether the thread is now held to them.
    bool Holds() const { return m_holds; }

private:
    bool m_dropped = false;
    bool m_holds = false;
};

// A temporary folder with helpers to write files into it.
class TempFolder {
public:
    TempFolder();
    QString path() const; // with a trailing "/"
    QString file(const QString &name) const { return path() + name; }
    // Writes raw bytes (Windows-1252 fixtures are written as bytes).
    QString write(const QString &name, const QByteArray &bytes) const;
    // Writes lines in Windows-1252 with CR LF.
    QString writeLines(const QString &name, const QStringList &lines) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// A command for an event line that runs until the test lets it go, so that a
// window waiting for it waits as long as the test wants rather than a guessed
// time. Let go at the latest when it goes out of scope; it also ends by itself
// after a minute or once its folder is gone, so that none is left behind.
// One to a folder: its files have fixed names.
class HeldCommand {
public:
    explicit HeldCommand(const TempFolder &folder);
    ~HeldCommand() { Release(); }
    HeldCommand(const HeldCommand &) = delete;
    HeldCommand &operator=(const HeldCommand &) = delete;
    // The command line, as an agenda line holds it.
    QString Command() const { return m_script + QLatin1Char(' ') + m_release; }
    // It has started (and may have ended since).
    bool Started() const;
    void Release() const;
    // It has ended, once let go.
    bool Ended() const;

private:
    QString m_script;
    QString m_release;
};

// Runs work in a child process on a small file system of its own (a tmpfs
// mounted in a mount namespace of the child, so nothing shows outside it):
// prepare writes the files into the folder, then the file system is filled up
// to its last byte, then work runs and returns the child's exit code. Nothing
// when this machine does not let the test mount one.
std::optional<int> OnAFullDisk(const std::function<void(const QString &folder)> &prepare,
                               const std::function<int(const QString &folder)> &work);

// While it lives, no file this process writes may grow past the limit, as on
// a disk that fills up there: a write past it fails with EFBIG (the limit
// holds for root too) instead of raising SIGXFSZ, which is ignored meanwhile.
// Holds() is false when the limit could not be set.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool Holds() const { return m_holds; }

private:
    unsigned long long m_previous = 0;
    void (*m_previousHandler)(int) = nullptr;
    bool m_signalIgnored = false;
    bool m_holds = false;
};

// A process of another user (nobody) holding a name of the abstract socket
// namespace, as any user may take any name: listening on it, with its queue
// full (a backlog of 0 and one connection waiting) or with room. Held() is
// false, with the reason in Error(), when the test cannot act as another
// user (only root can).
class ForeignNameHolder {
public:
    ForeignNameHolder(const QByteArray &name, bool fullQueue);
    ~ForeignNameHolder();
    ForeignNameHolder(const ForeignNameHolder &) = delete;
    ForeignNameHolder &operator=(const ForeignNameHolder &) = delete;
    bool Held() const { return m_held; }
    QString Error() const { return m_error; }

private:
    int m_child = -1;
    int m_release = -1;
    bool m_held = false;
    QString m_error;
};

// Whether the main thread of process pid is blocked in poll() with a
// time-out: the event loop of a Qt program waits for events then, with
// nothing left to do (its work lets the events run in between, with polls
// that only look). WaitUntilEventLoopWaits waits up to timeoutMs for it,
// false at once when the process ends instead.
bool EventLoopWaits(qint64 pid);
bool WaitUntilEventLoopWaits(qint64 pid, int timeoutMs);

// While it lives, nothing can be made, renamed or removed in folder, by this
// process and the programs it starts, as in the folders of a program installed
// by root for its users: for root, whom permissions do not stop, a read-only
// bind mount in a mount namespace of this process's own; for another user, the
// folder's write permissions taken away. Active() is false (with the reason in
// Error()) when neither can be done here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool Active() const { return m_active; }
    QString Error() const { return m_error; }

private:
    QByteArray m_path;
    bool m_mounted = false;
    bool m_active = false;
    unsigned m_mode = 0;
    QString m_error;
};

} // namespace agenda::test
