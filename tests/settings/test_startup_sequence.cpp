// Start-up up to the main window: the command line places the settings, the
// settings load, and the once-a-day rule ends a start silently or lets it go on.

#include "settings/startup_sequence.h"

#include "core/common/clock.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

using namespace agenda;

namespace {

const TDateTime kToday = TDateTime::fromYmd(2024, 3, 12);

struct RuleCase {
    const char *name;
    bool force;
    bool runOnce;
    int lastCheckDaysAgo;
    bool stored;
    bool shift;
    bool ends;
};

class OnceADayTest : public testing::TestWithParam<RuleCase> {};

TEST_P(OnceADayTest, Decides)
{
    const RuleCase &c = GetParam();
    TParams p;
    p.ForceStart = c.force;
    p.General.RunOnce = c.runOnce;
    p.LastCheck = kToday.addDays(-c.lastCheckDaysAgo);
    int asked = 0;
    const auto shift = [&] {
        ++asked;
        return c.shift;
    };
    EXPECT_EQ(EndsOnceADay(p, c.stored, TDateTime(kToday.serial() + 0.3), shift), c.ends);
    EXPECT_LE(asked, 1);
}

INSTANTIATE_TEST_SUITE_P(Rule, OnceADayTest,
                         testing::Values(RuleCase{"CheckedTodayEnds", false, true, 0, true, false, true},
                                         RuleCase{"ShiftHeldGoesOn", false, true, 0, true, true, false},
                                         RuleCase{"ForcedGoesOn", true, true, 0, true, false, false},
                                         RuleCase{"CheckedYesterdayGoesOn", false, true, 1, true, false, false},
                                         RuleCase{"RuleOffGoesOn", false, false, 0, true, false, false},
                                         RuleCase{"NoStoredCheckGoesOn", false, true, 0, false, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

class StartUpTest : public testing::Test {
protected:
    StartUpTest() : clock(TDateTime(kToday.serial() + 0.4))
    {
        request.programDir = dir.file(QStringLiteral("program/"));
        request.userName = QStringLiteral("marie");
        request.computerName = QStringLiteral("poste");
        request.display = {800, 600, 1ull << 24};
        request.shiftHeld = [] { return false; };
        qputenv("XDG_CONFIG_HOME", dir.file(QStringLiteral("config")).toLocal8Bit());
    }
    ~StartUpTest() override { qunsetenv("XDG_CONFIG_HOME"); }

    test::TempFolder dir;
    test::RecordingMessages messages;
    TFixedClock clock;
    TStartRequest request;
};

TEST_F(StartUpTest, CheckedTodayWithRunOnceEndsWithoutWritingAnything)
{
    dir.write(QStringLiteral("program/ini/agenda_marie.ini"), "[General]\r\nRunOnce=1\r\n");
    dir.write(QStringLiteral("config/Velquor/Agenda/registry.ini"), "[Agenda]\r\nLastCheck=12/03/2024\r\n");
    TParams p;
    const TStartResult r = StartUp(p, request);
    EXPECT_EQ(r.decision, TStartDecision::EndSilently);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(p.IniFileName, dir.file(QStringLiteral("program/ini/agenda_marie.ini")));

    request.arguments = QStringList{QStringLiteral("/A")};
    TParams forced;
    EXPECT_EQ(StartUp(forced, request).decision, TStartDecision::OpenMainWindow);
    EXPECT_TRUE(forced.ForceStart);
}

TEST_F(StartUpTest, MachineSwitchUsesTheMachinesFileAndStore)
{
    request.arguments = QStringList{QStringLiteral("/R:machine"), QStringLiteral("-a")};
    TParams p;
    const TStartResult r = StartUp(p, request);
    EXPECT_EQ(p.RootKey, TRootKey::LocalMachine);
    EXPECT_TRUE(p.ForceStart);
    EXPECT_EQ(p.IniFileName, dir.file(QStringLiteral("program/ini/agenda_poste.ini")));
    EXPECT_EQ(r.environment.storePath, dir.file(QStringLiteral("program/ini/registry.ini")));
    EXPECT_TRUE(QFileInfo::exists(r.environment.storePath)) << "a missing store is created on first use";
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("config"))));
}

// Where the program folder's ini/ cannot be written (an installation under
// /usr; here ini/ is a file, which stops root too), the user's settings live in
// the configuration folder beside the store: loaded from there, saved there
// without a message, read back on the next start. The machine's stay in ini/.
TEST_F(StartUpTest, ReadOnlyProgramFolderKeepsTheSettingsInTheConfigFolder)
{
    dir.write(QStringLiteral("program/ini"), "not a folder");
    const QString configIni = dir.file(QStringLiteral("config/Velquor/Agenda/agenda_marie.ini"));
    TParams p;
    request.arguments = QStringList{QStringLiteral("/A")};
    const TStartResult r = StartUp(p, request);
    EXPECT_EQ(p.IniFileName, configIni);
    EXPECT_EQ(r.decision, TStartDecision::OpenMainWindow);
    messages.shown.clear(); // the first run's transfer notice

    p.ForecastDay = 33;
    SaveSettings(p, r.environment);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFileInfo(configIni).isFile());

    TParams again;
    StartUp(again, request);
    EXPECT_EQ(again.IniFileName, configIni);
    EXPECT_EQ(again.ForecastDay, 33);

    request.arguments = QStringList{QStringLiteral("/R:machine")};
    TParams machine;
    StartUp(machine, request);
    EXPECT_EQ(machine.IniFileName, dir.file(QStringLiteral("program/ini/agenda_poste.ini")));
}

// The user's settings file is in ini/, which cannot be written (made
// read-only after the first start; root included, by a read-only mount): it
// is read all the same, not replaced by a first run. The start says once
// where the settings go from now on and copies them there; later starts read
// that copy without a word, and the file in ini/ stays as it was.
class ReadOnlyIni : public StartUpTest {
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        seeded = dir.write(QStringLiteral("program/ini/agenda_marie.ini"),
                           "[General]\r\nRunOnce=1\r\n\r\n[AstroBio]\r\nDateNaiss1=12/03/1970\r\nNomComplet1=Marie "
                           "Curie\r\n\r\n[Agenda]\r\nForecastDay=33\r\n");
        dir.write(QStringLiteral("config/Velquor/Agenda/registry.ini"), "[Agenda]\r\nLastCheck=11/03/2024\r\n");
        readOnly.emplace(dir.file(QStringLiteral("program/ini")));
        if (!readOnly->Active())
            GTEST_SKIP() << readOnly->Error().toStdString();
    }
    void TearDown() override { readOnly.reset(); }

    const QString programIni = dir.file(QStringLiteral("program/ini/agenda_marie.ini"));
    const QString configIni = dir.file(QStringLiteral("config/Velquor/Agenda/agenda_marie.ini"));
    QString seeded;
    std::optional<test::ReadOnlyFolder> readOnly;
};

TEST_F(ReadOnlyIni, IsReadAndTheSettingsMoveToTheConfigFolder)
{
    const QByteArray bytes = dir.read(QStringLiteral("program/ini/agenda_marie.ini"));
    TParams p;
    const TStartResult r = StartUp(p, request);
    EXPECT_EQ(r.decision, TStartDecision::OpenMainWindow);
    EXPECT_EQ(p.ForecastDay, 33);
    EXPECT_EQ(p.AstroBio.Sujet[0].NomComplet, QStringLiteral("Marie Curie")) << "not the log-on name of a first run";
    EXPECT_EQ(p.AstroBio.Sujet[0].DateNaiss, TDateTime::fromYmd(1970, 3, 12));
    EXPECT_EQ(p.IniFileName, configIni);
    ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Information);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Vos paramètres ne peuvent pas être enregistrés dans le fichier ")
                                          + programIni
                                          + QStringLiteral(" : ils seront désormais enregistrés dans le fichier ")
                                          + configIni + QStringLiteral("."));
    EXPECT_EQ(dir.read(QStringLiteral("config/Velquor/Agenda/agenda_marie.ini")), bytes) << "copied at once";

    messages.shown.clear();
    p.ForecastDay = 44;
    EXPECT_TRUE(SaveSettings(p, r.environment));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();

    // Forced: the save made today the day of the last check.
    request.arguments = QStringList{QStringLiteral("/A")};
    TParams again;
    const TStartResult second = StartUp(again, request);
    EXPECT_EQ(second.decision, TStartDecision::OpenMainWindow);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(again.ForecastDay, 44) << "the copy is read first";
    EXPECT_EQ(again.AstroBio.Sujet[0].NomComplet, QStringLiteral("Marie Curie"));
    EXPECT_EQ(dir.read(QStringLiteral("program/ini/agenda_marie.ini")), bytes);
}

// A start that the once-a-day rule ends says nothing and writes nothing; the
// next start that goes on says it.
TEST_F(ReadOnlyIni, ASilentStartSaysNothing)
{
    dir.write(QStringLiteral("config/Velquor/Agenda/registry.ini"), "[Agenda]\r\nLastCheck=12/03/2024\r\n");
    TParams p;
    EXPECT_EQ(StartUp(p, request).decision, TStartDecision::EndSilently);
    EXPECT_EQ(p.ForecastDay, 33);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(configIni));

    request.arguments = QStringList{QStringLiteral("/A")};
    TParams forced;
    EXPECT_EQ(StartUp(forced, request).decision, TStartDecision::OpenMainWindow);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(QFileInfo(configIni).isFile());
}

TEST_F(StartUpTest, WritableProgramFolderKeepsTheSettingsInIni)
{
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("program"))));
    TParams p;
    const TStartResult r = StartUp(p, request);
    EXPECT_EQ(p.IniFileName, dir.file(QStringLiteral("program/ini/agenda_marie.ini")));
    SaveSettings(p, r.environment);
    EXPECT_TRUE(QFileInfo(p.IniFileName).isFile()) << "ini/ is made on the first save";
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("config/Velquor/Agenda/agenda_marie.ini"))));
}

} // namespace
