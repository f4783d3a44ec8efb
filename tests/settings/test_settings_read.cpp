// Reading the settings file: defaults of missing and of unreadable keys, the
// corrections after reading, the grid colours' defaults, and a write-then-read
// round trip over every key of the table.

#include "settings/setting_values.h"
#include "settings/settings_file.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace agenda;

namespace {

TSettingsEnvironment environment()
{
    TSettingsEnvironment env;
    env.userName = QStringLiteral("marie");
    env.computerName = QStringLiteral("poste");
    env.display = {1280, 1024, 1ull << 24};
    return env;
}

TParams read(const QByteArray &file, const TSettingsEnvironment &env = environment())
{
    TParams p;
    ReadSettings(TIniDocument::FromBytes(file), p, env);
    return p;
}

// One key's value as the record holds it after reading, in the written form.
QString member(const TParams &p, const char *key)
{
    for (const TSettingKey &k : SettingKeys())
        if (k.key == QLatin1String(key))
            return SettingValueText(GetSetting(k, p));
    ADD_FAILURE() << "no key " << key;
    return QString();
}

struct KeyCase {
    const char *name;
    const char *section;
    const char *key;
    const char *stored; // nullptr: the key is missing
    const char *reads;
};

class KeyReadingTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyReadingTest, Reads)
{
    const KeyCase &c = GetParam();
    QByteArray file = QByteArray("[") + c.section + "]\r\n";
    if (c.stored)
        file += QByteArray(c.key) + "=" + c.stored + "\r\n";
    EXPECT_EQ(member(read(file), c.key), QString::fromLatin1(c.reads));
}

INSTANTIATE_TEST_SUITE_P(
    DefaultsAndCorrections, KeyReadingTest,
    testing::Values(
        KeyCase{"ForecastDayMissing", "Agenda", "ForecastDay", nullptr, "15"},
        KeyCase{"ForecastDayUnreadable", "Agenda", "ForecastDay", "quinze", "15"},
        KeyCase{"ForecastDayZero", "Agenda", "ForecastDay", "0", "10"},
        KeyCase{"ForecastDayTooFar", "Agenda", "ForecastDay", "500", "10"},
        KeyCase{"ForecastDayHundred", "Agenda", "ForecastDay", "100", "100"},
        KeyCase{"RecallNegative", "Agenda", "Recall", "-1", "7"}, KeyCase{"RecallZero", "Agenda", "Recall", "0", "0"},
        KeyCase{"ActiveSujetTwo", "AstroBio", "ActiveSujet", "2", "0"},
        KeyCase{"ActiveSujetOne", "AstroBio", "ActiveSujet", "1", "1"},
        KeyCase{"KeepWindowSizeMissing", "General", "KeepWindowSize", nullptr, "1"},
        KeyCase{"KeepWindowSizeUnreadable", "General", "KeepWindowSize", "oui", "1"},
        KeyCase{"BooleanAnyNonZero", "General", "RunOnce", "-3", "1"},
        KeyCase{"HeightMissingIsTheScreen", "Misc", "height", nullptr, "1024"},
        KeyCase{"WidthMissingIsTheScreen", "Misc", "width", nullptr, "1280"},
        KeyCase{"FloatWithComma", "Ephemeride", "Latitude1", "45,5", "45.5"},
        KeyCase{"FloatUnreadable", "Ephemeride", "Longitude2", "est", "2.333"},
        KeyCase{"DataPathGetsASeparator", "General", "DataPath", "/home/marie/agenda", "/home/marie/agenda/"},
        KeyCase{"DataPathWithSeparator", "General", "DataPath", "/home/marie/", "/home/marie/"},
        KeyCase{"DataPathDrive", "General", "DataPath", "D:", "D:"},
        KeyCase{"DataPathEmpty", "General", "DataPath", "", ""},
        KeyCase{"EmptyFontName", "Color", "AColor_FN2", "", "MS Sans Serif"},
        KeyCase{"FontNameKept", "Color", "AColor_FN1", "Verdana", "Verdana"},
        KeyCase{"SystemColourInHex", "Color", "AColor_Color1", "$FF000008", "-16777208"},
        KeyCase{"BirthTimeOnDayZero", "AstroBio", "HeureNaiss1", "30/12/1899 14:30:00", "30/12/1899 14:30:00"},
        KeyCase{"BirthDateUnreadable", "AstroBio", "DateNaiss1", "12 mars 1970", "30/12/1899"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsRead, BirthTimeIsATimeOfDayWithDatePartZero)
{
    const TParams p = read("[AstroBio]\r\nHeureNaiss1=30/12/1899 14:30:00\r\n");
    EXPECT_EQ(p.AstroBio.Sujet[0].HeureNaiss.dayNumber(), 0);
    EXPECT_NEAR(p.AstroBio.Sujet[0].HeureNaiss.timeOfDay(), 14.5 / 24, 1e-9);
}

TEST(SettingsRead, GridColoursOfOddWeeksFollowThoseOfEvenWeeks)
{
    const TParams none = read("[General]\r\n");
    EXPECT_EQ(none.Colors.GColor, (std::array<TColor, 4>{0xFF00000F, 0xFF00000F, 0xFF00000F, 0xFF00000F}));
    const TParams set = read("[Color]\r\nGColor_Color0=11662835\r\nGColor_Color1=255\r\n");
    EXPECT_EQ(set.Colors.GColor, (std::array<TColor, 4>{11662835, 255, 11662835, 255}));
    const TParams own = read("[Color]\r\nGColor_Color0=1\r\nGColor_Color2=3\r\n");
    EXPECT_EQ(own.Colors.GColor, (std::array<TColor, 4>{1, 0xFF00000F, 3, 0xFF00000F}));
}

struct NameCase {
    const char *name;
    const char *stored;
    const char *user;
    const char *computer;
    const char *reads;
};

class SubjectNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(SubjectNameTest, FallsBack)
{
    const NameCase &c = GetParam();
    TSettingsEnvironment env = environment();
    env.userName = QString::fromLatin1(c.user);
    env.computerName = QString::fromLatin1(c.computer);
    QByteArray file = "[AstroBio]\r\n";
    if (c.stored)
        file += QByteArray("NomComplet1=") + c.stored + "\r\n";
    EXPECT_EQ(read(file, env).AstroBio.Sujet[0].NomComplet, QString::fromLatin1(c.reads));
}

INSTANTIATE_TEST_SUITE_P(Chain, SubjectNameTest,
                         testing::Values(NameCase{"Stored", "Marie Curie", "marie", "poste", "Marie Curie"},
                                         NameCase{"UserName", "", "marie", "poste", "marie"},
                                         NameCase{"Missing", nullptr, "marie", "poste", "marie"},
                                         NameCase{"ComputerName", "", "  ", "poste", "poste"},
                                         NameCase{"Neither", "", "", "", "Utilisateur 1"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsRead, EveryKeyRoundTripsThroughTheFile)
{
    // Give every member a value unlike its default, write, read back: a key whose
    // member, type or name is wrong in the table loses its value.
    TParams written;
    DefaultSettings(written, environment());
    QStringList given;
    int n = 0;
    for (const TSettingKey &k : SettingKeys()) {
        ++n;
        TSettingValue v = GetSetting(k, written);
        std::visit(
            [&](auto &x) {
                using V = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<V, bool>)
                    x = !x;
                else if constexpr (std::is_same_v<V, int>)
                    x = (k.key == QLatin1String("ActiveSujet")) ? 1 : 40 + n;
                else if constexpr (std::is_same_v<V, QString>)
                    x = QStringLiteral("« %1 é »/").arg(n);
                else if constexpr (std::is_same_v<V, double>)
                    x = -1.25 - n / 1000.0;
                else if constexpr (std::is_same_v<V, TDateTime>)
                    x = TDateTime(20000.0 + n + 0.25);
                else
                    x = static_cast<TColor>(0x80000000u + static_cast<unsigned>(n));
            },
            v);
        SetSetting(k, written, v);
        EXPECT_EQ(v.index(), static_cast<size_t>(k.type)) << k.key.toStdString() << ": type and member disagree";
        // A default of another type would be dropped without a word.
        EXPECT_EQ(k.fileDefault.value.index(), v.index()) << k.key.toStdString();
        EXPECT_EQ(k.importDefault.value.index(), v.index()) << k.key.toStdString();
        given.push_back(SettingValueText(v));
    }
    // Two keys sharing a member would show here: the second overwrote the first.
    for (size_t i = 0; i < SettingKeys().size(); ++i)
        EXPECT_EQ(SettingValueText(GetSetting(SettingKeys()[i], written)), given[i])
            << SettingKeys()[i].key.toStdString();
    TIniDocument doc;
    WriteSettings(written, doc);
    const TParams back = read(doc.Bytes());
    for (const TSettingKey &k : SettingKeys())
        EXPECT_EQ(SettingValueText(GetSetting(k, back)), SettingValueText(GetSetting(k, written)))
            << k.key.toStdString();
}

TEST(SettingsWrite, KeysComeInTableOrderWithinTheirSections)
{
    TParams p;
    DefaultSettings(p, environment());
    TIniDocument doc;
    WriteSettings(p, doc);
    EXPECT_EQ(doc.SectionNames(), (QStringList{"Misc", "General", "Agenda", "Ephemeride", "AstroBio", "Color"}));
    EXPECT_EQ(doc.Keys(QStringLiteral("Color")).mid(0, 4),
              (QStringList{"AColor_Color0", "AColor_Bold0", "AColor_FN0", "AColor_Color1"}));
    EXPECT_EQ(doc.Keys(QStringLiteral("Color")).mid(12), (QStringList{"GColor_Color0", "GColor_Color1", "GColor_Color2",
                                                                      "GColor_Color3", "UsePeriodColor", "GridHLine"}));
    EXPECT_EQ(doc.ReadString(QStringLiteral("Color"), QStringLiteral("GColor_Color0")), QStringLiteral("-16777201"));

    // Keys a file lacks join their neighbours of the table.
    TIniDocument partial = TIniDocument::FromBytes("[General]\r\nRunOnce=1\r\nDataPath=/d/\r\nAutre=x\r\n");
    WriteSettings(p, partial);
    EXPECT_EQ(partial.Keys(QStringLiteral("General")),
              (QStringList{"TimeToClose", "StartingPanel", "RunOnce", "KeepWindowPos", "KeepWindowSize", "StayOnTop",
                           "DataPath", "MediaUseData", "Autre"}));
}

// [REvent]

QByteArray revent(int i, const char *date, const char *event, const char *checked = "0")
{
    const QByteArray n = QByteArray::number(i);
    return "Date" + n + "=" + date + "\r\nChecked" + n + "=" + checked + "\r\nEvent" + n + "=" + event + "\r\nSourceFn"
           + n + "=/home/marie/Agenda.txt\r\n";
}

TEST(REventSection, ReadsUpToTheFirstGap)
{
    const QByteArray file = "[REvent]\r\n" + revent(0, "02/03/2024", "\"01\",\"03\",\"????\",,,,\"R\"", "1")
                            + revent(1, "01/03/2024", "\"01\",\"03\"") + revent(3, "05/03/2024", "\"05\",\"03\"");
    TREventList store;
    ReadREvents(TIniDocument::FromBytes(file), store);
    ASSERT_EQ(store.Count(), 2);
    // Loaded entries are kept in date order.
    EXPECT_EQ(store.Strings(0), QStringLiteral("20240301"));
    EXPECT_EQ(store.RItems(1)->Line, QStringLiteral("\"01\",\"03\",\"????\",,,,\"R\""));
    EXPECT_TRUE(store.RItems(1)->Checked);
    EXPECT_FALSE(store.RItems(0)->Checked);
    EXPECT_EQ(store.RItems(0)->SourceFn, QStringLiteral("/home/marie/Agenda.txt"));
}

TEST(REventSection, ZeroDateOrBlankEventEndsTheList)
{
    QByteArray file = "[REvent]\r\n";
    for (int i = 0; i < 5; ++i)
        file += revent(i, "02/03/2024", "\"x\"");
    TREventList zeroDate;
    ReadREvents(TIniDocument::FromBytes(file + revent(5, "30/12/1899", "\"x\"") + revent(6, "02/03/2024", "\"x\"")),
                zeroDate);
    EXPECT_EQ(zeroDate.Count(), 5);
    TREventList blank;
    ReadREvents(TIniDocument::FromBytes(file + revent(5, "02/03/2024", "   ") + revent(6, "02/03/2024", "\"x\"")),
                blank);
    EXPECT_EQ(blank.Count(), 5);
    TREventList badDate;
    ReadREvents(TIniDocument::FromBytes(file + revent(5, "demain", "\"x\"")), badDate);
    EXPECT_EQ(badDate.Count(), 5);
}

TEST(REventSection, WrittenAfreshInStoreOrder)
{
    TIniDocument doc = TIniDocument::FromBytes("[REvent]\r\nDate7=01/01/2001\r\nEvent7=ancien\r\n");
    TREventList store;
    store.AddLoaded(TDateTime::fromYmd(2024, 3, 2), true, QStringLiteral("\"b\""), QStringLiteral("/a/Agenda1.txt"));
    store.AddLoaded(TDateTime::fromYmd(2024, 3, 1), false, QStringLiteral("\"a\""), QStringLiteral("/a/Agenda.txt"));
    // An entry without a line would end the list on the next reading.
    store.AddLoaded(TDateTime::fromYmd(2024, 3, 3), false, QString(), QString());
    WriteREvents(store, doc);
    EXPECT_EQ(doc.Bytes(),
              QByteArray("[REvent]\r\n"
                         "Date0=01/03/2024\r\nChecked0=0\r\nEvent0=\"a\"\r\nSourceFn0=/a/Agenda.txt\r\n"
                         "Date1=02/03/2024\r\nChecked1=1\r\nEvent1=\"b\"\r\nSourceFn1=/a/Agenda1.txt\r\n"));
    TREventList back;
    ReadREvents(doc, back);
    EXPECT_EQ(back.Count(), 2);
}

} // namespace
