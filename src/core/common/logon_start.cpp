#include "core/common/logon_start.h"

#include "core/common/file_utils.h"
#include "platform/desktop_entry.h"

namespace agenda {

bool LogonStartEnabled()
{
    return platform::AutostartEntryExists();
}

std::optional<QString> ApplyLogonStart(bool wanted, const QString &programDir, const QString &exe)
{
    if (wanted == LogonStartEnabled())
        return std::nullopt;
    QString error;
    int errnum = 0;
    const bool done = wanted
                          ? platform::WriteAutostartEntry(platform::InstalledLauncher(programDir, exe), &error, &errnum)
                          : platform::RemoveAutostartEntry(nullptr, &error, &errnum);
    if (done)
        return std::nullopt;
    const QString reason = errnum != 0 ? SystemErrorText(errnum) : QStringLiteral("Erreur d'écriture");
    const QString path = platform::AutostartEntryPath();
    if (wanted)
        return QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2. AGENDA ne démarrera pas à l'ouverture de "
                              "session.")
            .arg(path, reason);
    return QStringLiteral("Le fichier %1 n'a pas pu être supprimé : %2. AGENDA démarrera encore à l'ouverture de "
                          "session.")
        .arg(path, reason);
}

} // namespace agenda
