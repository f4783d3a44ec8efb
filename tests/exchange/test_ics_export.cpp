// The export's mapping of agenda lines to iCalendar: which rule each kind of
// line becomes, that the events hold exactly the line's dates with the label of
// each, the one event per text of a label with brackets, alarms, UIDs and the
// calendar's text.

#include "core/agenda/brackets.h"
#include "core/agenda/occurrence.h"
#include "core/common/date_utils.h"
#include "exchange/ics_export.h"
#include "exchange/ics_import.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace agenda {
namespace {

QString ev(const char *d, const char *m, const char *y, const char *rule = "???", const char *cycle = "???",
           const char *label = "x", const char *level = "0", const char *flags = "",
           const char *end = "??\",\"??\",\"????")
{
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"%5\",\"%6\",\"%7\",\"\",\"%8\",\"%9\"")
        .arg(QLatin1String(d), QLatin1String(m), QLatin1String(y), QLatin1String(rule), QLatin1String(cycle),
             QLatin1String(level), QLatin1String(flags), QString::fromUtf8(label), QLatin1String(end));
}

const TDateTime kFrom = TDateTime::fromYmd(2025, 1, 1);
const TDateTime kLast = TDateTime::fromYmd(2028, 12, 31);

// (date, label) of every occurrence, as agenda-cli next lists them.
std::set<std::pair<int, QString>> lineHits(const QString &line, TDateTime from, TDateTime last)
{
    const TAgendaRec record(line, QString());
    std::set<std::pair<int, QString>> hits;
    for (const TDateTime d : LineOccurrenceDates(line, from, last))
        hits.insert({d.dayNumber(), ExpandBrackets(record.Label, d)});
    return hits;
}

std::set<std::pair<int, QString>> eventHits(const std::vector<TIcsEvent> &events, TDateTime from, TDateTime last)
{
    std::set<std::pair<int, QString>> hits;
    for (const TIcsEvent &e : events)
        for (const TDateTime d : e.Dates(from, last))
            EXPECT_TRUE(hits.insert({d.dayNumber(), e.summary}).second) << "a date twice";
    return hits;
}

struct MappingCase {
    const char *name;
    QString line;
    const char *rule; // the RRULE of the series, "" for a list of dates (RDATE) or one date
};

void PrintTo(const MappingCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExportMapping : public testing::TestWithParam<MappingCase> {};

// Each kind of line, the rule it becomes, and the events' dates are the line's.
TEST_P(ExportMapping, SaysTheLinesDates)
{
    const MappingCase &c = GetParam();
    const TAgendaRec record(c.line, QString());
    const auto rule = IcsRuleOfLine(record);
    const std::vector<TIcsEvent> events = IcsEventsOfLine(c.line, QStringLiteral("Agenda.txt"), 0, kFrom, kLast);
    ASSERT_EQ(events.size(), 1u);
    const TIcsEvent &e = events.front();
    if (*c.rule) {
        ASSERT_TRUE(e.rule) << "the line became a list of dates";
        EXPECT_EQ(e.rule->Text(), QLatin1String(c.rule));
        EXPECT_TRUE(e.extraDates.empty());
    } else {
        EXPECT_FALSE(e.rule) << e.rule->Text().toStdString();
    }
    EXPECT_EQ(eventHits(events, kFrom, kLast), lineHits(c.line, kFrom, kLast));
    // A series goes on past the range as the line does.
    if (e.rule) {
        const TDateTime later = kLast.addDays(1), end = TDateTime::fromYmd(2035, 12, 31);
        EXPECT_EQ(eventHits(events, later, end), lineHits(c.line, later, end));
    }
}

INSTANTIATE_TEST_SUITE_P(
    IcsExport, ExportMapping,
    testing::Values(
        MappingCase{"Yearly", ev("25", "12", "????"), "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=25"},
        MappingCase{"YearlyOnTheLeapDay", ev("29", "02", "????"), "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29"},
        MappingCase{"Monthly", ev("01", "??", "????"), "FREQ=MONTHLY;BYMONTHDAY=1"},
        MappingCase{"MonthlyOnThe31st", ev("31", "??", "????"), "FREQ=MONTHLY;BYMONTHDAY=31"},
        MappingCase{"EveryDay", ev("??", "??", "????"), "FREQ=DAILY"},
        MappingCase{"EveryDayOfAugust", ev("??", "08", "????"), "FREQ=DAILY;BYMONTH=8"},
        MappingCase{"EveryDayOfOneYear", ev("??", "??", "2026"), "FREQ=DAILY;UNTIL=20261231"},
        MappingCase{"TheFirstOfEachMonthOfOneYear", ev("01", "??", "2026"), "FREQ=MONTHLY;UNTIL=20261231;BYMONTHDAY=1"},
        MappingCase{"LastFriday", ev("??", "??", "????", "VE1"), "FREQ=MONTHLY;BYDAY=-1FR"},
        MappingCase{"SecondMonday", ev("??", "??", "????", "2LU"), "FREQ=MONTHLY;BYDAY=2MO"},
        MappingCase{"FifthSunday", ev("??", "??", "????", "5DI"), "FREQ=MONTHLY;BYDAY=5SU"},
        MappingCase{"LastSundayOfMay", ev("??", "05", "????", "DI1"), "FREQ=MONTHLY;BYMONTH=5;BYDAY=-1SU"},
        MappingCase{"Mondays", ev("??", "??", "????", "LUN"), "FREQ=WEEKLY;BYDAY=MO"},
        MappingCase{"MondaysOfDecember", ev("??", "12", "????", "LUN"), "FREQ=WEEKLY;BYMONTH=12;BYDAY=MO"},
        MappingCase{"FridayThe13th", ev("13", "??", "????", "VEN"), "FREQ=MONTHLY;BYMONTHDAY=13;BYDAY=FR"},
        MappingCase{"WorkingDays", ev("??", "??", "????", "SEM"), "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"},
        MappingCase{"Weekends", ev("??", "??", "????", "WEE"), "FREQ=WEEKLY;BYDAY=SA,SU"},
        MappingCase{"WorkingDaysOfOneMonth", ev("??", "09", "2026", "SEM"),
                    "FREQ=WEEKLY;UNTIL=20261231;BYMONTH=9;BYDAY=MO,TU,WE,TH,FR"},
        MappingCase{"MondaysFromADate", ev("15", "09", "2025", "LUN"), "FREQ=WEEKLY;BYDAY=MO"},
        MappingCase{"LastFridaysFromADateUntilAnother",
                    ev("10", "02", "2025", "VE1", "???", "x", "0", "", "30\",\"06\",\"2026"),
                    "FREQ=MONTHLY;UNTIL=20260630;BYDAY=-1FR"},
        MappingCase{"EveryTenDaysUntilADate", ev("05", "01", "2025", "???", "10J", "x", "0", "", "31\",\"12\",\"2026"),
                    "FREQ=DAILY;INTERVAL=10;UNTIL=20261231"},
        MappingCase{"EveryTwoWeeks", ev("06", "01", "2025", "???", "02S"), "FREQ=WEEKLY;INTERVAL=2"},
        MappingCase{"EveryTwoWeeksOnItsWeekday", ev("06", "01", "2025", "LUN", "02S"), "FREQ=WEEKLY;INTERVAL=2"},
        MappingCase{"EveryTenDaysOnMondaysOnly", ev("06", "01", "2025", "LUN", "10J"),
                    "FREQ=DAILY;INTERVAL=10;BYDAY=MO"},
        MappingCase{"EveryThreeMonthsFromAStartLongAgo", ev("31", "01", "2004", "???", "03M"),
                    "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=31"},
        MappingCase{"EveryFourYearsOnTheLeapDay", ev("29", "02", "2000", "???", "04A"),
                    "FREQ=YEARLY;INTERVAL=4;BYMONTH=2;BYMONTHDAY=29"},
        MappingCase{"YearlyWrittenAsACycle", ev("12", "03", "1970", "???", "01A"),
                    "FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=12"},
        // What no RRULE of the export says: a list of the range's dates.
        MappingCase{"EasterMonday", ev("01", "00", "PAQU"), ""},
        MappingCase{"SundaysFromEaster", ev("00", "00", "PAQU", "DIM"), ""},
        MappingCase{"DigitWildcardDays", ev("2?", "??", "????"), "FREQ=DAILY;BYMONTHDAY=20,21,22,23,24,25,26,27,28,29"},
        MappingCase{"DigitWildcardDaysOfAMonth", ev("1?", "04", "????", "???", "???", "Mi-avril"),
                    "FREQ=DAILY;BYMONTH=4;BYMONTHDAY=10,11,12,13,14,15,16,17,18,19"},
        MappingCase{"DigitWildcardMonths", ev("15", "0?", "????"),
                    "FREQ=MONTHLY;BYMONTH=1,2,3,4,5,6,7,8,9;BYMONTHDAY=15"},
        MappingCase{"WeekdaysUpToAMonthOfEveryYear",
                    ev("??", "??", "????", "MER", "???", "Piscine (janvier à juin)", "0", "", "??\",\"06\",\"????"),
                    "FREQ=WEEKLY;BYMONTH=1,2,3,4,5,6;BYDAY=WE"},
        MappingCase{"DigitWildcardYears", ev("14", "07", "202?"), ""},
        MappingCase{"FirstWorkingWeek", ev("??", "??", "????", "1SE"), ""},
        MappingCase{"FirstWeekend", ev("??", "??", "????", "1WE"), ""},
        MappingCase{"PartialEndDate", ev("01", "??", "????", "???", "???", "x", "0", "", "??\",\"06\",\"????"),
                    "FREQ=MONTHLY;BYMONTH=1,2,3,4,5,6;BYMONTHDAY=1"},
        MappingCase{"EndOfEveryYearWithinAMonth",
                    ev("01", "??", "????", "???", "???", "x", "0", "", "15\",\"06\",\"????"), ""},
        MappingCase{"CycleOnAWildcardStart", ev("06", "??", "????", "???", "02M"), ""},
        MappingCase{"RankedRuleOnAGivenDay", ev("08", "??", "????", "2LU"), ""},
        MappingCase{"EndThatIsNoDate", ev("01", "??", "????", "???", "???", "x", "0", "", "31\",\"02\",\"2026"), ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IcsExport, OneDateIsAnEventWithoutRule)
{
    const auto events = IcsEventsOfLine(ev("17", "05", "2026"), QStringLiteral("Agenda.txt"), 0, kFrom, kLast);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].rule);
    EXPECT_TRUE(events[0].extraDates.empty());
    EXPECT_EQ(events[0].start, TDateTime::fromYmd(2026, 5, 17));
}

TEST(IcsExport, NothingForCommentsAndLinesOutsideTheRange)
{
    for (const QString &line : {QStringLiteral("; \"25\",\"12\",\"????\""), QString(), ev("17", "05", "2024"),
                                ev("31", "02", "????"), ev("01", "01", "2025", "???", "00J")})
        EXPECT_TRUE(IcsEventsOfLine(line, QStringLiteral("Agenda.txt"), 0, kFrom, kLast).empty()) << line.toStdString();
}

// Ages and anniversaries' names change every year: one event per text, each
// with its own dates and UID.
TEST(IcsExport, ALabelWithBracketsIsOneEventPerText)
{
    const QString birthday = ev("12", "03", "????", "???", "???", "Anniversaire de Paul ([A-1970] ans)", "7", "D");
    const auto events = IcsEventsOfLine(birthday, QStringLiteral("Agenda.txt"), 0, kFrom, kLast);
    ASSERT_EQ(events.size(), 4u);
    QStringList summaries;
    std::set<QString> uids;
    for (const TIcsEvent &e : events) {
        summaries << e.summary;
        uids.insert(e.uid);
        EXPECT_FALSE(e.rule);
        EXPECT_TRUE(e.extraDates.empty());
    }
    EXPECT_EQ(summaries, (QStringList{"Anniversaire de Paul (55 ans)", "Anniversaire de Paul (56 ans)",
                                      "Anniversaire de Paul (57 ans)", "Anniversaire de Paul (58 ans)"}));
    EXPECT_EQ(uids.size(), 4u);

    // A text shared by many dates is a series ending with the last of them.
    const QString monthly = ev("01", "??", "????", "???", "???", "Loyer [A]");
    const auto years = IcsEventsOfLine(monthly, QStringLiteral("Agenda.txt"), 0, kFrom, kLast);
    ASSERT_EQ(years.size(), 4u);
    ASSERT_TRUE(years[0].rule);
    EXPECT_EQ(years[0].rule->Text(), QStringLiteral("FREQ=MONTHLY;UNTIL=20251201;BYMONTHDAY=1"));
    EXPECT_EQ(years[0].summary, QStringLiteral("Loyer 2025"));
    EXPECT_EQ(eventHits(years, kFrom, TDateTime::fromYmd(2040, 1, 1)), lineHits(monthly, kFrom, kLast));
}

TEST(IcsExport, TheLevelIsAnAlarmThatManyDaysAhead)
{
    const auto alarmOf = [](const char *level, const char *flags) {
        const auto events = IcsEventsOfLine(ev("25", "12", "????", "???", "???", "x", level, flags),
                                            QStringLiteral("Agenda.txt"), 0, kFrom, kLast);
        EXPECT_EQ(events.size(), 1u);
        const TIcsEvent &e = events.front();
        return QStringLiteral("%1 %2 %3").arg(e.alarm).arg(e.alarmDays).arg(e.alarmDisplay);
    };
    EXPECT_EQ(alarmOf("7", "D"), QStringLiteral("1 7 1"));
    EXPECT_EQ(alarmOf("3", ""), QStringLiteral("1 3 0"));
    EXPECT_EQ(alarmOf("0", "D"), QStringLiteral("1 0 1")) << "the dialog of the day";
    EXPECT_EQ(alarmOf("-1", "D"), QStringLiteral("1 0 1"));
    EXPECT_EQ(alarmOf("0", "R"), QStringLiteral("0 0 0"));
}

// Every alarm is one that clients show, saying the label; an AUDIO alarm
// only beside it, with a sound. Imported back, the line keeps its level and
// its flag D, or its lack of one.
TEST(IcsExport, AlarmsAreShownAndComeBackAsTheyWere)
{
    for (const auto &[level, flags] : {std::pair{"3", ""}, std::pair{"7", "D"}, std::pair{"0", "D"}}) {
        const QString line = ev("25", "12", "????", "???", "???", "Noël", level, flags);
        std::vector<TIcsEvent> events = IcsEventsOfLine(line, QStringLiteral("Agenda.txt"), 0, kFrom, kLast);
        ASSERT_EQ(events.size(), 1u);
        const QString plain = QString::fromUtf8(IcsCalendarText(events, QDateTime(), QStringLiteral("x")));
        const QString trigger = QString::fromLatin1(level) == QLatin1String("0")
                                    ? QStringLiteral("TRIGGER:PT0S")
                                    : QStringLiteral("TRIGGER:-P%1D").arg(QLatin1String(level));
        EXPECT_TRUE(plain.contains(QStringLiteral("BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Noël\r\n") + trigger))
            << plain.toStdString();
        EXPECT_FALSE(plain.contains(QLatin1String("AUDIO"))) << "no AUDIO alarm without a sound";
        const TIcsImport back = ImportIcs(plain.toUtf8());
        ASSERT_EQ(back.events.size(), 1u);
        ASSERT_EQ(back.events[0].lines.size(), 1);
        const TAgendaRec original(line, QString()), imported(back.events[0].lines[0], QString());
        EXPECT_EQ(imported.Level, original.Level) << level;
        EXPECT_EQ(imported.D, original.D) << level;

        events[0].alarmSound = QStringLiteral("file:///usr/share/sounds/cloche.wav");
        const QString sound = QString::fromUtf8(IcsCalendarText(events, QDateTime(), QStringLiteral("x")));
        EXPECT_TRUE(sound.contains(QStringLiteral("BEGIN:VALARM\r\nACTION:AUDIO\r\n"
                                                  "ATTACH:file:///usr/share/sounds/cloche.wav\r\n")
                                   + trigger))
            << sound.toStdString();
        EXPECT_EQ(sound.count(QLatin1String("ACTION:DISPLAY")), 1);
    }
}

TEST(IcsExport, UidsAreStableAndOwnToEachLineAndFile)
{
    const QString line = ev("25", "12", "????", "???", "???", "Noël");
    const QStringList lines{line, line, ev("26", "12", "????")};
    const auto a = IcsEventsOfFile(lines, QStringLiteral("Agenda.txt"), kFrom, kLast);
    const auto b = IcsEventsOfFile(lines, QStringLiteral("Agenda.txt"), kFrom, kLast);
    const auto other = IcsEventsOfFile(lines, QStringLiteral("Agenda3.txt"), kFrom, kLast);
    ASSERT_EQ(a.size(), 3u);
    std::set<QString> uids;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].uid, b[i].uid);
        EXPECT_NE(a[i].uid, other[i].uid);
        EXPECT_TRUE(a[i].uid.endsWith(QLatin1String("@agenda")));
        uids.insert(a[i].uid);
    }
    EXPECT_EQ(uids.size(), 3u) << "the same line twice keeps two events";
    // Another range keeps the UID: the other program updates its copy.
    EXPECT_EQ(IcsEventsOfLine(line, QStringLiteral("Agenda.txt"), 0, kFrom.addDays(40), kLast)[0].uid, a[0].uid);
    // So do lines added, removed or moved elsewhere in the file.
    const QStringList edited{ev("01", "05", "????", "???", "???", "Muguet"), ev("26", "12", "????"), line,
                             ev("14", "07", "????"), line};
    const auto c = IcsEventsOfFile(edited, QStringLiteral("Agenda.txt"), kFrom, kLast);
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[1].uid, a[2].uid);
    EXPECT_EQ(c[2].uid, a[0].uid);
    EXPECT_EQ(c[4].uid, a[1].uid);
}

TEST(IcsExport, CalendarTextHasWhatEveryReaderNeeds)
{
    std::vector<TIcsEvent> events =
        IcsEventsOfLine(ev("01", "00", "PAQU", "???", "???", "Lundi de Pâques; férié", "2", "D"),
                        QStringLiteral("Agenda.txt"), 0, kFrom, kLast);
    const QByteArray text = IcsCalendarText(events, QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC),
                                            QStringLiteral("-//Velquor//Agenda//FR"));
    const QString t = QString::fromUtf8(text);
    for (
        const char *expected :
        {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velquor//Agenda//FR\r\n", "\r\nDTSTAMP:20250301T093000Z\r\n",
         "\r\nDTSTART;VALUE=DATE:20250421\r\n", "\r\nDTEND;VALUE=DATE:20250422\r\n",
         "\r\nRDATE;VALUE=DATE:20260406,20270329,20280417\r\n", "\r\nSUMMARY:Lundi de Pâques\\; férié\r\n",
         "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Lundi de Pâques\\; férié\r\nTRIGGER:-P2D\r\nEND:VALARM\r\n",
         "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nUID:") + events[0].uid + QStringLiteral("\r\n")));
}

} // namespace
} // namespace agenda
