// The import's mapping of iCalendar events to agenda lines: the lines each kind
// of event becomes, the events left out with their reason, the level and flag
// from alarms, and the round trip of realistic agenda lines through an export
// and an import, with the same dates and labels over the range.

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

// The dates' tables read labels as the SUMMARY alone; ImportLabels reads the rest.
TIcsImport importEvent(const QString &body, bool summaryOnly = true)
{
    QString text =
        QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\nBEGIN:VEVENT\r\nUID:1@test\r\n") + body;
    text.replace(QStringLiteral("|"), QStringLiteral("\r\n"));
    text += QStringLiteral("\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    TIcsImportOptions options;
    options.summaryOnly = summaryOnly;
    return ImportIcs(text.toUtf8(), options);
}

struct ImportCase {
    const char *name;
    const char *event;   // content lines separated by "|"
    QStringList lines;   // the agenda lines, or
    const char *problem; // a part of the reason it is left out
};

void PrintTo(const ImportCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImportMapping : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportMapping, WritesTheLinesOrSaysWhy)
{
    const ImportCase &c = GetParam();
    const TIcsImport result = importEvent(QString::fromUtf8(c.event));
    ASSERT_TRUE(result.error.isEmpty());
    ASSERT_EQ(result.events.size(), 1u);
    const TIcsEventLines &e = result.events[0];
    if (*c.problem) {
        EXPECT_TRUE(e.lines.isEmpty()) << e.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(e.problem.contains(QString::fromUtf8(c.problem))) << e.problem.toStdString();
        return;
    }
    EXPECT_TRUE(e.problem.isEmpty()) << e.problem.toStdString();
    EXPECT_EQ(e.lines, c.lines);
}

QString line(const char *fields)
{
    return QString::fromUtf8(fields);
}

// One dated line per date ("DDMMYYYY ..."), labelled x.
QStringList dated(const char *dates)
{
    QStringList lines;
    for (const QString &d : QString::fromLatin1(dates).split(QLatin1Char(' ')))
        lines << QStringLiteral(R"("%1","%2","%3","???","???","0","","","x","??","??","????")")
                     .arg(d.mid(0, 2), d.mid(2, 2), d.mid(4, 4));
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    IcsImport, ImportMapping,
    testing::Values(
        ImportCase{"OneDay",
                   "DTSTART;VALUE=DATE:20250312|SUMMARY:Dentiste",
                   {line(R"L("12","03","2025","???","???","0","","","Dentiste","??","??","????")L")},
                   ""},
        ImportCase{"TimedEventKeepsItsLocalDay",
                   "DTSTART:20250311T233000Z|SUMMARY:Vol de nuit",
                   {line(R"L("12","03","2025","???","???","0","","","Vol de nuit","??","??","????")L")},
                   ""},
        ImportCase{"SeveralDays",
                   "DTSTART;VALUE=DATE:20250801|DTEND;VALUE=DATE:20250816|SUMMARY:Congés",
                   {line(R"L("01","08","2025","???","01J","0","","","Congés","15","08","2025")L")},
                   ""},
        ImportCase{"Yearly",
                   "DTSTART;VALUE=DATE:19700312|RRULE:FREQ=YEARLY|SUMMARY:Anniversaire de Paul",
                   {line(R"L("12","03","1970","???","01A","0","","","Anniversaire de Paul","??","??","????")L")},
                   ""},
        ImportCase{"MonthlyByDayUntil",
                   "DTSTART;VALUE=DATE:20250105|RRULE:FREQ=MONTHLY;UNTIL=20251231|SUMMARY:Loyer",
                   {line(R"L("05","01","2025","???","01M","0","","","Loyer","31","12","2025")L")},
                   ""},
        ImportCase{"MonthlyLastWeekday",
                   "DTSTART;VALUE=DATE:20250131|RRULE:FREQ=MONTHLY;BYDAY=-1FR|SUMMARY:Bilan",
                   {line(R"L("31","01","2025","VE1","???","0","","","Bilan","??","??","????")L")},
                   ""},
        // DTSTART off the rule is no occurrence.
        ImportCase{"MonthlySecondMondayStartingBeforeIt",
                   "DTSTART;VALUE=DATE:20250101|RRULE:FREQ=MONTHLY;BYDAY=2MO|SUMMARY:Réunion",
                   {line(R"L("13","01","2025","2LU","???","0","","","Réunion","??","??","????")L")},
                   ""},
        ImportCase{"Weekly",
                   "DTSTART;VALUE=DATE:20250106|RRULE:FREQ=WEEKLY|SUMMARY:Piscine",
                   {line(R"L("06","01","2025","LUN","???","0","","","Piscine","??","??","????")L")},
                   ""},
        ImportCase{"WorkingDays",
                   "DTSTART;VALUE=DATE:20250106|RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;COUNT=10|SUMMARY:Stage",
                   {line(R"L("06","01","2025","SEM","???","0","","","Stage","17","01","2025")L")},
                   ""},
        ImportCase{"TwoWeekdays",
                   "DTSTART;VALUE=DATE:20250106|RRULE:FREQ=WEEKLY;BYDAY=MO,TH|SUMMARY:Cours",
                   {line(R"L("06","01","2025","LUN","???","0","","","Cours","??","??","????")L"),
                    line(R"L("06","01","2025","JEU","???","0","","","Cours","??","??","????")L")},
                   ""},
        ImportCase{"EveryTwoWeeksOnTwoDays",
                   "DTSTART;VALUE=DATE:20250106|RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE|SUMMARY:Garde",
                   {line(R"L("06","01","2025","???","02S","0","","","Garde","??","??","????")L"),
                    line(R"L("08","01","2025","???","02S","0","","","Garde","??","??","????")L")},
                   ""},
        ImportCase{"EveryTenDays",
                   "DTSTART;VALUE=DATE:20250105|RRULE:FREQ=DAILY;INTERVAL=10;UNTIL=20251231|SUMMARY:Arrosage",
                   {line(R"L("05","01","2025","???","10J","0","","","Arrosage","31","12","2025")L")},
                   ""},
        ImportCase{"EveryFourYears",
                   "DTSTART;VALUE=DATE:20240229|RRULE:FREQ=YEARLY;INTERVAL=4|SUMMARY:Bissextile",
                   {line(R"L("29","02","2024","???","04A","0","","","Bissextile","??","??","????")L")},
                   ""},
        ImportCase{"LastSundayOfMayEveryYear",
                   "DTSTART;VALUE=DATE:20250525|RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=-1SU|SUMMARY:Fête des mères",
                   {line(R"L("??","05","????","DI1","???","0","","","Fête des mères","??","??","????")L")},
                   ""},
        ImportCase{"RdatesAreSingleDates",
                   "DTSTART;VALUE=DATE:20250421|RDATE;VALUE=DATE:20260406,20270329|SUMMARY:Lundi de Pâques",
                   {line(R"L("21","04","2025","???","???","0","","","Lundi de Pâques","??","??","????")L"),
                    line(R"L("06","04","2026","???","???","0","","","Lundi de Pâques","??","??","????")L"),
                    line(R"L("29","03","2027","???","???","0","","","Lundi de Pâques","??","??","????")L")},
                   ""},
        ImportCase{"AlarmDaysAheadIsTheLevelAndDisplayTheFlag",
                   "DTSTART;VALUE=DATE:20250312|SUMMARY:Anniversaire|BEGIN:VALARM|ACTION:AUDIO|TRIGGER:-P2D|END:VALARM|"
                   "BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:x|TRIGGER;RELATED=START:-P1W|END:VALARM",
                   {line(R"L("12","03","2025","???","???","7","D","","Anniversaire","??","??","????")L")},
                   ""},
        ImportCase{"AlarmMinutesBeforeATimedEvent",
                   "DTSTART;TZID=Europe/Paris:20250312T100000|SUMMARY:Rendez-vous|BEGIN:VALARM|ACTION:DISPLAY|"
                   "DESCRIPTION:x|TRIGGER:-PT15M|END:VALARM",
                   {line(R"L("12","03","2025","???","???","0","D","","Rendez-vous","??","??","????")L")},
                   ""},
        // UNTIL is an instant: an occurrence whose start is after it is not one.
        ImportCase{"FloatingUntilBeforeTheLastDaysTime",
                   "DTSTART:20270104T070000|RRULE:FREQ=DAILY;UNTIL=20270111T000000|SUMMARY:Gym",
                   {line(R"L("04","01","2027","???","01J","0","","","Gym","10","01","2027")L")},
                   ""},
        ImportCase{"FloatingUntilAtTheLastDaysTime",
                   "DTSTART:20270104T070000|RRULE:FREQ=DAILY;UNTIL=20270111T070000|SUMMARY:Gym",
                   {line(R"L("04","01","2027","???","01J","0","","","Gym","11","01","2027")L")},
                   ""},
        ImportCase{"UtcUntilOfAZonedStart",
                   "DTSTART;TZID=Europe/Paris:20270115T090000|RRULE:FREQ=WEEKLY;UNTIL=20270305T000000Z|SUMMARY:Yoga",
                   {line(R"L("15","01","2027","VEN","???","0","","","Yoga","04","03","2027")L")},
                   ""},
        ImportCase{"UtcUntilJustAfterAZonedStartInSummer",
                   "DTSTART;TZID=Europe/Paris:20270607T183000|RRULE:FREQ=WEEKLY;UNTIL=20270628T163000Z|SUMMARY:Yoga",
                   {line(R"L("07","06","2027","LUN","???","0","","","Yoga","28","06","2027")L")},
                   ""},
        ImportCase{"UtcUntilJustBeforeAZonedStartInSummer",
                   "DTSTART;TZID=Europe/Paris:20270607T183000|RRULE:FREQ=WEEKLY;UNTIL=20270628T162959Z|SUMMARY:Yoga",
                   {line(R"L("07","06","2027","LUN","???","0","","","Yoga","27","06","2027")L")},
                   ""},
        ImportCase{
            "UtcUntilOfAZoneWhoseDayIsNotTheUsers",
            "DTSTART;TZID=America/New_York:20270104T200000|RRULE:FREQ=DAILY;UNTIL=20270108T000000Z|SUMMARY:Appel",
            {line(R"L("05","01","2027","???","01J","0","","","Appel","07","01","2027")L")},
            ""},
        ImportCase{
            "LabelKeepsQuotesAndLosesBrackets",
            "DTSTART;VALUE=DATE:20250312|SUMMARY:Le \"grand\" [projet]\\, suite",
            {line(R"L("12","03","2025","???","???","0","","","Le ""grand"" (projet), suite","??","??","????")L")},
            ""},
        // Finite rules without a line of their own: one dated line per date.
        ImportCase{"EveryTwoMonthsOnTuesdaysCounted",
                   "DTSTART;VALUE=DATE:20250107|RRULE:FREQ=MONTHLY;INTERVAL=2;BYDAY=TU;COUNT=5|SUMMARY:x",
                   dated("07012025 14012025 21012025 28012025 04032025"), ""},
        ImportCase{"LastWorkingDayCounted",
                   "DTSTART;VALUE=DATE:20250131|RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=3|SUMMARY:x",
                   dated("31012025 28022025 31032025"), ""},
        ImportCase{"ThirdToLastDayUntil",
                   "DTSTART;VALUE=DATE:20250129|RRULE:FREQ=MONTHLY;BYMONTHDAY=-3;UNTIL=20250430|SUMMARY:x",
                   dated("29012025 26022025 29032025 28042025"), ""},
        ImportCase{"EveryThreeYearsInMayAndNovember",
                   "DTSTART;VALUE=DATE:20250510|RRULE:FREQ=YEARLY;INTERVAL=3;BYMONTH=5,11;COUNT=4|SUMMARY:x",
                   {line(R"L("10","05","2025","???","03A","0","","","x","10","11","2028")L"),
                    line(R"L("10","11","2025","???","03A","0","","","x","10","11","2028")L")},
                   ""},
        ImportCase{"EveryThreeYearsOnTheFirstSundayOfMayAndNovember",
                   "DTSTART;VALUE=DATE:20250504|RRULE:FREQ=YEARLY;INTERVAL=3;BYMONTH=5,11;BYDAY=1SU;COUNT=4|SUMMARY:x",
                   dated("04052025 02112025 07052028 05112028"), ""},
        ImportCase{"DayOfTheYearCounted",
                   "DTSTART;VALUE=DATE:20240101|RRULE:FREQ=YEARLY;BYYEARDAY=100;COUNT=2|SUMMARY:x",
                   dated("09042024 10042025"), ""},
        // A wildcard line would also hold 04/03/2027.
        ImportCase{"ThursdaysOfMarchCounted",
                   "DTSTART;VALUE=DATE:20270311|RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=TH;COUNT=6|SUMMARY:x",
                   dated("11032027 18032027 25032027 02032028 09032028 16032028"), ""},
        ImportCase{"MoreDatesThanLinesAllowed",
                   "DTSTART;VALUE=DATE:20250131|RRULE:FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=1001|SUMMARY:x",
                   {},
                   "donne plus de 1000 dates, le plus que l'import écrit une par ligne"},
        // Exceptions: a finite set loses its dates, an endless line is cut.
        ImportCase{
            "ExceptionsOfAFiniteRule",
            "DTSTART;VALUE=DATE:20250106|RRULE:FREQ=WEEKLY;COUNT=4|EXDATE;VALUE=DATE:20250113,20250203|SUMMARY:x",
            dated("06012025 20012025 27012025"), ""},
        ImportCase{"ExceptionsCutAnEndlessLine",
                   "DTSTART;VALUE=DATE:20250106|RRULE:FREQ=WEEKLY|EXDATE;VALUE=DATE:20250113|SUMMARY:x",
                   {line(R"L("06","01","2025","LUN","???","0","","","x","12","01","2025")L"),
                    line(R"L("20","01","2025","LUN","???","0","","","x","??","??","????")L")},
                   ""},
        ImportCase{"ExceptionsCutEveryOtherWeekOnTwoDays",
                   "DTSTART;TZID=Europe/Paris:20250106T183000|RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE|"
                   "EXDATE;TZID=Europe/Paris:20250120T183000,20250122T183000|EXDATE:20250205T173000Z|SUMMARY:x",
                   {line(R"L("06","01","2025","???","02S","0","","","x","19","01","2025")L"),
                    line(R"L("08","01","2025","???","02S","0","","","x","19","01","2025")L"),
                    line(R"L("03","02","2025","???","02S","0","","","x","04","02","2025")L"),
                    line(R"L("17","02","2025","???","02S","0","","","x","??","??","????")L"),
                    line(R"L("19","02","2025","???","02S","0","","","x","??","??","????")L")},
                   ""},
        ImportCase{"ExceptionsOfAWildcardLine",
                   "DTSTART;VALUE=DATE:20250525|RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=-1SU|EXDATE;VALUE=DATE:20260531|"
                   "SUMMARY:x",
                   {},
                   "EXDATE"},
        ImportCase{"ExceptionRuleOfAFiniteRule",
                   "DTSTART;VALUE=DATE:20250109|RRULE:FREQ=DAILY;COUNT=7|EXRULE:FREQ=WEEKLY;BYDAY=SA,SU|SUMMARY:x",
                   dated("09012025 10012025 13012025 14012025 15012025"), ""},
        ImportCase{"ExceptionRuleWithoutEnd",
                   "DTSTART;VALUE=DATE:20250109|RRULE:FREQ=DAILY|EXRULE:FREQ=WEEKLY;BYDAY=SA,SU|SUMMARY:x",
                   {},
                   "EXRULE"},
        ImportCase{
            "DatesAndPeriodsLessExceptions",
            "DTSTART:20250312T100000Z|RDATE;VALUE=PERIOD:20250320T100000Z/PT1H,20250401T230000Z/20250402T010000Z|"
            "EXDATE:20250312T100000Z|SUMMARY:x",
            dated("20032025 02042025"), ""},
        ImportCase{"ChangedOccurrenceIsADayOfItsOwn",
                   "DTSTART;VALUE=DATE:20250115|RECURRENCE-ID;VALUE=DATE:20250113|SUMMARY:x", dated("15012025"), ""},
        ImportCase{"SetPositions",
                   "DTSTART;VALUE=DATE:20250131|RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1|SUMMARY:x",
                   {},
                   "BYSETPOS"},
        ImportCase{"LastDayOfTheMonth",
                   "DTSTART;VALUE=DATE:20250131|RRULE:FREQ=MONTHLY;BYMONTHDAY=-1|SUMMARY:x",
                   {},
                   "il compte les jours depuis la fin du mois"},
        ImportCase{"RankWithinTheYear",
                   "DTSTART;VALUE=DATE:20250519|RRULE:FREQ=YEARLY;BYDAY=20MO|SUMMARY:x",
                   {},
                   "il compte les jours de la semaine dans l'année"},
        ImportCase{"IntervalTooLong", "DTSTART;VALUE=DATE:20250101|RRULE:FREQ=DAILY;INTERVAL=100|SUMMARY:x", {}, "99"},
        ImportCase{"Hourly", "DTSTART:20250101T100000|RRULE:FREQ=HOURLY|SUMMARY:x", {}, "HOURLY"},
        ImportCase{"Cancelled", "DTSTART;VALUE=DATE:20250101|STATUS:CANCELLED|SUMMARY:x", {}, "il est annulé"},
        ImportCase{"NoStart", "SUMMARY:x", {}, "DTSTART"},
        ImportCase{"StartThatIsNoDate", "DTSTART:demain|SUMMARY:x", {}, "son DTSTART « demain » n'est pas une date"}),
    [](const auto &info) { return std::string(info.param.name); });

struct LabelCase {
    const char *name;
    const char *event; // content lines separated by "|"
    const char *label;
    const char *leftOut;
};

void PrintTo(const LabelCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImportLabels : public testing::TestWithParam<LabelCase> {};

// What a user reads of an event is in its label, what is not is named.
TEST_P(ImportLabels, HoldTheTimeAndPlaceAndNameTheRest)
{
    const LabelCase &c = GetParam();
    const TIcsImport r = importEvent(QString::fromUtf8(c.event), false);
    ASSERT_EQ(r.events.size(), 1u);
    ASSERT_FALSE(r.events[0].lines.isEmpty()) << r.events[0].problem.toStdString();
    for (const QString &l : r.events[0].lines)
        EXPECT_EQ(TAgendaRec(l, QString()).Label, QString::fromUtf8(c.label));
    EXPECT_EQ(r.events[0].leftOut, QString::fromUtf8(c.leftOut));
    EXPECT_TRUE(r.events[0].name.contains(QStringLiteral("Réunion d'équipe")) || !*c.leftOut)
        << "the messages name the event by its summary";
}

INSTANTIATE_TEST_SUITE_P(
    IcsImport, ImportLabels,
    testing::Values(LabelCase{"TimedWithPlace",
                              "DTSTART;TZID=Europe/Paris:20250312T091500|DTEND;TZID=Europe/Paris:20250312T100000|"
                              "SUMMARY:Réunion d'équipe|LOCATION:Salle 3",
                              "09:15 Réunion d'équipe — Salle 3", ""},
                    LabelCase{"UtcTimeIsLocal",
                              "DTSTART:20250701T061500Z|RRULE:FREQ=WEEKLY;COUNT=3|SUMMARY:Réunion d'équipe",
                              "08:15 Réunion d'équipe", ""},
                    LabelCase{"AllDayWithoutTime",
                              "DTSTART;VALUE=DATE:20250312|SUMMARY:Salon|LOCATION:Parc des expositions",
                              "Salon — Parc des expositions", ""},
                    LabelCase{"WhatTheLineCannotHold",
                              "DTSTART:20250312T091500|SUMMARY:Réunion d'équipe|DESCRIPTION:Ordre du jour\\, budget|"
                              "ATTENDEE:mailto:a@example.org|ATTENDEE:mailto:b@example.org|URL:https://example.org/r",
                              "09:15 Réunion d'équipe", "DESCRIPTION, 2 ATTENDEE, URL"},
                    LabelCase{"NoSummary", "DTSTART:20250312T140000|LOCATION:Mairie", "14:00 — Mairie", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// A zone of the file's own, named as no zone of the system is: New York's
// rules since 2007.
const char *const kEastern = "BEGIN:VTIMEZONE|TZID:Heure de l'Est|"
                             "BEGIN:STANDARD|DTSTART:20071104T020000|RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU|"
                             "TZOFFSETFROM:-0400|TZOFFSETTO:-0500|END:STANDARD|"
                             "BEGIN:DAYLIGHT|DTSTART:20070311T020000|RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU|"
                             "TZOFFSETFROM:-0500|TZOFFSETTO:-0400|END:DAYLIGHT|END:VTIMEZONE|";

struct ZoneCase {
    const char *name;
    const char *zones; // VTIMEZONEs, content lines separated by "|"
    const char *event;
    const char *userZone; // --tz; empty: the machine's (Europe/Paris)
    const char *line;
    const char *note; // a part of the note, or empty for none
};

void PrintTo(const ZoneCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImportZones : public testing::TestWithParam<ZoneCase> {};

TEST_P(ImportZones, ReadEachTimeInItsZoneAndTakeTheUsersDay)
{
    const ZoneCase &c = GetParam();
    QString text = QStringLiteral("BEGIN:VCALENDAR|VERSION:2.0|") + QString::fromUtf8(c.zones)
                   + QStringLiteral("BEGIN:VEVENT|UID:1|SUMMARY:x|") + QString::fromUtf8(c.event)
                   + QStringLiteral("|END:VEVENT|END:VCALENDAR|");
    text.replace(QStringLiteral("|"), QStringLiteral("\r\n"));
    TIcsImportOptions options;
    if (*c.userZone)
        options.zone = QTimeZone(c.userZone);
    const TIcsImport r = ImportIcs(text.toUtf8(), options);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_TRUE(r.events[0].problem.isEmpty()) << r.events[0].problem.toStdString();
    EXPECT_EQ(r.events[0].lines, QStringList{line(c.line)});
    if (*c.note)
        EXPECT_TRUE(r.events[0].note.contains(QString::fromUtf8(c.note))) << r.events[0].note.toStdString();
    else
        EXPECT_TRUE(r.events[0].note.isEmpty()) << r.events[0].note.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    IcsImport, ImportZones,
    testing::Values(
        // 20 March: summer time in New York, not yet in Paris.
        ZoneCase{"FileZoneInItsSummer", kEastern, "DTSTART;TZID=Heure de l'Est:20250320T200000", "",
                 R"L("21","03","2025","???","???","0","","","01:00 x","??","??","????")L", ""},
        ZoneCase{"FileZoneInItsWinter", kEastern, "DTSTART;TZID=Heure de l'Est:20250115T200000", "",
                 R"L("16","01","2025","???","???","0","","","02:00 x","??","??","????")L", ""},
        // khal writes only the changes around its event: the system's rules hold every year.
        ZoneCase{"KnownNameOverAShortVtimezone",
                 "BEGIN:VTIMEZONE|TZID:Europe/Paris|BEGIN:STANDARD|DTSTART:20261025T030000|TZOFFSETFROM:+0200|"
                 "TZOFFSETTO:+0100|END:STANDARD|BEGIN:DAYLIGHT|DTSTART:20270328T020000|TZOFFSETFROM:+0100|"
                 "TZOFFSETTO:+0200|END:DAYLIGHT|END:VTIMEZONE|",
                 "DTSTART;TZID=Europe/Paris:20281215T090000", "",
                 R"L("15","12","2028","???","???","0","","","09:00 x","??","??","????")L", ""},
        ZoneCase{"IanaName", "", "DTSTART;TZID=America/New_York:20250320T200000", "",
                 R"L("21","03","2025","???","???","0","","","01:00 x","??","??","????")L", ""},
        ZoneCase{"WindowsName", "", "DTSTART;TZID=Eastern Standard Time:20250320T200000", "",
                 R"L("21","03","2025","???","???","0","","","01:00 x","??","??","????")L", ""},
        ZoneCase{"UnknownIsUtc", "", "DTSTART;TZID=Nulle part:20250320T200000", "",
                 R"L("20","03","2025","???","???","0","","","21:00 x","??","??","????")L",
                 "son fuseau horaire « Nulle part » est inconnu : ses heures sont lues en UTC"},
        ZoneCase{"UnknownIsTheFilesFirstZone", kEastern, "DTSTART;TZID=Nulle part:20250320T200000", "",
                 R"L("21","03","2025","???","???","0","","","01:00 x","??","??","????")L",
                 "ses heures sont lues dans « Heure de l'Est », le premier du calendrier"},
        // UNTIL across New York's change of time, compared in its own zone.
        ZoneCase{"UntilInAFileZone", kEastern,
                 "DTSTART;TZID=Heure de l'Est:20250303T200000|RRULE:FREQ=DAILY;UNTIL=20250312T003000Z", "",
                 R"L("04","03","2025","???","01J","0","","","02:00 x","12","03","2025")L", ""},
        ZoneCase{"TheUsersZone", "", "DTSTART:20250320T010000Z", "America/New_York",
                 R"L("19","03","2025","???","???","0","","","21:00 x","??","??","????")L", ""},
        ZoneCase{"FloatingIsTheUsersLocalTime", "", "DTSTART:20250320T090000", "America/New_York",
                 R"L("20","03","2025","???","???","0","","","09:00 x","??","??","????")L", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IcsImport, NotesWhatIsLostAndKeepsTheRest)
{
    const TIcsImport r = importEvent(
        QStringLiteral("DTSTART;VALUE=DATE:20250801|DTEND;VALUE=DATE:20250803|RRULE:FREQ=YEARLY|SUMMARY:Festival"));
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].lines,
              QStringList{line(R"L("01","08","2025","???","01A","0","","","Festival","??","??","????")L")});
    EXPECT_TRUE(
        r.events[0].note.contains(QStringLiteral("seul le premier des 2 jours de chaque occurrence est gardé")));
    EXPECT_TRUE(r.events[0].name.contains(QLatin1String("Festival")));

    const TIcsImport garbage = ImportIcs("This is not a calendar\r\n");
    EXPECT_FALSE(garbage.error.isEmpty());
    EXPECT_TRUE(garbage.events.empty());
}

// A VEVENT where iCalendar allows none is not read, but named with its SUMMARY,
// its line and its UID, and why; a VCALENDAR after another is read, as a stream
// may hold several. The event "Perdu" is the one placed; "Gardé" is read.
struct PlacementCase {
    const char *name;
    const char *text;    // content lines separated by "|"
    int line;            // the line of Perdu's BEGIN:VEVENT
    const char *problem; // a part of the reason; empty: Perdu is read
    int read;            // how many events give lines
};

void PrintTo(const PlacementCase &c, std::ostream *os)
{
    *os << c.name;
}

class IcsImportPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(IcsImportPlacement, ReadsOrNamesEveryEvent)
{
    const PlacementCase &c = GetParam();
    QString text = QString::fromUtf8(c.text);
    text.replace(QStringLiteral("GARDE"),
                 QStringLiteral("BEGIN:VEVENT|DTSTART;VALUE=DATE:20250312|SUMMARY:Gardé|END:VEVENT"));
    text.replace(QStringLiteral("PERDU"),
                 QStringLiteral("BEGIN:VEVENT|UID:p@test|DTSTART;VALUE=DATE:20250401|SUMMARY:Perdu|END:VEVENT"));
    text.replace(QStringLiteral("|"), QStringLiteral("\r\n"));
    const TIcsImport r = ImportIcs((text + QStringLiteral("\r\n")).toUtf8());
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(QLatin1Char('\n')).toStdString();
    int read = 0;
    const TIcsEventLines *perdu = nullptr;
    for (const TIcsEventLines &e : r.events) {
        read += e.lines.isEmpty() ? 0 : 1;
        if (e.name.contains(QLatin1String("Perdu")))
            perdu = &e;
    }
    EXPECT_EQ(read, c.read);
    ASSERT_NE(perdu, nullptr) << "the event is neither read nor named";
    if (!*c.problem) {
        EXPECT_TRUE(perdu->problem.isEmpty()) << perdu->problem.toStdString();
        EXPECT_EQ(perdu->lines,
                  QStringList{line(R"L("01","04","2025","???","???","0","","","Perdu","??","??","????")L")});
        return;
    }
    EXPECT_TRUE(perdu->lines.isEmpty());
    EXPECT_EQ(perdu->name, QStringLiteral("« Perdu » (ligne %1, UID p@test)").arg(c.line));
    EXPECT_TRUE(perdu->problem.contains(QString::fromUtf8(c.problem))) << perdu->problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    IcsImport, IcsImportPlacement,
    testing::Values(
        PlacementCase{"InATodo", "BEGIN:VCALENDAR|GARDE|BEGIN:VTODO|SUMMARY:t|PERDU|END:VTODO|END:VCALENDAR", 8,
                      "il se trouve dans un VTODO (ligne 6), où iCalendar ne permet aucun événement", 1},
        PlacementCase{
            "InAnotherEvent",
            "BEGIN:VCALENDAR|BEGIN:VEVENT|DTSTART;VALUE=DATE:20250312|SUMMARY:Gardé|PERDU|END:VEVENT|END:VCALENDAR", 5,
            "il se trouve dans un autre VEVENT (ligne 2)", 1},
        PlacementCase{
            "InAnAlarm",
            "BEGIN:VCALENDAR|BEGIN:VEVENT|DTSTART;VALUE=DATE:20250312|SUMMARY:Gardé|BEGIN:VALARM|PERDU|END:VALARM|END:VEVENT|END:VCALENDAR",
            6, "il se trouve dans un VALARM (ligne 5)", 1},
        PlacementCase{"InANestedCalendar", "BEGIN:VCALENDAR|GARDE|BEGIN:VCALENDAR|PERDU|END:VCALENDAR|END:VCALENDAR", 7,
                      "il se trouve dans un VCALENDAR imbriqué (ligne 6)", 1},
        PlacementCase{"InAJournal", "BEGIN:VCALENDAR|BEGIN:VJOURNAL|PERDU|END:VJOURNAL|GARDE|END:VCALENDAR", 3,
                      "il se trouve dans un VJOURNAL (ligne 2)", 1},
        PlacementCase{
            "InATimeZone",
            "BEGIN:VCALENDAR|BEGIN:VTIMEZONE|TZID:x|BEGIN:STANDARD|PERDU|END:STANDARD|END:VTIMEZONE|END:VCALENDAR", 5,
            "il se trouve dans un STANDARD (ligne 4)", 0},
        PlacementCase{"InAnExtension", "BEGIN:VCALENDAR|BEGIN:X-GROUPE|PERDU|END:X-GROUPE|END:VCALENDAR", 3,
                      "il se trouve dans un X-GROUPE (ligne 2)", 0},
        PlacementCase{"AfterTheCalendar", "BEGIN:VCALENDAR|GARDE|END:VCALENDAR|PERDU", 7,
                      "il vient après le END:VCALENDAR de la ligne 6, hors de tout calendrier", 1},
        PlacementCase{"BeforeTheCalendar", "PERDU|BEGIN:VCALENDAR|GARDE|END:VCALENDAR", 1,
                      "il est hors de tout VCALENDAR", 1},
        PlacementCase{"InASecondCalendar", "BEGIN:VCALENDAR|GARDE|END:VCALENDAR|BEGIN:VCALENDAR|PERDU|END:VCALENDAR", 8,
                      "", 2}),
    [](const auto &info) { return std::string(info.param.name); });

// A changed occurrence moves its day out of its series, wherever it comes in
// the file; a cancelled one only takes it out.
TEST(IcsImport, ChangedOccurrencesMoveTheirDayOutOfTheSeries)
{
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                            "BEGIN:VEVENT\r\nUID:s@test\r\nRECURRENCE-ID;TZID=Europe/Paris:20250113T183000\r\n"
                            "DTSTART;TZID=Europe/Paris:20250115T190000\r\nSUMMARY:Piscine\r\nEND:VEVENT\r\n"
                            "BEGIN:VEVENT\r\nUID:s@test\r\nDTSTART;TZID=Europe/Paris:20250106T183000\r\n"
                            "RRULE:FREQ=WEEKLY\r\nSUMMARY:Piscine\r\nEND:VEVENT\r\n"
                            "BEGIN:VEVENT\r\nUID:s@test\r\nRECURRENCE-ID:20250127T173000Z\r\nSTATUS:CANCELLED\r\n"
                            "DTSTART;TZID=Europe/Paris:20250127T183000\r\nSUMMARY:Piscine\r\nEND:VEVENT\r\n"
                            "END:VCALENDAR\r\n";
    TIcsImportOptions options;
    options.summaryOnly = true;
    const TIcsImport whole = ImportIcs(text, options);
    ASSERT_EQ(whole.events.size(), 3u);
    for (const TIcsEventLines &e : whole.events)
        EXPECT_TRUE(e.problem.isEmpty()) << e.problem.toStdString();
    EXPECT_EQ(whole.events[0].lines,
              QStringList{line(R"L("15","01","2025","???","???","0","","","Piscine","??","??","????")L")});
    EXPECT_EQ(whole.events[1].lines,
              (QStringList{line(R"L("06","01","2025","LUN","???","0","","","Piscine","12","01","2025")L"),
                           line(R"L("20","01","2025","LUN","???","0","","","Piscine","26","01","2025")L"),
                           line(R"L("03","02","2025","LUN","???","0","","","Piscine","??","??","????")L")}));
    EXPECT_TRUE(whole.events[2].lines.isEmpty());

    // Read in pieces, after a scan of the changed occurrences.
    TIcsChangeScanner scanner;
    scanner.Add(QByteArrayView(text).first(100));
    scanner.Add(QByteArrayView(text).sliced(100));
    options.changed = scanner.Finish();
    std::vector<TIcsEventLines> pieces;
    TIcsImporter importer([&pieces](TIcsEventLines &&e) { pieces.push_back(std::move(e)); }, [](const QString &) {},
                          options);
    importer.Add(text);
    EXPECT_TRUE(importer.Finish().isEmpty());
    ASSERT_EQ(pieces.size(), 3u);
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i].lines, whole.events[i].lines) << i;
}

// Read in pieces of any size, a calendar gives what it gives read whole, with
// the same warnings: content lines, folds and CR LF cut anywhere.
TEST(IcsImport, ReadInPiecesGivesWhatTheWholeGives)
{
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                            "BEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:20250312\r\nRRULE:FREQ=YEARLY\r\n"
                            "SUMMARY:Anniversaire de Zo\xc3\r\n \xa9 et de\r\n\t Paul\r\n"
                            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-P2D\r\nEND:VALARM\r\nEND:VEVENT\n"
                            "no content line\r\n\r\n"
                            "BEGIN:VTODO\r\nBEGIN:VEVENT\r\nSUMMARY:Dans la t\xc3\xa2"
                            "che\r\nEND:VEVENT\r\nEND:VTODO\r\n"
                            "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250106\r\nRRULE:FREQ=WEEKLY\r\nEXDATE:20250113\r\n"
                            "SUMMARY:Piscine\r\nEND:VEVENT\r\nEND:VTODO\r\n"
                            "BEGIN:VEVENT\r\nDTSTART:20250401T100000Z\r\nSUMMARY:Jamais ferm\xc3\xa9";
    const TIcsImport whole = ImportIcs(text);
    ASSERT_EQ(whole.events.size(), 4u);
    EXPECT_EQ(whole.events[0].lines,
              QStringList{line(
                  R"L("12","03","2025","???","01A","2","D","","Anniversaire de Zoé et de Paul","??","??","????")L")});
    EXPECT_EQ(whole.warnings.size(), 4) << whole.warnings.join(QLatin1Char('\n')).toStdString();
    for (const qsizetype size : {1, 2, 3, 5, 7, 16, 100}) {
        TIcsImport pieces;
        TIcsImporter importer([&pieces](TIcsEventLines &&e) { pieces.events.push_back(std::move(e)); },
                              [&pieces](const QString &w) { pieces.warnings << w; });
        for (qsizetype at = 0; at < text.size(); at += size)
            importer.Add(QByteArrayView(text).sliced(at, std::min(size, text.size() - at)));
        pieces.error = importer.Finish();
        EXPECT_EQ(pieces.error, whole.error) << size;
        EXPECT_EQ(pieces.warnings, whole.warnings) << size;
        ASSERT_EQ(pieces.events.size(), whole.events.size()) << size;
        for (size_t i = 0; i < whole.events.size(); ++i) {
            EXPECT_EQ(pieces.events[i].lines, whole.events[i].lines) << size << " " << i;
            EXPECT_EQ(pieces.events[i].name, whole.events[i].name) << size << " " << i;
            EXPECT_EQ(pieces.events[i].problem, whole.events[i].problem) << size << " " << i;
        }
    }
}

// Realistic agenda lines exported over three years, imported back: the
// imported lines give the same dates with the same labels over the range.
TEST(IcsImport, AnExportComesBackWithTheSameDatesAndLabels)
{
    const QStringList lines{
        line(R"L("12","03","????","???","???","7","D","","Anniversaire de Paul ([A-1970] ans)","??","??","????")L"),
        line(R"L("14","06","1999","???","01A","0","","","Noces [A-1999:M]","??","??","????")L"),
        line(R"L("01","00","PAQU","???","???","2","lc","","Lundi de Pâques","??","??","????")L"),
        line(R"L("39","00","PAQU","???","???","0","c","","Ascension","??","??","????")L"),
        line(R"L("??","??","????","VE1","???","0","","","Bilan","??","??","????")L"),
        line(R"L("??","??","????","2LU","???","1","","","Réunion","??","??","????")L"),
        line(R"L("06","01","2025","???","02S","0","","","Sport","??","??","????")L"),
        line(R"L("05","01","2025","???","10J","0","","","Arrosage","30","09","2026")L"),
        line(R"L("2?","??","????","???","???","0","","","Relevés","??","??","????")L"),
        line(R"L("??","09","2026","SEM","???","0","","","Chantier","??","??","????")L"),
        line(R"L("??","05","????","DI1","???","0","","","Fête des mères","??","??","????")L"),
        line(R"L("13","??","????","VEN","???","0","","","Vendredi 13","??","??","????")L"),
        line(R"L("??","??","????","1SE","???","0","","","Première semaine","??","??","????")L"),
        line(R"L("25","12","????","???","???","0","D","","Noël","??","??","????")L"),
    };
    const TDateTime from = TDateTime::fromYmd(2025, 3, 15), last = TDateTime::fromYmd(2027, 12, 31);
    const QByteArray calendar =
        IcsCalendarText(IcsEventsOfFile(lines, QStringLiteral("Agenda.txt"), from, last),
                        QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC), QStringLiteral("-//test//FR"));
    const TIcsImport back = ImportIcs(calendar);
    ASSERT_TRUE(back.error.isEmpty());
    std::multiset<std::pair<int, QString>> before, after;
    for (const QString &l : lines) {
        const TAgendaRec r(l, QString());
        for (const TDateTime d : LineOccurrenceDates(l, from, last))
            before.insert({d.dayNumber(), ExpandBrackets(r.Label, d)});
    }
    for (const TIcsEventLines &e : back.events) {
        EXPECT_TRUE(e.problem.isEmpty()) << e.name.toStdString() << ": " << e.problem.toStdString();
        for (const QString &l : e.lines) {
            const TAgendaRec r(l, QString());
            for (const TDateTime d : LineOccurrenceDates(l, from, last))
                after.insert({d.dayNumber(), ExpandBrackets(r.Label, d)});
        }
    }
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace agenda
