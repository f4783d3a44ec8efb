#pragma once

// Shared pieces of the test suite: a message service that records and answers,
// temporary folders, and fixture files written byte for byte.

#include "core/messages.h"

#include <QByteArray>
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
// thing in main.
void PinEnvironment();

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
    std::vector<Shown> shown;
    std::deque<TAnswer> answers;

    using TMessageService::show;
    TAnswer show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons,
                 TAnswer defaultAnswer) override;
    QStringList texts() const;
};

// Runs the built agenda-cli with the arguments and collects what it printed.
struct CliResult {
    int code = -1;
    QString out;
    QString err;
};
CliResult RunCli(const QStringList &arguments, const QStringList &extraEnvironment = {});

// A temporary folder with helpers to write files into it.
class TempFolder {
public:
    TempFolder();
    QString path() const;  // with a trailing "/"
    QString file(const QString &name) const { return path() + name; }
    // Writes raw bytes (Windows-1252 fixtures are written as bytes).
    QString write(const QString &name, const QByteArray &bytes) const;
    // Writes lines in Windows-1252 with CR LF.
    QString writeLines(const QString &name, const QStringList &lines) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// Runs work in a child process on a small file system of its own (a tmpfs
// mounted in a mount namespace of the child, so nothing shows outside it):
// prepare writes the files into the folder, then the file system is filled up
// to its last byte, then work runs and returns the child's exit code. Nothing
// when this machine does not let the test mount one.
std::optional<int> OnAFullDisk(const std::function<void(const QString &folder)> &prepare,
                               const std::function<int(const QString &folder)> &work);

} // namespace agenda::test
