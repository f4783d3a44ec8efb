#pragma once

// iCalendar events as agenda lines, for events made in other calendar programs.
//
// An event becomes the lines that say its dates exactly from its first date on:
// - a single date (a timed event keeps its local day; an all-day event of
//   several days is a daily cycle ending on its last day);
// - every N days ("nnJ"), weeks ("nnS"), months ("nnM") or years ("nnA") from
//   the first date, with the end date from UNTIL or COUNT;
// - weekdays from the first date: one weekday ("LUN"), Monday to Friday
//   ("SEM"), Saturday and Sunday ("WEE"), other sets one line per weekday;
// - the n-th or last weekday of every month from the first date ("2LU", "VE1");
// - the n-th or last weekday of some months every year ("??","05","????","DI1"):
//   this line also holds the years before the first date, which no line can
//   leave out;
// - each RDATE a single date.
// A finite rule that no such line says exactly, or that has exceptions, is one
// dated line per date (recurrence.h expands it), up to 1,000; an endless rule
// with EXDATEs is its lines cut into the stretches between them. A changed
// occurrence (RECURRENCE-ID) is a dated line of its own, or none when
// cancelled, and its series loses that day. UNTIL is an instant; times are
// read in their zones (ics_zones.h) and take the user's local day.
// The SUMMARY is the label ("[" and "]" become "(" and ")", since the agenda
// would read them as expressions), after the local start time of a timed
// event and before its LOCATION; what it cannot hold (DESCRIPTION, ATTENDEE,
// URL) is named; the alarm that comes earliest gives the level (its days
// ahead of the event's day) and, with ACTION DISPLAY, the flag D. An endless
// rule that no line says (BYSETPOS, ranks within the year, days counted from
// the end of the month ...), or whose wildcard line cannot leave out its
// exceptions, and a rule within a day leave the event out, with the reason.

#include "exchange/icalendar.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace agenda {

class TIcsZones;

struct TIcsEventLines {
    QStringList lines; // empty when the event was left out
    QString problem;   // why it was left out
    QString note;      // what was lost although it was written
    QString leftOut;   // what the label could not hold: "DESCRIPTION, 2 ATTENDEE, URL"
    QString name;      // "« Summary » (12/03/2025)", for the messages
};

// The occurrences that events with a RECURRENCE-ID change, by the UID of
// their series: the local days they were on.
using TIcsChangedOccurrences = std::map<QString, std::vector<TDateTime>>;

struct TIcsImportOptions {
    // The label is the SUMMARY alone; else a timed event's label starts with
    // its local start time ("09:15 Réunion") and ends with its LOCATION
    // (" — Salle 3").
    bool summaryOnly = false;
    // The zone whose local days the lines take; none: the machine's.
    std::optional<QTimeZone> zone;
    // Read before the import (TIcsChangeScanner), so that a series loses the
    // days its changed occurrences leave wherever in the file they come.
    std::shared_ptr<const TIcsChangedOccurrences> changed;
};

// The changed occurrences of a stream read in pieces, before it is read
// again by the import.
class TIcsChangeScanner {
public:
    explicit TIcsChangeScanner(const std::optional<QTimeZone> &zone = std::nullopt);
    ~TIcsChangeScanner();
    TIcsChangeScanner(const TIcsChangeScanner &) = delete;
    TIcsChangeScanner &operator=(const TIcsChangeScanner &) = delete;

    void Add(QByteArrayView piece);
    std::shared_ptr<const TIcsChangedOccurrences> Finish();

private:
    std::unique_ptr<TIcsZones> m_zones;
    std::shared_ptr<TIcsChangedOccurrences> m_changed;
    TIcsEventReader m_reader;
};

// The agenda lines of one VEVENT.
TIcsEventLines AgendaLinesOfEvent(const TIcsComponent &event, const TIcsImportOptions &options = {});

struct TIcsImport {
    QString error;                      // not iCalendar: nothing imported
    QStringList warnings;               // lines of the file that were skipped
    std::vector<TIcsEventLines> events; // every VEVENT, in file order
};

// The changed occurrences are read first, unless the options give them.
TIcsImport ImportIcs(QByteArrayView bytes, const TIcsImportOptions &options = {});

// ImportIcs for a stream read in pieces: each event's lines are given as soon
// as its END:VEVENT is read, so that a large calendar is never held whole. A
// VEVENT that sits where iCalendar allows none is given as left out, named by
// its SUMMARY, its line and its UID.
class TIcsImporter {
public:
    using TEvent = std::function<void(TIcsEventLines &&event)>;
    using TWarning = std::function<void(const QString &warning)>;
    TIcsImporter(TEvent event, TWarning warning, TIcsImportOptions options = {});
    ~TIcsImporter();
    TIcsImporter(const TIcsImporter &) = delete;
    TIcsImporter &operator=(const TIcsImporter &) = delete;

    void Add(QByteArrayView piece);
    // The end of the stream; the error when it was no iCalendar at all.
    QString Finish();

private:
    class TDays;
    std::unique_ptr<TDays> m_days;
    TIcsImportOptions m_options;
    std::unique_ptr<TIcsZones> m_zones;
    TIcsEventReader m_reader;
};

} // namespace agenda
