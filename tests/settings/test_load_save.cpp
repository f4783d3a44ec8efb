// Loading and saving as start-up and the main window do: the settings store's
// two values, the settings file or the first-run import, and the save with its
// folder, its store clean-up and its failures.

#include "settings/setting_values.h"
#include "settings/settings_file.h"

#include "core/common/clock.h"
#include "core/common/startup.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace agenda;

namespace {

const TDateTime kToday = TDateTime::fromYmd(2024, 3, 12);

class LoadSave : public testing::Test {
protected:
    LoadSave() : clock(TDateTime(kToday.serial() + 0.5))
    {
        env.storePath = dir.file(QStringLiteral("config/Velquor/Agenda/registry.ini"));
        env.userName = QStringLiteral("marie");
        env.computerName = QStringLiteral("poste");
        env.display = {1024, 768, 1ull << 24};
        params.IniFileName = dir.file(QStringLiteral("program/ini/agenda_marie.ini"));
    }

    QString ini() const { return params.IniFileName; }
    QByteArray store() const
    {
        QFile f(env.storePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void seedStore(const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(env.storePath).path());
        QFile f(env.storePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void seedIni(const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(ini()).path());
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray iniBytes() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString transfer() const
    {
        return QStringLiteral("Vos paramètres vont être transférés de la base des registres vers le fichier ") + ini()
               + QStringLiteral(".");
    }

    test::TempFolder dir;
    test::RecordingMessages messages;
    TFixedClock clock;
    TSettingsEnvironment env;
    TParams params;
};

TEST_F(LoadSave, FirstRunWithNeitherFileNorStore)
{
    LoadSettings(params, env);
    EXPECT_EQ(messages.texts(), QStringList{transfer()});
    EXPECT_EQ(store(), QByteArray("[Agenda]\r\n")); // created, empty
    EXPECT_EQ(params.LastCheck, kToday);
    EXPECT_EQ(params.Version, CurrentVersion());
    EXPECT_EQ(params.ForecastDay, 10);
    EXPECT_FALSE(params.General.KeepWindowSize);
    EXPECT_TRUE(params.General.StayOnTop);
    EXPECT_FALSE(params.ShowMusulmanes);
    EXPECT_TRUE(params.ShowChretiennes);
    EXPECT_FALSE(params.Colors.UsePeriodColor);
    EXPECT_EQ(params.height, 768);
    EXPECT_EQ(params.AstroBio.Sujet[0].NomComplet, QStringLiteral("marie"));
    EXPECT_EQ(params.Colors.GColor, (std::array<TColor, 4>{11662835, 0x80000018, 16710347, 16776168}));
    EXPECT_FALSE(QFileInfo::exists(ini())) << "the settings file waits for the first save";

    SaveSettings(params, env);
    const TIniDocument saved = TIniDocument::FromBytes(iniBytes());
    for (const TSettingKey &k : SettingKeys())
        EXPECT_TRUE(saved.HasKey(k.section, k.key)) << k.key.toStdString();
    EXPECT_EQ(saved.ReadString(QStringLiteral("Agenda"), QStringLiteral("ForecastDay")), QStringLiteral("10"));
}

TEST_F(LoadSave, FirstRunGridColoursOnAFewColourDisplay)
{
    env.display.colourCount = 256;
    seedStore("[Agenda]\r\nGColor_Color0=255\r\n");
    LoadSettings(params, env);
    EXPECT_EQ(params.Colors.GColor, (std::array<TColor, 4>{255, 0xFF00000F, 255, 0xFF00000F}));
}

TEST_F(LoadSave, ImportReadsOlderSettingsFromTheStore)
{
    seedStore("[Agenda]\r\n"
              "LastCheck=10/03/2024\r\nVersion=0.9.0 (build 3)\r\n"
              "top=12\r\nForecastDay=30\r\nShowMusulmanes=1\r\nNomComplet=Marie Curie\r\n"
              "Latitude=45.767\r\nLieuNaiss2Longitude=-0.75\r\nDateNaiss=25639\r\nHeureNaiss=0.5\r\n"
              "DataPath=/home/marie/agenda\r\nRecall=150\r\nAColor_FN1=\r\nKeepWindowSize=vrai\r\n"
              "[REvents]\r\n"
              "Date0=45361\r\nEvent0=\"a\"\r\nSourceFn0=/a.txt\r\nChecked0=1\r\n"
              "Date1=45362\r\nEvent1=\"b\"\r\nSourceFn1=/b.txt\r\nChecked1=0\r\n"
              "Date2=45363\r\nEvent2=\"c\"\r\nChecked2=0\r\n");
    LoadSettings(params, env);
    EXPECT_EQ(messages.texts(), QStringList{transfer()});
    EXPECT_EQ(params.LastCheck, TDateTime::fromYmd(2024, 3, 10));
    EXPECT_EQ(params.Version, QStringLiteral("0.9.0 (build 3)"));
    EXPECT_EQ(params.top, 12);
    EXPECT_EQ(params.ForecastDay, 30);
    EXPECT_TRUE(params.ShowMusulmanes);
    EXPECT_EQ(params.AstroBio.Sujet[0].NomComplet, QStringLiteral("Marie Curie"));
    EXPECT_EQ(params.Latitude1, 45.767);
    EXPECT_EQ(params.AstroBio.Sujet[1].LieuNaissLongitude, -0.75);
    EXPECT_EQ(params.AstroBio.Sujet[0].DateNaiss, TDateTime::fromYmd(1970, 3, 12));
    EXPECT_EQ(params.AstroBio.Sujet[0].HeureNaiss, TDateTime(0.5));
    EXPECT_EQ(params.General.DataPath, QStringLiteral("/home/marie/agenda/"));
    EXPECT_EQ(params.Recall, 7);
    EXPECT_EQ(params.Colors.AColor[1].FN, QStringLiteral("MS Sans Serif"));
    EXPECT_FALSE(params.General.KeepWindowSize) << "a value of the wrong kind takes the import default";
    // The third entry lacks its SourceFn: the list ends there.
    ASSERT_EQ(params.REvents.Count(), 2);
    EXPECT_EQ(params.REvents.RItems(0)->Date, TDateTime(45361));
    EXPECT_TRUE(params.REvents.RItems(0)->Checked);
    EXPECT_EQ(params.REvents.RItems(1)->SourceFn, QStringLiteral("/b.txt"));
}

TEST_F(LoadSave, SaveLeavesOnlyItsOwnTwoValuesInAStoreOfOldSettings)
{
    seedStore("[Agenda]\r\ntop=12\r\nForecastDay=30\r\nLastCheck=10/03/2024\r\n[REvents]\r\nDate0=45361\r\n");
    LoadSettings(params, env);
    SaveSettings(params, env);
    EXPECT_EQ(store(), QByteArray("[Agenda]\r\nLastCheck=12/03/2024\r\nVersion=") + CurrentVersion().toUtf8() + "\r\n");
    // Imported once: the next start reads the file and keeps the imported values.
    TParams next;
    next.IniFileName = ini();
    messages.shown.clear();
    LoadSettings(next, env);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(next.ForecastDay, 30);
}

TEST_F(LoadSave, SaveKeepsAStoreWithoutOldSettingsAsItIs)
{
    seedStore("[Agenda]\r\nLastCheck=10/03/2024\r\nVersion=1\r\nAutre=garde\r\n");
    seedIni("[General]\r\n");
    LoadSettings(params, env);
    SaveSettings(params, env);
    EXPECT_EQ(store(), QByteArray("[Agenda]\r\nLastCheck=12/03/2024\r\nVersion=") + CurrentVersion().toUtf8()
                           + "\r\nAutre=garde\r\n");
}

TEST_F(LoadSave, SettingsFileIsReadWithItsRemanentEvents)
{
    seedStore("[Agenda]\r\nLastCheck=11/03/2024\r\nVersion=0.9\r\n");
    seedIni("[Agenda]\r\nForecastDay=20\r\n[REvent]\r\nDate0=01/03/2024\r\nChecked0=1\r\nEvent0=\"a\"\r\n"
            "SourceFn0=/a.txt\r\n");
    const TLoadReport report = LoadSettings(params, env);
    EXPECT_TRUE(report.fromFile);
    EXPECT_TRUE(report.lastCheckStored);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(params.LastCheck, TDateTime::fromYmd(2024, 3, 11));
    EXPECT_EQ(params.Version, QStringLiteral("0.9"));
    EXPECT_EQ(params.ForecastDay, 20);
    EXPECT_EQ(params.REvents.Count(), 1);
}

TEST_F(LoadSave, StoreWithoutLastCheckReadsTodayAndSaysSo)
{
    seedIni("[General]\r\n");
    seedStore("[Agenda]\r\nLastCheck=hier\r\n");
    const TLoadReport report = LoadSettings(params, env);
    EXPECT_EQ(params.LastCheck, kToday);
    EXPECT_FALSE(report.lastCheckStored);
}

TEST_F(LoadSave, UnreadableSettingsFileIsReportedAndGivesTheDefaults)
{
    QDir().mkpath(ini()); // a folder where the file should be
    LoadSettings(params, env);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Impossible de lire les paramètres dans ") + ini()
                                               + QStringLiteral(" : ")))
        << messages.texts()[0].toStdString();
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Agenda"));
    EXPECT_EQ(params.ForecastDay, 15);
    EXPECT_EQ(params.Colors.GColor[0], 0xFF00000F);
}

TEST_F(LoadSave, UnreadableStoreIsReported)
{
    seedIni("[General]\r\n");
    QDir().mkpath(env.storePath);
    LoadSettings(params, env);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Impossible d'ouvrir la base des registres \\SOFTWARE\\Velquor\\Agenda")});
    EXPECT_EQ(params.LastCheck, TDateTime());
    EXPECT_TRUE(params.Version.isEmpty());
}

// A Ctrl-Z ends the file for the reading; the keys and sections behind it
// used to be lost at the first save.
TEST_F(LoadSave, TextAfterACtrlZSurvivesTheSave)
{
    const QByteArray tail = "\x1a\r\n[Agenda]\r\nForecastDay=10\r\n\r\n[Color]\r\nAColor_Color0=255\r\n"
                            "[Autre]\r\nInconnue=garde \xe9t\xe9\r\n";
    seedIni("[General]\r\nTimeToClose=5\r\n; remarque " + tail);
    LoadSettings(params, env);
    EXPECT_EQ(params.General.TimeToClose, 5);
    EXPECT_EQ(params.ForecastDay, 15) << "the reading stops at the Ctrl-Z";
    SaveSettings(params, env);
    const QByteArray after = iniBytes();
    EXPECT_TRUE(after.startsWith("[General]\r\nTimeToClose=5\r\n")) << after.constData();
    EXPECT_TRUE(after.endsWith(tail)) << after.constData();
    EXPECT_EQ(after.count('\x1a'), 1);

    LoadSettings(params, env);
    EXPECT_EQ(params.General.TimeToClose, 5);
    SaveSettings(params, env);
    EXPECT_EQ(iniBytes(), after) << "a second save writes the same file";
}

// Editors that save in UTF-8 put a byte-order mark first: the first section
// was not recognised, its values lost and the section added a second time.
TEST_F(LoadSave, AByteOrderMarkIsSkippedAndKept)
{
    seedIni("\xEF\xBB\xBF[Misc]\r\nAstralIndex=2\r\n\r\n[Agenda]\r\nForecastDay=20\r\n");
    LoadSettings(params, env);
    EXPECT_EQ(params.AstralIndex, 2);
    EXPECT_EQ(params.ForecastDay, 20);
    SaveSettings(params, env);
    const QByteArray after = iniBytes();
    EXPECT_TRUE(after.startsWith("\xEF\xBB\xBF[Misc]\r\nAstralIndex=2\r\n")) << after.constData();
    EXPECT_EQ(after.count("\xEF\xBB\xBF"), 1);
    EXPECT_EQ(after.count("[Misc]"), 1) << after.constData();
    EXPECT_EQ(after.count("[Agenda]"), 1) << after.constData();
}

// A FIFO would block the start-up until someone writes into it, /dev/zero
// never ends. Neither is read, and neither is replaced by the save.
TEST_F(LoadSave, FilesThatAreNotRegularAreNeitherReadNorReplaced)
{
    QDir().mkpath(QFileInfo(ini()).path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini()).constData(), 0600), 0);
    QDir().mkpath(QFileInfo(env.storePath).path());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), env.storePath));
    LoadSettings(params, env);
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Impossible d'ouvrir la base des registres \\SOFTWARE\\Velquor\\Agenda"),
                           QStringLiteral("Impossible de lire les paramètres dans ") + ini()
                               + QStringLiteral(" : ce n'est pas un fichier ordinaire")}));
    EXPECT_EQ(params.ForecastDay, 15);
    messages.shown.clear();
    SaveSettings(params, env);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Impossible de sauvegarder les paramètres dans ") + ini()
                                                 + QStringLiteral(" : ce n'est pas un fichier ordinaire"),
                                             QStringLiteral("Impossible d'ouvrir la base des registres.")}));
    EXPECT_FALSE(QFileInfo(ini()).isFile());
    EXPECT_TRUE(QFileInfo(env.storePath).isSymLink());
}

TEST_F(LoadSave, SaveCreatesTheMissingFolders)
{
    params.IniFileName = dir.file(QStringLiteral("a/b/c/agenda_marie.ini"));
    DefaultSettings(params, env);
    SaveSettings(params, env);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo(params.IniFileName).isFile());
    EXPECT_TRUE(QFileInfo(env.storePath).isFile());
}

TEST_F(LoadSave, FolderThatCannotBeMadeStopsTheWholeSave)
{
    seedStore("[Agenda]\r\nLastCheck=10/03/2024\r\n");
    QFile plain(dir.file(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    params.IniFileName = dir.file(QStringLiteral("plain/ini/agenda_marie.ini"));
    DefaultSettings(params, env);
    SaveSettings(params, env);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Impossible de créer le répertoire ")
                                               + dir.file(QStringLiteral("plain/ini/")) + QStringLiteral(" : ")))
        << messages.texts()[0].toStdString();
    EXPECT_EQ(store(), QByteArray("[Agenda]\r\nLastCheck=10/03/2024\r\n")) << "LastCheck is not written either";
}

TEST_F(LoadSave, SectionsOfOthersSurviveASaveUnchanged)
{
    const QByteArray others = "[Autre programme]\r\n; sa remarque\r\nClef=valeur \xe9t\xe9\r\nclef2=\r\n\r\n";
    seedIni("[General]\r\nTimeToClose=5\r\nInconnue=garde\r\n\r\n" + others
            + "[REvent]\r\nDate0=01/03/2024\r\nChecked0=0\r\nEvent0=\"a\"\r\nSourceFn0=/a.txt\r\n\r\n[Fin]\r\nx=1\r\n");
    LoadSettings(params, env);
    params.REvents.Clear();
    params.REvents.AddLoaded(TDateTime::fromYmd(2024, 3, 5), true, QStringLiteral("\"b\""), QStringLiteral("/b.txt"));
    SaveSettings(params, env);
    const QByteArray after = iniBytes();
    EXPECT_TRUE(after.startsWith("[General]\r\nTimeToClose=5\r\nStartingPanel=0\r\nRunOnce=0\r\n"))
        << after.constData();
    EXPECT_TRUE(after.contains("MediaUseData=0\r\nInconnue=garde\r\n\r\n[Autre programme]")) << after.constData();
    EXPECT_TRUE(after.contains("\r\n\r\n" + others
                               + "[REvent]\r\nDate0=05/03/2024\r\nChecked0=1\r\nEvent0=\"b\"\r\n"
                                 "SourceFn0=/b.txt\r\n\r\n[Fin]\r\nx=1\r\n"))
        << after.constData();
    EXPECT_TRUE(params.REvents.IsEmpty()) << "the store is released after the save";
}

TEST_F(LoadSave, SaveThatFailsHalfWayLeavesThePreviousFile)
{
    const QByteArray previous = "[General]\r\nTimeToClose=5\r\n[Autre]\r\nClef=1\r\n";
    seedIni(previous);
    LoadSettings(params, env);
    params.General.TimeToClose = 99;

    {
        // The file system takes the first 64 bytes of any file, then refuses.
        const test::FileSizeLimit full(64);
        ASSERT_TRUE(full.Holds());
        SaveSettings(params, env);
    }

    EXPECT_EQ(iniBytes(), previous);
    const QStringList shown = messages.texts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown[0], QStringLiteral("Impossible de sauvegarder les paramètres dans ") + ini()
                            + QStringLiteral(" : Fichier trop gros"))
        << "the system's reason, in French";
    EXPECT_EQ(QDir(QFileInfo(ini()).path()).entryList(QDir::Files), QStringList{"agenda_marie.ini"})
        << "no temporary file is left behind";
}

TEST_F(LoadSave, StoreThatCannotBeWrittenIsReported)
{
    seedIni("[General]\r\n");
    LoadSettings(params, env);
    QFile::remove(env.storePath);
    QDir().mkpath(env.storePath); // a folder in the store's place
    SaveSettings(params, env);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Impossible d'ouvrir la base des registres.")});
    EXPECT_TRUE(QFileInfo(ini()).isFile()) << "the settings file is written all the same";
}

TEST_F(LoadSave, ReadOnlyLoadingCreatesAndAnnouncesNothing)
{
    env.readOnly = true;
    const TLoadReport report = LoadSettings(params, env);
    EXPECT_FALSE(report.fromFile);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(params.ForecastDay, 10);
    EXPECT_EQ(params.LastCheck, kToday);
    SaveSettings(params, env);
    EXPECT_FALSE(QFileInfo::exists(env.storePath));
    EXPECT_FALSE(QFileInfo::exists(ini()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(env.storePath).path()));
}

TEST(RegistryStorePath, PerUserUnderTheConfigFolderPerMachineBesideTheProgram)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg/");
    EXPECT_EQ(TRegistryStore::PathFor(TRootKey::CurrentUser, QStringLiteral("/opt/agenda/")),
              QStringLiteral("/tmp/cfg/Velquor/Agenda/registry.ini"));
    qputenv("XDG_CONFIG_HOME", "relative/cfg");
    EXPECT_EQ(TRegistryStore::PathFor(TRootKey::CurrentUser, QStringLiteral("/opt/agenda/")),
              QDir::homePath() + QStringLiteral("/.config/Velquor/Agenda/registry.ini"));
    EXPECT_EQ(TRegistryStore::PathFor(TRootKey::LocalMachine, QStringLiteral("/opt/agenda/")),
              QStringLiteral("/opt/agenda/ini/registry.ini"));
    qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
