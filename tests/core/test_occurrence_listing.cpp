// The listing of every occurrence over a period finds each line's dates by
// keys (day and month, day, weekday and rank, cycle remainder) instead of
// testing every line on every day: it must give exactly the dates the plain
// test gives, for every kind of line, over periods across years and Easters.

#include "core/agenda/compiled_agenda.h"
#include "core/agenda/occurrence.h"
#include "core/agenda/occurrence_listing.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"

#include <gtest/gtest.h>

#include <random>

namespace agenda {
namespace {

QString line(const QString &d, const QString &m, const QString &y, const QString &rule, const QString &cycle,
             const QString &flags, const QString &end = QStringLiteral("\"??\",\"??\",\"????\""))
{
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"%5\",\"0\",\"%6\",\"\",\"x\",%7")
        .arg(d, m, y, rule, cycle, flags, end);
}

// A line of a random kind, with a random end date now and then.
QString randomLine(std::mt19937 &rng)
{
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    static const char *const codes[] = {"DI", "LU", "MA", "ME", "JE", "VE", "SA", "SE", "WE"};
    const QString code = QLatin1String(codes[pick(0, 8)]);
    const QString q2 = QStringLiteral("??"), q4 = QStringLiteral("????"), q3 = QStringLiteral("???");
    QString end = QStringLiteral("\"??\",\"??\",\"????\"");
    if (pick(0, 5) == 0)
        end = QStringLiteral("\"%1\",\"%2\",\"%3\"").arg(two(pick(1, 28)), two(pick(1, 12))).arg(pick(2023, 2027));
    else if (pick(0, 9) == 0)
        end = QStringLiteral("\"??\",\"%1\",\"????\"").arg(two(pick(1, 12)));
    const QString year = QString::number(pick(1990, 2026));
    const QString units = QStringLiteral("JSMA");
    switch (pick(0, 15)) {
    case 0:
        return line(two(pick(1, 31)), two(pick(1, 12)), year, q3, q3, QString(), end);
    case 1:
        return line(two(pick(1, 31)), two(pick(1, 12)), q4, q3, q3, QString(), end);
    case 2:
        return line(two(pick(1, 31)), q2, q4, q3, q3, QString(), end);
    case 3:
        return line(QString::number(pick(0, 3)) + QLatin1Char('?'), q2, q4, q3, q3, QString(), end);
    case 4:
        return line(q2, q2, q4, code + QLatin1Char('N'), q3, QString(), end);
    case 5:
        return line(q2, q2, q4, QString::number(pick(1, 5)) + code, q3, QString(), end);
    case 6:
        return line(q2, q2, q4, code + QString::number(pick(1, 5)), q3, QString(), end);
    case 7:
        return line(q2, two(pick(1, 12)), q4, code + QLatin1Char('?'), q3, QString(), end);
    case 8:
    case 9:
        return line(two(pick(1, 28)), two(pick(1, 12)), year, q3, two(pick(1, 40)) + units[pick(0, 3)], QString(), end);
    case 10:
        return line(two(pick(1, 28)), q2, year, q3, two(pick(1, 12)) + units[pick(0, 3)], QString(), end);
    case 11:
        return line(two(pick(1, 28)), two(pick(1, 12)), year, code + QLatin1Char('N'),
                    two(pick(1, 9)) + units[pick(0, 3)], QString(), end);
    case 12:
        return line(QString::number(pick(-9, 60)), QStringLiteral("00"), QStringLiteral("PAQU"), q3, q3, QString(),
                    end);
    case 13:
        return line(QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("PAQU"), code + QLatin1Char('N'), q3,
                    QString(), end);
    case 14:
        return line(q2, q2, q4, q3, q3, QString(), end);
    default:
        return line(two(pick(1, 31)), q2, year.left(3) + QLatin1Char('?'), q3, q3, QString(), end);
    }
}

std::vector<TDateTime> listed(const QStringList &lines, TDateTime from, TDateTime last, std::vector<int> *indices,
                              std::uint16_t hidden = 0)
{
    TCompiledAgenda list;
    list.AddLines(lines, QStringLiteral("Agenda.txt"));
    TOccurrenceListing listing(list, hidden);
    std::vector<TDateTime> dates;
    listing.List(from, last, [&](const TDayInfo &day, int i) {
        dates.push_back(TDateTime::fromDayNumber(day.dayNumber));
        if (indices)
            indices->push_back(i);
        return true;
    });
    return dates;
}

TEST(OccurrenceListing, GivesEachLinesDatesAsTheOccurrenceTest)
{
    std::mt19937 rng(20270104);
    for (int n = 0; n < 400; ++n) {
        const QString l = randomLine(rng);
        const int start = std::uniform_int_distribution<int>(TDateTime::fromYmd(2020, 1, 1).dayNumber(),
                                                             TDateTime::fromYmd(2027, 12, 31).dayNumber())(rng);
        const int days = std::uniform_int_distribution<int>(1, 1500)(rng);
        const TDateTime from = TDateTime::fromDayNumber(start), last = TDateTime::fromDayNumber(start + days - 1);
        EXPECT_EQ(listed({l}, from, last, nullptr), LineOccurrenceDates(l, from, last))
            << l.toStdString() << " from " << DDMMYYYY(from).toStdString() << " for " << days << " days";
    }
}

// Many lines at once: by day, then in the order of the lines.
TEST(OccurrenceListing, ListsByDayThenInTheOrderOfTheLines)
{
    std::mt19937 rng(7);
    QStringList lines;
    for (int n = 0; n < 300; ++n)
        lines << randomLine(rng);
    const TDateTime from = TDateTime::fromYmd(2023, 11, 20), last = TDateTime::fromYmd(2025, 2, 10);
    std::vector<std::pair<int, int>> want;
    for (int i = 0; i < lines.size(); ++i)
        for (const TDateTime d : LineOccurrenceDates(lines[i], from, last))
            want.emplace_back(d.dayNumber(), i);
    std::sort(want.begin(), want.end());
    std::vector<int> indices;
    const std::vector<TDateTime> dates = listed(lines, from, last, &indices);
    ASSERT_EQ(dates.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(dates[k].dayNumber(), want[k].first) << k;
        EXPECT_EQ(indices[k], want[k].second) << k;
    }
}

TEST(OccurrenceListing, LeavesOutHiddenLinesAndEndsAtTheCalendarsEnd)
{
    const QStringList lines{line("??", "??", "????", "???", "???", "m"), line("??", "??", "????", "???", "???", "l")};
    std::vector<int> indices;
    const auto dates = listed(lines, TDateTime::fromYmd(9999, 12, 30), TDateTime::fromDayNumber(kLastDayNumber),
                              &indices, EventMuslim);
    EXPECT_EQ(dates, (std::vector<TDateTime>{TDateTime::fromYmd(9999, 12, 30), TDateTime::fromYmd(9999, 12, 31)}));
    EXPECT_EQ(indices, (std::vector<int>{1, 1}));
}

struct DateFormCase {
    const char *name;
    const char *text;
    int year, month, day; // 0: refused
};

void PrintTo(const DateFormCase &c, std::ostream *os)
{
    *os << c.name;
}

class DateArgument : public testing::TestWithParam<DateFormCase> {};

TEST_P(DateArgument, ReadsTheFormsAndRefusesTheRest)
{
    const DateFormCase &c = GetParam();
    const auto date = DateFromArgument(QString::fromUtf8(c.text), TDateTime::fromYmd(2024, 2, 28));
    if (c.year == 0) {
        EXPECT_FALSE(date.has_value());
        return;
    }
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(*date, TDateTime::fromYmd(c.year, c.month, c.day));
}

INSTANTIATE_TEST_SUITE_P(
    DateForms, DateArgument,
    testing::Values(DateFormCase{"Digits", "12032024", 2024, 3, 12}, DateFormCase{"Slashes", "12/03/2024", 2024, 3, 12},
                    DateFormCase{"Iso", "2024-03-12", 2024, 3, 12}, DateFormCase{"Today", "today", 2024, 2, 28},
                    DateFormCase{"Aujourdhui", "aujourd'hui", 2024, 2, 28},
                    DateFormCase{"AujourdhuiTypographic", "Aujourd’hui", 2024, 2, 28},
                    DateFormCase{"Tomorrow", "TOMORROW", 2024, 2, 29}, DateFormCase{"Demain", "demain", 2024, 2, 29},
                    DateFormCase{"LeapDay", "29/02/2024", 2024, 2, 29}, DateFormCase{"FirstDay", "0001-01-01", 1, 1, 1},
                    DateFormCase{"NoSuchDay", "30/02/2024", 0, 0, 0},
                    DateFormCase{"NoSuchMonth", "2024-13-01", 0, 0, 0}, DateFormCase{"YearZero", "01010000", 0, 0, 0},
                    DateFormCase{"ShortYear", "12/03/24", 0, 0, 0}, DateFormCase{"OneDigitDay", "1/03/2024", 0, 0, 0},
                    DateFormCase{"OtherSeparators", "2024/03/12", 0, 0, 0},
                    DateFormCase{"SignInDigits", "+1032024", 0, 0, 0},
                    DateFormCase{"ArabicIndicDigits", "١٢٠٣٢٠٢٤", 0, 0, 0},
                    DateFormCase{"Blanks", " 12032024", 0, 0, 0}, DateFormCase{"Yesterday", "hier", 0, 0, 0},
                    DateFormCase{"Empty", "", 0, 0, 0}),
    [](const testing::TestParamInfo<DateFormCase> &i) { return std::string(i.param.name); });

TEST(DateArgument, TomorrowOfTheLastDayIsNoDate)
{
    EXPECT_FALSE(DateFromArgument(u"demain", TDateTime::fromDayNumber(kLastDayNumber)).has_value());
}

} // namespace
} // namespace agenda
