// Date texts and calendar arithmetic.

#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "support/test_support.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace agenda;

namespace {
TDateTime D(int d, int m, int y)
{
    return TDateTime::fromYmd(y, m, d);
}
QString show(TDateTime t)
{
    return DateText("/", t);
}
} // namespace

// Every day of four centuries: serial -> civil -> serial, the weekday against
// Qt's own calendar, and the serial epoch 30/12/1899.
TEST(Calendar, EveryDayRoundTripsAndHasItsWeekday)
{
    EXPECT_EQ(D(30, 12, 1899).serial(), 0.0);
    EXPECT_EQ(D(1, 1, 1900).serial(), 2.0);
    EXPECT_EQ(D(1, 1, 2000).serial(), 36526.0);
    const int first = D(1, 1, 1800).dayNumber();
    const int last = D(31, 12, 2199).dayNumber();
    QDate q(1800, 1, 1);
    for (int n = first; n <= last; ++n, q = q.addDays(1)) {
        const TDateTime t = TDateTime::fromDayNumber(n);
        int y, m, d;
        t.decode(y, m, d);
        ASSERT_EQ(QDate(y, m, d), q) << n;
        ASSERT_EQ(TDateTime::fromYmd(y, m, d).dayNumber(), n);
        ASSERT_EQ(t.weekday(), q.dayOfWeek() % 7 + 1) << show(t).toStdString();
        ASSERT_EQ(DayOfYear(d, m, y), q.dayOfYear());
        ASSERT_EQ(WeekNumber(d, m, y), q.weekNumber()) << show(t).toStdString();
    }
}

TEST(Calendar, TimeOfDayDecodesToTheMillisecond)
{
    const TDateTime t = EncodeDateTime(1899, 12, 30, 14, 30, 0, 0);
    int h, n, s, ms;
    t.decodeTime(h, n, s, ms);
    EXPECT_EQ(h, 14);
    EXPECT_EQ(n, 30);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(ms, 0);
    EXPECT_EQ(HHMMText(t), "14:30");
    EXPECT_EQ(t.dayNumber(), 0);
}

TEST(Calendar, DateTexts)
{
    const TDateTime t = D(5, 3, 2024);
    EXPECT_EQ(DDMMYYYY(t), "05032024");
    EXPECT_EQ(DDMMYY(t), "050324");
    EXPECT_EQ(YYYYMMDD(t), "20240305");
    EXPECT_EQ(DateText("", t), "05/03/2024");
    EXPECT_EQ(DateText("-", t), "05-03-2024");
    EXPECT_EQ(DMYToDDMMYYYY(5, 3, 24), "05032024");
    EXPECT_EQ(DMYText(5, 3, 99), "05/03/1999");
    EXPECT_EQ(DDMMYYYYToText(" 0503202 "), "05/03/202.");
    EXPECT_EQ(DDMMYYYYToText("05??2024"), "05/../2024");
    EXPECT_EQ(TextToDDMMYYYY("05/03/2024"), "05032024");
    EXPECT_EQ(TextToDDMMYYYY("12/05"), "1205....");
    EXPECT_EQ(ToYYYYMMDD("05032024"), "20240305");
    EXPECT_EQ(ToYYYYMMDD("05?3", true), ".....305");
}

TEST(Calendar, DateFromTextIsOptional)
{
    ASSERT_TRUE(DateFromDDMMYYYY(u"12031970").has_value());
    EXPECT_EQ(show(*DateFromDDMMYYYY(u"12031970")), "12/03/1970");
    EXPECT_FALSE(DateFromDDMMYYYY(u"31022005").has_value());
    EXPECT_FALSE(DateFromDDMMYYYY(u"????????").has_value());
    EXPECT_FALSE(DateFromDDMMYYYY(u"").has_value());
    ASSERT_TRUE(DateFromDDslashMM(u"29/02/2004").has_value());
    EXPECT_FALSE(DateFromDDslashMM(u"29/02/2005").has_value());
    int d, m, y;
    SplitDDMMYYYY(u"5?0?2024", d, m, y);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(y, 2024);
}

// The calendar runs from 01/01/0001 to 31/12/9999 and has no year 0; a year
// field that reads as 0 ("0000", letters) or below is no date.
struct YearCase {
    const char *name;
    const char *ddmmyyyy;
    bool valid;
};

class CalendarYears : public testing::TestWithParam<YearCase> {};

TEST_P(CalendarYears, DateTextsAreDatesOnlyInYearsOneTo9999)
{
    const YearCase &c = GetParam();
    const QString s = QString::fromLatin1(c.ddmmyyyy);
    EXPECT_EQ(DateFromDDMMYYYY(s).has_value(), c.valid);
    const QString slashed = s.left(2) + QLatin1Char('/') + s.mid(2, 2) + QLatin1Char('/') + s.mid(4);
    EXPECT_EQ(DateFromDDslashMM(slashed).has_value(), c.valid) << slashed.toStdString();
    int d, m, y;
    SplitDDMMYYYY(s, d, m, y);
    EXPECT_EQ(TDateTime::tryYmd(y, m, d).has_value(), c.valid);
    EXPECT_EQ(isValidDate(y, m, d), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, CalendarYears,
    testing::Values(YearCase{"FirstDay", "01010001", true}, YearCase{"LeapDayOfYearFour", "29020004", true},
                    YearCase{"LastDay", "31129999", true}, YearCase{"YearZero", "01010000", false},
                    YearCase{"LeapDayOfYearZero", "29020000", false}, YearCase{"LettersReadAsZero", "0101abcd", false},
                    YearCase{"BlankThenZeros", "0101 000", false}, YearCase{"NegativeYear", "0101-001", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Calendar, NoDateOutsideTheYearsOneTo9999)
{
    EXPECT_FALSE(TDateTime::tryYmd(0, 12, 31).has_value());
    EXPECT_FALSE(TDateTime::tryYmd(10000, 1, 1).has_value());
    EXPECT_FALSE(TDateTime::tryYmd(-400, 1, 1).has_value());
    // Month arithmetic stops at the calendar's first and last days.
    EXPECT_EQ(show(IncDate(0, -1, 0, D(15, 1, 1))), "01/01/0001");
    EXPECT_EQ(show(IncDate(0, 0, -1, D(1, 1, 1))), "01/01/0001");
    EXPECT_EQ(show(IncDate(1, 0, 0, D(15, 6, 9999))), "31/12/9999");
    EXPECT_EQ(show(IncDate(0, 0, 1, D(31, 12, 9998))), "01/01/9999");
}

TEST(Calendar, TodayComesFromTheClock)
{
    TFixedClock clock(EncodeDateTime(2024, 3, 12, 9, 15, 0, 0));
    EXPECT_EQ(TodayPart(1), "2024");
    EXPECT_EQ(TodayPart(2), "03");
    EXPECT_EQ(TodayPart(3), "12");
    EXPECT_EQ(TodayPart(4), "Mardi");
    EXPECT_EQ(TodayPart(0), "12/03/2024");
    EXPECT_EQ(TodayPart(9), "12/03/2024");
    EXPECT_EQ(TodayText(0), "12032024");
    EXPECT_EQ(TodayText(3), "12");
}

TEST(Calendar, ExpandYear)
{
    EXPECT_EQ(ExpandYear(49), 2049);
    EXPECT_EQ(ExpandYear(50), 1950);
    EXPECT_EQ(ExpandYear(99), 1999);
    EXPECT_EQ(ExpandYear(100), 2000);
    EXPECT_EQ(ExpandYear(2024), 2024);
}

struct IncCase {
    const char *name;
    int years, months, days;
    TDateTime from;
    TDateTime want;
};

class IncDates : public testing::TestWithParam<IncCase> {};

TEST_P(IncDates, ClampsTheDay)
{
    const IncCase &c = GetParam();
    EXPECT_EQ(show(IncDate(c.years, c.months, c.days, c.from)), show(c.want));
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, IncDates,
    testing::Values(IncCase{"EndOfJanuaryPlusMonth", 0, 1, 0, D(31, 1, 2005), D(28, 2, 2005)},
                    IncCase{"EndOfMarchMinusMonthLeap", 0, -1, 0, D(31, 3, 2004), D(29, 2, 2004)},
                    IncCase{"Pentecost2024", 0, 0, 49, D(31, 3, 2024), D(19, 5, 2024)},
                    IncCase{"LeapDayPlusYear", 1, 0, 0, D(29, 2, 2004), D(28, 2, 2005)},
                    IncCase{"DecemberPlusMonth", 0, 1, 0, D(15, 12, 2023), D(15, 1, 2024)},
                    IncCase{"JanuaryMinusThirteenMonths", 0, -13, 0, D(15, 1, 2024), D(15, 12, 2022)},
                    IncCase{"TimeOfDayDropped", 0, 0, 1, TDateTime(D(1, 1, 2024).serial() + 0.75), D(2, 1, 2024)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Calendar, WeekNumberEdges)
{
    EXPECT_EQ(WeekNumber(29, 12, 2014), 1);
    EXPECT_EQ(WeekNumber(1, 1, 2010), 53);
    EXPECT_EQ(WeekNumber(1, 1, 2011), 52);
    EXPECT_EQ(WeekNumber(4, 1, 2010), 1);
    EXPECT_EQ(WeekNumber(31, 12, 2026), 53);
}

TEST(Calendar, WeekdayNumbersAndNames)
{
    EXPECT_EQ(DayOfWeek(12, 3, 2024), 3); // a Tuesday
    EXPECT_EQ(DayOfWeekOf(u"25122024"), 4);
    EXPECT_EQ(DayNames[DayOfWeek(1, 1, 2025)], "Mercredi");
    EXPECT_EQ(MonthOf(D(15, 8, 2024)), 8);
    EXPECT_EQ(DaysInYear(2000), 366);
    EXPECT_EQ(DaysInYear(1900), 365);
    EXPECT_EQ(DayOfYear(1, 3, 2024), 61);
    EXPECT_EQ(DayOfYear(1, 3, 2023), 60);
    EXPECT_EQ(DayNameIndex("lu"), 2);
    EXPECT_EQ(DayNameIndex("MER"), 4);
    EXPECT_EQ(DayNameIndex("Dim."), 0);
    EXPECT_EQ(DayNameIndex("sam"), 7);
    EXPECT_EQ(DayNameIndex("m"), 3); // the first name starting with M: Mardi
    EXPECT_EQ(DayNameIndex(""), 0);
}

TEST(Calendar, RanksInMonth)
{
    EXPECT_EQ(WeekdayRankInMonth(false, D(13, 5, 2024)), 2);
    EXPECT_EQ(WeekdayRankInMonth(true, D(27, 5, 2024)), 1);
    EXPECT_EQ(WeekdayRankInMonth(false, D(31, 5, 2024)), 5);
    EXPECT_EQ(WeekRankInMonth(false, D(1, 5, 2024)), 0); // its Monday is 29 April
    EXPECT_EQ(WeekRankInMonth(false, D(6, 5, 2024)), 1);
    EXPECT_EQ(WeekRankInMonth(false, D(4, 5, 2024)), 1); // Saturday: itself
    EXPECT_EQ(WeekRankInMonth(false, D(5, 5, 2024)), 1); // Sunday: the Saturday before
    EXPECT_EQ(WeekRankInMonth(false, D(1, 9, 2024)), 0); // Sunday whose Saturday is in August
    EXPECT_EQ(WeekRankInMonth(true, D(31, 5, 2024)), 1); // Friday: itself from the end
    EXPECT_EQ(WeekRankInMonth(true, D(30, 6, 2024)), 1); // Sunday from the end: itself
    EXPECT_EQ(WeekRankInMonth(true, D(29, 6, 2024)), 1); // Saturday: the Sunday after, 30 June
    EXPECT_EQ(WeekRankInMonth(true, D(31, 8, 2024)), 0); // Saturday whose Sunday is in September
}

TEST(Calendar, EasterSundays)
{
    EXPECT_EQ(show(EasterSunday(2024)), "31/03/2024");
    EXPECT_EQ(show(EasterSunday(2025)), "20/04/2025");
    EXPECT_EQ(show(EasterSunday(2019)), "21/04/2019");
    EXPECT_EQ(show(EasterSunday(2008)), "23/03/2008");
    EXPECT_EQ(show(EasterOfDate(D(1, 12, 2026))), "05/04/2026");
    // Against the Gregorian computus (Meeus/Jones/Butcher) over the valid range.
    for (int y = 1900; y <= 2199; ++y) {
        const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
        const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
        const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
        const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
        ASSERT_EQ(show(EasterSunday(y)), show(D(day, month, y))) << y;
    }
}

TEST(Calendar, WeddingAnniversaries)
{
    EXPECT_EQ(WeddingAnniversaryName(1), "de Coton");
    EXPECT_EQ(WeddingAnniversaryName(10), "d'Etain");
    EXPECT_EQ(WeddingAnniversaryName(25), "d'Argent");
    EXPECT_EQ(WeddingAnniversaryName(50), "d'Or");
    EXPECT_EQ(WeddingAnniversaryName(55), QStringLiteral("d'Orchidée"));
    EXPECT_EQ(WeddingAnniversaryName(75), QStringLiteral("de Chêne"));
    EXPECT_EQ(WeddingAnniversaryName(51), "?");
    EXPECT_EQ(WeddingAnniversaryName(0), "?");
    EXPECT_EQ(WeddingAnniversaryName(-25), "?");
}

struct PartialCase {
    const char *name;
    QString text;
    int typed;
    bool valid;
};

class PartialDates : public testing::TestWithParam<PartialCase> {};

TEST_P(PartialDates, Check)
{
    const PartialCase &c = GetParam();
    if (c.text.contains(QLatin1Char('/')))
        EXPECT_EQ(IsValidDateText(c.text, c.typed), c.valid);
    else
        EXPECT_EQ(IsValidPartialDate(c.text, c.typed), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, PartialDates,
    testing::Values(
        PartialCase{"NothingTyped", "", 0, true}, PartialCase{"FirstDayDigitFour", "4", 1, false},
        PartialCase{"ThirtyTwo", "32", 2, false}, PartialCase{"ThirtyOne", "31", 2, true},
        PartialCase{"ThirtyInFebruary", "3002", 4, false}, PartialCase{"ThreeSomethingFebruary", "3.02", 4, false},
        PartialCase{"DayZeroZero", "00", 2, false}, PartialCase{"ThirtyFirstApril", "3104", 4, false},
        PartialCase{"ThirtyFirstMay", "3105", 4, true}, PartialCase{"MonthZero", "0100", 4, false},
        PartialCase{"MonthThirteen", "0113", 4, false}, PartialCase{"MonthTwoDigitFirst", "012", 3, false},
        PartialCase{"YearStartsWithZero", "01010", 5, false}, PartialCase{"YearStartsWithThree", "01013", 5, false},
        PartialCase{"YearEighteen", "010118", 6, false}, PartialCase{"YearTwenty", "010120", 6, true},
        PartialCase{"NonLeapTwentyNinth", "29022023", 8, false}, PartialCase{"LeapTwentyNinth", "29022024", 8, true},
        PartialCase{"Year1900", "01011900", 8, false}, PartialCase{"LetterTyped", "1a", 2, false},
        PartialCase{"SlashedDayMonth", "12/05", 5, true}, PartialCase{"SlashedYearStart", "12/05/2", 7, true},
        PartialCase{"MissingSlash", "12-05", 5, false}, PartialCase{"MissingSecondSlash", "12/05-2", 7, false},
        PartialCase{"SlashedFull", "29/02/2024", 10, true}, PartialCase{"SlashedBadMonth", "12/15", 5, false}),
    [](const auto &info) { return std::string(info.param.name); });
