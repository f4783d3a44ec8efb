#include "platform/desktop_contrast.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace agenda::platform {
namespace {

bool HighContrastTheme(const QString &theme)
{
    // "HighContrast", "HighContrastInverse", "HighContrast:dark".
    return theme.section(QLatin1Char(':'), 0, 0).contains(QLatin1String("HighContrast"), Qt::CaseInsensitive);
}

} // namespace

bool AsksHighContrast(const TContrastHints &hints)
{
    return hints.gsettingsHighContrast.trimmed() == QLatin1String("true") || HighContrastTheme(hints.gtkThemeVariable)
           || HighContrastTheme(hints.gtkSettingsTheme);
}

TContrastHints ReadContrastHints(const QString &configHome)
{
    TContrastHints hints;
    hints.gtkThemeVariable = qEnvironmentVariable("GTK_THEME");
    const QSettings gtk(configHome + QStringLiteral("/gtk-3.0/settings.ini"), QSettings::IniFormat);
    hints.gtkSettingsTheme = gtk.value(QStringLiteral("Settings/gtk-theme-name")).toString();
    // GNOME's key on a GNOME desktop only: elsewhere reading it would make
    // dconf leave files of its own in the runtime folder.
    const bool gnome =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
    const QString gsettings = gnome ? QStandardPaths::findExecutable(QStringLiteral("gsettings")) : QString();
    if (!gsettings.isEmpty()) {
        QProcess p;
        p.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.a11y.interface"),
                            QStringLiteral("high-contrast")});
        if (p.waitForFinished(1000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            hints.gsettingsHighContrast = QString::fromUtf8(p.readAllStandardOutput());
        else
            p.kill();
        p.waitForFinished(100);
    }
    return hints;
}

bool DesktopAsksHighContrast()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return AsksHighContrast(ReadContrastHints(configHome));
}

} // namespace agenda::platform
