// The ephemeris panel's files: saints and ephemerides (one entry for every day of
// a leap year) and quotations.

#include "delivered.h"

#include "core/agenda/agenda_rec.h"
#include "core/common/text_utils.h"
#include "support/test_support.h"

#include <QDate>

#include <set>

namespace agenda::test {
namespace {

struct DayEntry {
    QString day, month, kind, text;
};

// The entries of a day file, checking the layout of each line on the way.
std::vector<DayEntry> ReadDayEntries(const QString &name, const QString &kind)
{
    std::vector<DayEntry> entries;
    for (const QString &line : DeliveredLines(name)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        SCOPED_TRACE(line.toStdString());
        QStringList f;
        qsizetype pos = 0;
        while (pos < trimmed.size())
            f << ReadAgendaField(trimmed, pos);
        EXPECT_EQ(f.size(), 6);
        if (f.size() != 6)
            continue;
        EXPECT_EQ(f[2], QStringLiteral("????"));
        EXPECT_EQ(f[3], QStringLiteral("???"));
        EXPECT_EQ(f[4], kind);
        EXPECT_FALSE(f[5].trimmed().isEmpty());
        entries.push_back({f[0], f[1], f[4], f[5]});
    }
    return entries;
}

// The look-up rule of the panel: "?" in the file's field takes the value's character.
bool FieldMatches(const QString &field, const QString &value)
{
    const QString v = PadRight(value.left(field.size()), int(field.size()), QLatin1Char('?'));
    QString filled = field;
    for (qsizetype i = 0; i < filled.size(); ++i)
        if (filled[i] == QLatin1Char('?'))
            filled[i] = v[i];
    return filled == v;
}

struct DayFileCase {
    const char *name;
    const char *file;
    const char *kind;
    bool exactlyOne; // saints: one line a day; ephemerides: one or more
};

class DayFileTest : public ::testing::TestWithParam<DayFileCase> {};

TEST_P(DayFileTest, EveryDayOfALeapYearHasItsEntry)
{
    const DayFileCase &c = GetParam();
    const auto entries = ReadDayEntries(QString::fromLatin1(c.file), QString::fromLatin1(c.kind));
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
        const QString dd = QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
        const QString mm = QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
        int hits = 0;
        for (const DayEntry &e : entries)
            hits += FieldMatches(e.day, dd) && FieldMatches(e.month, mm);
        if (c.exactlyOne)
            EXPECT_EQ(hits, 1) << dd.toStdString() << "/" << mm.toStdString();
        else
            EXPECT_GE(hits, 1) << dd.toStdString() << "/" << mm.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DayFileTest,
                         ::testing::Values(DayFileCase{"Saints", "Agenda_ST.txt", "ST", true},
                                           DayFileCase{"Ephemerides", "Agenda_EP.txt", "EP", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DayFileTest, EphemerisEntriesStartWithAYear)
{
    for (const DayEntry &e : ReadDayEntries(QStringLiteral("Agenda_EP.txt"), QStringLiteral("EP"))) {
        EXPECT_GT(ReadLeadingInt(e.text), 0) << e.text.toStdString();
        EXPECT_TRUE(e.text.contains(QStringLiteral(" : "))) << e.text.toStdString();
        EXPECT_TRUE(e.text.endsWith(QLatin1Char('.'))) << e.text.toStdString();
    }
}

// The wizard looks a first name up in the saints' texts, upper-cased without accents.
struct NameDayCase {
    const char *name;
    const char *firstName;
    const char *dayMonth; // one of the days found
};

class NameDayTest : public ::testing::TestWithParam<NameDayCase> {};

TEST_P(NameDayTest, FirstNameIsFoundOnItsDay)
{
    const NameDayCase &c = GetParam();
    const QString key = UpperNoAccent(RemoveSpaces(QString::fromUtf8(c.firstName)));
    std::set<QString> days;
    for (const DayEntry &e : ReadDayEntries(QStringLiteral("Agenda_ST.txt"), QStringLiteral("ST")))
        if (UpperNoAccent(e.text).contains(key))
            days.insert(e.day + QLatin1Char('/') + e.month);
    EXPECT_TRUE(days.count(QString::fromLatin1(c.dayMonth))) << c.firstName;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameDayTest,
    ::testing::Values(NameDayCase{"Genevieve", "Geneviève", "03/01"}, NameDayCase{"Agnes", "agnès", "21/01"},
                      NameDayCase{"Valentin", "Valentin", "14/02"}, NameDayCase{"Joseph", "Joseph", "19/03"},
                      NameDayCase{"Marie", "Marie", "15/08"}, NameDayCase{"Auguste", "Auguste", "29/02"},
                      NameDayCase{"Stephane", "Stéphane", "26/12"}, NameDayCase{"Chantal", "Chantal", "12/12"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(QuotationFileTest, EveryQuotationSplitsIntoTextAndAuthor)
{
    const QStringList lines = DeliveredLines(QStringLiteral("Agenda_CI.txt"));
    std::set<QString> seen;
    for (const QString &line : lines) {
        SCOPED_TRACE(line.toStdString());
        if (!line.startsWith(QLatin1Char('"'))) {
            // Anything else is skipped by the panel; keep it to comments.
            EXPECT_TRUE(line.startsWith(QLatin1Char(';')));
            continue;
        }
        ASSERT_GE(line.size(), 2);
        ASSERT_TRUE(line.endsWith(QLatin1Char('"')));
        const QString body = line.mid(1, line.size() - 2);
        const qsizetype open = body.indexOf(QLatin1Char('['));
        const qsizetype close = body.indexOf(QLatin1Char(']'));
        ASSERT_GT(open, 0);
        EXPECT_EQ(body[open - 1], QLatin1Char(' '));
        EXPECT_EQ(close, body.size() - 1) << "the author closes the line";
        EXPECT_EQ(body.count(QLatin1Char('[')), 1);
        EXPECT_FALSE(body.left(open).trimmed().isEmpty());
        EXPECT_FALSE(body.mid(open + 1, close - open - 1).trimmed().isEmpty());
        EXPECT_TRUE(seen.insert(body.left(open).trimmed()).second) << "quoted twice";
    }
    // One for every day of the year at least, so that none comes back within a year.
    EXPECT_GE(seen.size(), 366u);
}

} // namespace
} // namespace agenda::test
