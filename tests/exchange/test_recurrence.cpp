// The recurrence expansion on the worked examples of RFC 5545 (its section on
// RRULE), started at 09:00 New York time as there: the dates each gives, in
// order; an endless rule is compared on its first dates. Then the set of a
// rule with its RDATEs, EXDATEs and EXRULEs, and the bounds of an expansion.

#include "exchange/icalendar.h"
#include "exchange/recurrence.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

struct RfcCase {
    const char *name;
    const char *start; // YYYYMMDD, at 09:00 in America/New_York
    const char *rule;
    const char *dates; // YYYYMMDD ..., blank-separated
    bool endless;      // the dates are the first ones only
};

void PrintTo(const RfcCase &c, std::ostream *os)
{
    *os << c.name;
}

TDateTime dateOf(QStringView text)
{
    return *IcsParseDate(text);
}

QString textOf(const std::vector<TDateTime> &dates)
{
    QStringList t;
    for (const TDateTime d : dates)
        t << IcsDateText(d);
    return t.join(QLatin1Char(' '));
}

// The rule with its UNTIL instant resolved against the start's time of day.
TRecurrenceRule ruleOf(const char *text, const char *start)
{
    QString why;
    auto rule = TRecurrenceRule::Parse(QString::fromLatin1(text), &why);
    EXPECT_TRUE(rule) << why.toStdString();
    if (!rule)
        return {};
    if (rule->untilTime) {
        const auto zoned = IcsParseZonedTime(QString::fromLatin1(start) + QStringLiteral("T090000"),
                                             QStringLiteral("America/New_York"));
        rule->until = IcsLastDateUntil(*zoned, *rule->untilTime);
    }
    return *rule;
}

class RfcExamples : public testing::TestWithParam<RfcCase> {};

TEST_P(RfcExamples, GiveTheirDates)
{
    const RfcCase &c = GetParam();
    const TRecurrenceRule rule = ruleOf(c.rule, c.start);
    const QString want = QString::fromLatin1(c.dates);
    const size_t n = static_cast<size_t>(want.count(QLatin1Char(' ')) + 1);
    bool more = false;
    const auto dates = ExpandRecurrence(rule, dateOf(QString::fromLatin1(c.start)), TDateTime::fromYmd(2100, 12, 31),
                                        c.endless ? n : 5000, &more);
    EXPECT_EQ(textOf(dates), want);
    EXPECT_EQ(more, c.endless);
}

INSTANTIATE_TEST_SUITE_P(
    Recurrence, RfcExamples,
    testing::Values(
        RfcCase{"DailyTenTimes", "19970902", "FREQ=DAILY;COUNT=10",
                "19970902 19970903 19970904 19970905 19970906 19970907 19970908 19970909 19970910 19970911", false},
        RfcCase{"DailyUntilChristmasEve", "19971220", "FREQ=DAILY;UNTIL=19971224T000000Z",
                "19971220 19971221 19971222 19971223", false},
        RfcCase{"EveryOtherDay", "19970902", "FREQ=DAILY;INTERVAL=2", "19970902 19970904 19970906 19970908", true},
        RfcCase{"EveryTenDaysFiveTimes", "19970902", "FREQ=DAILY;INTERVAL=10;COUNT=5",
                "19970902 19970912 19970922 19971002 19971012", false},
        RfcCase{"WeeklyTenTimes", "19970902", "FREQ=WEEKLY;COUNT=10",
                "19970902 19970909 19970916 19970923 19970930 19971007 19971014 19971021 19971028 19971104", false},
        RfcCase{"EveryOtherWeekOnThreeDaysUntil", "19970901",
                "FREQ=WEEKLY;INTERVAL=2;UNTIL=19971224T000000Z;WKST=SU;BYDAY=MO,WE,FR",
                "19970901 19970903 19970905 19970915 19970917 19970919 19970929 19971001 19971003 19971013 19971015 "
                "19971017 19971027 19971029 19971031 19971110 19971112 19971114 19971124 19971126 19971128 19971208 "
                "19971210 19971212 19971222",
                false},
        RfcCase{"TuesdaysAndThursdaysForFiveWeeks", "19970902", "FREQ=WEEKLY;COUNT=10;WKST=SU;BYDAY=TU,TH",
                "19970902 19970904 19970909 19970911 19970916 19970918 19970923 19970925 19970930 19971002", false},
        RfcCase{"EveryOtherWeekTuesdaysAndThursdays", "19970902", "FREQ=WEEKLY;INTERVAL=2;COUNT=8;WKST=SU;BYDAY=TU,TH",
                "19970902 19970904 19970916 19970918 19970930 19971002 19971014 19971016", false},
        RfcCase{"FirstFridayTenTimes", "19970905", "FREQ=MONTHLY;COUNT=10;BYDAY=1FR",
                "19970905 19971003 19971107 19971205 19980102 19980206 19980306 19980403 19980501 19980605", false},
        RfcCase{"FirstFridayUntil", "19970905", "FREQ=MONTHLY;UNTIL=19971224T000000Z;BYDAY=1FR",
                "19970905 19971003 19971107 19971205", false},
        RfcCase{"FirstAndLastSundayEveryOtherMonth", "19970907", "FREQ=MONTHLY;INTERVAL=2;COUNT=10;BYDAY=1SU,-1SU",
                "19970907 19970928 19971102 19971130 19980104 19980125 19980301 19980329 19980503 19980531", false},
        RfcCase{"SecondToLastMonday", "19970922", "FREQ=MONTHLY;COUNT=6;BYDAY=-2MO",
                "19970922 19971020 19971117 19971222 19980119 19980216", false},
        RfcCase{"ThirdToLastDay", "19970928", "FREQ=MONTHLY;BYMONTHDAY=-3",
                "19970928 19971029 19971128 19971229 19980129 19980226", true},
        RfcCase{"SecondAndFifteenth", "19970902", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=2,15",
                "19970902 19970915 19971002 19971015 19971102 19971115 19971202 19971215 19980102 19980115", false},
        RfcCase{"FirstAndLastDay", "19970930", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=1,-1",
                "19970930 19971001 19971031 19971101 19971130 19971201 19971231 19980101 19980131 19980201", false},
        RfcCase{"EveryEighteenMonthsTenthToFifteenth", "19970910",
                "FREQ=MONTHLY;INTERVAL=18;COUNT=10;BYMONTHDAY=10,11,12,13,14,15",
                "19970910 19970911 19970912 19970913 19970914 19970915 19990310 19990311 19990312 19990313", false},
        RfcCase{"TuesdaysEveryOtherMonth", "19970902", "FREQ=MONTHLY;INTERVAL=2;BYDAY=TU",
                "19970902 19970909 19970916 19970923 19970930 19971104 19971111 19971118 19971125 19980106", true},
        RfcCase{"JuneAndJulyTenTimes", "19970610", "FREQ=YEARLY;COUNT=10;BYMONTH=6,7",
                "19970610 19970710 19980610 19980710 19990610 19990710 20000610 20000710 20010610 20010710", false},
        RfcCase{"EveryOtherYearInTheFirstQuarter", "19970310", "FREQ=YEARLY;INTERVAL=2;COUNT=10;BYMONTH=1,2,3",
                "19970310 19990110 19990210 19990310 20010110 20010210 20010310 20030110 20030210 20030310", false},
        RfcCase{"EveryThirdYearOnDaysOfTheYear", "19970101", "FREQ=YEARLY;INTERVAL=3;COUNT=10;BYYEARDAY=1,100,200",
                "19970101 19970410 19970719 20000101 20000409 20000718 20030101 20030410 20030719 20060101", false},
        RfcCase{"TwentiethMondayOfTheYear", "19970519", "FREQ=YEARLY;BYDAY=20MO", "19970519 19980518 19990517", true},
        RfcCase{"MondayOfWeekTwenty", "19970512", "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO", "19970512 19980511 19990517",
                true},
        RfcCase{"ThursdaysInMarch", "19970313", "FREQ=YEARLY;BYMONTH=3;BYDAY=TH",
                "19970313 19970320 19970327 19980305 19980312 19980319 19980326 19990304", true},
        RfcCase{"ThursdaysInSummer", "19970605", "FREQ=YEARLY;BYDAY=TH;BYMONTH=6,7,8",
                "19970605 19970612 19970619 19970626 19970703 19970710 19970717 19970724 19970731 19970807 19970814 "
                "19970821 19970828 19980604",
                true},
        RfcCase{"FridayTheThirteenth", "19970902", "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13",
                "19980213 19980313 19981113 19990813 20001013", true},
        RfcCase{"SaturdayAfterTheFirstSunday", "19970913", "FREQ=MONTHLY;BYDAY=SA;BYMONTHDAY=7,8,9,10,11,12,13",
                "19970913 19971011 19971108 19971213 19980110 19980207 19980307 19980411 19980509 19980613", true},
        RfcCase{"ElectionDay", "19961105", "FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8",
                "19961105 20001107 20041102", true},
        RfcCase{"ThirdOfTuesdayToThursday", "19970904", "FREQ=MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3",
                "19970904 19971007 19971106", false},
        RfcCase{"SecondToLastWeekday", "19970929", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-2",
                "19970929 19971030 19971127 19971230 19980129 19980226 19980330", true},
        RfcCase{"WeekStartMonday", "19970805", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO",
                "19970805 19970810 19970819 19970824", false},
        RfcCase{"WeekStartSunday", "19970805", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU",
                "19970805 19970817 19970819 19970831", false},
        RfcCase{"NoThirtiethOfFebruary", "20070115", "FREQ=MONTHLY;BYMONTHDAY=15,30;COUNT=5",
                "20070115 20070130 20070215 20070315 20070330", false},
        // Not in the examples: a week 1 that begins in December, the last
        // week of a year with 53, and DTSTART off the rule.
        RfcCase{"WeekOneBeginsInDecember", "20241230", "FREQ=YEARLY;BYWEEKNO=1;BYDAY=MO,SU",
                "20241230 20250105 20251229 20260104", true},
        RfcCase{"LastWeekOfTheYear", "20200101", "FREQ=YEARLY;BYWEEKNO=-1;BYDAY=TH", "20201231 20211230 20221229",
                true},
        RfcCase{"StartOffTheRuleIsNoOccurrence", "20250101", "FREQ=MONTHLY;BYDAY=2MO;COUNT=2", "20250113 20250210",
                false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Recurrence, EveryDayOfJanuaryForThreeYears)
{
    for (const char *text : {"FREQ=YEARLY;UNTIL=20000131T140000Z;BYMONTH=1;BYDAY=SU,MO,TU,WE,TH,FR,SA",
                             "FREQ=DAILY;UNTIL=20000131T140000Z;BYMONTH=1"}) {
        const auto dates =
            ExpandRecurrence(ruleOf(text, "19980101"), dateOf(u"19980101"), TDateTime::fromYmd(2100, 1, 1), 1000);
        ASSERT_EQ(dates.size(), 93u) << text;
        EXPECT_EQ(IcsDateText(dates[30]), QStringLiteral("19980131")) << text;
        EXPECT_EQ(IcsDateText(dates[31]), QStringLiteral("19990101")) << text;
        EXPECT_EQ(IcsDateText(dates.back()), QStringLiteral("20000131")) << text;
    }
}

// A set: the rule's dates and the RDATEs, less the EXDATEs and the EXRULE's
// dates; an EXRULE that takes more dates than the first reach is followed.
TEST(Recurrence, ASetAddsItsDatesAndTakesItsExceptions)
{
    TRecurrenceSet set;
    set.start = dateOf(u"20250106");
    set.rules.push_back(ruleOf("FREQ=WEEKLY;COUNT=6", "20250106"));
    set.dates = {dateOf(u"20250101"), dateOf(u"20250108")};
    set.excluded = {dateOf(u"20250113"), dateOf(u"20250108"), dateOf(u"20250301")};
    set.exceptions.push_back(ruleOf("FREQ=MONTHLY;BYMONTHDAY=27", "20250106"));
    bool more = true;
    EXPECT_EQ(textOf(set.Dates(TDateTime::fromYmd(2030, 1, 1), 100, &more)),
              QStringLiteral("20250101 20250106 20250120 20250203 20250210"));
    EXPECT_FALSE(more);

    TRecurrenceSet weekdays;
    weekdays.start = dateOf(u"20250106");
    weekdays.rules.push_back(ruleOf("FREQ=DAILY", "20250106"));
    weekdays.exceptions.push_back(ruleOf("FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", "20250106"));
    const auto sundays = weekdays.Dates(TDateTime::fromYmd(2030, 1, 1), 3, &more);
    EXPECT_EQ(textOf(sundays), QStringLiteral("20250111 20250112 20250118"));
    EXPECT_TRUE(more);
}

// An expansion ends: at the max-th date, at last, at the end of the calendar,
// and when nothing comes (30 February) at last.
TEST(Recurrence, AnExpansionAlwaysEnds)
{
    bool more = false;
    EXPECT_TRUE(ExpandRecurrence(ruleOf("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", "20250101"), dateOf(u"20250101"),
                                 TDateTime::fromYmd(9999, 12, 31), 10, &more)
                    .empty());
    EXPECT_FALSE(more);
    const auto end = ExpandRecurrence(ruleOf("FREQ=YEARLY", "99981231"), dateOf(u"99981231"),
                                      TDateTime::fromYmd(9999, 12, 31), 10, &more);
    EXPECT_EQ(textOf(end), QStringLiteral("99981231 99991231"));
    EXPECT_FALSE(more);
    for (const char *huge : {"FREQ=DAILY;INTERVAL=2147483647", "FREQ=WEEKLY;INTERVAL=2147483647",
                             "FREQ=MONTHLY;INTERVAL=2147483647", "FREQ=YEARLY;INTERVAL=2147483647"})
        EXPECT_EQ(textOf(ExpandRecurrence(ruleOf(huge, "20250101"), dateOf(u"20250101"),
                                          TDateTime::fromYmd(9999, 12, 31), 10)),
                  QStringLiteral("20250101"))
            << huge;
    const auto weeks = ExpandRecurrence(ruleOf("FREQ=YEARLY;BYWEEKNO=1,-1", "99980101"), dateOf(u"99980101"),
                                        TDateTime::fromYmd(9999, 12, 31), 100);
    EXPECT_FALSE(weeks.empty());
    EXPECT_LE(weeks.back(), TDateTime::fromYmd(9999, 12, 31));
}

} // namespace
} // namespace agenda
