#include "core/common/process.h"

#include "platform/process_runner.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace agenda {

namespace {

QString quoted(const QString &program)
{
    return QStringLiteral("« ") + program + QStringLiteral(" »");
}

} // namespace

std::optional<QString> CommandRefusal(const QString &command)
{
    const QString line = command.trimmed();
    if (line.size() > kMaxCommandLength)
        return QStringLiteral("la ligne de commande dépasse %1 caractères").arg(kMaxCommandLength);
    const QStringList words = QProcess::splitCommand(line);
    if (words.isEmpty() || words.front().isEmpty())
        return QStringLiteral("la ligne de commande est vide");
    const QString &program = words.front();
    // Looked up the way the process is started: a name with a slash from the
    // current folder, a bare name along PATH.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        if (!info.exists())
            return QStringLiteral("le programme ") + quoted(program) + QStringLiteral(" est introuvable");
        if (info.isDir() || !info.isExecutable())
            return QStringLiteral("le programme ") + quoted(program) + QStringLiteral(" n'est pas exécutable");
    } else if (QStandardPaths::findExecutable(program).isEmpty()) {
        return QStringLiteral("le programme ") + quoted(program) + QStringLiteral(" est introuvable");
    }
    return std::nullopt;
}

bool RunCommand(const QString &command, bool wait, qint64 *pid, QString *refusal)
{
    if (const auto why = CommandRefusal(command)) {
        if (refusal)
            *refusal = *why;
        return false;
    }
    QStringList words = QProcess::splitCommand(command.trimmed());
    const QString program = words.takeFirst();
    if (platform::StartProcess(program, words, wait, pid))
        return true;
    if (refusal)
        *refusal = QStringLiteral("le programme ") + quoted(program) + QStringLiteral(" n'a pas pu être démarré");
    return false;
}

void EndCommandWaits()
{
    platform::EndWaitsInProgress();
}

} // namespace agenda
