#pragma once

// The ephemeris panel's texts of the day that need no astronomy: the greeting,
// the long date, the day and week numbers, the quotation picked by the date and
// the saints and ephemerides read from the delivered day files.

#include "core/common/date_time.h"
#include "core/common/text_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace agenda {

// The greeting's opening for a time given as hour * 100 + minute (0..2359), on a
// date (the first Saturdays of the month get their own late-evening text). The
// subject's full name follows it directly; a name longer than kMaxGreetingName
// characters (a damaged settings file) is cut there, with "…" after it, so
// that the header band does not lay out megabytes of text.
inline constexpr int kMaxGreetingName = 200;
QString GreetingPrefix(int hhmm, int day, int month, int year);
QString GreetingText(int hhmm, int day, int month, int year, const QString &fullName);

// "mercredi 18 juin 2003": weekday, day without leading zero, month, year, with
// the letters A to Z turned to lower case.
QString LongDateText(int day, int month, int year);

// "169/196": day of the year and days left in it.
QString DayOfYearText(int day, int month, int year);

// The delivered day files, in the program folder.
inline const QString kQuotationFile = QStringLiteral("Agenda_CI.txt");
inline const QString kSaintsFile = QStringLiteral("Agenda_ST.txt");
inline const QString kEphemerisFile = QStringLiteral("Agenda_EP.txt");

struct TQuotation {
    QString quotation; // between double quotes
    QString author;
};

// The usable lines of a quotation file (those starting with a double quote);
// empty when the file is missing or unreadable.
QStringList ReadQuotationLines(const QString &path);
// The line of the day: index dayNumber mod count (day 0 = 30/12/1899; a date
// before it counts backwards into the list), with one leading double quote and
// one trailing double quote taken off. Without lines, the text that says so.
QString PickQuotation(const QStringList &lines, int dayNumber);
// "text [author]" into the quotation between double quotes and the author; a
// text without "[" or "]" gives "\"Format de la citation non reconnu.\"" by
// "Agenda".
TQuotation SplitQuotation(const QString &text);
// All three steps for a file and a day.
TQuotation QuotationOfDay(const QString &path, TDateTime day);

// Whether a day or month pattern field ("??", "?5", "05") matches a value ("15"):
// the value is cut or filled with "?" to the field's length, then every "?" of
// the field takes the value's character at its place.
bool DayPatternMatches(const QString &field, const QString &value);

struct TDayFileResult {
    bool fileFound = false;
    TReadStatus status = TReadStatus::Missing;
    std::optional<QString> text; // field 6 of the first matching line
};
// Looks a day up in a saints or ephemerides file: lines of quoted fields (day
// pattern, month pattern, -, -, kind, text); blank lines and lines starting with
// ";" are skipped; the first line whose patterns match dd and mm and whose kind
// is exactly kind gives the text.
TDayFileResult ReadDayFile(const QString &path, const QString &dd, const QString &mm, const QString &kind);

struct TSaintsAndEphemerides {
    QString saints;    // the text found, or "Aucune fête pour ce jour."
    QString ephemeris; // the text found, or "Aucun éphéméride pour ce jour."
    // One text per day file that could not be read, for the agenda list:
    // "Fichier ... non trouvé", or why a file that is there was refused.
    QStringList fileMessages;
};
// Both look-ups for a day, from the files of a folder (ending with "/").
TSaintsAndEphemerides SaintsAndEphemerides(const QString &folder, int day, int month);

} // namespace agenda
