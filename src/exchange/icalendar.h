#pragma once

// iCalendar (RFC 5545) as far as the agenda's exchange with other calendar
// programs goes: content lines (TEXT escaping, folding at 75 octets, unfolding,
// parameters), components, DATE and DATE-TIME values, durations, and the
// recurrence rules that the agenda's lines map to, with their expansion into
// dates. The export (ics_export.h) and the import (ics_import.h) are built on it.

#include "core/common/date_time.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace agenda {

// In a DISPLAY alarm of the export, with FALSE: the alarm is the line's level
// only, the line has no flag D.
inline constexpr char kIcsNoDialog[] = "X-AGENDA-DIALOG";

// TEXT values: backslash, semicolon, comma and line breaks escaped; other
// control characters (which TEXT may not hold) become blanks.
QString IcsEscapeText(const QString &text);
QString IcsUnescapeText(QStringView value);

// One content line as it is written: UTF-8, folded so that no line is longer
// than 75 octets (a UTF-8 sequence is never cut), each ending with CR LF.
QByteArray IcsFoldedLine(const QString &line);

// DATE values: 20250312.
QString IcsDateText(TDateTime date);
std::optional<TDateTime> IcsParseDate(QStringView text);

struct TIcsProperty {
    QString name;                                        // upper case
    std::vector<std::pair<QString, QString>> parameters; // names upper case, values without quotes
    QString value;                                       // as written (TEXT still escaped)
    int lineNumber = 0;

    std::optional<QString> Parameter(const QString &name) const;
};

struct TIcsComponent {
    QString name; // upper case: VCALENDAR, VEVENT, VALARM ...
    std::vector<TIcsProperty> properties;
    std::vector<TIcsComponent> components;
    int lineNumber = 0;

    const TIcsProperty *Property(const QString &name) const;
    std::vector<const TIcsProperty *> Properties(const QString &name) const;
};

struct TIcsDocument {
    std::vector<TIcsComponent> components; // the top level: normally one VCALENDAR
    QStringList warnings;                  // lines that were skipped, and why
    QString error;                         // set when the text is not iCalendar at all
};

// Unfolds (CR LF or LF, continuation lines starting with a blank or a tab) and
// splits into components. Forgiving: a line that is no content line is skipped
// with a warning; a component left open is closed at the end.
TIcsDocument ParseIcs(QByteArrayView bytes);

// The unfolding of ParseIcs for a stream read in pieces: each content line is
// given, with the number of its first line, once the line after it shows that
// it goes no further.
class TIcsUnfolder {
public:
    using TTake = std::function<void(const QByteArray &line, int number)>;
    void Add(QByteArrayView piece, const TTake &take);
    // The end of the stream: gives the last line.
    void Finish(const TTake &take);

private:
    void physicalLine(QByteArrayView raw, const TTake &take);

    QByteArray m_partial; // the start of a line that the next piece ends
    QByteArray m_line;    // the content line being unfolded
    int m_lineNumber = 0;
    int m_number = 0; // lines seen so far
};

// The events of an iCalendar stream read in pieces, in the memory of one event
// at a time: each VEVENT of a VCALENDAR, with its VALARMs, is given once its
// END:VEVENT is read. So is each VEVENT that sits where iCalendar allows none
// (outside any VCALENDAR, in a to-do, a journal, an alarm or another event, in
// a VCALENDAR within another), with why it is not read. Several VCALENDARs one
// after the other are one stream, as iCalendar allows. The lines skipped are
// warned of as ParseIcs warns of them.
class TIcsEventReader {
public:
    // misplaced: empty for an event to read, else why it is not valid where it sits.
    using TEvent = std::function<void(TIcsComponent &&event, const QString &misplaced)>;
    using TWarning = std::function<void(const QString &warning)>;
    // Each VTIMEZONE of a VCALENDAR, with its STANDARD and DAYLIGHT parts.
    using TTimeZone = std::function<void(TIcsComponent &&timeZone)>;
    TIcsEventReader(TEvent event, TWarning warning, TTimeZone timeZone = {});

    void Add(QByteArrayView piece);
    // The end of the stream: what is still open is closed, with a warning,
    // and an event among it given. Returns the error when the stream held no
    // VCALENDAR, as TIcsDocument::error says it.
    QString Finish();

private:
    enum class TRole { Calendar, Event, Alarm, Misplaced, Zone, Observance, Other };
    struct TFrame {
        TRole role = TRole::Other;
        TIcsComponent component; // its name and line; properties for an event, its alarm, a misplaced event
        QString misplaced;
    };
    void line(const QByteArray &bytes, int number);
    void begin(QString name, int number);
    void end();

    TEvent m_event;
    TWarning m_warning;
    TTimeZone m_timeZone;
    TIcsUnfolder m_unfolder;
    std::vector<TFrame> m_open;
    bool m_calendar = false;
    int m_calendarEnd = 0; // the line of the last END:VCALENDAR
};

// A DATE or DATE-TIME value (of DTSTART, DTEND, RDATE, EXDATE, UNTIL) on the
// local calendar: UTC ("Z") and TZID times are turned into local time, a
// floating time is local already. Nothing when the text is neither form.
struct TIcsTime {
    TDateTime date;      // the local day
    bool isDate = false; // a DATE value (an all-day event)
    QDateTime instant;   // local date and time; midnight for a DATE
};
std::optional<TIcsTime> IcsParseTime(QStringView text, const QString &tzid = QString(), bool valueIsDate = false);

// The zone a TZID names: an IANA name, or a Windows one; nothing when unknown.
std::optional<QTimeZone> IcsZone(const QString &tzid);
// A DATE-TIME value in its own zone: UTC, the TZID's zone, or a floating
// (local) time when the TZID is empty or unknown.
std::optional<QDateTime> IcsParseZonedTime(QStringView text, const QString &tzid = QString());
// The last local day of a rule whose occurrences start at the wall time of
// startZoned (in its zone) and end with the instant until (UTC, or floating):
// an occurrence counts while its start is not after until.
std::optional<TDateTime> IcsLastDateUntil(const QDateTime &startZoned, const QDateTime &until);

// A DURATION value ("-P7D", "PT15M", "P1DT2H", "P2W") in seconds.
std::optional<qint64> IcsParseDuration(QStringView text);

// Weekdays as the agenda numbers them: 1 = Sunday ... 7 = Saturday. "SU" ... "SA".
QString IcsWeekdayCode(int weekday);
int IcsWeekdayOfCode(QStringView code);

enum class TIcsFrequency { Daily, Weekly, Monthly, Yearly };

struct TIcsWeekday {
    int weekday = 0; // 1 = Sunday ... 7 = Saturday
    int ordinal = 0; // 0: every such day; n: the n-th in the month (or year); -n: the n-th from the end
    friend bool operator==(const TIcsWeekday &, const TIcsWeekday &) = default;
};

// The part of RRULE the agenda writes and reads. Expanded as RFC 5545 (and the
// common implementations) do: BYMONTH, BYMONTHDAY and BYDAY keep the days that
// match all of them; without BYMONTHDAY and BYDAY a rule repeats the start's
// day (its weekday for WEEKLY, its day of the month for MONTHLY, its day and
// month for YEARLY, unless BYMONTH names the months).
struct TRecurrenceRule {
    TIcsFrequency frequency = TIcsFrequency::Daily;
    int interval = 1;
    std::optional<TDateTime> until; // a date, inclusive
    // UNTIL as written when it is a DATE-TIME (UTC, or floating): until is
    // then only its local day, which the start's time of day may not reach.
    std::optional<QDateTime> untilTime;
    int count = 0;               // 0: no COUNT
    std::vector<int> byMonth;    // 1-12
    std::vector<int> byMonthDay; // 1-31, -1 = the last day ...
    std::vector<TIcsWeekday> byDay;
    std::vector<int> byYearDay; // 1-366, -1 = the last day of the year ...
    std::vector<int> byWeekNo;  // 1-53, -1 = the last week of the year ...
    std::vector<int> bySetPos;  // 1-366 or -1 ...: the n-th of each period's days
    int weekStart = 2;          // WKST, Monday

    // Whether the rule uses parts that only the full expansion (recurrence.h) reads.
    bool Extended() const { return !byYearDay.empty() || !byWeekNo.empty() || !bySetPos.empty(); }

    // "FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=12": the parts in that order, UNTIL as a DATE.
    QString Text() const;
    // Nothing, with the reason, for a rule that repeats within a day (HOURLY,
    // several BYHOUR, BYMINUTE or BYSECOND values ...) or a malformed one.
    static std::optional<TRecurrenceRule> Parse(QStringView text, QString *why = nullptr);

    // The dates of the rule begun on start that fall in [from, last], in
    // order, as the expansion of recurrence.h gives them. COUNT counts from start. Matches and FirstMatch read no
    // Extended() part.
    std::vector<TDateTime> Dates(TDateTime start, TDateTime from, TDateTime last) const;
    // Whether a date at or after start matches the pattern (interval and BY
    // parts; not UNTIL nor COUNT).
    bool Matches(TDateTime start, TDateTime date) const;
    // The first date of [from, last] (and not after UNTIL) that matches the
    // pattern and also, when given; nothing when none does.
    std::optional<TDateTime> FirstMatch(TDateTime start, TDateTime from, TDateTime last,
                                        const std::function<bool(TDateTime)> &also = {}) const;
};

} // namespace agenda
