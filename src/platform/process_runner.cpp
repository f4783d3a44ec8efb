#include "platform/process_runner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QProcess>

#include <algorithm>
#include <vector>

namespace agenda::platform {

namespace {
// QProcess kills a running child when destroyed; marking it as ended first lets
// a command outlive a program that quits while waiting for it.
class ReleasableProcess : public QProcess {
public:
    void release() { setProcessState(QProcess::NotRunning); }
};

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
    if (!wait) {
        QProcess p;
        p.setProgram(program);
        p.setArguments(arguments);
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        qint64 id = 0;
        const bool ok = p.startDetached(&id);
        if (pid)
            *pid = id;
        return ok;
    }

    ReleasableProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, arguments);
    if (!p.waitForStarted(-1))
        return false;
    if (pid)
        *pid = p.processId();
    if (QCoreApplication::instance() && !QCoreApplication::closingDown()) {
        // A nested event loop rather than polling: the window keeps ticking and
        // answering clicks while the command runs, without spinning the CPU.
        QEventLoop loop;
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
        if (p.state() != QProcess::NotRunning) {
            waitLoops().push_back(&loop);
            loop.exec();
            waitLoops().erase(std::find(waitLoops().begin(), waitLoops().end(), &loop));
        }
    } else {
        p.waitForFinished(-1);
    }
    if (p.state() != QProcess::NotRunning)
        p.release(); // the application is quitting or the wait was ended: the command goes on alone
    return true;
}

} // namespace agenda::platform
