#include "app/agenda_switches.h"

#include "app/help_text.h"
#include "core/common/file_utils.h"
#include "core/common/startup.h"
#include "platform/desktop_entry.h"

#include <cstdio>

namespace agenda {

namespace {

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// The system's reason in French; Qt's own text is English.
QString reasonOf(const QString &error, int errnum)
{
    return errnum != 0 ? SystemErrorText(errnum) : error;
}

} // namespace

std::optional<int> RunTerminalSwitch(const QStringList &arguments, const QString &programDir, const QString &exe)
{
    for (const QString &a : arguments) {
        if (a == QLatin1String("--help")) {
            print(stdout, AgendaHelp().program);
            return 0;
        }
        if (a == QLatin1String("--version")) {
            print(stdout, VersionLine());
            return 0;
        }
        if (a == QLatin1String("--install-autostart")) {
            const QString launcher = platform::InstalledLauncher(programDir, exe);
            QString error;
            int errnum = 0;
            if (!platform::WriteAutostartEntry(launcher, &error, &errnum)) {
                print(stderr, QStringLiteral("agenda: impossible d'écrire %1 : %2\n")
                                  .arg(platform::AutostartEntryPath(), reasonOf(error, errnum)));
                return 1;
            }
            print(stdout, QStringLiteral("Agenda démarrera à l'ouverture de session : %1 lance %2 /A\n")
                              .arg(platform::AutostartEntryPath(), launcher));
            return 0;
        }
        if (a == QLatin1String("--remove-autostart")) {
            bool existed = false;
            QString error;
            int errnum = 0;
            if (!platform::RemoveAutostartEntry(&existed, &error, &errnum)) {
                print(stderr, QStringLiteral("agenda: impossible de supprimer %1 : %2\n")
                                  .arg(platform::AutostartEntryPath(), reasonOf(error, errnum)));
                return 1;
            }
            print(stdout, existed
                              ? QStringLiteral("Agenda ne démarrera plus à l'ouverture de session : %1 supprimé\n")
                                    .arg(platform::AutostartEntryPath())
                              : QStringLiteral("Agenda ne démarrait pas à l'ouverture de session : %1 n'existe pas\n")
                                    .arg(platform::AutostartEntryPath()));
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace agenda
