// The shared agenda Agenda_DV.txt: every line must read as a comment or as a
// well-formed event, and the computed feasts must fall on their known dates.

#include "delivered.h"

#include "core/agenda/agenda_rec.h"
#include "core/agenda/occurrence.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/text_utils.h"
#include "support/test_support.h"

#include <QRegularExpression>

#include <map>
#include <set>

namespace agenda::test {
namespace {

const QString kFile = QStringLiteral("Agenda_DV.txt");

// The twelve fields as they stand in the line, before any normalisation.
QStringList RawFields(const QString &line)
{
    QStringList fields;
    const QString trimmed = line.trimmed();
    qsizetype pos = 0;
    while (pos < trimmed.size())
        fields << ReadAgendaField(trimmed, pos);
    return fields;
}

class AgendaDvTest : public ::testing::Test {
protected:
    // Easter-relative lines resolve against the clock's year.
    TFixedClock clock{TDateTime::fromYmd(2025, 6, 1)};
    QStringList lines = DeliveredLines(kFile);
};

TEST_F(AgendaDvTest, EveryLineIsACommentOrAWellFormedEvent)
{
    ASSERT_GT(lines.size(), 500);
    const QRegularExpression dateField(QStringLiteral("^\\d\\d$"));
    int events = 0;
    for (const QString &line : lines) {
        SCOPED_TRACE(line.toStdString());
        const TAgendaRec rec(line, DeliveredPath(kFile));
        if (rec.IsComment) {
            EXPECT_TRUE(line.startsWith(QLatin1Char(';'))) << "blank or indented comment";
            continue;
        }
        ++events;
        const QStringList raw = RawFields(line);
        ASSERT_EQ(raw.size(), 12);
        // Only the holiday categories: the shared file shows no dialog and runs nothing.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[lcmi]?$")).match(raw[6]).hasMatch()) << raw[6].toStdString();
        EXPECT_TRUE(rec.Command.isEmpty());
        EXPECT_FALSE(rec.Label.trimmed().isEmpty());
        // A bracket would be evaluated as an expression when the row is shown.
        EXPECT_FALSE(rec.Label.contains(QLatin1Char('[')));
        EXPECT_GE(rec.Level, 0);
        EXPECT_LE(rec.Level, 10);
        EXPECT_EQ(rec.CycleUnit, int(CycleNone));
        EXPECT_EQ(raw[4], QStringLiteral("???"));
        if (raw[3] != QStringLiteral("???")) {
            EXPECT_NE(rec.WeekdayIndex, 0) << "unknown weekday rule " << raw[3].toStdString();
            EXPECT_EQ(raw[0], QStringLiteral("??"));
        }
        if (raw[2] == QStringLiteral("PAQU")) {
            const int offset = ReadLeadingInt(raw[0]);
            EXPECT_GE(offset, -9);
            EXPECT_LE(offset, 99);
            EXPECT_EQ(raw[1], QStringLiteral("00"));
            EXPECT_EQ(DateFromDDMMYYYY(rec.StartPattern()), EasterSunday(2025).addDays(offset));
            continue;
        }
        // Everything else is exactly in the writer's form: twelve quoted fields, the
        // weekday rule and the level as the program writes them.
        EXPECT_EQ(rec.Written(), line);
        EXPECT_TRUE(dateField.match(raw[1]).hasMatch()) << "month " << raw[1].toStdString();
        if (raw[2] != QStringLiteral("????")) {
            EXPECT_TRUE(DateFromDDMMYYYY(rec.StartPattern()).has_value()) << "not a date";
        }
    }
    EXPECT_GT(events, 400);
}

TEST_F(AgendaDvTest, WindowsEncodingSurvivesTheBuild)
{
    const QByteArray bytes = DeliveredBytes(kFile);
    // "Fête nationale" in Windows-1252, on a CR LF line.
    EXPECT_TRUE(bytes.contains("\"F\xEAte nationale\""));
    EXPECT_FALSE(bytes.contains("\xC3\xAA")) << "UTF-8 left in the delivered file";
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "\"14\",\"07\",\"????\",\"???\",\"???\",\"5\",\"l\",\"\",\"Fête nationale\",\"??\",\"??\",\"????\"")));
}

// Lines written once per year by the generator: each must be there for every year
// of the range, and no more often than the calendar allows.
struct YearlyCase {
    const char *name;
    const char *label; // start of the label
    char flag;         // category flag, or 0
    int minPerYear, maxPerYear;
};

class AgendaDvYearlyTest : public AgendaDvTest, public ::testing::WithParamInterface<YearlyCase> {};

TEST_P(AgendaDvYearlyTest, PresentForEveryYear)
{
    const YearlyCase &c = GetParam();
    std::map<int, int> perYear;
    for (const QString &line : lines) {
        const TAgendaRec rec(line, QString());
        if (rec.IsComment || !rec.Label.startsWith(QString::fromUtf8(c.label)))
            continue;
        EXPECT_EQ(rec.FlagsText(), c.flag ? QString(QLatin1Char(c.flag)) : QString()) << line.toStdString();
        ++perYear[rec.Year.toInt()];
    }
    for (int year = 2024; year <= 2050; ++year) {
        EXPECT_GE(perYear[year], c.minPerYear) << year;
        EXPECT_LE(perYear[year], c.maxPerYear) << year;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Feasts, AgendaDvYearlyTest,
    ::testing::Values(
        YearlyCase{"MardiGras", "Mardi gras", 'c', 1, 1}, YearlyCase{"Cendres", "Mercredi des Cendres", 'c', 1, 1},
        YearlyCase{"Epiphanie", "Épiphanie", 'c', 1, 1}, YearlyCase{"Avent1", "1er dimanche de l'Avent", 'c', 1, 1},
        YearlyCase{"Avent4", "4e dimanche de l'Avent", 'c', 1, 1}, YearlyCase{"RochHachana", "Roch Hachana", 'i', 1, 1},
        YearlyCase{"YomKippour", "Yom Kippour", 'i', 1, 1}, YearlyCase{"Pessah", "Pessah", 'i', 1, 1},
        YearlyCase{"Hanoukka", "Hanoukka", 'i', 1, 1}, YearlyCase{"Pourim", "Pourim", 'i', 1, 1},
        // The Islamic year is eleven days shorter: some years hold a feast twice.
        YearlyCase{"Ramadan", "Début du Ramadan", 'm', 1, 2}, YearlyCase{"AidElFitr", "Aïd el-Fitr", 'm', 1, 2},
        YearlyCase{"AidElKebir", "Aïd el-Kébir", 'm', 1, 2},
        YearlyCase{"NouvelAnHegire", "Jour de l'An de l'Hégire", 'm', 1, 2},
        YearlyCase{"FeteDesMeres", "Fête des mères", 0, 1, 1},
        YearlyCase{"Printemps", "Équinoxe de printemps", 0, 1, 1}, YearlyCase{"Hiver", "Solstice d'hiver", 0, 1, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Dates published in calendars, looked up through the delivered file.
struct KnownDateCase {
    const char *name;
    const char *label;
    const char *date; // DDMMYYYY
};

class AgendaDvKnownDateTest : public AgendaDvTest, public ::testing::WithParamInterface<KnownDateCase> {};

TEST_P(AgendaDvKnownDateTest, FallsOnItsDate)
{
    const KnownDateCase &c = GetParam();
    const QString date = QString::fromLatin1(c.date);
    bool found = false;
    for (const QString &line : lines) {
        const TAgendaRec rec(line, QString());
        if (!rec.IsComment && rec.Label.startsWith(QString::fromUtf8(c.label)) && rec.StartPattern() == date)
            found = true;
    }
    EXPECT_TRUE(found) << c.label << " on " << c.date;
}

INSTANTIATE_TEST_SUITE_P(Published, AgendaDvKnownDateTest,
                         ::testing::Values(KnownDateCase{"RochHachana5785", "Roch Hachana, an 5785", "03102024"},
                                           KnownDateCase{"Pessah2025", "Pessah (1er jour)", "13042025"},
                                           KnownDateCase{"YomKippour2025", "Yom Kippour", "02102025"},
                                           KnownDateCase{"Hanoukka2024", "Hanoukka (1er jour)", "26122024"},
                                           KnownDateCase{"AidElFitr2025", "Aïd el-Fitr", "30032025"},
                                           KnownDateCase{"Ramadan2025", "Début du Ramadan", "01032025"},
                                           KnownDateCase{"AidElKebir2024", "Aïd el-Kébir", "16062024"},
                                           KnownDateCase{"MardiGras2025", "Mardi gras", "04032025"},
                                           KnownDateCase{"Cendres2025", "Mercredi des Cendres", "05032025"},
                                           KnownDateCase{"Avent2025", "1er dimanche de l'Avent", "30112025"},
                                           KnownDateCase{"Epiphanie2034DimancheHuit", "Épiphanie", "08012034"},
                                           KnownDateCase{"FeteDesMeres2025", "Fête des mères", "25052025"},
                                           // Whit Sunday on the last Sunday of May moves Mother's Day to June.
                                           KnownDateCase{"FeteDesMeres2034", "Fête des mères", "04062034"},
                                           KnownDateCase{"SolsticeEte2024", "Solstice d'été à 22 h 51", "20062024"},
                                           KnownDateCase{"SolsticeHiver2024", "Solstice d'hiver à 10 h 2", "21122024"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Umm al-Qura evenings when the conjunction comes before sunset at Mecca but the
// Moon sets before the Sun: the month begins one day later than the conjunction
// alone would say.
INSTANTIATE_TEST_SUITE_P(
    MoonSetsFirst, AgendaDvKnownDateTest,
    ::testing::Values(KnownDateCase{"Mawlid2029", "Mawlid", "24072029"},
                      KnownDateCase{"AidElKebir2038", "Aïd el-Kébir", "16012038"},
                      KnownDateCase{"NouvelAnHegire1461", "Jour de l'An de l'Hégire, an 1461", "26012039"},
                      KnownDateCase{"Achoura2039", "Achoura", "04022039"},
                      KnownDateCase{"NouvelAnHegire1465", "Jour de l'An de l'Hégire, an 1465", "14122042"},
                      KnownDateCase{"Achoura2042", "Achoura", "23122042"},
                      KnownDateCase{"NouvelAnHegire1466", "Jour de l'An de l'Hégire, an 1466", "03122043"},
                      KnownDateCase{"Achoura2043", "Achoura", "12122043"},
                      KnownDateCase{"AidElKebir2045", "Aïd el-Kébir", "21102045"},
                      KnownDateCase{"NouvelAnHegire1469", "Jour de l'An de l'Hégire, an 1469", "31102046"},
                      KnownDateCase{"Achoura2046", "Achoura", "09112046"},
                      KnownDateCase{"AidElKebir2048", "Aïd el-Kébir", "19092048"},
                      KnownDateCase{"Ramadan2049", "Début du Ramadan", "02062049"},
                      KnownDateCase{"AidElKebir2049", "Aïd el-Kébir", "08092049"},
                      KnownDateCase{"AidElKebir2050", "Aïd el-Kébir", "28082050"}),
    [](const auto &info) { return std::string(info.param.name); });

// The legal holidays a French user relies on, each once.
TEST_F(AgendaDvTest, EveryLegalHolidayIsThere)
{
    std::multiset<QString> legal;
    for (const QString &line : lines) {
        const TAgendaRec rec(line, QString());
        if (!rec.IsComment && rec.l)
            legal.insert(rec.Day + rec.Month);
    }
    // Fixed days, then Easter Monday, Ascension and Whit Monday of 2025.
    for (const char *dm : {"0101", "0105", "0805", "1407", "1508", "0111", "1111", "2512", "2104", "2905", "0906"})
        EXPECT_EQ(legal.count(QString::fromLatin1(dm)), 1u) << dm;
}

} // namespace
} // namespace agenda::test

namespace agenda::test {
namespace {

// Every event of the shared agenda happens at least once in 2024-2050, each year
// read with its own Easter (Easter-relative lines follow the clock's year).
TEST(AgendaDvOccurrences, EveryEventOccursBetween2024And2050)
{
    const QStringList lines = DeliveredLines(QStringLiteral("Agenda_DV.txt"));
    std::vector<bool> seen(static_cast<size_t>(lines.size()), false);
    for (int year = 2024; year <= 2050; ++year) {
        TFixedClock clock(TDateTime::fromYmd(year, 1, 1));
        std::vector<TOccurrencePattern> patterns;
        std::vector<bool> isEvent;
        for (const QString &line : lines) {
            const TAgendaRec rec(line, DeliveredPath(QStringLiteral("Agenda_DV.txt")));
            isEvent.push_back(rec.IsEvent());
            patterns.push_back(TOccurrencePattern::Compile(rec));
        }
        const TDateTime first = TDateTime::fromYmd(year, 1, 1);
        for (int d = 0; d < DaysInYear(year); ++d) {
            const TDayInfo day = TDayInfo::Of(first.addDays(d));
            for (size_t k = 0; k < patterns.size(); ++k)
                if (isEvent[k] && !seen[k] && patterns[k].OccursOn(day))
                    seen[k] = true;
        }
    }
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (TAgendaRec(lines[k], QString()).IsEvent()) {
            EXPECT_TRUE(seen[static_cast<size_t>(k)]) << "never occurs: " << lines[k].toStdString();
        }
    }
}

// The same through agenda-cli next, as a user checks a line, for one line of each
// form the file uses.
TEST(AgendaDvOccurrences, AgendaCliNextFindsTheFeasts)
{
    struct Row {
        const char *label;
        const char *from;
        const char *want;
    };
    const Row rows[] = {
        {"Fête nationale", "01012025", "14/07/2025\tFête nationale"},
        {"Lundi de Pentecôte", "01012025", "09/06/2025\tLundi de Pentecôte"},
        {"Aïd el-Fitr (date indicative)", "01012025", "30/03/2025\tAïd el-Fitr (date indicative)"},
        {"Roch Hachana, an 5785", "01012024", "03/10/2024\tRoch Hachana, an 5785"},
    };
    const QStringList lines = DeliveredLines(QStringLiteral("Agenda_DV.txt"));
    for (const Row &r : rows) {
        // Dated feasts have one line a year: take that year's (or the yearly one).
        const QString year = QLatin1String(r.from).right(4);
        TFixedClock clock(TDateTime::fromYmd(year.toInt(), 1, 1));
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const QString &l) {
            const TAgendaRec rec(l, QString());
            return rec.Label == QString::fromUtf8(r.label) && (rec.Year == year || rec.Year.contains(QLatin1Char('?')));
        });
        ASSERT_NE(it, lines.end()) << r.label;
        const CliResult out = RunCli({QStringLiteral("next"), QStringLiteral("--from"), QLatin1String(r.from), *it});
        ASSERT_EQ(out.code, 0) << out.err.toStdString();
        EXPECT_TRUE(out.out.split(QLatin1Char('\n')).contains(QString::fromUtf8(r.want))) << r.label << "\n"
                                                                                          << out.out.toStdString();
    }
}

} // namespace
} // namespace agenda::test
