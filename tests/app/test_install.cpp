// The program installed as a user installs it (cmake --install into a prefix)
// and started from there, offscreen, with settings of its own: the layout of
// the prefix, the launchers, the menu entry, the log-on entry, and where the
// settings go when the program folder can or cannot be written.

#include "core/common/startup.h"
#include "platform/system_info.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace agenda;

namespace {

constexpr int kTimeoutMs = 60000;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class InstalledProgram : public testing::Test {
protected:
    void SetUp() override
    {
        prefix = dir.file(QStringLiteral("prefix"));
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(
            QStringLiteral(AGENDA_CMAKE_COMMAND),
            {QStringLiteral("--install"), QStringLiteral(AGENDA_BINARY_DIR), QStringLiteral("--prefix"), prefix});
        ASSERT_TRUE(install.waitForFinished(kTimeoutMs));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
        program = prefix + QStringLiteral("/lib/agenda/");
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("run"))));
    }

    // Runs an installed launcher to its end; the exit code, -1 when it had to be killed.
    int run(const QString &launcher, const QStringList &arguments, QString *output = nullptr,
            QString *errors = nullptr) const
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")));
        e.insert(QStringLiteral("XDG_DATA_HOME"), dir.file(QStringLiteral("share")));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.file(QStringLiteral("run")));
        p.setProcessEnvironment(e);
        p.start(prefix + QStringLiteral("/bin/") + launcher, arguments);
        const int code = test::WaitForExitCode(p, kTimeoutMs);
        if (output)
            *output = QString::fromUtf8(p.readAllStandardOutput());
        if (errors)
            *errors = QString::fromUtf8(p.readAllStandardError());
        return code;
    }

    // Settings that close the window after a second, in path: a subject with a
    // birth date and this version in the store, so that neither the preferences
    // nor the version history open first.
    void seedSettings(const QString &path) const
    {
        dir.write(QDir(dir.path()).relativeFilePath(path),
                  "[General]\r\nTimeToClose=1\r\n\r\n[AstroBio]\r\nDateNaiss1=12/03/1970\r\n");
        dir.write(QStringLiteral("config/Velquor/Agenda/registry.ini"),
                  "[Agenda]\r\nVersion=" + CurrentVersion().toLatin1() + "\r\n");
    }

    test::TempFolder dir;
    QString prefix;
    QString program;
};

// Everything the build's program folder delivers is in PREFIX/lib/agenda, the
// same bytes; the build's settings are not.
TEST_F(InstalledProgram, LaysOutThePrefix)
{
    const QString built = QStringLiteral(AGENDA_PROGRAM_DIR "/");
    QDirIterator it(built, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(built).relativeFilePath(path);
        // A user's own files, when someone ran the program from the build tree.
        static const QRegularExpression own(QStringLiteral("^(ini/.*|Agenda[0-9]?\\.txt|.*\\.bak)$"));
        if (own.match(relative).hasMatch())
            continue;
        EXPECT_EQ(readAll(program + relative), readAll(path)) << relative.toStdString();
        ++files;
    }
    EXPECT_GT(files, 20);
    for (const char *delivered :
         {"agenda", "agenda-cli", "lib/agenda_sound.so", "Agenda_DV.txt", "Agenda_ST.txt", "Agenda_EP.txt",
          "Agenda_CI.txt", "ASTRO.ZIP", "media/Level0.WAV", "pictures/soleil.svg", "agenda.html", "agenda-cli.html"})
        EXPECT_TRUE(QFileInfo(program + QLatin1String(delivered)).isFile()) << delivered;
    EXPECT_TRUE(QFileInfo(program + QStringLiteral("agenda")).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("ini")));

    for (const char *exe : {"agenda", "agenda-cli"}) {
        const QFileInfo launcher(prefix + QStringLiteral("/bin/") + QLatin1String(exe));
        EXPECT_TRUE(launcher.isSymLink()) << exe;
        EXPECT_EQ(launcher.canonicalFilePath(), QFileInfo(program + QLatin1String(exe)).canonicalFilePath());
    }
    EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/agenda.svg")).isFile());
    for (const char *page : {"agenda.1", "agenda-cli.1"})
        EXPECT_TRUE(readAll(prefix + QStringLiteral("/share/man/man1/") + QLatin1String(page)).contains(".SH NAME"))
            << page;

    const QString entry = QString::fromUtf8(readAll(prefix + QStringLiteral("/share/applications/agenda.desktop")));
    for (const QString &expected :
         {QStringLiteral("[Desktop Entry]\n"), QStringLiteral("\nType=Application\n"),
          QStringLiteral("\nName=Agenda\n"),
          QStringLiteral("\nComment=L'agenda du jour, l'éphéméride, les biorythmes et le thème astral\n"),
          QStringLiteral("\nExec=") + prefix + QStringLiteral("/bin/agenda /A\n"), QStringLiteral("\nIcon=agenda\n"),
          QStringLiteral("\nCategories=Office;Calendar;\n")})
        EXPECT_TRUE(entry.contains(expected)) << expected.toStdString() << " in\n" << entry.toStdString();
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"),
                   {prefix + QStringLiteral("/share/applications/agenda.desktop")});
    ASSERT_TRUE(validate.waitForFinished(kTimeoutMs)) << "desktop-file-validate (desktop-file-utils, sh setup.sh test)";
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
}

// An installation whose program folder cannot be written (ini/ is a file here,
// which stops root too): the window keeps the user's settings in the
// configuration folder, saves there without a message box (a box would hold
// the offscreen window open), and agenda-cli reads the same file.
TEST_F(InstalledProgram, ReadOnlyProgramFolderKeepsTheSettingsInTheConfigFolder)
{
    dir.write(QStringLiteral("prefix/lib/agenda/ini"), "not a folder");
    const QString settings = dir.file(QStringLiteral("config/Velquor/Agenda/agenda_")) + platform::UserName().trimmed()
                             + QStringLiteral(".ini");
    seedSettings(settings);
    ASSERT_EQ(run(QStringLiteral("agenda"), {QStringLiteral("/A")}), 0);
    const QByteArray saved = readAll(settings);
    EXPECT_TRUE(saved.contains("\r\nForecastDay=")) << "every key saved on closing: " << saved.toStdString();
    EXPECT_TRUE(saved.contains("TimeToClose=1"));

    QString listing;
    ASSERT_EQ(run(QStringLiteral("agenda-cli"), {QStringLiteral("settings")}, &listing), 0);
    EXPECT_TRUE(listing.contains(QStringLiteral("IniFileName\t") + settings + QLatin1Char('\n')))
        << listing.toStdString();
}

// Installed by root for every user: the program folder cannot be written,
// not even by root here (a read-only mount). DataPath is empty, so the user's
// agenda files live in the user's own data folder, which agenda-cli reads and
// names as DataPath; nothing is looked for beside the program.
TEST_F(InstalledProgram, SystemInstallReadsTheUsersAgendaFromTheDataFolder)
{
    const QString own = dir.file(QStringLiteral("share/Velquor/Agenda/"));
    const test::ReadOnlyFolder readOnly(program);
    if (!readOnly.Active())
        GTEST_SKIP() << readOnly.Error().toStdString();
    QString listing;
    ASSERT_EQ(run(QStringLiteral("agenda-cli"), {QStringLiteral("settings")}, &listing), 0);
    EXPECT_TRUE(listing.contains(QStringLiteral("\nDataPath\t") + own + QLatin1Char('\n'))) << listing.toStdString();

    const QStringList onTheDay{QStringLiteral("today"), QStringLiteral("--date"), QStringLiteral("14072025")};
    QString today;
    ASSERT_EQ(run(QStringLiteral("agenda-cli"), onTheDay, &today), 0);
    EXPECT_TRUE(today.contains(QStringLiteral("!! Fichier Agenda.txt ou Agenda?.txt non trouvé dans [") + own
                               + QLatin1Char(']')))
        << today.toStdString();

    dir.write(QStringLiteral("share/Velquor/Agenda/Agenda.txt"),
              "\"14\",\"07\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"Pique-nique\",\"??\",\"??\",\"????\"\r\n");
    ASSERT_EQ(run(QStringLiteral("agenda-cli"), onTheDay, &today), 0);
    EXPECT_TRUE(today.contains(QStringLiteral("Pique-nique"))) << today.toStdString();
    EXPECT_FALSE(today.contains(QStringLiteral("non trouvé"))) << today.toStdString();
}

// The user's settings file is in the program folder's ini/, which cannot be
// written: agenda-cli reads it, not the first-run defaults, until the window
// has put its copy in the configuration folder.
TEST_F(InstalledProgram, AgendaCliReadsTheSettingsOfAReadOnlyIni)
{
    seedSettings(IniFileNameFor(program, platform::UserName()));
    const test::ReadOnlyFolder readOnly(program + QStringLiteral("ini"));
    if (!readOnly.Active())
        GTEST_SKIP() << readOnly.Error().toStdString();
    QString listing;
    ASSERT_EQ(run(QStringLiteral("agenda-cli"), {QStringLiteral("settings")}, &listing), 0);
    EXPECT_TRUE(listing.contains(QStringLiteral("\nTimeToClose\t1\n"))) << listing.toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("\nDateNaiss1\t12/03/1970\n"))) << listing.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("config/Velquor/Agenda/agenda_"))
                                   + platform::UserName().trimmed() + QStringLiteral(".ini")))
        << "agenda-cli writes nothing";
}

TEST_F(InstalledProgram, WritableProgramFolderKeepsTheSettingsInIni)
{
    const QString settings = IniFileNameFor(program, platform::UserName());
    seedSettings(settings);
    ASSERT_EQ(run(QStringLiteral("agenda"), {QStringLiteral("/A")}), 0);
    EXPECT_TRUE(readAll(settings).contains("\r\nForecastDay="));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("config/Velquor/Agenda/agenda_"))
                                   + platform::UserName().trimmed() + QStringLiteral(".ini")));
}

// The log-on entry starts the installed launcher with /A; both switches end
// without a window (offscreen or not, no window means no wait).
TEST_F(InstalledProgram, InstallsAndRemovesTheLogOnStart)
{
    const QString entry = dir.file(QStringLiteral("config/autostart/agenda.desktop"));
    QString said;
    ASSERT_EQ(run(QStringLiteral("agenda"), {QStringLiteral("--install-autostart")}, &said), 0);
    EXPECT_TRUE(said.contains(entry)) << said.toStdString();
    const QString text = QString::fromUtf8(readAll(entry));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=") + prefix + QStringLiteral("/bin/agenda /A\n")))
        << text.toStdString();
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.waitForFinished(kTimeoutMs));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("config/Velquor")))) << "no settings read or written";

    ASSERT_EQ(run(QStringLiteral("agenda"), {QStringLiteral("--remove-autostart")}), 0);
    EXPECT_FALSE(QFileInfo::exists(entry));

    // The reason of a failure is the system's, in French whatever the locale.
    ASSERT_TRUE(QDir(dir.file(QStringLiteral("config/autostart"))).removeRecursively());
    dir.write(QStringLiteral("config/autostart"), "not a folder");
    QString errors;
    EXPECT_EQ(run(QStringLiteral("agenda"), {QStringLiteral("--install-autostart")}, nullptr, &errors), 1);
    EXPECT_EQ(errors, QStringLiteral("agenda: impossible d'écrire %1 : Le fichier existe\n").arg(entry));
    QFile::remove(dir.file(QStringLiteral("config/autostart")));

    QString help;
    ASSERT_EQ(run(QStringLiteral("agenda"), {QStringLiteral("--help")}, &help), 0);
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: agenda [/A] [/R:machine]\n"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("--install-autostart")));
}

} // namespace
