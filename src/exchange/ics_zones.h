#pragma once

// The time zones an imported calendar's times are read in. A TZID is, in this
// order, an IANA name or a Windows name (a VTIMEZONE often holds only the
// years around the events it was written with, as khal's do), a VTIMEZONE of
// the file (read with its own STANDARD and DAYLIGHT rules), else unknown and
// read as the file's first VTIMEZONE, or as UTC, with a note. A floating time is the
// user's local time. Every time ends in the user's zone (the machine's, or
// one given), where its local day is taken.

#include "exchange/icalendar.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace agenda {

class TIcsZones {
public:
    // user: the zone local days are taken in; none: the machine's.
    explicit TIcsZones(std::optional<QTimeZone> user = std::nullopt);
    ~TIcsZones();
    TIcsZones(const TIcsZones &) = delete;
    TIcsZones &operator=(const TIcsZones &) = delete;

    // A VTIMEZONE of the file, for the events after it.
    void Add(const TIcsComponent &timeZone);

    // IcsParseTime in these zones; note says how an unknown TZID was read.
    std::optional<TIcsTime> Time(QStringView text, const QString &tzid = QString(), bool valueIsDate = false,
                                 QString *note = nullptr) const;

    // The last local day of a rule begun at the DATE-TIME start (in tzid)
    // whose UNTIL is the instant until (UTC, or floating): an occurrence
    // counts while its start, at the same wall time in its zone, is not after
    // until. Nothing when start is no DATE-TIME.
    std::optional<TDateTime> LastDateUntil(QStringView start, const QString &tzid, const QDateTime &until) const;

private:
    struct TFileZone;
    struct TZone;
    TZone zoneOf(const QString &tzid, QString *note) const;
    // The UTC instant of a wall time in a zone, and the wall time of an instant.
    QDateTime toUtc(const QDate &date, const QTime &time, const TZone &zone) const;
    QDateTime wallOf(const QDateTime &utc, const TZone &zone) const;

    std::optional<QTimeZone> m_user;
    std::vector<std::unique_ptr<TFileZone>> m_files;
};

} // namespace agenda
