#include "platform/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

namespace agenda::platform {

namespace {

// An XDG base folder: the variable when it is absolute, else home + fallback.
QString xdgFolder(const char *variable, const QString &fallback)
{
    QString folder = qEnvironmentVariable(variable);
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir::homePath() + fallback;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

QString XdgConfigHome()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QString XdgDataHome()
{
    return xdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString DesktopExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool plain = !argument.isEmpty() && std::none_of(argument.begin(), argument.end(), [](QChar c) {
        return reserved.contains(c) || c.unicode() < 0x20;
    });
    QString quoted;
    if (plain) {
        quoted = argument;
    } else {
        quoted = QStringLiteral("\"");
        for (const QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        quoted += QLatin1Char('"');
    }
    // The value is a string of the desktop entry, read with its own escapes
    // first; "%" starts a field code.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

QString AutostartEntryPath()
{
    return XdgConfigHome() + QStringLiteral("/autostart/agenda.desktop");
}

QString AutostartEntryText(const QString &launcher)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Agenda\n"
                          "Comment=L'agenda, l'éphéméride, les biorythmes et le thème astral du jour\n"
                          "Exec=%1 /A\n"
                          "Icon=agenda\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(DesktopExecArgument(launcher));
}

QString InstalledLauncher(const QString &programDir, const QString &exe)
{
    const QDir folder(programDir);
    QString launcher = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../../bin/agenda")));
    const QString target = QFileInfo(launcher).canonicalFilePath();
    if (QDir::cleanPath(programDir).endsWith(QLatin1String("/lib/agenda")) && !target.isEmpty()
        && target == QFileInfo(exe).canonicalFilePath())
        return launcher;
    return QFileInfo(exe).absoluteFilePath();
}

bool AutostartEntryExists()
{
    const QFileInfo entry(AutostartEntryPath());
    return entry.exists() || entry.isSymLink();
}

bool WriteAutostartEntry(const QString &launcher, QString *error, int *errnum)
{
    const QString path = AutostartEntryPath();
    const QString folder = QFileInfo(path).path();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        if (errnum)
            *errnum = errno;
        if (error)
            *error = QStringLiteral("impossible de créer le dossier %1").arg(folder);
        return false;
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(AutostartEntryText(launcher).toUtf8()) < 0 || !file.commit()) {
        if (errnum)
            *errnum = errno;
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool RemoveAutostartEntry(bool *existed, QString *error, int *errnum)
{
    QFile file(AutostartEntryPath());
    const bool there = AutostartEntryExists();
    if (existed)
        *existed = there;
    errno = 0;
    if (there && !file.remove()) {
        if (errnum)
            *errnum = errno;
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace agenda::platform
