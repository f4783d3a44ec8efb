#pragma once

// Agenda lines as iCalendar all-day events, for other calendar programs.
//
// Over a range of days the export holds exactly the dates on which each line
// occurs there (as agenda-cli next lists them), each with the label of that
// date:
// - a line whose dates an RRULE says (yearly, monthly, n-th and last weekday,
//   weekdays, working days, weekends, cycles of days, weeks, months and years,
//   with UNTIL from the end date) is one series with that rule. The rule is
//   checked against the agenda's own dates over the range before it is used;
// - digit wildcards in the day or month ("1?", "0?") and an end of every year
//   ("??/06/????") are BYMONTHDAY and BYMONTH lists on that rule;
// - Easter-relative lines, digit wildcards of the year and whatever an RRULE
//   cannot say are one event with DTSTART and an RDATE list over the range;
// - a label with bracket expressions ([A-1970]) is one event per distinct text,
//   each holding the dates with that text;
// - a level N > 0 is an alarm N days ahead (-PND), ACTION DISPLAY with the
//   label as its DESCRIPTION (and X-AGENDA-DIALOG:FALSE without the flag D, so
//   that the import gives the line back as it was); a line with D and no level
//   ahead gets a DISPLAY alarm at the start of its day. An event with a sound
//   also gets an AUDIO alarm at the same time.

#include "core/agenda/agenda_rec.h"
#include "core/agenda/occurrence.h"
#include "exchange/icalendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace agenda {

struct TIcsEvent {
    QString uid;
    QString summary;
    TDateTime start;                     // DTSTART, a DATE
    std::optional<TRecurrenceRule> rule; // RRULE
    std::vector<TDateTime> extraDates;   // RDATE, after DTSTART
    bool alarm = false;
    int alarmDays = 0;         // TRIGGER -P<n>D; 0: at the start of the day
    bool alarmDisplay = false; // the flag D: the alarm's dialog is the agenda's own
    QString alarmSound;        // a URI: an AUDIO alarm beside the DISPLAY one

    // The event's dates within [from, last].
    std::vector<TDateTime> Dates(TDateTime from, TDateTime last) const;
};

// The RRULE that says when the line occurs from its first date on, or nothing
// when no RRULE of this export can (Easter-relative start, digit wildcards, a
// partial end date, "SE"/"WE" with a rank, a cycle on a wildcard start ...).
// The rule is unchecked: IcsEventsOfLine compares it with the line's dates.
std::optional<TRecurrenceRule> IcsRuleOfLine(const TAgendaRec &record);

// The events of one line of an agenda file over [from, last]; none for a
// comment or a line that does not occur there. duplicate counts the identical
// lines before this one in the same file, so that each keeps a UID of its own.
// The UID is a hash of the file name, the line (with duplicate), and for a
// label with brackets the text of the event, followed by "@agenda".
// days: DayInfosOf(from, last), when many lines are exported over one range.
std::vector<TIcsEvent> IcsEventsOfLine(const QString &line, const QString &fileName, int duplicate, TDateTime from,
                                       TDateTime last, const std::vector<TDayInfo> *days = nullptr);

// Every event of the lines of one agenda file.
std::vector<TIcsEvent> IcsEventsOfFile(const QStringList &lines, const QString &fileName, TDateTime from,
                                       TDateTime last);

// IcsEventsOfFile for a file read a line at a time: the events of each line
// as they come, with the same UIDs. Identical lines are counted by a digest
// of each, so that a file of a million lines is not held in memory.
class TIcsFileExport {
public:
    // days: DayInfosOf(from, last), kept by the caller while this lives.
    TIcsFileExport(QString fileName, TDateTime from, TDateTime last, const std::vector<TDayInfo> &days);
    ~TIcsFileExport();
    TIcsFileExport(const TIcsFileExport &) = delete;
    TIcsFileExport &operator=(const TIcsFileExport &) = delete;

    std::vector<TIcsEvent> EventsOfLine(const QString &line);

private:
    struct TSeen;
    QString m_fileName;
    TDateTime m_from, m_last;
    const std::vector<TDayInfo> &m_days;
    std::unique_ptr<TSeen> m_seen;
};

// For clients that read no RDATE: an event with a list of dates as one event
// per date, each with a UID of the series' UID and the date; a series with a
// rule as it is.
std::vector<TIcsEvent> IcsSingleDates(const TIcsEvent &event);

// The VCALENDAR holding the events, with CR LF line ends and folded lines.
// stampUtc is the DTSTAMP of every event.
QByteArray IcsCalendarText(const std::vector<TIcsEvent> &events, const QDateTime &stampUtc, const QString &productId);

// IcsCalendarText in parts, for a calendar written as its events come:
// Begin(), then Event() for each, then End() give the same bytes.
class TIcsCalendarWriter {
public:
    TIcsCalendarWriter(const QDateTime &stampUtc, QString productId);
    QByteArray Begin() const;
    QByteArray Event(const TIcsEvent &event) const;
    QByteArray End() const;

private:
    QString m_stamp;
    QString m_productId;
};

} // namespace agenda
