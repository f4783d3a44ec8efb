// The calendar panel's rules without its widgets: the month the second
// calendar follows, the day kept when the first one's page turns, the four
// dates its menu offers, where a double click counts and which file it adds
// its event to.

#include "core/agenda/agenda_grid.h"
#include "core/common/date_utils.h"
#include "core/window/calendar_dates.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

TDateTime d(int day, int month, int year)
{
    return TDateTime::fromYmd(year, month, day);
}

struct FollowCase {
    const char *name;
    TDateTime first;
    TDateTime second;
};

class FollowingMonth : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowingMonth, IsTheFirstDateAMonthOnCutToThatMonth)
{
    EXPECT_EQ(DDMMYYYY(FollowingMonthDate(GetParam().first)), DDMMYYYY(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(
    Dates, FollowingMonth,
    testing::Values(FollowCase{"ThirtyFirstJanuaryInALeapYear", d(31, 1, 2024), d(29, 2, 2024)},
                    FollowCase{"ThirtyFirstJanuary", d(31, 1, 2023), d(28, 2, 2023)},
                    FollowCase{"DecemberGivesJanuaryOfTheNextYear", d(15, 12, 2024), d(15, 1, 2025)},
                    FollowCase{"ThirtyFirstMarch", d(31, 3, 2024), d(30, 4, 2024)},
                    FollowCase{"LastDayTheCalendarKnowsStaysPut", d(31, 12, 9999), d(31, 12, 9999)}),
    [](const testing::TestParamInfo<FollowCase> &i) { return std::string(i.param.name); });

struct PageCase {
    const char *name;
    TDateTime date;
    int year, month;
    TDateTime kept;
};

class PageTurn : public testing::TestWithParam<PageCase> {};

TEST_P(PageTurn, KeepsTheDayNumberCutToTheMonth)
{
    const PageCase &c = GetParam();
    EXPECT_EQ(DDMMYYYY(SameDayInMonth(c.date, c.year, c.month)), DDMMYYYY(c.kept));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTurn,
                         testing::Values(PageCase{"BackToFebruary", d(31, 3, 2024), 2024, 2, d(29, 2, 2024)},
                                         PageCase{"OnToDecember", d(15, 11, 2024), 2024, 12, d(15, 12, 2024)},
                                         PageCase{"BackOverTheNewYear", d(31, 1, 2024), 2023, 11, d(30, 11, 2023)},
                                         PageCase{"YearsAhead", d(29, 2, 2024), 2025, 2, d(28, 2, 2025)},
                                         PageCase{"TheSameMonth", d(17, 6, 2024), 2024, 6, d(17, 6, 2024)}),
                         [](const testing::TestParamInfo<PageCase> &i) { return std::string(i.param.name); });

TEST(CalendarMenu, OffersTheDateAWeekTwoWeeksAndAMonthOn)
{
    const TAddEventEntries e = AddEventEntries(d(25, 12, 2004));
    EXPECT_EQ(e.captions[0], QStringLiteral("Ajouter un événement pour le 25/12/2004"));
    EXPECT_EQ(e.captions[1], QStringLiteral("Ajouter un événement dans 1 semaine"));
    EXPECT_EQ(e.captions[2], QStringLiteral("Ajouter un événement dans 2 semaines"));
    EXPECT_EQ(e.captions[3], QStringLiteral("Ajouter un événement dans 1 mois"));
    EXPECT_EQ(DDMMYYYY(e.dates[0]), QStringLiteral("25122004"));
    EXPECT_EQ(DDMMYYYY(e.dates[1]), QStringLiteral("01012005"));
    EXPECT_EQ(DDMMYYYY(e.dates[2]), QStringLiteral("08012005"));
    EXPECT_EQ(DDMMYYYY(e.dates[3]), QStringLiteral("25012005"));
}

TEST(CalendarPage, TellsTheNeighbouringMonthsDaysFromTheMonths)
{
    // December 2026 from Monday 30 November to Sunday 10 January.
    const int page[6][7] = {{30, 1, 2, 3, 4, 5, 6},       {7, 8, 9, 10, 11, 12, 13}, {14, 15, 16, 17, 18, 19, 20},
                            {21, 22, 23, 24, 25, 26, 27}, {28, 29, 30, 31, 1, 2, 3}, {4, 5, 6, 7, 8, 9, 10}};
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 7; ++col) {
            const bool december = !(row == 0 && col == 0) && !(row == 4 && col >= 4) && row != 5;
            EXPECT_EQ(IsNeighbouringMonthDay(row, page[row][col]), !december) << row << ' ' << col;
        }
    // A February of 28 days from a Monday: a whole week before it and after it.
    EXPECT_TRUE(IsNeighbouringMonthDay(0, 25));
    EXPECT_FALSE(IsNeighbouringMonthDay(1, 1));
    EXPECT_FALSE(IsNeighbouringMonthDay(4, 28));
    EXPECT_TRUE(IsNeighbouringMonthDay(5, 7));
}

TEST(CalendarDoubleClick, CountsBelowTheTitleBandOnly)
{
    EXPECT_FALSE(DoubleClickAddsEvent(0));
    EXPECT_FALSE(DoubleClickAddsEvent(39));
    EXPECT_TRUE(DoubleClickAddsEvent(40));
    EXPECT_TRUE(DoubleClickAddsEvent(150));
}

struct FileCase {
    const char *name;
    QStringList existing;
    int lastShown;
    int expected;
};

class DoubleClickFile : public testing::TestWithParam<FileCase> {};

TEST_P(DoubleClickFile, IsTheEditorsLastOrTheFirstThatExists)
{
    const FileCase &c = GetParam();
    test::TempFolder data;
    for (const QString &name : c.existing)
        data.writeLines(name, {QStringLiteral(";")});
    TAgendaFnList files;
    files.GetAgendaFnList(kUserAgendaFile, data.path());
    EXPECT_EQ(DoubleClickFileIndex(c.lastShown, files), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, DoubleClickFile,
                         testing::Values(FileCase{"NoFileYetGivesAgendaTxt", {}, -1, 0},
                                         FileCase{"TheFirstThatExists", {"Agenda3.txt", "Agenda7.txt"}, -1, 4},
                                         FileCase{"TheEditorsLast", {"Agenda3.txt", "Agenda7.txt"}, 8, 8},
                                         FileCase{"TheEditorsLastEvenIfEmptied", {"Agenda3.txt"}, 0, 0},
                                         FileCase{"ANonsenseIndexIsNotUsed", {"Agenda.txt"}, 11, 0},
                                         FileCase{"ANonsenseIndexFallsBack", {"Agenda9.txt"}, 42, 10}),
                         [](const testing::TestParamInfo<FileCase> &i) { return std::string(i.param.name); });

// What a screen reader says of the panel: the day in words, the clock's time
// with two digits each.
TEST(CalendarSpoken, TheChosenDayInWordsAndTheTimeWithTwoDigits)
{
    EXPECT_EQ(ChosenDaySpoken(d(12, 3, 2024)), QStringLiteral("Jour choisi : mardi 12 mars 2024"));
    EXPECT_EQ(ChosenDaySpoken(d(1, 2, 2026)), QStringLiteral("Jour choisi : dimanche 1 février 2026"));
    EXPECT_EQ(ClockSpoken(9, 5), QStringLiteral("09:05"));
    EXPECT_EQ(ClockSpoken(23, 59), QStringLiteral("23:59"));
}

} // namespace
} // namespace agenda
