#pragma once

// One line of an agenda file, comment or event, and the line format: twelve
// double-quoted, comma-separated fields
//   day, month, year, weekday rule, cycle, level, flags, command, label,
//   end day, end month, end year
// e.g. "25","12","????","???","???","0","","","Noël","??","??","????".

#include "core/date_time.h"

#include <QString>
#include <QStringView>

namespace agenda {

enum TCycleUnit { CycleNone = 0, CycleDays = 1, CycleWeeks = 2, CycleMonths = 3, CycleYears = 4 };

// Takes the next field off text from position pos: only quoted content counts, a
// doubled quote inside quotes is one quote, an unquoted comma ends the field.
// pos moves behind the ending comma, or to the end of text.
QString ReadAgendaField(QStringView text, qsizetype &pos);

class TAgendaRec {
public:
    TAgendaRec() = default;
    // Reads the line (resolving an Easter-relative start against the current
    // year of the clock) and remembers the file it came from.
    TAgendaRec(const QString &line, const QString &sourceFn);

    QString SourceFn;
    QString Line;
    bool IsComment = false;
    QString CommentText;
    QString Day, Month, Year;
    QString EndDay, EndMonth, EndYear;
    QString Command;
    QString Label;
    int WeekdayIndex = 0;    // 0 none, 1 Dimanche ... 7 Samedi, 8 Semaine, 9 Week-End
    int WeekdayOrdinal = 0;  // 0 every such day, n the n-th in the month
    bool FromEnd = false;
    int Level = 0;
    int CycleCount = 0;
    int CycleUnit = CycleNone;
    bool O = false, D = false, X = false, W = false, N = false, R = false;
    bool l = false, c = false, m = false, i = false;

    // The record as a line of twelve quoted fields. Does not touch Line.
    QString Written() const;
    // Switches between comment and event as the editor's "comment" command does.
    void SetComment(bool comment);
    bool IsEvent() const { return !IsComment; }
    QString DisplayText() const;
    QString StartPattern() const { return Day + Month + Year; }
    QString EndPattern() const { return EndDay + EndMonth + EndYear; }
    QString WeekdayText() const;
    QString CycleText() const;
    QString LevelText() const;
    QString FlagsText() const;
    // Events of files whose base name has no "_" are the user's own.
    bool IsUserFile() const;
    // An event that can never occur again after today.
    bool IsPast(TDateTime today) const;

private:
    void read(const QString &line);
    void readFields(QStringView text);
    void clearEvent();
};

// Weekday rule field (cut or padded to three characters) decoded.
struct TWeekdayRule {
    QString code;  // two letters, upper case
    int ordinal = 0;
    bool fromEnd = false;
};
TWeekdayRule DecodeWeekdayRule(const QString &field);
// 1-9 from a two-letter code (DI LU MA ME JE VE SA SE WE), 0 when none.
int WeekdayIndexOfCode(QStringView code);

} // namespace agenda
