#pragma once

// Date texts and calendar arithmetic. Agenda code hands single dates around as
// the eight-character text DDMMYYYY; weekday numbers are 1 = Sunday ... 7 =
// Saturday.

#include "core/common/date_time.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace agenda {

// Indexed by weekday number; 8 and 9 serve the agenda's weekday rules.
extern const std::array<QString, 10> DayNames;
extern const std::array<QString, 13> MonthNames;

// Date texts.
QString DDMMYYYY(TDateTime date);
QString DDMMYY(TDateTime date);
QString YYYYMMDD(TDateTime date);
QString DateText(const QString &sep, TDateTime date);
QString HHMMText(TDateTime date);
QString DMYToDDMMYYYY(int d, int m, int y);
QString DMYText(int d, int m, int y);
QString DDMMYYYYToText(const QString &s);
QString TextToDDMMYYYY(const QString &s);
QString ToYYYYMMDD(const QString &s, bool normalise = false);
void SplitDDMMYYYY(QStringView s, int &d, int &m, int &y);
// An invalid date gives no value: every caller decides what that means.
std::optional<TDateTime> DateFromDDMMYYYY(QStringView s);
std::optional<TDateTime> DateFromDDslashMM(QStringView s);
// A date as a person gives it on a command line: DDMMYYYY, DD/MM/YYYY,
// YYYY-MM-DD, or the words "aujourd'hui"/"today" and "demain"/"tomorrow"
// (counted from today, any case). Nothing for any other text or an invalid date.
std::optional<TDateTime> DateFromArgument(QStringView text, TDateTime today);
// The forms DateFromArgument accepts, as a message lists them.
inline const QString kDateArgumentForms =
    QStringLiteral("JJMMAAAA, JJ/MM/AAAA, AAAA-MM-JJ, aujourd'hui (today) ou demain (tomorrow)");
QString TodayPart(int part);
QString TodayText(int part);

// Calendar arithmetic.
int ExpandYear(int y);
TDateTime IncDate(int years, int months, int days, TDateTime date);
int DayOfWeek(int d, int m, int y);
int DayOfWeekOf(QStringView s);
int MonthOf(TDateTime date);
int DayOfYear(int d, int m, int y);
int DaysInYear(int y);
int WeekNumber(int d, int m, int y);
int DayNameIndex(const QString &text);
TDateTime EncodeDateTime(int y, int m, int d, int h, int n, int s, int ms);
int WeekdayRankInMonth(bool fromEnd, TDateTime date);
int WeekRankInMonth(bool fromEnd, TDateTime date);
TDateTime EasterSunday(int year);
TDateTime EasterOfDate(TDateTime date);
QString WeddingAnniversaryName(int years);
bool IsValidPartialDate(const QString &s, int n);
bool IsValidDateText(const QString &s, int n);

} // namespace agenda
