#include "core/startup.h"

#include "core/text_utils.h"
#include "platform/system_info.h"

namespace agenda {

QString IniFileNameFor(const QString &programDir, const QString &name)
{
    QString n = name.trimmed();
    if (n.isEmpty())
        n = QStringLiteral("cfg");
    return programDir + QStringLiteral("ini/agenda_") + n + QStringLiteral(".ini");
}

TStartup ReadCommandLine(const QStringList &arguments, const QString &programDir, const QString &userName,
                         const QString &computerName)
{
    TStartup s;
    s.IniFileName = IniFileNameFor(programDir, userName);
    for (const QString &argument : arguments) {
        const QString a = PadRight(argument, std::max<int>(2, static_cast<int>(argument.size())));
        const QChar c = a.at(1);
        if (c == QLatin1Char('A') || c == QLatin1Char('a') || c == QLatin1Char('S') || c == QLatin1Char('s')) {
            s.ForceStart = true;
        } else if ((c == QLatin1Char('R') || c == QLatin1Char('r')) && a.mid(3).toLower() == QLatin1String("machine")) {
            s.RootKey = TRootKey::LocalMachine;
            s.IniFileName = IniFileNameFor(programDir, computerName);
        }
    }
    return s;
}

QString CurrentVersion()
{
    return platform::VersionText(QString(), true, false);
}

} // namespace agenda
