// The occurrence test: named cases at the edges of each rule, a literal reading
// of the rules (texts filled and compared as texts) checked against the
// compiled engine on many generated records and dates, and the golden cases of
// tests/fixtures/occurrence.

#include "core/agenda/agenda_rec.h"
#include "core/agenda/brackets.h"
#include "core/agenda/compiled_agenda.h"
#include "core/agenda/occurrence.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/text_file.h"
#include "core/common/text_utils.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace agenda {
namespace {

// An event line from its when-fields: start and end as DDMMYYYY patterns.
QString eventLine(const QString &start, const QString &weekday = QStringLiteral("???"),
                  const QString &cycle = QStringLiteral("???"), const QString &end = QStringLiteral("????????"),
                  const QString &label = QStringLiteral("x"))
{
    const QStringList f{start.left(2), start.mid(2, 2), start.mid(4), weekday,     cycle,         QStringLiteral("0"),
                        QString(),     QString(),       label,        end.left(2), end.mid(2, 2), end.mid(4)};
    QStringList q;
    for (const QString &s : f)
        q << QLatin1Char('"') + s + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

struct OccursCase {
    const char *name;
    QString line;
    const char *date;
    bool expected;
};

void PrintTo(const OccursCase &c, std::ostream *os)
{
    *os << c.name;
}

class OccursOnTest : public testing::TestWithParam<OccursCase> {};

TEST_P(OccursOnTest, MatchesTheRules)
{
    const TFixedClock clock(TDateTime::fromYmd(2024, 1, 15));
    const OccursCase &c = GetParam();
    const TAgendaRec record(c.line, QString());
    EXPECT_EQ(OccursOn(record, QString::fromLatin1(c.date)), c.expected) << c.line.toStdString() << " on " << c.date;
}

const QString Q2 = QStringLiteral("??");
const QString Q4 = QStringLiteral("????");
const QString Any = Q2 + Q2 + Q4;

INSTANTIATE_TEST_SUITE_P(
    Rules, OccursOnTest,
    testing::Values(
        OccursCase{"YearlyOnItsDay", eventLine(QStringLiteral("2512") + Q4), "25122023", true},
        OccursCase{"YearlyTheDayBefore", eventLine(QStringLiteral("2512") + Q4), "24122023", false},
        OccursCase{"MonthlyFirst", eventLine(QStringLiteral("01") + Q2 + Q4), "01022024", true},
        OccursCase{"MonthlyFirstNotSecond", eventLine(QStringLiteral("01") + Q2 + Q4), "02022024", false},
        OccursCase{"EveryDay", eventLine(Any), "29022024", true},
        OccursCase{"OneDayOnly", eventLine(QStringLiteral("12031970")), "12031970", true},
        OccursCase{"OneDayOnlyNextYear", eventLine(QStringLiteral("12031970")), "12031971", false},
        OccursCase{"ShortDayIsWildcardDigit", eventLine(QStringLiteral("1") + QStringLiteral("?") + Q2 + Q4),
                   "15012024", true},
        OccursCase{"ShortDayOtherDecade", eventLine(QStringLiteral("1") + QStringLiteral("?") + Q2 + Q4), "05012024",
                   false},
        OccursCase{"Cycle14DaysOnStep",
                   eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("14J")), "20012004",
                   true},
        OccursCase{"Cycle14DaysOffStep",
                   eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("14J")), "19012004",
                   false},
        OccursCase{"Cycle14DaysOnStart",
                   eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("14J")), "06012004",
                   true},
        OccursCase{"Cycle14DaysBeforeStart",
                   eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("14J")), "23122003",
                   false},
        OccursCase{"Cycle2WeeksOnStep",
                   eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("02S")), "20012004",
                   true},
        OccursCase{"Cycle2WeeksOffStep",
                   eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("02S")), "13012004",
                   false},
        OccursCase{"MonthlyOn31stInMarch",
                   eventLine(QStringLiteral("31012004"), QStringLiteral("???"), QStringLiteral("01M")), "31032004",
                   true},
        OccursCase{"MonthlyOn31stNotEndOfFebruary",
                   eventLine(QStringLiteral("31012004"), QStringLiteral("???"), QStringLiteral("01M")), "29022004",
                   false},
        OccursCase{"MonthlyOn31stNotEndOfApril",
                   eventLine(QStringLiteral("31012004"), QStringLiteral("???"), QStringLiteral("01M")), "30042004",
                   false},
        OccursCase{"Every3MonthsOffMonth",
                   eventLine(QStringLiteral("15012004"), QStringLiteral("???"), QStringLiteral("03M")), "15022004",
                   false},
        OccursCase{"Every3MonthsOnMonth",
                   eventLine(QStringLiteral("15012004"), QStringLiteral("???"), QStringLiteral("03M")), "15042004",
                   true},
        OccursCase{"Every4YearsLeapDay",
                   eventLine(QStringLiteral("29022000"), QStringLiteral("???"), QStringLiteral("04A")), "29022004",
                   true},
        OccursCase{"Every4YearsNotFebruary28",
                   eventLine(QStringLiteral("29022000"), QStringLiteral("???"), QStringLiteral("04A")), "28022005",
                   false},
        OccursCase{"Every4YearsOffYear",
                   eventLine(QStringLiteral("01032000"), QStringLiteral("???"), QStringLiteral("04A")), "01032002",
                   false},
        OccursCase{"CycleWithoutUnitIsNoCycle",
                   eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("2S")), "20012004",
                   false},
        OccursCase{"CycleOfZeroNeverMatches",
                   eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("00J")), "06012004",
                   false},
        OccursCase{"CycleOfZeroMonthsNeverMatches",
                   eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("00M")), "06012004",
                   false},
        OccursCase{"DayCycleFromInvalidStartNeverMatches",
                   eventLine(QStringLiteral("31022005"), QStringLiteral("???"), QStringLiteral("14J")), "03032005",
                   false},
        OccursCase{"WeekCycleFromInvalidStartNeverMatches",
                   eventLine(QStringLiteral("31022005"), QStringLiteral("???"), QStringLiteral("01S")), "10032005",
                   false},
        OccursCase{"LastFriday", eventLine(Any, QStringLiteral("VE1")), "26012024", true},
        OccursCase{"LastFridayNotTheOneBefore", eventLine(Any, QStringLiteral("VE1")), "19012024", false},
        OccursCase{"FridayBeforeLast", eventLine(Any, QStringLiteral("VE2")), "19012024", true},
        OccursCase{"FirstFriday", eventLine(Any, QStringLiteral("1VE")), "05012024", true},
        OccursCase{"FirstFridayNotSecond", eventLine(Any, QStringLiteral("1VE")), "12012024", false},
        OccursCase{"SecondMonday", eventLine(Any, QStringLiteral("2LU")), "13052024", true},
        OccursCase{"LowerCaseCode", eventLine(Any, QStringLiteral("lu")), "08012024", true},
        OccursCase{"LongDayName", eventLine(Any, QStringLiteral("LUNDI")), "09012024", false},
        OccursCase{"WeekEndSaturday", eventLine(Any, QStringLiteral("WEE")), "06012024", true},
        OccursCase{"WeekEndSunday", eventLine(Any, QStringLiteral("WEE")), "07012024", true},
        OccursCase{"WeekEndNotMonday", eventLine(Any, QStringLiteral("WEE")), "08012024", false},
        OccursCase{"WorkingDayMonday", eventLine(Any, QStringLiteral("SEM")), "08012024", true},
        OccursCase{"WorkingDayFriday", eventLine(Any, QStringLiteral("SEM")), "12012024", true},
        OccursCase{"WorkingDayNotSaturday", eventLine(Any, QStringLiteral("SEM")), "13012024", false},
        // May 2024 begins on a Wednesday; its first Monday is the 6th.
        OccursCase{"FirstWorkingWeekBeforeFirstMonday", eventLine(Any, QStringLiteral("1SE")), "01052024", false},
        OccursCase{"FirstWorkingWeekMonday", eventLine(Any, QStringLiteral("1SE")), "06052024", true},
        OccursCase{"FirstWorkingWeekWednesday", eventLine(Any, QStringLiteral("1SE")), "08052024", true},
        OccursCase{"FirstWorkingWeekFriday", eventLine(Any, QStringLiteral("1SE")), "10052024", true},
        OccursCase{"FirstWorkingWeekNotSecond", eventLine(Any, QStringLiteral("1SE")), "13052024", false},
        // September 2024 begins on a Sunday: its first week-end is the 7th and 8th.
        OccursCase{"FirstWeekEndNotLoneSunday", eventLine(Any, QStringLiteral("1WE")), "01092024", false},
        OccursCase{"FirstWeekEndSaturday", eventLine(Any, QStringLiteral("1WE")), "07092024", true},
        OccursCase{"FirstWeekEndSunday", eventLine(Any, QStringLiteral("1WE")), "08092024", true},
        OccursCase{"OrdinalWithoutDayNeverMatches", eventLine(Any, QStringLiteral("1??")), "01012024", false},
        OccursCase{"UnknownCodeIsNoRule", eventLine(Any, QStringLiteral("XY?")), "03012024", true},
        OccursCase{"MondaysOfDecember", eventLine(QStringLiteral("??12") + Q4, QStringLiteral("LUN")), "02122024",
                   true},
        OccursCase{"MondaysOfDecemberNotNovember", eventLine(QStringLiteral("??12") + Q4, QStringLiteral("LUN")),
                   "25112024", false},
        OccursCase{"MondaysOfDecemberNotTuesday", eventLine(QStringLiteral("??12") + Q4, QStringLiteral("LUN")),
                   "03122024", false},
        OccursCase{"RuleFromFixedStartBefore", eventLine(QStringLiteral("06012004"), QStringLiteral("LUN")), "05012004",
                   false},
        OccursCase{"RuleFromFixedStartAfter", eventLine(QStringLiteral("06012004"), QStringLiteral("LUN")), "12012004",
                   true},
        OccursCase{"EndDayItself",
                   eventLine(Any, QStringLiteral("???"), QStringLiteral("???"), QStringLiteral("31122004")), "31122004",
                   true},
        OccursCase{"AfterEndDay",
                   eventLine(Any, QStringLiteral("???"), QStringLiteral("???"), QStringLiteral("31122004")), "01012005",
                   false},
        OccursCase{"PartialEndFirstHalf",
                   eventLine(QStringLiteral("01") + Q2 + Q4, QStringLiteral("???"), QStringLiteral("???"),
                             QStringLiteral("??06") + Q4),
                   "01062024", true},
        OccursCase{"PartialEndSecondHalf",
                   eventLine(QStringLiteral("01") + Q2 + Q4, QStringLiteral("???"), QStringLiteral("???"),
                             QStringLiteral("??06") + Q4),
                   "01072024", false},
        OccursCase{"PartialEndNextYear",
                   eventLine(QStringLiteral("01") + Q2 + Q4, QStringLiteral("???"), QStringLiteral("???"),
                             QStringLiteral("??06") + Q4),
                   "01012025", true},
        OccursCase{"EasterPentecost", eventLine(QStringLiteral("4900PAQU")), "19052024", true},
        OccursCase{"EasterGoodFriday", eventLine(QStringLiteral("-200PAQU")), "29032024", true},
        OccursCase{"EasterOfTheClockYearOnly", eventLine(QStringLiteral("4900PAQU")), "08062025", false},
        OccursCase{"NotADate", eventLine(Any), "31022024", false},
        OccursCase{"NoDayInYearZero", eventLine(Any), "01010000", false},
        OccursCase{"DayCycleFromYearZeroNeverMatches",
                   eventLine(QStringLiteral("01010000"), QStringLiteral("???"), QStringLiteral("01J")), "15012024",
                   false},
        OccursCase{"NotEightDigits", eventLine(Any), "1202024", false},
        OccursCase{"Comment", QStringLiteral(";") + eventLine(Any), "01012024", false}),
    [](const testing::TestParamInfo<OccursCase> &info) { return std::string(info.param.name); });

// The rules read literally: texts filled from the date and compared as texts.
bool literalOccursOn(const TAgendaRec &r, const QString &date)
{
    if (r.IsComment)
        return false;
    QString start = r.StartPattern();
    QString end = r.EndPattern();
    while (start.size() < 8)
        start += QLatin1Char(' ');
    while (end.size() < 8)
        end += QLatin1Char(' ');
    bool wild = false;
    bool open = true;
    for (int i = 0; i < 8; ++i) {
        if (start[i] == QLatin1Char('?')) {
            start[i] = date[i];
            wild = true;
        }
        if (end[i] == QLatin1Char('?'))
            end[i] = date[i];
        else
            open = false;
    }
    const auto ymd = [](const QString &s) { return s.mid(4, 4) + s.mid(2, 2) + s.mid(0, 2); };
    if (!wild && ymd(start) > ymd(date))
        return false;
    if (!open && ymd(date) > ymd(end))
        return false;
    const TDateTime day = *DateFromDDMMYYYY(date);
    const QString cycle = r.CycleText();
    if (cycle != QLatin1String("???")) {
        const int n = ReadLeadingInt(QStringView(cycle).left(2));
        if (n == 0)
            return false;
        int sd, sm, sy, dd, dm, dy;
        SplitDDMMYYYY(start, sd, sm, sy);
        SplitDDMMYYYY(date, dd, dm, dy);
        switch (cycle[2].unicode()) {
        case 'J':
        case 'S': {
            const auto s = DateFromDDMMYYYY(start);
            if (!s || (day.dayNumber() - s->dayNumber()) % (cycle[2] == QLatin1Char('J') ? n : 7 * n) != 0)
                return false;
            break;
        }
        case 'M':
            if ((sy * 12 + sm) % n != (dy * 12 + dm) % n || start.left(2) != date.left(2))
                return false;
            break;
        case 'A':
            if (sy % n != dy % n || start.left(4) != date.left(4))
                return false;
            break;
        }
    }
    const QString weekday = r.WeekdayText();
    if (weekday != QLatin1String("???") && weekday.size() == 3) {
        const TWeekdayRule rule = DecodeWeekdayRule(weekday);
        const int w = day.weekday();
        if (rule.code == QLatin1String("WE") || rule.code == QLatin1String("SE")) {
            const bool weekEnd = w == 1 || w == 7;
            if (weekEnd != (rule.code == QLatin1String("WE")))
                return false;
            if (rule.ordinal != 0 && WeekRankInMonth(rule.fromEnd, day) != rule.ordinal)
                return false;
        } else {
            if (rule.code != DayNames[w].left(2).toUpper())
                return false;
            if (rule.ordinal != 0 && WeekdayRankInMonth(rule.fromEnd, day) != rule.ordinal)
                return false;
        }
    }
    if ((weekday == QLatin1String("???") && cycle == QLatin1String("???")) || wild)
        return start == date;
    return true;
}

// Field values that exercise every rule, plus malformed ones; wildcards come
// often, or nearly nothing would match.
const char *const kDays[] = {"??", "??", "??", "??", "01", "15", "29", "30", "31", "??",
                             "1?", "?5", "3?", "5",  "",   "00", "-2", "ab", "0x"};
const char *const kMonths[] = {"??", "??", "??", "??", "??", "01", "02", "03",
                               "06", "12", "??", "?2", "1?", "13", "",   "-1"};
const char *const kYears[] = {"????", "????", "????", "????",   "????", "????", "2004", "2024", "2000",
                              "20??", "19?9", "PAQU", "PAQUES", "paqu", "0000", "1?",   "$7E8"};
const char *const kWeekdays[] = {"???", "LUN", "VEN", "DIM", "SEM",   "WEE", "2LU", "LU1", "VE2", "1VE", "5ME", "1SE",
                                 "SE2", "3WE", "WE1", "lu",  "LUNDI", "XY?", "1??", "??2", "0LU", "9DI", "s",   ""};
const char *const kCycles[] = {"???", "14J", "01J", "07J", "02S", "01S", "01M", "03M", "12M", "01A", "04A",
                               "03A", "00J", "00A", "2S",  " 2S", "-5J", "-3M", "99J", "1JX", "",    "?"};
const char *const kEnds[] = {"????????", "????????", "????????", "????????", "????????", "31122004", "01012025",
                             "????06??", "??06????", "3112????", "1??5????", "",         "31022005"};

QString randomLine(std::mt19937 &rng)
{
    auto pick = [&rng](const auto &table) {
        return QString::fromLatin1(table[std::uniform_int_distribution<size_t>(0, std::size(table) - 1)(rng)]);
    };
    const QString end = pick(kEnds);
    QStringList f{pick(kDays), pick(kMonths), pick(kYears),        pick(kWeekdays), pick(kCycles), QStringLiteral("0"),
                  QString(),   QString(),     QStringLiteral("x"), end.left(2),     end.mid(2, 2), end.mid(4)};
    QStringList q;
    for (const QString &s : f)
        q << QLatin1Char('"') + s + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

TEST(OccursOnLiteral, CompiledEngineAgreesWithTheLiteralRules)
{
    const TFixedClock clock(TDateTime::fromYmd(2024, 6, 1));
    std::mt19937 rng(20240601);
    const int firstDay = TDateTime::fromYmd(1999, 1, 1).dayNumber();
    const int lastDay = TDateTime::fromYmd(2030, 12, 31).dayNumber();
    int hits = 0;
    for (int k = 0; k < 4000; ++k) {
        const QString line = randomLine(rng);
        const TAgendaRec record(line, QString());
        const TOccurrencePattern pattern = TOccurrencePattern::Compile(record);
        // A run of consecutive days, where weekday rules and short cycles hit, then
        // days anywhere.
        const int run = std::uniform_int_distribution<int>(firstDay, lastDay)(rng);
        for (int j = 0; j < 60; ++j) {
            const int day = j < 40 ? run + j : std::uniform_int_distribution<int>(firstDay, lastDay)(rng);
            const TDateTime date = TDateTime::fromDayNumber(day);
            const bool literal = literalOccursOn(record, DDMMYYYY(date));
            ASSERT_EQ(pattern.OccursOn(TDayInfo::Of(date)), literal)
                << line.toStdString() << " on " << DDMMYYYY(date).toStdString();
            hits += literal;
        }
    }
    // The sample would be worthless if nearly nothing matched.
    EXPECT_GT(hits, 2000);
}

// A line rewritten after a change (the flag R switched, as the list's menu does)
// reads back as the changed record and occurs on the same days, whatever odd
// spellings it kept.
TEST(OccursOnLiteral, RewrittenLinesOccurAsTheirRecords)
{
    const TFixedClock clock(TDateTime::fromYmd(2024, 6, 1));
    std::mt19937 rng(20240602);
    for (int k = 0; k < 4000; ++k) {
        const QString line = randomLine(rng);
        TAgendaRec record(line, QString());
        if (k % 2)
            record.R = !record.R;
        const QString rewritten = record.Rewritten();
        const TAgendaRec back(rewritten, QString());
        ASSERT_EQ(back.Written(), record.Written()) << line.toStdString() << " -> " << rewritten.toStdString();
        ASSERT_TRUE(TOccurrencePattern::Compile(back) == TOccurrencePattern::Compile(record)) << line.toStdString();
        ASSERT_EQ(back.Rewritten(), rewritten) << "rewriting again changes nothing";
    }
}

// Records changed in memory can hold fields the reader never produces.
TEST(OccursOnLiteral, EditedRecordsFollowTheWrittenTexts)
{
    TAgendaRec r(eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("14J")), QString());
    r.CycleCount = 140; // written "14"
    EXPECT_TRUE(OccursOn(r, QStringLiteral("20012004")));
    r.CycleCount = 0;
    EXPECT_FALSE(OccursOn(r, QStringLiteral("06012004")));

    TAgendaRec w(eventLine(Any), QString());
    w.WeekdayIndex = 2;
    w.WeekdayOrdinal = 12; // "12LU": not three characters, so no weekday test
    EXPECT_TRUE(OccursOn(w, QStringLiteral("03012024")));

    TAgendaRec d(eventLine(QStringLiteral("12031970")), QString());
    d.Day = QStringLiteral("123"); // a start pattern of nine characters equals no date
    EXPECT_FALSE(OccursOn(d, QStringLiteral("12031970")));
}

TEST(OccurrenceDates, ListsTheMatchingDaysInOrder)
{
    const TAgendaRec r(eventLine(QStringLiteral("06012004"), QStringLiteral("???"), QStringLiteral("14J")), QString());
    const auto dates = OccurrenceDates(r, TDateTime::fromYmd(2003, 12, 1), 60);
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(DDMMYYYY(dates[0]), QStringLiteral("06012004"));
    EXPECT_EQ(DDMMYYYY(dates[1]), QStringLiteral("20012004"));
}

// An export works the days of its range out once for all its lines; a line
// then falls on the dates it falls on when each day is worked out for it,
// Easter-relative lines (read again for each year) and ranges that begin and
// end within a year included.
TEST(LineOccurrenceDates, TheRangesDaysWorkedOutOnceGiveTheSameDates)
{
    const TFixedClock clock(TDateTime::fromYmd(2024, 6, 1));
    std::mt19937 rng(20240603);
    const std::pair<TDateTime, TDateTime> ranges[] = {
        {TDateTime::fromYmd(2025, 1, 1), TDateTime::fromYmd(2025, 12, 31)},
        {TDateTime::fromYmd(2024, 4, 17), TDateTime::fromYmd(2027, 3, 2)},
        {TDateTime::fromYmd(2026, 3, 30), TDateTime::fromYmd(2026, 4, 8)}};
    QStringList lines;
    for (const char *start : {"0000PAQU", "-900PAQU", "4900PAQU", "9900PAQU", "??00PAQU"})
        lines << eventLine(QString::fromLatin1(start));
    for (int k = 0; k < 300; ++k)
        lines << randomLine(rng);
    int easterHits = 0;
    for (const auto &[from, last] : ranges) {
        const std::vector<TDayInfo> days = DayInfosOf(from, last);
        for (const QString &line : lines) {
            const std::vector<TDateTime> once = LineOccurrenceDates(line, from, last, &days);
            ASSERT_EQ(once, LineOccurrenceDates(line, from, last))
                << line.toStdString() << " from " << DDMMYYYY(from).toStdString();
            if (TAgendaRec(line, QString(), from.year()).IsEasterRelative())
                easterHits += static_cast<int>(once.size());
        }
    }
    EXPECT_GT(easterHits, 20) << "Easter-relative lines were tried";
}

TEST(RelativeDayLabel, NamesTheDays)
{
    EXPECT_EQ(RelativeDayLabel(0), QStringLiteral("CE JOUR"));
    EXPECT_EQ(RelativeDayLabel(1), QStringLiteral("DEMAIN"));
    EXPECT_EQ(RelativeDayLabel(2), QStringLiteral("J+2   "));
    EXPECT_EQ(RelativeDayLabel(12), QStringLiteral("J+12  "));
    EXPECT_EQ(RelativeDayLabel(-3), QStringLiteral("J-3   "));
    EXPECT_EQ(RelativeDayLabel(-120), QStringLiteral("J-120 "));
}

// Golden cases: NAME.case gives the clock, the first day, the number of days
// and the line; NAME.expected lists "DD/MM/YYYY<TAB>label" for every date on
// which the line occurs, as agenda-cli next prints it.
struct GoldenCase {
    QString name;
};

void PrintTo(const GoldenCase &c, std::ostream *os)
{
    *os << c.name.toStdString();
}

std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> cases;
    const QDir dir(QStringLiteral(AGENDA_SOURCE_DIR "/tests/fixtures/occurrence"));
    for (const QString &file : dir.entryList({QStringLiteral("*.case")}, QDir::Files, QDir::Name))
        cases.push_back({file.chopped(5)});
    return cases;
}

class GoldenOccurrences : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenOccurrences, ListsTheExpectedDates)
{
    const QString base = QStringLiteral(AGENDA_SOURCE_DIR "/tests/fixtures/occurrence/") + GetParam().name;
    QFile caseFile(base + QStringLiteral(".case"));
    ASSERT_TRUE(caseFile.open(QIODevice::ReadOnly | QIODevice::Text));
    QString clock, from, line;
    int days = 0;
    for (const QString &raw : QString::fromUtf8(caseFile.readAll()).split(QLatin1Char('\n'))) {
        const QString key = raw.section(QLatin1Char(' '), 0, 0);
        const QString value = raw.section(QLatin1Char(' '), 1);
        if (key == QLatin1String("clock"))
            clock = value;
        else if (key == QLatin1String("from"))
            from = value;
        else if (key == QLatin1String("days"))
            days = value.toInt();
        else if (key == QLatin1String("line"))
            line = value;
    }
    ASSERT_TRUE(DateFromDDMMYYYY(clock) && DateFromDDMMYYYY(from) && days > 0 && !line.isEmpty());
    QFile expectedFile(base + QStringLiteral(".expected"));
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString expected = QString::fromUtf8(expectedFile.readAll());

    const TFixedClock fixed(*DateFromDDMMYYYY(clock));
    const TAgendaRec record(line, QString());
    QString got;
    for (const TDateTime date : OccurrenceDates(record, *DateFromDDMMYYYY(from), days))
        got += DateText(QStringLiteral("/"), date) + QLatin1Char('\t') + ExpandBrackets(record.Label, date)
               + QLatin1Char('\n');
    EXPECT_EQ(got.toStdString(), expected.toStdString()) << "case " << GetParam().name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenOccurrences, testing::ValuesIn(goldenCases()),
                         [](const testing::TestParamInfo<GoldenCase> &info) { return info.param.name.toStdString(); });

} // namespace
} // namespace agenda
