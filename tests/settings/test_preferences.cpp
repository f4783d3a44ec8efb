// The preferences' rules without their window: coordinates in the user's
// decimal separator, the coordinate frame's city list, what opening writes,
// what "OK" stores or refuses, and the rules of single controls.

#include "settings/preferences.h"

#include "core/common/file_utils.h"
#include "settings/cities.h"
#include "settings/display_colours.h"
#include "settings/settings_file.h"
#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace agenda {
namespace {

// ---------------------------------------------------------------------------
// Coordinates

struct TextCase {
    const char *name;
    double value;
    char point;
    const char *text;
};

class CoordinateTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(CoordinateTextTest, ShortestWithTheUsersSeparator)
{
    EXPECT_EQ(CoordinateText(GetParam().value, QLatin1Char(GetParam().point)), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, CoordinateTextTest,
                         testing::Values(TextCase{"FrenchComma", 48.867, ',', "48,867"},
                                         TextCase{"Point", 2.333, '.', "2.333"},
                                         TextCase{"WestNegative", -73.6, ',', "-73,6"},
                                         TextCase{"Whole", 127.0, ',', "127"},
                                         TextCase{"TinyWithoutExponent", 0.00001, ',', "0,00001"},
                                         TextCase{"FifteenDigits", 2.0 / 3.0, '.', "0.666666666666667"},
                                         TextCase{"NotANumberIsZero", std::nan(""), ',', "0"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct ReadCase {
    const char *name;
    const char *text;
    char point;
    std::optional<double> value;
};

class ReadCoordinateTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCoordinateTest, ReadsDecimalDegreesOnly)
{
    const auto got = ReadCoordinate(QString::fromUtf8(GetParam().text), QLatin1Char(GetParam().point));
    ASSERT_EQ(got.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (got) {
        EXPECT_DOUBLE_EQ(*got, *GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCoordinateTest,
    testing::Values(ReadCase{"CommaOnAFrenchDesktop", "48,867", ',', 48.867},
                    ReadCase{"PointOnAFrenchDesktopToo", "48.867", ',', 48.867},
                    ReadCase{"PointOnAnEnglishDesktop", "48.867", '.', 48.867},
                    ReadCase{"CommaOnAnEnglishDesktopIsNoNumber", "48,867", '.', std::nullopt},
                    ReadCase{"BlanksAndSign", "  -0,75 ", ',', -0.75}, ReadCase{"PlusSign", "+2", '.', 2.0},
                    ReadCase{"NoIntegerPart", ",5", ',', 0.5}, ReadCase{"NoFraction", "5,", ',', 5.0},
                    ReadCase{"Empty", "", ',', std::nullopt}, ReadCase{"SignAlone", "-", ',', std::nullopt},
                    ReadCase{"SeparatorAlone", ",", ',', std::nullopt},
                    ReadCase{"TwoSeparators", "1,2,3", ',', std::nullopt},
                    ReadCase{"Exponent", "1e5", '.', std::nullopt}, ReadCase{"NotANumber", "nan", '.', std::nullopt},
                    ReadCase{"ThousandsBlank", "1 000", ',', std::nullopt},
                    ReadCase{"Letters", "2,33x", ',', std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The coordinate frame's list

TEST(CityList, InconnueThenTheTableInItsOrder)
{
    const QStringList entries = CityListEntries();
    ASSERT_EQ(entries.size(), 31);
    EXPECT_EQ(entries[0], QStringLiteral("Inconnue"));
    EXPECT_EQ(entries[1], QStringLiteral("Allemagne, Hanovre"));
    EXPECT_EQ(entries[23], QStringLiteral("France, Paris"));
    EXPECT_EQ(entries[30], QStringLiteral("France, Villeneuve-Saint-Georges"));
}

struct SyncCase {
    const char *name;
    const char *longitude;
    const char *latitude;
    std::optional<int> entry;
};

class SyncCityTest : public testing::TestWithParam<SyncCase> {};

TEST_P(SyncCityTest, SelectsTheMatchingEntry)
{
    const TPlaceTexts texts{QString::fromUtf8(GetParam().longitude), QString::fromUtf8(GetParam().latitude)};
    EXPECT_EQ(CityEntryFor(texts, QLatin1Char(',')), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Cases, SyncCityTest,
                         testing::Values(SyncCase{"Paris", "2,333", "48,867", 23},
                                         SyncCase{"ParisWithinAThousandth", "2,3334", "48,8669", 23},
                                         SyncCase{"ParisTypedWithAPoint", "2.333", "48.867", 23},
                                         SyncCase{"JustOutside", "2,335", "48,867", 0},
                                         SyncCase{"ExactlyAThousandthAway", "2,334", "48,867", 0},
                                         SyncCase{"LatitudeChanged", "2,333", "48,9", 0},
                                         SyncCase{"NoNumber", "abc", "48,867", 0},
                                         SyncCase{"EmptyLongitudeLeavesTheSelection", "", "48,867", std::nullopt},
                                         SyncCase{"EmptyLatitudeLeavesTheSelection", "2,333", "", std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CityList, ChoosingACityGivesItsCoordinatesInTheUsersForm)
{
    const auto montreal = CityTexts(2, QLatin1Char(','));
    ASSERT_TRUE(montreal);
    EXPECT_EQ(montreal->longitude, QStringLiteral("-73,6"));
    EXPECT_EQ(montreal->latitude, QStringLiteral("45,5"));
    EXPECT_EQ(CityEntryFor(*montreal, QLatin1Char(',')), 2) << "the entry chosen stays selected";
    EXPECT_FALSE(CityTexts(0, QLatin1Char(','))) << "Inconnue changes nothing";
    EXPECT_FALSE(CityTexts(31, QLatin1Char(',')));
    EXPECT_FALSE(CityTexts(-1, QLatin1Char(',')));
}

// ---------------------------------------------------------------------------
// Single controls

TEST(PreferenceRules, SoundJFollowsTheSoundBox)
{
    EXPECT_EQ(SoundJBoxAfter(false, true).enabled, false);
    EXPECT_EQ(SoundJBoxAfter(false, true).ticked, false) << "unticking the sounds unticks the day's sound";
    EXPECT_EQ(SoundJBoxAfter(true, true).ticked, true);
    EXPECT_EQ(SoundJBoxAfter(true, false).enabled, true);
    EXPECT_EQ(SoundJBoxAfter(true, false).ticked, false);
}

TEST(PreferenceRules, DataPathGetsItsFinalSeparator)
{
    EXPECT_EQ(DataPathText(QStringLiteral("/home/paul/agenda")), QStringLiteral("/home/paul/agenda/"));
    EXPECT_EQ(DataPathText(QStringLiteral("/home/paul/agenda/")), QStringLiteral("/home/paul/agenda/"));
    EXPECT_EQ(DataPathText(QStringLiteral("D:")), QStringLiteral("D:"));
    EXPECT_EQ(DataPathText(QString()), QString());
}

TEST(PreferenceRules, FolderChooserStartsAtAnExistingTypedFolder)
{
    test::TempFolder folder;
    EXPECT_EQ(BrowseStartFolder(folder.path()), folder.path());
    EXPECT_EQ(BrowseStartFolder(folder.path() + QStringLiteral("missing")), QDir::homePath());
    EXPECT_EQ(BrowseStartFolder(QString()), QDir::homePath());
}

TEST(PreferenceRules, ScopeNamesWhoseSettingsTheseAre)
{
    EXPECT_EQ(ScopeText(TRootKey::CurrentUser), QStringLiteral("HKEY_CURRENT_USER"));
    EXPECT_EQ(ScopeText(TRootKey::LocalMachine), QStringLiteral("HKEY_LOCAL_MACHINE"));
}

TEST(ColourList, FrenchNamesSystemColoursAndCustom)
{
    const auto choices = ColourChoices(kBtnFace);
    ASSERT_EQ(choices.size(), 43u);
    EXPECT_EQ(choices[0].name, QStringLiteral("Défaut"));
    EXPECT_EQ(choices[0].colour, kBtnFace);
    EXPECT_EQ(choices[1].name, QStringLiteral("Noir"));
    EXPECT_EQ(choices[5].name, QStringLiteral("Bleu marine"));
    EXPECT_EQ(choices[5].colour, TColor(8388608));
    EXPECT_EQ(choices[16].name, QStringLiteral("Blanc"));
    EXPECT_EQ(choices[17].name, QStringLiteral("ScrollBar"));
    EXPECT_EQ(choices[32].name, QStringLiteral("BtnFace"));
    EXPECT_EQ(choices[32].colour, kBtnFace);
    EXPECT_EQ(choices[41].name, QStringLiteral("InfoBk"));
    EXPECT_TRUE(choices[42].custom);
    EXPECT_EQ(choices[42].name, QStringLiteral("Custom"));
}

TEST(ColourList, StoredColourShowsItsEntry)
{
    const auto text = ColourChoices(0);
    EXPECT_EQ(ColourChoiceIndex(text, 0), 0) << "the default comes first";
    EXPECT_EQ(ColourChoiceIndex(text, TColor(8388608)), 5);
    EXPECT_EQ(ColourChoiceIndex(text, 0xFF000018), 41);
    EXPECT_EQ(ColourChoiceIndex(text, 0x80000018), 41) << "the older form of a system colour";
    EXPECT_EQ(ColourChoiceIndex(text, 0x00123456), 42) << "anything else is Custom";
    EXPECT_EQ(ColourKeyDefault(QStringLiteral("AColor_Color2")), TColor(8388608));
    EXPECT_EQ(ColourKeyDefault(QStringLiteral("GColor_Color3")), kBtnFace) << "as its even week's colour";
}

TEST(PreferenceControls, EveryWindowSettingHasOneControl)
{
    // Set by other means: window place and chart choice (main window), the
    // archive password (settings file only).
    const std::set<QString> elsewhere = {QStringLiteral("AstralIndex"), QStringLiteral("top"),
                                         QStringLiteral("left"),        QStringLiteral("height"),
                                         QStringLiteral("width"),       QStringLiteral("ArchivePassword")};
    std::multiset<QString> bound;
    std::set<QString> names;
    for (const TPreferenceControl &c : PreferenceControls()) {
        bound.insert(c.key);
        EXPECT_TRUE(names.insert(c.control).second) << c.control.toStdString();
    }
    for (const TSettingKey &k : SettingKeys())
        EXPECT_EQ(bound.count(k.key), elsewhere.count(k.key) ? 0u : 1u) << k.key.toStdString();
    EXPECT_EQ(bound.size(), SettingKeys().size() - elsewhere.size());
}

// ---------------------------------------------------------------------------
// Opening, OK and Annuler

class PreferencesTest : public testing::Test {
protected:
    PreferencesTest()
    {
        TSettingsEnvironment env;
        env.userName = QStringLiteral("paul");
        DefaultSettings(params, env);
        params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
        params.AstroBio.Sujet[0].HeureNaiss = TDateTime(0.5);
        params.AstroBio.Sujet[1].DateNaiss = TDateTime::fromYmd(1975, 6, 1);
        params.AstroBio.Sujet[1].HeureNaiss = TDateTime(0.25);
    }

    static inline const TDateTime kNow = TDateTime(TDateTime::fromYmd(2024, 3, 12).serial() + 0.75);

    QString text(const QString &control) const
    {
        const QString *s = std::get_if<QString>(&prefs.Value(control));
        return s ? *s : QStringLiteral("<not a text>");
    }

    TParams params;
    TPreferences prefs{params, QLatin1Char(',')};
};

TEST_F(PreferencesTest, OpeningFillsAMissingBirthDateAndTime)
{
    params.AstroBio.Sujet[1].DateNaiss = TDateTime();
    params.AstroBio.Sujet[1].HeureNaiss = TDateTime();
    prefs.Open(kNow);
    EXPECT_EQ(params.AstroBio.Sujet[1].DateNaiss, kNow.datePart()) << "written into the settings at once";
    EXPECT_DOUBLE_EQ(params.AstroBio.Sujet[1].HeureNaiss.serial(), 0.75);
    EXPECT_EQ(params.AstroBio.Sujet[0].DateNaiss, TDateTime::fromYmd(1970, 3, 12));
    EXPECT_EQ(prefs.Value(QStringLiteral("DateTimePickerNaiss2")), TSettingValue(kNow.datePart()));
}

TEST_F(PreferencesTest, OpeningKeepsABirthAtMidnight)
{
    params.AstroBio.Sujet[0].HeureNaiss = TDateTime();
    prefs.Open(kNow);
    EXPECT_TRUE(params.AstroBio.Sujet[0].HeureNaiss.isZero());
    EXPECT_EQ(prefs.Value(QStringLiteral("RzTimePickerNaiss")), TSettingValue(TDateTime()));
}

TEST_F(PreferencesTest, OpeningKeepsATimeGivenWithoutADate)
{
    params.AstroBio.Sujet[0].DateNaiss = TDateTime();
    prefs.Open(kNow);
    EXPECT_EQ(params.AstroBio.Sujet[0].DateNaiss, kNow.datePart());
    EXPECT_DOUBLE_EQ(params.AstroBio.Sujet[0].HeureNaiss.serial(), 0.5);
}

TEST_F(PreferencesTest, OpeningShowsTheSettings)
{
    params.General.StartingPanel = 2;
    params.AstroBio.ActiveSujet = 1;
    params.ForecastDay = 100;
    prefs.Open(kNow);
    EXPECT_EQ(text(QStringLiteral("FrameVille1/RzMaskEditLong")), QStringLiteral("2,333"));
    EXPECT_EQ(text(QStringLiteral("FrameVille1/RzMaskEditLat")), QStringLiteral("48,867"));
    EXPECT_EQ(prefs.Value(QStringLiteral("ComboBoxModule")), TSettingValue(2));
    EXPECT_EQ(prefs.Value(QStringLiteral("CheckBoxUseSujet2")), TSettingValue(true));
    EXPECT_EQ(prefs.Value(QStringLiteral("RzSpinEditForCast")), TSettingValue(99)) << "the box's range";
    EXPECT_EQ(prefs.Value(QStringLiteral("RzColorComboBox2")), TSettingValue(TColor(8388608)));
    EXPECT_EQ(text(QStringLiteral("RzFontComboBox0")), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(prefs.Value(QStringLiteral("RzTimePickerNaiss")), TSettingValue(TDateTime(0.5)));
}

TEST_F(PreferencesTest, StartingPanelBeyondTheListIsKept)
{
    params.General.StartingPanel = 4;
    prefs.Open(kNow);
    EXPECT_EQ(prefs.Value(QStringLiteral("ComboBoxModule")), TSettingValue(-1)) << "no entry selected";
    EXPECT_FALSE(prefs.Store());
    EXPECT_EQ(params.General.StartingPanel, 4);
    prefs.SetValue(QStringLiteral("ComboBoxModule"), 1);
    EXPECT_FALSE(prefs.Store());
    EXPECT_EQ(params.General.StartingPanel, 1);
}

TEST_F(PreferencesTest, OkStoresEveryControlInItsSetting)
{
    prefs.Open(kNow);
    prefs.SetValue(QStringLiteral("FrameVille2/RzMaskEditLong"), QStringLiteral("-73,6"));
    prefs.SetValue(QStringLiteral("FrameVille2/RzMaskEditLat"), QStringLiteral("45.5"));
    prefs.SetValue(QStringLiteral("FrameSujet1/RzMaskEditLat"), QStringLiteral(" 43,616 "));
    prefs.SetValue(QStringLiteral("CheckBoxShowVille2"), true);
    prefs.SetValue(QStringLiteral("EditNom2"), QStringLiteral("Marie"));
    prefs.SetValue(QStringLiteral("DateTimePickerNaiss"), TDateTime::fromYmd(1980, 1, 2));
    prefs.SetValue(QStringLiteral("RzTimePickerNaiss"), TDateTime(0.125));
    prefs.SetValue(QStringLiteral("RzSpinEdit1"), 30);
    prefs.SetValue(QStringLiteral("EditDataPath"), QStringLiteral("/home/paul/agenda"));
    prefs.SetValue(QStringLiteral("RzSpinEditRecall"), 0);
    prefs.SetValue(QStringLiteral("RzColorComboBox1"), TColor(0x00123456));
    prefs.SetValue(QStringLiteral("CheckBoxGras3"), true);
    prefs.SetValue(QStringLiteral("RzFontComboBox3"), QStringLiteral("DejaVu Serif"));
    prefs.SetValue(QStringLiteral("RzColorComboBoxG2"), TColor(0xFF000005));
    prefs.SetValue(QStringLiteral("CheckBoxLevel10"), false);
    prefs.SetValue(QStringLiteral("CheckBoxIsraelites"), false);
    prefs.SetValue(QStringLiteral("CheckBoxUseSujet2"), true);
    EXPECT_FALSE(prefs.Store());

    EXPECT_DOUBLE_EQ(params.Longitude2, -73.6);
    EXPECT_DOUBLE_EQ(params.Latitude2, 45.5);
    EXPECT_DOUBLE_EQ(params.AstroBio.Sujet[0].LieuNaissLatitude, 43.616);
    EXPECT_DOUBLE_EQ(params.Longitude1, 2.333) << "unchanged text, same value";
    EXPECT_TRUE(params.ShowVille2);
    EXPECT_EQ(params.AstroBio.Sujet[1].NomComplet, QStringLiteral("Marie"));
    EXPECT_EQ(params.AstroBio.Sujet[0].DateNaiss, TDateTime::fromYmd(1980, 1, 2));
    EXPECT_DOUBLE_EQ(params.AstroBio.Sujet[0].HeureNaiss.serial(), 0.125);
    EXPECT_EQ(params.General.TimeToClose, 30);
    EXPECT_EQ(params.General.DataPath, QStringLiteral("/home/paul/agenda/"));
    EXPECT_EQ(params.Recall, 0);
    EXPECT_EQ(params.Colors.AColor[1].Color, 0x00123456u);
    EXPECT_TRUE(params.Colors.AColor[3].Bold);
    EXPECT_EQ(params.Colors.AColor[3].FN, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(params.Colors.GColor[2], 0xFF000005u);
    EXPECT_FALSE(params.ForceLevelMode);
    EXPECT_FALSE(params.ShowIsraelites);
    EXPECT_EQ(params.AstroBio.ActiveSujet, 1);
}

struct RefusalCase {
    const char *name;
    const char *control;
    const char *typed;
    const char *message;
};

class CoordinateRefusal : public PreferencesTest, public testing::WithParamInterface<RefusalCase> {};

// A refused coordinate stores nothing, the ones before it included: "Annuler"
// afterwards leaves the settings as they were.
TEST_P(CoordinateRefusal, StoresNothing)
{
    prefs.Open(kNow);
    const double longitudeBefore = params.Longitude1;
    const bool runOnceBefore = params.General.RunOnce;
    prefs.SetValue(QStringLiteral("FrameVille1/RzMaskEditLong"), QStringLiteral("7,75"));
    prefs.SetValue(QStringLiteral("CheckBoxRunOnce"), true);
    prefs.SetValue(QString::fromLatin1(GetParam().control), QString::fromUtf8(GetParam().typed));
    const auto refusal = prefs.Store();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->control, QString::fromLatin1(GetParam().control));
    EXPECT_EQ(refusal->message, QString::fromUtf8(GetParam().message));
    EXPECT_DOUBLE_EQ(params.Longitude1, longitudeBefore);
    EXPECT_EQ(params.General.RunOnce, runOnceBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoordinateRefusal,
    testing::Values(
        RefusalCase{"NotANumber", "FrameSujet2/RzMaskEditLat", "48,8x",
                    "Latitude de naissance du sujet 2 : « 48,8x » n'est pas une valeur à virgule flottante correcte."},
        RefusalCase{"Empty", "FrameVille2/RzMaskEditLong", "",
                    "Longitude de la ville 2 : «  » n'est pas une valeur à virgule flottante correcte."},
        RefusalCase{"LatitudeBeyondThePole", "FrameVille1/RzMaskEditLat", "95",
                    "Latitude de la ville 1 : « 95 » doit être comprise entre -90 et 90 degrés."},
        RefusalCase{"LongitudeBeyondTheAntimeridian", "FrameSujet1/RzMaskEditLong", "-180,5",
                    "Longitude de naissance du sujet 1 : « -180,5 » doit être comprise entre -180 et 180 degrés."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, RefusalNamesTheTabOfTheCoordinate)
{
    prefs.Open(kNow);
    prefs.SetValue(QStringLiteral("FrameSujet1/RzMaskEditLong"), QStringLiteral("x"));
    const auto refusal = prefs.Store();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->tab, TPreferenceTab::AstroBio);
}

TEST_F(PreferencesTest, WithoutOpeningNothingIsStored)
{
    params.General.StayOnTop = false;
    EXPECT_FALSE(prefs.Store());
    EXPECT_FALSE(params.General.StayOnTop);
}

} // namespace
} // namespace agenda
