// The iCalendar layer: TEXT escaping, folding at 75 octets, the reader's
// unfolding and parameters, DATE and DATE-TIME values on the local calendar
// (the tests run in Europe/Paris), durations, and recurrence rules with their
// expansion.

#include "core/common/date_utils.h"
#include "exchange/icalendar.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

TDateTime ymd(int y, int m, int d)
{
    return TDateTime::fromYmd(y, m, d);
}

QStringList texts(const std::vector<TDateTime> &dates)
{
    QStringList t;
    for (const TDateTime d : dates)
        t << DateText(QStringLiteral("/"), d);
    return t;
}

TEST(IcsText, EscapesWhatTextMayNotHoldAndReadsItBack)
{
    const QString label = QStringLiteral("Loyer; charges, eau \\ gaz\nsuite");
    const QString escaped = IcsEscapeText(label);
    EXPECT_EQ(escaped, QStringLiteral("Loyer\\; charges\\, eau \\\\ gaz\\nsuite"));
    EXPECT_EQ(IcsUnescapeText(escaped), label);
    // Controls TEXT may not hold become blanks; a tab stays.
    EXPECT_EQ(IcsEscapeText(QStringLiteral("a\x01"
                                           "b\tc\x7F")),
              QStringLiteral("a b\tc "));
    EXPECT_EQ(IcsUnescapeText(QStringLiteral("a\\Nb\\x\\")), QStringLiteral("a\nbx\\"));
}

TEST(IcsText, FoldsAt75OctetsWithoutCuttingACharacter)
{
    // Two-octet characters after an odd prefix: a cut at 75 octets would fall
    // inside one of them.
    const QString line = QStringLiteral("SUMMARY:x") + QString(100, QChar(u'é'));
    const QByteArray folded = IcsFoldedLine(line);
    ASSERT_TRUE(folded.endsWith("\r\n"));
    const QList<QByteArray> physical = folded.chopped(2).split('\n');
    ASSERT_GT(physical.size(), 2);
    QByteArray unfolded;
    for (qsizetype i = 0; i < physical.size(); ++i) {
        QByteArray p = physical[i];
        if (p.endsWith('\r'))
            p.chop(1);
        EXPECT_LE(p.size(), 75) << i;
        if (i > 0) {
            ASSERT_TRUE(p.startsWith(' '));
            p = p.mid(1);
        }
        EXPECT_TRUE(QString::fromUtf8(p).toUtf8() == p) << "line " << i << " is whole UTF-8";
        unfolded += p;
    }
    EXPECT_EQ(QString::fromUtf8(unfolded), line);
    EXPECT_EQ(IcsFoldedLine(QString(75, QChar(u'a'))), QByteArray(75, 'a') + "\r\n") << "75 octets fit";
}

TEST(IcsReader, UnfoldsSplitsComponentsAndSkipsWhatIsNoContentLine)
{
    const QByteArray text = "BEGIN:VCALENDAR\r\n"
                            "BEGIN:VEVENT\n"
                            "SUMMARY:Réunion du co\r\n"
                            " mité\r\n"
                            "\tannuel\r\n"
                            "DTSTART;TZID=\"Europe/Paris\";X-NOTE=\"a;b:c\":20250101T100000\r\n"
                            "this is no content line\r\n"
                            "BEGIN:VALARM\r\nTRIGGER:-P1D\r\nEND:VALARM\r\n"
                            "END:VEVENT\r\n"
                            "END:VTODO\r\n"
                            "END:VCALENDAR\r\n";
    const TIcsDocument doc = ParseIcs(text);
    EXPECT_TRUE(doc.error.isEmpty());
    ASSERT_EQ(doc.components.size(), 1u);
    ASSERT_EQ(doc.components[0].components.size(), 1u);
    const TIcsComponent &event = doc.components[0].components[0];
    EXPECT_EQ(event.name, QStringLiteral("VEVENT"));
    ASSERT_NE(event.Property(QStringLiteral("SUMMARY")), nullptr);
    EXPECT_EQ(event.Property(QStringLiteral("SUMMARY"))->value, QStringLiteral("Réunion du comitéannuel"));
    const TIcsProperty *start = event.Property(QStringLiteral("DTSTART"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Parameter(QStringLiteral("TZID")), QStringLiteral("Europe/Paris"));
    EXPECT_EQ(start->Parameter(QStringLiteral("X-NOTE")), QStringLiteral("a;b:c"));
    EXPECT_EQ(start->value, QStringLiteral("20250101T100000"));
    ASSERT_EQ(event.components.size(), 1u);
    EXPECT_EQ(event.components[0].name, QStringLiteral("VALARM"));
    EXPECT_EQ(doc.warnings.size(), 2) << doc.warnings.join(QLatin1Char('\n')).toStdString();

    EXPECT_FALSE(ParseIcs("BEGIN:VCARD\r\nEND:VCARD\r\n").error.isEmpty());
    EXPECT_FALSE(ParseIcs(QByteArray("\0\xff\xfe garbage", 12)).error.isEmpty());
}

struct TimeCase {
    const char *name;
    const char *value;
    const char *tzid;
    const char *date; // the local day, "" when the value is refused
    bool isDate;
};

void PrintTo(const TimeCase &c, std::ostream *os)
{
    *os << c.name;
}

class IcsTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(IcsTimeTest, IsTheLocalDay)
{
    const TimeCase &c = GetParam();
    const auto t = IcsParseTime(QString::fromLatin1(c.value), QString::fromLatin1(c.tzid));
    if (!*c.date) {
        EXPECT_FALSE(t.has_value());
        return;
    }
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(DateText(QStringLiteral("/"), t->date), QLatin1String(c.date));
    EXPECT_EQ(t->isDate, c.isDate);
}

INSTANTIATE_TEST_SUITE_P(
    IcsTime, IcsTimeTest,
    testing::Values(TimeCase{"Date", "20250312", "", "12/03/2025", true},
                    TimeCase{"Floating", "20250312T233000", "", "12/03/2025", false},
                    // 23:30 universal time is 00:30 in Paris in winter.
                    TimeCase{"UniversalTimeIsTheNextDayInParis", "20250101T233000Z", "", "02/01/2025", false},
                    TimeCase{"NewYorkEveningIsTheNextDayInParis", "20250101T200000", "America/New_York", "02/01/2025",
                             false},
                    TimeCase{"WindowsZoneName", "20250701T230000", "Romance Standard Time", "01/07/2025", false},
                    TimeCase{"UnknownZoneIsLocal", "20250701T230000", "Nowhere/Atlantis", "01/07/2025", false},
                    TimeCase{"NoSuchDay", "20250230", "", "", false},
                    TimeCase{"NoSuchHour", "20250101T250000", "", "", false},
                    TimeCase{"NotADate", "tomorrow", "", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IcsDuration, ReadsWeeksDaysAndTimes)
{
    EXPECT_EQ(IcsParseDuration(u"-P7D"), -7 * 86400);
    EXPECT_EQ(IcsParseDuration(u"PT15M"), 15 * 60);
    EXPECT_EQ(IcsParseDuration(u"-P1DT2H30M5S"), -(86400 + 2 * 3600 + 30 * 60 + 5));
    EXPECT_EQ(IcsParseDuration(u"P2W"), 14 * 86400);
    EXPECT_EQ(IcsParseDuration(u"+PT0S"), 0);
    for (const char16_t *bad : {u"", u"P", u"7D", u"PT", u"P1H", u"PT1D", u"P1DT", u"P99999999999D"})
        EXPECT_FALSE(IcsParseDuration(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

struct RuleCase {
    const char *name;
    const char *rule;
    TDateTime start;
    TDateTime from, last;
    QStringList dates;
};

void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class RecurrenceTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RecurrenceTest, GivesTheDates)
{
    const RuleCase &c = GetParam();
    QString why;
    const auto rule = TRecurrenceRule::Parse(QString::fromLatin1(c.rule), &why);
    ASSERT_TRUE(rule) << why.toStdString();
    EXPECT_EQ(texts(rule->Dates(c.start, c.from, c.last)), c.dates);
    // What it writes reads back as the same rule.
    const auto again = TRecurrenceRule::Parse(rule->Text());
    ASSERT_TRUE(again);
    EXPECT_EQ(texts(again->Dates(c.start, c.from, c.last)), c.dates) << rule->Text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Recurrence, RecurrenceTest,
                         testing::Values(RuleCase{"LastFriday",
                                                  "FREQ=MONTHLY;BYDAY=-1FR",
                                                  ymd(2025, 1, 31),
                                                  ymd(2025, 1, 1),
                                                  ymd(2025, 3, 31),
                                                  {"31/01/2025", "28/02/2025", "28/03/2025"}},
                                         RuleCase{"SecondMonday",
                                                  "FREQ=MONTHLY;BYDAY=2MO",
                                                  ymd(2025, 1, 13),
                                                  ymd(2025, 1, 1),
                                                  ymd(2025, 3, 31),
                                                  {"13/01/2025", "10/02/2025", "10/03/2025"}},
                                         RuleCase{"LeapDayOnlyInLeapYears",
                                                  "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
                                                  ymd(2024, 2, 29),
                                                  ymd(2024, 1, 1),
                                                  ymd(2032, 12, 31),
                                                  {"29/02/2024", "29/02/2028", "29/02/2032"}},
                                         // Months without a 31st still count in the interval.
                                         RuleCase{"Every2MonthsOnThe31st",
                                                  "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=31",
                                                  ymd(2025, 1, 31),
                                                  ymd(2025, 1, 1),
                                                  ymd(2025, 12, 31),
                                                  {"31/01/2025", "31/03/2025", "31/05/2025", "31/07/2025"}},
                                         // Weeks begin on Monday: the Sunday start ends its week, the Monday after
                                         // it begins a week that is left out.
                                         RuleCase{"EveryOtherWeekOnSundayAndMonday",
                                                  "FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,MO",
                                                  ymd(2025, 1, 5),
                                                  ymd(2025, 1, 1),
                                                  ymd(2025, 1, 31),
                                                  {"05/01/2025", "13/01/2025", "19/01/2025", "27/01/2025"}},
                                         RuleCase{"WeeksBeginningOnSunday",
                                                  "FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,MO;WKST=SU",
                                                  ymd(2025, 1, 5),
                                                  ymd(2025, 1, 1),
                                                  ymd(2025, 1, 31),
                                                  {"05/01/2025", "06/01/2025", "19/01/2025", "20/01/2025"}},
                                         RuleCase{"CountCountsFromTheStart",
                                                  "FREQ=DAILY;INTERVAL=10;COUNT=4",
                                                  ymd(2025, 1, 1),
                                                  ymd(2025, 1, 15),
                                                  ymd(2025, 12, 31),
                                                  {"21/01/2025", "31/01/2025"}},
                                         RuleCase{"UntilIsIncluded",
                                                  "FREQ=WEEKLY;UNTIL=20250120",
                                                  ymd(2025, 1, 6),
                                                  ymd(2025, 1, 1),
                                                  ymd(2025, 12, 31),
                                                  {"06/01/2025", "13/01/2025", "20/01/2025"}},
                                         RuleCase{"UntilInUniversalTime",
                                                  "FREQ=DAILY;UNTIL=20250102T230000Z",
                                                  ymd(2025, 1, 1),
                                                  ymd(2025, 1, 1),
                                                  ymd(2025, 1, 31),
                                                  {"01/01/2025", "02/01/2025", "03/01/2025"}},
                                         RuleCase{"LastDayOfTheMonth",
                                                  "FREQ=MONTHLY;BYMONTHDAY=-1",
                                                  ymd(2024, 1, 31),
                                                  ymd(2024, 1, 1),
                                                  ymd(2024, 4, 30),
                                                  {"31/01/2024", "29/02/2024", "31/03/2024", "30/04/2024"}},
                                         RuleCase{"RankWithinTheYear",
                                                  "FREQ=YEARLY;BYDAY=20MO",
                                                  ymd(2025, 5, 19),
                                                  ymd(2025, 1, 1),
                                                  ymd(2026, 12, 31),
                                                  {"19/05/2025", "18/05/2026"}},
                                         RuleCase{"RankWithinAMonthOfTheYear",
                                                  "FREQ=YEARLY;BYMONTH=5;BYDAY=-1SU",
                                                  ymd(2025, 5, 25),
                                                  ymd(2025, 1, 1),
                                                  ymd(2026, 12, 31),
                                                  {"25/05/2025", "31/05/2026"}},
                                         RuleCase{"FridayThe13th",
                                                  "FREQ=MONTHLY;BYMONTHDAY=13;BYDAY=FR",
                                                  ymd(2025, 6, 13),
                                                  ymd(2025, 1, 1),
                                                  ymd(2026, 12, 31),
                                                  {"13/06/2025", "13/02/2026", "13/03/2026", "13/11/2026"}},
                                         RuleCase{"YearlyRepeatsTheStartsDay",
                                                  "FREQ=YEARLY;INTERVAL=2",
                                                  ymd(2024, 3, 12),
                                                  ymd(2024, 1, 1),
                                                  ymd(2028, 12, 31),
                                                  {"12/03/2024", "12/03/2026", "12/03/2028"}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Recurrence, RefusesWhatItCannotExpandWithTheReason)
{
    const std::pair<const char *, const char *> cases[] = {
        {"FREQ=HOURLY", "FREQ=HOURLY se répète dans la journée"},
        {"FREQ=FORTNIGHTLY", "FREQ=FORTNIGHTLY n'est pas une fréquence"},
        {"FREQ=MONTHLY;BYSETPOS=0;BYDAY=MO,TU", "BYSETPOS"},
        {"FREQ=YEARLY;BYWEEKNO=54", "BYWEEKNO"},
        {"FREQ=YEARLY;BYYEARDAY=367", "BYYEARDAY"},
        {"FREQ=DAILY;BYHOUR=9,17", "BYHOUR=9,17 se répète dans la journée"},
        {"FREQ=DAILY;BYMINUTE=61", "BYMINUTE=61 n'est pas une liste de minutes"},
        {"FREQ=WEEKLY;BYDAY=2MO", "BYDAY avec un rang demande FREQ=MONTHLY ou YEARLY"},
        {"FREQ=DAILY;COUNT=3;UNTIL=20250101", "la règle a à la fois COUNT et UNTIL"},
        {"INTERVAL=2", "la règle n'a pas de FREQ"},
        {"FREQ=DAILY;INTERVAL=0", "INTERVAL=0 n'est pas un nombre positif"},
        {"FREQ=MONTHLY;BYMONTHDAY=32", "BYMONTHDAY"},
        {"FREQ=MONTHLY;BYDAY=XX", "BYDAY=XX n'est pas une liste de jours de la semaine"},
        {"FREQ=DAILY;COLOR=red", "la partie COLOR de la règle n'a pas d'équivalent"},
    };
    for (const auto &[text, reason] : cases) {
        QString why;
        EXPECT_FALSE(TRecurrenceRule::Parse(QString::fromLatin1(text), &why).has_value()) << text;
        EXPECT_TRUE(why.contains(QString::fromUtf8(reason))) << text << ": " << why.toStdString();
    }
    EXPECT_TRUE(TRecurrenceRule::Parse(u"freq=daily;X-NAME=1").has_value()) << "names in any case, extensions ignored";
}

} // namespace
} // namespace agenda
