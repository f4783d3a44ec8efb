#include "core/process.h"

#include "platform/process_runner.h"

#include <QProcess>

namespace agenda {

bool RunCommand(const QString &command, bool wait, qint64 *pid)
{
    const QString line = command.trimmed();
    if (line.isEmpty() || line.size() > kMaxCommandLength)
        return false;
    QStringList words = QProcess::splitCommand(line);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    return platform::StartProcess(program, words, wait, pid);
}

} // namespace agenda
