#include "core/common/startup.h"

#include "core/common/text_utils.h"
#include "platform/desktop_entry.h"
#include "platform/system_info.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace agenda {

namespace {

QString iniName(const QString &name)
{
    QString n = name.trimmed();
    if (n.isEmpty())
        n = QStringLiteral("cfg");
    return QStringLiteral("agenda_") + n + QStringLiteral(".ini");
}

} // namespace

QString IniFileNameFor(const QString &programDir, const QString &name)
{
    return programDir + QStringLiteral("ini/") + iniName(name);
}

bool ProgramFolderWritable(const QString &folder)
{
    const QFileInfo info(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!info.isDir() || !info.isWritable())
        return false;
    // Both the path as given and the one its links lead to.
    for (const QString &path : {QDir::cleanPath(info.absoluteFilePath()), info.canonicalFilePath()}) {
        if (path == QLatin1String("/usr") || path.startsWith(QLatin1String("/usr/")))
            return false;
    }
    return true;
}

bool ProgramIniWritable(const QString &programDir)
{
    const QFileInfo ini(programDir + QStringLiteral("ini"));
    if (ini.exists() || ini.isSymLink())
        return ini.isDir() && ProgramFolderWritable(ini.filePath());
    return ProgramFolderWritable(programDir);
}

QString UserConfigFolder()
{
    return platform::XdgConfigHome() + QStringLiteral("/Velquor/Agenda/");
}

QString UserDataFolder()
{
    return platform::XdgDataHome() + QStringLiteral("/Velquor/Agenda/");
}

TUserIniPlace UserIniPlaceFor(const QString &programDir)
{
    return ProgramIniWritable(programDir) ? TUserIniPlace::ProgramFolder : TUserIniPlace::ConfigFolder;
}

QString UserIniFileNameFor(const QString &programDir, const QString &name, TUserIniPlace place)
{
    if (place == TUserIniPlace::ProgramFolder)
        return IniFileNameFor(programDir, name);
    return UserConfigFolder() + iniName(name);
}

QString UserIniToRead(const TStartup &startup, const QString &programDir, const QString &userName)
{
    const QString inProgram = IniFileNameFor(programDir, userName);
    if (startup.RootKey != TRootKey::CurrentUser || startup.IniFileName == inProgram
        || QFileInfo::exists(startup.IniFileName))
        return startup.IniFileName;
    const QFileInfo file(inProgram);
    return file.isFile() && file.isReadable() ? inProgram : startup.IniFileName;
}

TStartup ReadCommandLine(const QStringList &arguments, const QString &programDir, const QString &userName,
                         const QString &computerName, TUserIniPlace place)
{
    TStartup s;
    s.IniFileName = UserIniFileNameFor(programDir, userName, place);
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

// The runs of digits are read by hand: every start compares the versions, and a
// regular expression would bring the pattern compiler's pages into the window.
bool VersionOlder(const QString &older, const QString &newer)
{
    const auto numbers = [](const QString &version) {
        std::vector<qulonglong> list;
        for (qsizetype i = 0; i < version.size();) {
            if (!version.at(i).isDigit()) {
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < version.size() && version.at(i).isDigit())
                ++i;
            list.push_back(QStringView(version).mid(start, i - start).toULongLong());
        }
        return list;
    };
    const std::vector<qulonglong> a = numbers(older);
    const std::vector<qulonglong> b = numbers(newer);
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

QString VersionLine()
{
    return QStringLiteral("Agenda ") + CurrentVersion() + QLatin1Char('\n');
}

} // namespace agenda
