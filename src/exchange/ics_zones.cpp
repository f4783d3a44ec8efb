#include "exchange/ics_zones.h"

#include "exchange/recurrence.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace agenda {

namespace {

// TZOFFSETFROM and TZOFFSETTO: "+0100", "-0500", "+053000", in seconds east of UTC.
std::optional<int> parseOffset(QStringView text)
{
    const QStringView t = text.trimmed();
    if ((t.size() != 5 && t.size() != 7) || (t.front() != u'+' && t.front() != u'-'))
        return std::nullopt;
    int seconds = 0;
    const int parts[] = {3600, 60, 1};
    for (qsizetype i = 1, k = 0; i < t.size(); i += 2, ++k) {
        bool ok = false;
        const int n = t.mid(i, 2).toInt(&ok);
        if (!ok || n > 59 || (k == 0 && n > 23))
            return std::nullopt;
        seconds += n * parts[k];
    }
    return t.front() == u'-' ? -seconds : seconds;
}

qint64 wallSeconds(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
}

} // namespace

// A VTIMEZONE: the onsets of its observances, worked out a year at a time.
struct TIcsZones::TFileZone {
    struct TObservance {
        QDate date;
        QTime time;           // the wall time of each onset, in the offset before it
        int from = 0, to = 0; // seconds east of UTC, before and from the onset
        std::optional<TRecurrenceRule> rule;
        std::vector<QDateTime> dates; // RDATE wall times
    };
    QString tzid;
    std::vector<TObservance> observances;
    // The onsets (UTC seconds, offset after) of a year and the one before, in order.
    mutable std::map<int, std::vector<std::pair<qint64, int>>> years;

    const std::vector<std::pair<qint64, int>> &onsets(int year) const
    {
        auto it = years.find(year);
        if (it != years.end())
            return it->second;
        if (years.size() > 64)
            years.clear();
        std::vector<std::pair<qint64, int>> list;
        const auto add = [&](const QDate &d, const QTime &t, const TObservance &o) {
            if (d.year() >= year - 1 && d.year() <= year)
                list.emplace_back(wallSeconds(d, t) - o.from, o.to);
        };
        for (const TObservance &o : observances) {
            if (o.rule) {
                const auto start = TDateTime::tryYmd(o.date.year(), o.date.month(), o.date.day());
                const auto last = TDateTime::tryYmd(std::clamp(year, kFirstYear, kLastYear), 12, 31);
                if (start && last)
                    for (const TDateTime d : ExpandRecurrence(*o.rule, *start, *last, 100000)) {
                        int y, m, dd;
                        d.decode(y, m, dd);
                        add(QDate(y, m, dd), o.time, o);
                    }
            } else {
                add(o.date, o.time, o);
            }
            for (const QDateTime &r : o.dates)
                add(r.date(), r.time(), o);
        }
        std::sort(list.begin(), list.end());
        return years.emplace(year, std::move(list)).first->second;
    }

    // The offset in force at a UTC instant.
    int offsetAt(qint64 utc) const
    {
        const int year = QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc()).date().year();
        const auto &list = onsets(year);
        const auto it =
            std::upper_bound(list.begin(), list.end(), std::pair<qint64, int>(utc, std::numeric_limits<int>::max()));
        if (it != list.begin())
            return std::prev(it)->second;
        // Before the year's first onset: the last one of the years before.
        for (int y = year - 2; y >= year - 40 && y >= kFirstYear; y -= 2) {
            const auto &earlier = onsets(y);
            if (!earlier.empty())
                return earlier.back().second;
        }
        const auto first = std::min_element(observances.begin(), observances.end(), [](const auto &a, const auto &b) {
            return std::pair(a.date, a.time) < std::pair(b.date, b.time);
        });
        return first->from;
    }
};

struct TIcsZones::TZone {
    enum class TKind { Floating, Utc, Named, File } kind = TKind::Floating;
    QTimeZone named;
    const TFileZone *file = nullptr;
};

TIcsZones::TIcsZones(std::optional<QTimeZone> user) : m_user(std::move(user))
{}

TIcsZones::~TIcsZones() = default;

void TIcsZones::Add(const TIcsComponent &timeZone)
{
    auto zone = std::make_unique<TFileZone>();
    if (const TIcsProperty *tzid = timeZone.Property(QStringLiteral("TZID")))
        zone->tzid = tzid->value.trimmed();
    for (const TIcsComponent &part : timeZone.components) {
        const TIcsProperty *start = part.Property(QStringLiteral("DTSTART"));
        const TIcsProperty *from = part.Property(QStringLiteral("TZOFFSETFROM"));
        const TIcsProperty *to = part.Property(QStringLiteral("TZOFFSETTO"));
        if (!start || !from || !to)
            continue;
        const auto wall = IcsParseZonedTime(start->value);
        const auto before = parseOffset(from->value), after = parseOffset(to->value);
        if (!wall || !before || !after)
            continue;
        TFileZone::TObservance o;
        o.date = wall->date();
        o.time = wall->time();
        o.from = *before;
        o.to = *after;
        if (const TIcsProperty *rrule = part.Property(QStringLiteral("RRULE")))
            o.rule = TRecurrenceRule::Parse(rrule->value);
        for (const TIcsProperty *rdate : part.Properties(QStringLiteral("RDATE")))
            for (const QString &item : rdate->value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (const auto t = IcsParseZonedTime(item))
                    o.dates.push_back(*t);
        zone->observances.push_back(std::move(o));
    }
    if (!zone->tzid.isEmpty() && !zone->observances.empty())
        m_files.push_back(std::move(zone));
}

TIcsZones::TZone TIcsZones::zoneOf(const QString &tzid, QString *note) const
{
    TZone zone;
    if (tzid.isEmpty())
        return zone;
    // A name the system knows has all its years; a VTIMEZONE often only those
    // around the events it was written with (khal's).
    if (const auto named = IcsZone(tzid)) {
        zone.kind = TZone::TKind::Named;
        zone.named = *named;
        return zone;
    }
    for (const auto &f : m_files)
        if (f->tzid == tzid) {
            zone.kind = TZone::TKind::File;
            zone.file = f.get();
            return zone;
        }
    if (!m_files.empty()) {
        zone.kind = TZone::TKind::File;
        zone.file = m_files.front().get();
    } else {
        zone.kind = TZone::TKind::Utc;
    }
    if (note)
        *note = zone.file
                    ? QStringLiteral("son fuseau horaire « %1 » est inconnu : ses heures sont lues dans « %2 », "
                                     "le premier du calendrier")
                          .arg(tzid, zone.file->tzid)
                    : QStringLiteral("son fuseau horaire « %1 » est inconnu : ses heures sont lues en UTC").arg(tzid);
    return zone;
}

QDateTime TIcsZones::toUtc(const QDate &date, const QTime &time, const TZone &zone) const
{
    switch (zone.kind) {
    case TZone::TKind::Utc:
        return QDateTime(date, time, QTimeZone::utc());
    case TZone::TKind::Named:
        return QDateTime(date, time, zone.named).toUTC();
    case TZone::TKind::File: {
        // The offset before the wall time, then the one in force at the instant it gives.
        const qint64 wall = wallSeconds(date, time);
        int offset = zone.file->offsetAt(wall - zone.file->offsetAt(wall));
        offset = zone.file->offsetAt(wall - offset);
        return QDateTime::fromSecsSinceEpoch(wall - offset, QTimeZone::utc());
    }
    case TZone::TKind::Floating:
        break;
    }
    return (m_user ? QDateTime(date, time, *m_user) : QDateTime(date, time)).toUTC();
}

QDateTime TIcsZones::wallOf(const QDateTime &utc, const TZone &zone) const
{
    switch (zone.kind) {
    case TZone::TKind::Utc:
        return utc.toUTC();
    case TZone::TKind::Named:
        return utc.toTimeZone(zone.named);
    case TZone::TKind::File: {
        const qint64 u = utc.toSecsSinceEpoch();
        return QDateTime::fromSecsSinceEpoch(u + zone.file->offsetAt(u), QTimeZone::utc());
    }
    case TZone::TKind::Floating:
        break;
    }
    return m_user ? utc.toTimeZone(*m_user) : utc.toLocalTime();
}

std::optional<TIcsTime> TIcsZones::Time(QStringView text, const QString &tzid, bool valueIsDate, QString *note) const
{
    if (text.trimmed().size() == 8 || valueIsDate)
        return IcsParseTime(text, QString(), valueIsDate);
    const auto wall = IcsParseZonedTime(text);
    if (!wall)
        return std::nullopt;
    const QDateTime utc = wall->timeSpec() == Qt::UTC ? *wall : toUtc(wall->date(), wall->time(), zoneOf(tzid, note));
    QDateTime user = m_user ? utc.toTimeZone(*m_user) : utc.toLocalTime();
    if (!user.isValid())
        user = *wall;
    const auto date = TDateTime::tryYmd(user.date().year(), user.date().month(), user.date().day());
    if (!date)
        return std::nullopt;
    TIcsTime result;
    result.date = *date;
    result.instant = user;
    return result;
}

std::optional<TDateTime> TIcsZones::LastDateUntil(QStringView start, const QString &tzid, const QDateTime &until) const
{
    const auto wall = IcsParseZonedTime(start);
    const auto local = Time(start, tzid);
    if (!wall || !local)
        return std::nullopt;
    const TZone zone = wall->timeSpec() == Qt::UTC ? TZone{TZone::TKind::Utc, {}, nullptr} : zoneOf(tzid, nullptr);
    QDateTime untilWall;
    if (until.timeSpec() == Qt::UTC)
        untilWall = wallOf(until, zone);
    else
        untilWall = until; // a floating UNTIL is a wall time of the start's zone
    QDate last = untilWall.date();
    if (wall->time() > untilWall.time())
        last = last.addDays(-1);
    // Each occurrence keeps the shift between the start's own day and its local one.
    const QDate startLocal = local->instant.date();
    last = last.addDays(wall->date().daysTo(startLocal));
    return TDateTime::tryYmd(last.year(), last.month(), last.day());
}

} // namespace agenda
