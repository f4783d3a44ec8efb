// Another program changes the settings file or the store while the window is
// open. The save at closing time then writes only what the user changed in the
// window: every other key, section and line keeps what the other program left.

#include "settings/settings_file.h"

#include "core/common/clock.h"
#include "core/common/startup.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace agenda;

namespace {

const QByteArray kIni = "[General]\r\nTimeToClose=5\r\nStartingPanel=1\r\n\r\n"
                        "[Agenda]\r\nForecastDay=10\r\nRecall=7\r\n\r\n"
                        "[REvent]\r\nDate0=01/03/2024\r\nChecked0=1\r\nEvent0=\"a\"\r\nSourceFn0=/a.txt\r\n";

struct TExpected {
    QString section;
    QString key;
    std::optional<QString> value; // nothing: the key is not in the file
};

struct OutsideCase {
    const char *name;
    std::function<void(TParams &)> inTheWindow;
    std::function<QByteArray(QByteArray)> outside; // the file the other program writes
    std::vector<TExpected> expected;
    std::vector<QByteArray> kept; // bytes found unchanged in the saved file
};

void PrintTo(const OutsideCase &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray replaced(QByteArray bytes, const char *from, const char *to)
{
    return bytes.replace(from, to);
}

const QByteArray kBroken("\x7F"
                         "ELF\x02\x01\x00\x00 pas des param\xE8tres\r\n",
                         sizeof("\x7F"
                                "ELF\x02\x01\x00\x00 pas des param\xE8tres\r\n")
                             - 1);

void closeAfter42Seconds(TParams &p)
{
    p.General.TimeToClose = 42;
}

class OutsideEdit : public testing::Test {
protected:
    OutsideEdit()
    {
        env.storePath = dir.file(QStringLiteral("registry.ini"));
        env.userName = QStringLiteral("marie");
        params.IniFileName = dir.file(QStringLiteral("agenda_marie.ini"));
    }
    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    test::TempFolder dir;
    test::RecordingMessages messages;
    TSettingsEnvironment env;
    TParams params;
};

class OutsideChange : public OutsideEdit, public testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideChange, KeepsWhatTheWindowDidNotChange)
{
    const OutsideCase &c = GetParam();
    dir.write(QStringLiteral("agenda_marie.ini"), kIni);
    LoadSettings(params, env);
    c.inTheWindow(params);
    dir.write(QStringLiteral("agenda_marie.ini"), c.outside(kIni));
    SaveSettings(params, env);

    const QByteArray saved = dir.read(QStringLiteral("agenda_marie.ini"));
    const auto doc = TIniDocument::Load(params.IniFileName);
    ASSERT_TRUE(doc);
    for (const TExpected &e : c.expected)
        EXPECT_EQ(doc->Value(e.section, e.key), e.value)
            << e.section.toStdString() << "/" << e.key.toStdString() << " in\n"
            << saved.toStdString();
    for (const QByteArray &k : c.kept)
        EXPECT_TRUE(saved.contains(k)) << k.toStdString() << " in\n" << saved.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SettingsFile, OutsideChange,
    testing::Values(
        OutsideCase{"EditOfAnotherKey",
                    closeAfter42Seconds,
                    [](const QByteArray &b) { return replaced(b, "StartingPanel=1", "StartingPanel=3"); },
                    {{"General", "StartingPanel", "3"}, {"General", "TimeToClose", "42"}, {"Agenda", "Recall", "7"}},
                    {}},
        OutsideCase{"SameKeyTakesTheWindowsValue",
                    closeAfter42Seconds,
                    [](const QByteArray &b) { return replaced(b, "TimeToClose=5", "TimeToClose=7"); },
                    {{"General", "TimeToClose", "42"}},
                    {}},
        OutsideCase{
            "NewKeyAndSection",
            closeAfter42Seconds,
            [](const QByteArray &b) {
                return replaced(b, "StartingPanel=1\r\n", "StartingPanel=1\r\nNouvelle=oui\r\n")
                       + "\r\n[Autre programme]\r\n; sa remarque\r\nClef=valeur\r\n";
            },
            {{"General", "Nouvelle", "oui"}, {"Autre programme", "Clef", "valeur"}, {"General", "TimeToClose", "42"}},
            {"StartingPanel=1\r\nNouvelle=oui\r\n", "[Autre programme]\r\n; sa remarque\r\nClef=valeur\r\n"}},
        OutsideCase{"DeletedKeyStaysDeleted",
                    closeAfter42Seconds,
                    [](const QByteArray &b) { return replaced(b, "Recall=7\r\n", ""); },
                    {{"Agenda", "Recall", std::nullopt}, {"General", "TimeToClose", "42"}},
                    {}},
        OutsideCase{"DeletedKeyTheWindowChangedComesBack",
                    [](TParams &p) { p.Recall = 3; },
                    [](const QByteArray &b) { return replaced(b, "Recall=7\r\n", ""); },
                    {{"Agenda", "Recall", "3"}, {"Agenda", "ForecastDay", "10"}},
                    {}},
        OutsideCase{"EditOfASection",
                    closeAfter42Seconds,
                    [](const QByteArray &b) {
                        return replaced(b, "[Agenda]\r\nForecastDay=10\r\nRecall=7\r\n",
                                        "[Agenda]\r\n; revu\r\nRecall=2\r\nForecastDay=30\r\n");
                    },
                    {{"Agenda", "ForecastDay", "30"}, {"Agenda", "Recall", "2"}, {"General", "TimeToClose", "42"}},
                    {"[Agenda]\r\n; revu\r\nRecall=2\r\nForecastDay=30\r\n"}},
        OutsideCase{"RemanentEventsTheWindowLeftAlone",
                    closeAfter42Seconds,
                    [](const QByteArray &b) { return replaced(b, "Checked0=1", "Checked0=0"); },
                    {{"REvent", "Checked0", "0"}, {"REvent", "Event0", "\"a\""}},
                    {}},
        OutsideCase{"RemanentEventsTheWindowChanged",
                    [](TParams &p) {
                        p.REvents.AddLoaded(TDateTime::fromYmd(2024, 3, 5), false, QStringLiteral("\"b\""),
                                            QStringLiteral("/b.txt"));
                    },
                    [](const QByteArray &b) { return replaced(b, "Checked0=1", "Checked0=0"); },
                    {{"REvent", "Checked0", "1"}, {"REvent", "Event1", "\"b\""}},
                    {}},
        OutsideCase{"TextAfterACtrlZ",
                    closeAfter42Seconds,
                    [](const QByteArray &b) {
                        return replaced(b, "StartingPanel=1", "StartingPanel=2")
                               + "\x1A"
                                 "fin\r\n\x01";
                    },
                    {{"General", "StartingPanel", "2"}, {"General", "TimeToClose", "42"}},
                    {QByteArray("\x1A"
                                "fin\r\n\x01")}},
        // Whatever replaced the file, it holds none of the program's sections:
        // the window's settings go in whole, after what it holds.
        OutsideCase{"ReplacedByABrokenFile",
                    closeAfter42Seconds,
                    [](const QByteArray &) { return kBroken; },
                    {{"General", "TimeToClose", "42"},
                     {"General", "StartingPanel", "1"},
                     {"Agenda", "Recall", "7"},
                     {"REvent", "Event0", "\"a\""}},
                    {kBroken}}),
    [](const testing::TestParamInfo<OutsideCase> &i) { return std::string(i.param.name); });

// A file that could not be read at the start (here: too large, then cut down
// by the user while the window was open) keeps its values: the defaults the
// window ran with were never the user's choice.
TEST_F(OutsideEdit, FileUnreadableAtTheStartKeepsItsValues)
{
    QByteArray huge = kIni + "; " + QByteArray(65 * 1024 * 1024, 'x') + "\r\n";
    dir.write(QStringLiteral("agenda_marie.ini"), huge);
    huge.clear();
    LoadSettings(params, env);
    ASSERT_EQ(messages.texts().size(), 1);
    messages.shown.clear();
    params.Recall = 3;
    dir.write(QStringLiteral("agenda_marie.ini"), kIni);
    SaveSettings(params, env);

    const auto doc = TIniDocument::Load(params.IniFileName);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Value(QStringLiteral("General"), QStringLiteral("TimeToClose")), QStringLiteral("5"));
    EXPECT_EQ(doc->Value(QStringLiteral("Agenda"), QStringLiteral("ForecastDay")), QStringLiteral("10"));
    EXPECT_EQ(doc->Value(QStringLiteral("Agenda"), QStringLiteral("Recall")), QStringLiteral("3"));
    EXPECT_EQ(doc->Value(QStringLiteral("REvent"), QStringLiteral("Event0")), QStringLiteral("\"a\""));
}

// Untouched since the start, the file gets every key of the window, as a
// missing key of the table is added.
TEST_F(OutsideEdit, NoneMeansEveryKeyIsWritten)
{
    dir.write(QStringLiteral("agenda_marie.ini"), replaced(kIni, "Recall=7\r\n", ""));
    LoadSettings(params, env);
    SaveSettings(params, env);
    const auto doc = TIniDocument::Load(params.IniFileName);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Value(QStringLiteral("Agenda"), QStringLiteral("Recall")), QStringLiteral("7"));
}

// The store: its two values are the window's only where the window changed
// them; a key another program added stays.
struct StoreCase {
    const char *name;
    QByteArray atStart;
    QByteArray outside;
    QString lastCheck;
    QString version;
    std::optional<QString> other = QStringLiteral("1"); // the key Autre another program added
};

void PrintTo(const StoreCase &c, std::ostream *os)
{
    *os << c.name;
}

class OutsideStoreChange : public OutsideEdit, public testing::WithParamInterface<StoreCase> {};

TEST_P(OutsideStoreChange, KeepsWhatTheWindowDidNotChange)
{
    const StoreCase &c = GetParam();
    dir.write(QStringLiteral("agenda_marie.ini"), kIni);
    dir.write(QStringLiteral("registry.ini"), c.atStart);
    LoadSettings(params, env);
    dir.write(QStringLiteral("registry.ini"), c.outside);
    SaveSettings(params, env);

    const auto doc = TIniDocument::Load(env.storePath);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Value(QStringLiteral("Agenda"), QStringLiteral("LastCheck")), c.lastCheck);
    EXPECT_EQ(doc->Value(QStringLiteral("Agenda"), QStringLiteral("Version")), c.version);
    EXPECT_EQ(doc->Value(QStringLiteral("Agenda"), QStringLiteral("Autre")), c.other);
}

INSTANTIATE_TEST_SUITE_P(
    Store, OutsideStoreChange,
    testing::Values(
        // A newer version ran meanwhile: this one, which did not change the
        // version it read, leaves the newer one.
        StoreCase{"VersionOfANewerRun",
                  "[Agenda]\r\nLastCheck=12/03/2024\r\nVersion=" + CurrentVersion().toLatin1() + "\r\n",
                  "[Agenda]\r\nLastCheck=12/03/2024\r\nVersion=99.0\r\nAutre=1\r\n", "12/03/2024", "99.0"},
        StoreCase{"TheWindowsCheckOfToday", "[Agenda]\r\nLastCheck=11/03/2024\r\nVersion=0.9\r\n",
                  "[Agenda]\r\nLastCheck=01/01/2024\r\nVersion=0.8\r\nAutre=1\r\n", "12/03/2024", CurrentVersion()},
        // Settings of an older version still in the store go at the first save,
        // whatever else changed: the store is left with its two values.
        StoreCase{"OlderSettingsCleared",
                  "[Agenda]\r\nLastCheck=12/03/2024\r\nVersion=" + CurrentVersion().toLatin1() + "\r\ntop=5\r\n",
                  "[Agenda]\r\nLastCheck=12/03/2024\r\nVersion=" + CurrentVersion().toLatin1()
                      + "\r\ntop=5\r\nAutre=1\r\n",
                  "12/03/2024", CurrentVersion(), std::nullopt}),
    [](const testing::TestParamInfo<StoreCase> &i) { return std::string(i.param.name); });

} // namespace
