// The value forms of the settings file: what reads, what falls back, and that
// what is written reads back the same.

#include "settings/setting_values.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace agenda;

namespace {

struct IntCase {
    const char *name;
    const char *text;
    std::optional<int> expected;
};

class ReadSettingIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ReadSettingIntTest, Reads)
{
    EXPECT_EQ(ReadSettingInt(QString::fromLatin1(GetParam().text)), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadSettingIntTest,
    testing::Values(IntCase{"Decimal", "15", 15}, IntCase{"Negative", "-16777201", -16777201},
                    IntCase{"Blanks", "  42 ", 42}, IntCase{"DollarHex", "$FF00000F", -16777201},
                    IntCase{"ZeroXHex", "0x80000018", static_cast<int>(0x80000018u)}, IntCase{"LowerHex", "0xff", 255},
                    IntCase{"Empty", "", std::nullopt}, IntCase{"Letters", "abc", std::nullopt},
                    IntCase{"TrailingJunk", "12abc", std::nullopt}, IntCase{"InnerBlank", "1 2", std::nullopt},
                    IntCase{"TwoSigns", "--1", std::nullopt}, IntCase{"DecimalOverflow", "4294967295", std::nullopt},
                    IntCase{"HexOverflow", "$1FFFFFFFF", std::nullopt}, IntCase{"Float", "1.5", std::nullopt},
                    IntCase{"MinInt", "-2147483648", std::numeric_limits<int>::min()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadSettingFloat, TakesEitherSeparatorAndRefusesTheRest)
{
    EXPECT_EQ(ReadSettingFloat(u"48.867"), 48.867);
    EXPECT_EQ(ReadSettingFloat(u"48,867"), 48.867);
    EXPECT_EQ(ReadSettingFloat(u" -0,75 "), -0.75);
    EXPECT_EQ(ReadSettingFloat(u"1e-05"), 1e-05);
    for (const char *bad : {"", "abc", "1.2.3", "inf", "nan", "1e999", "48.867x"})
        EXPECT_EQ(ReadSettingFloat(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(SettingFloatText, ShortestFormWithADotReadsBackExactly)
{
    EXPECT_EQ(SettingFloatText(48.867), "48.867");
    EXPECT_EQ(SettingFloatText(-73.6), "-73.6");
    EXPECT_EQ(SettingFloatText(0.1 + 0.2), "0.3");
    for (double x : {48.867, 2.333, -0.75, 127.0, 1e-7, 123456.789})
        EXPECT_EQ(ReadSettingFloat(SettingFloatText(x)).value_or(-1), x) << x;
}

struct DateCase {
    const char *name;
    const char *text;
    std::optional<double> serial;
};

class ReadSettingDateTimeTest : public testing::TestWithParam<DateCase> {};

TEST_P(ReadSettingDateTimeTest, Reads)
{
    const auto got = ReadSettingDateTime(QString::fromLatin1(GetParam().text));
    ASSERT_EQ(got.has_value(), GetParam().serial.has_value()) << GetParam().text;
    if (got) {
        EXPECT_NEAR(got->serial(), *GetParam().serial, 1e-9) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadSettingDateTimeTest,
    testing::Values(DateCase{"WholeDate", "12/03/1970", 25639.0},
                    DateCase{"TimeOnDayZero", "30/12/1899 14:30:00", 14.5 / 24},
                    DateCase{"TimeWithoutSeconds", "30/12/1899 14:30", 14.5 / 24},
                    DateCase{"OneDigitDayAndMonth", "1/2/2000", 36557.0}, DateCase{"SerialNumber", "25569.5", 25569.5},
                    DateCase{"DayZero", "30/12/1899", 0.0}, DateCase{"NoSuchDay", "31/02/2000", std::nullopt},
                    DateCase{"TwoDigitYear", "12/03/70", std::nullopt},
                    DateCase{"BadHour", "12/03/1970 25:00:00", std::nullopt},
                    DateCase{"JunkAfterTime", "12/03/1970 10:00:00x", std::nullopt},
                    DateCase{"JunkAfterYear", "12/03/1970x", std::nullopt},
                    DateCase{"SerialOutOfRange", "1e300", std::nullopt}, DateCase{"Text", "hier", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettingDateTimeText, DateAloneAtMidnightElseWithTheTime)
{
    EXPECT_EQ(SettingDateTimeText(TDateTime::fromYmd(1970, 3, 12)), "12/03/1970");
    EXPECT_EQ(SettingDateTimeText(TDateTime(14.5 / 24)), "30/12/1899 14:30:00");
    EXPECT_EQ(SettingDateTimeText(TDateTime()), "30/12/1899");
    // Half a second before midnight stays on its own day.
    EXPECT_EQ(SettingDateTimeText(TDateTime(25639.0 + 86399.6 / 86400)), "12/03/1970 23:59:59");
    const TDateTime t(TDateTime::fromYmd(2024, 2, 29).serial() + (7 * 3600 + 5 * 60 + 9) / 86400.0);
    EXPECT_NEAR(ReadSettingDateTime(SettingDateTimeText(t))->serial(), t.serial(), 1e-9);
}

} // namespace
