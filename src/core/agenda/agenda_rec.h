#pragma once

// One line of an agenda file, comment or event, and the line format: twelve
// double-quoted, comma-separated fields
//   day, month, year, weekday rule, cycle, level, flags, command, label,
//   end day, end month, end year
// e.g. "25","12","????","???","???","0","","","Noël","??","??","????".

#include "core/common/date_time.h"

#include <QString>
#include <QStringView>

#include <array>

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
    // The same with an Easter-relative start resolved against easterYear (a
    // listing over several years reads such a line once per year).
    TAgendaRec(const QString &line, const QString &sourceFn, int easterYear);

    QString SourceFn;
    QString Line;
    bool IsComment = false;
    QString CommentText;
    QString Day, Month, Year;
    QString EndDay, EndMonth, EndYear;
    QString Command;
    QString Label;
    int WeekdayIndex = 0;   // 0 none, 1 Dimanche ... 7 Samedi, 8 Semaine, 9 Week-End
    int WeekdayOrdinal = 0; // 0 every such day, n the n-th in the month
    bool FromEnd = false;
    int Level = 0;
    int CycleCount = 0;
    int CycleUnit = CycleNone;
    bool O = false, D = false, X = false, W = false, N = false, R = false;
    bool l = false, c = false, m = false, i = false;

    // The record as a line of twelve quoted fields. Does not touch Line.
    QString Written() const;
    // The line to save once the record's fields were changed: the writer's form,
    // except that every field the record still reads as Line has it keeps Line's
    // text. An Easter-relative start ("49","00","PAQU") therefore stays
    // Easter-relative unless its date was changed, and what the user wrote
    // ("lu", "05", "RD") stays as written; empty fields get the writer's form.
    // For a comment, ";" and its text.
    QString Rewritten() const;
    // Line := Rewritten(), for a change that is to last.
    void RewriteLine() { Line = Rewritten(); }
    // The start was read from an Easter-relative pattern and still holds the
    // date it was resolved to.
    bool IsEasterRelative() const;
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
    // An event that can never occur again after today. An Easter-relative start
    // comes again every year.
    bool IsPast(TDateTime today) const;

private:
    void read(const QString &line, int easterYear);
    void readFields(QStringView text, int easterYear);
    void clearEvent();
    std::array<QString, 12> writtenFields() const;

    // The year and offset an Easter-relative start was resolved with; year 0
    // when the start was not Easter-relative.
    int m_easterYear = 0;
    int m_easterOffset = 0;
};

// Weekday rule field (cut or padded to three characters) decoded.
struct TWeekdayRule {
    QString code; // two letters, upper case
    int ordinal = 0;
    bool fromEnd = false;
};
TWeekdayRule DecodeWeekdayRule(const QString &field);
// 1-9 from a two-letter code (DI LU MA ME JE VE SA SE WE), 0 when none.
int WeekdayIndexOfCode(QStringView code);
// The unit that the cycle field's third character names (J, S, M, A: days,
// weeks, months, years), CycleNone for any other.
TCycleUnit CycleUnitOfCode(char16_t code);

} // namespace agenda
