#include "exchange/ics_export.h"

#include "core/agenda/brackets.h"
#include "core/agenda/occurrence.h"
#include "core/common/date_utils.h"

#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <unordered_map>

namespace agenda {

namespace {

enum class TFieldKind { Fixed, Any, Other };

// A date field of the start: every character "?" (any), every one a digit
// (fixed, its value), or a mix ("2?": digit wildcards, which no BY part says).
TFieldKind kindOf(const QString &field, int &value)
{
    value = 0;
    if (field.isEmpty())
        return TFieldKind::Other;
    if (std::all_of(field.begin(), field.end(), [](QChar c) { return c == u'?'; }))
        return TFieldKind::Any;
    if (!std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return TFieldKind::Other;
    value = field.toInt();
    return TFieldKind::Fixed;
}

std::vector<TIcsWeekday> weekdaysOf(int weekdayIndex)
{
    if (weekdayIndex >= 1 && weekdayIndex <= 7)
        return {{weekdayIndex, 0}};
    if (weekdayIndex == 8)
        return {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    if (weekdayIndex == 9)
        return {{7, 0}, {1, 0}};
    return {};
}

QString uidOf(const QString &fileName, const QString &line, int duplicate, const QString *text)
{
    QByteArray key = fileName.toUtf8() + '\x1f' + line.toUtf8();
    if (duplicate > 0)
        key += '\x1f' + QByteArray::number(duplicate);
    if (text)
        key += '\x1f' + text->toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex())
           + QStringLiteral("@agenda");
}

QString utcStamp(const QDateTime &stamp)
{
    return stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

} // namespace

namespace {

// Whether a two-digit value fits a field with digit wildcards ("1?", "?5").
bool fits(int value, const QString &field)
{
    const QString digits = QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 2; ++i)
        if (field.at(i) != u'?' && field.at(i) != digits.at(i))
            return false;
    return true;
}

bool digitWildcards(const QString &field)
{
    int value = 0;
    return field.size() == 2 && kindOf(field, value) == TFieldKind::Other
           && std::all_of(field.begin(), field.end(), [](QChar c) { return c == u'?' || (c >= u'0' && c <= u'9'); });
}

std::vector<int> intersected(const std::vector<int> &rule, const std::vector<int> &list)
{
    if (rule.empty())
        return list;
    std::vector<int> out;
    for (const int n : rule)
        if (std::find(list.begin(), list.end(), n) != list.end())
            out.push_back(n);
    return out;
}

// Digit wildcards in the day or the month ("1?" for the 10th to the 19th), and
// an end of every year ("??/06/????": up to June), are BYMONTHDAY and BYMONTH
// lists on the rule of the same line without them.
std::optional<TRecurrenceRule> listedRule(const TAgendaRec &r)
{
    TAgendaRec base = r;
    std::vector<int> months, monthDays;
    if (digitWildcards(r.Day)) {
        for (int d = 1; d <= 31; ++d)
            if (fits(d, r.Day))
                monthDays.push_back(d);
        base.Day = QStringLiteral("??");
    }
    if (digitWildcards(r.Month)) {
        for (int m = 1; m <= 12; ++m)
            if (fits(m, r.Month))
                months.push_back(m);
        base.Month = QStringLiteral("??");
    }
    int endMonth = 0;
    const bool yearlyEnd = r.EndDay == QLatin1String("??") && r.EndYear == QLatin1String("????")
                           && kindOf(r.EndMonth, endMonth) == TFieldKind::Fixed && r.EndMonth.size() == 2
                           && endMonth >= 1 && endMonth <= 12;
    if (yearlyEnd) {
        std::vector<int> upTo;
        for (int m = 1; m <= endMonth; ++m)
            upTo.push_back(m);
        months = intersected(months, upTo);
        base.EndMonth = QStringLiteral("??");
    }
    if (monthDays.empty() && months.empty() && !yearlyEnd)
        return std::nullopt;
    auto rule = IcsRuleOfLine(base);
    if (!rule || (yearlyEnd && months.empty()))
        return std::nullopt;
    if (!months.empty()) {
        rule->byMonth = intersected(rule->byMonth, months);
        if (rule->byMonth.empty())
            return std::nullopt;
    }
    if (!monthDays.empty()) {
        rule->byMonthDay = intersected(rule->byMonthDay, monthDays);
        if (rule->byMonthDay.empty())
            return std::nullopt;
    }
    return rule;
}

} // namespace

std::optional<TRecurrenceRule> IcsRuleOfLine(const TAgendaRec &r)
{
    if (r.IsComment || r.IsEasterRelative())
        return std::nullopt;
    if (auto listed = listedRule(r))
        return listed;
    int d = 0, m = 0, y = 0;
    const TFieldKind kd = kindOf(r.Day, d), km = kindOf(r.Month, m), ky = kindOf(r.Year, y);
    if (kd == TFieldKind::Other || km == TFieldKind::Other || ky == TFieldKind::Other || r.Day.size() != 2
        || r.Month.size() != 2 || r.Year.size() != 4)
        return std::nullopt;
    if ((kd == TFieldKind::Fixed && (d < 1 || d > 31)) || (km == TFieldKind::Fixed && (m < 1 || m > 12))
        || (ky == TFieldKind::Fixed && (y < kFirstYear || y > kLastYear)))
        return std::nullopt;

    // The end: open, or a whole date. A partial end ("??/06/????") limits every
    // year, which UNTIL cannot.
    std::optional<TDateTime> until;
    const QString end = r.EndPattern();
    if (end.size() != 8)
        return std::nullopt;
    if (!std::all_of(end.begin(), end.end(), [](QChar c) { return c == u'?'; })) {
        if (!std::all_of(end.begin(), end.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        until = DateFromDDMMYYYY(end);
        if (!until)
            return std::nullopt;
    }

    const TOccurrencePattern pattern = TOccurrencePattern::Compile(r);
    if (pattern.flags & TOccurrencePattern::FlagNever)
        return std::nullopt;
    if (r.WeekdayOrdinal < 0 || r.WeekdayOrdinal > 9 || (r.WeekdayOrdinal != 0 && r.WeekdayIndex == 0))
        return std::nullopt;
    // With a wildcard the fixed fields filter the dates; a start without one is
    // where the dates begin, and the first date of the range is DTSTART.
    const bool wild = kd == TFieldKind::Any || km == TFieldKind::Any || ky == TFieldKind::Any;
    const std::vector<TIcsWeekday> weekdays = weekdaysOf(r.WeekdayIndex);
    std::optional<TDateTime> yearEnd;
    if (wild && ky == TFieldKind::Fixed)
        yearEnd = TDateTime::fromYmd(y, 12, 31);

    if (yearEnd && (!until || *yearEnd < *until))
        until = yearEnd;
    const auto withUntil = [&until](TRecurrenceRule ruled) {
        ruled.until = until;
        return std::optional<TRecurrenceRule>(ruled);
    };

    TRecurrenceRule rule;
    if (pattern.cycleUnit != 0) {
        if (wild || r.WeekdayOrdinal != 0)
            return std::nullopt;
        const int n = pattern.cycleUnit == CycleWeeks ? pattern.cycleStep / 7 : pattern.cycleStep;
        rule.interval = n;
        switch (pattern.cycleUnit) {
        case CycleDays:
            rule.frequency = TIcsFrequency::Daily;
            break;
        case CycleWeeks: {
            // Every n weeks falls on the start's weekday: a weekday rule keeps
            // all of these dates or none.
            const auto startDate = TDateTime::tryYmd(y, m, d);
            if (!startDate)
                return std::nullopt;
            if (!weekdays.empty() && std::none_of(weekdays.begin(), weekdays.end(), [&](const TIcsWeekday &w) {
                    return w.weekday == startDate->weekday();
                }))
                return std::nullopt;
            rule.frequency = TIcsFrequency::Weekly;
            rule.interval = n;
            return withUntil(rule);
        }
        case CycleMonths:
            rule.frequency = TIcsFrequency::Monthly;
            rule.byMonthDay = {d};
            break;
        case CycleYears:
            rule.frequency = TIcsFrequency::Yearly;
            rule.byMonth = {m};
            rule.byMonthDay = {d};
            break;
        default:
            return std::nullopt;
        }
        rule.byDay = weekdays;
    } else if (!weekdays.empty()) {
        if (r.WeekdayOrdinal != 0) {
            // "SE" and "WE" with a rank count weeks, which BYDAY does not.
            if (r.WeekdayIndex > 7 || (wild && kd == TFieldKind::Fixed))
                return std::nullopt;
            rule.frequency = TIcsFrequency::Monthly;
            rule.byDay = {{r.WeekdayIndex, r.FromEnd ? -r.WeekdayOrdinal : r.WeekdayOrdinal}};
        } else if (wild && kd == TFieldKind::Fixed) {
            rule.frequency = TIcsFrequency::Monthly;
            rule.byMonthDay = {d};
            rule.byDay = weekdays;
        } else {
            rule.frequency = TIcsFrequency::Weekly;
            rule.byDay = weekdays;
        }
        if (wild && km == TFieldKind::Fixed)
            rule.byMonth = {m};
    } else {
        if (!wild)
            return std::nullopt; // one date
        if (kd == TFieldKind::Any) {
            rule.frequency = TIcsFrequency::Daily;
            if (km == TFieldKind::Fixed)
                rule.byMonth = {m};
        } else if (km == TFieldKind::Any) {
            rule.frequency = TIcsFrequency::Monthly;
            rule.byMonthDay = {d};
        } else {
            rule.frequency = TIcsFrequency::Yearly;
            rule.byMonth = {m};
            rule.byMonthDay = {d};
        }
    }
    return withUntil(rule);
}

std::vector<TDateTime> TIcsEvent::Dates(TDateTime from, TDateTime last) const
{
    std::vector<TDateTime> dates;
    if (rule) {
        dates = rule->Dates(start, from, last);
    } else if (start >= from && start <= last) {
        dates.push_back(start);
    }
    for (const TDateTime d : extraDates)
        if (d >= from && d <= last)
            dates.push_back(d);
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

namespace {

// The events of a line without their UIDs; varying tells whether the label
// has brackets (each event then has a text of its own).
std::vector<TIcsEvent> eventsWithoutUids(const QString &line, TDateTime from, TDateTime last,
                                         const std::vector<TDayInfo> *days, bool &varying)
{
    std::vector<TIcsEvent> events;
    varying = false;
    const TAgendaRec record(line, QString(), from.year());
    if (record.IsComment)
        return events;
    const std::vector<TDateTime> dates = LineOccurrenceDates(line, from, last, days);
    if (dates.empty())
        return events;

    // The dates with the text of each. A label without brackets reads the same
    // on every date, and its series may go on past the range.
    varying = record.Label.contains(QLatin1Char('['));
    struct TGroup {
        QString text;
        std::vector<TDateTime> dates;
    };
    std::vector<TGroup> groups;
    if (!varying) {
        groups.push_back({record.Label, dates});
    } else {
        std::map<QString, size_t> index;
        for (const TDateTime date : dates) {
            const QString text = ExpandBrackets(record.Label, date);
            const auto [it, added] = index.emplace(text, groups.size());
            if (added)
                groups.push_back({text, {}});
            groups[it->second].dates.push_back(date);
        }
    }

    const std::optional<TRecurrenceRule> candidate = IcsRuleOfLine(record);
    for (const TGroup &g : groups) {
        TIcsEvent e;
        e.summary = g.text;
        e.start = g.dates.front();
        // A series goes on past the range when its text does; a text of its
        // own that holds one date is that date alone.
        if (candidate && (!varying || g.dates.size() > 1)) {
            TRecurrenceRule rule = *candidate;
            // The dates of one text end with the last of them.
            if (varying && (!rule.until || g.dates.back() < *rule.until))
                rule.until = g.dates.back();
            if (rule.Dates(e.start, e.start, last) == g.dates)
                e.rule = rule;
        }
        if (!e.rule)
            e.extraDates.assign(g.dates.begin() + 1, g.dates.end());
        if (record.Level > 0) {
            e.alarm = true;
            e.alarmDays = record.Level;
            e.alarmDisplay = record.D;
        } else if (record.D) {
            e.alarm = true;
            e.alarmDisplay = true;
        }
        events.push_back(std::move(e));
    }
    return events;
}

void setUids(std::vector<TIcsEvent> &events, const QString &fileName, const QString &line, int duplicate, bool varying)
{
    for (TIcsEvent &e : events)
        e.uid = uidOf(fileName, line, duplicate, varying ? &e.summary : nullptr);
}

// The SHA-1 of a line's text: two lines with the same digest are taken for
// the same line.
using TLineDigest = std::array<char, 20>;

struct TDigestHash {
    size_t operator()(const TLineDigest &d) const noexcept
    {
        size_t h = 0;
        std::memcpy(&h, d.data(), sizeof h);
        return h;
    }
};

TLineDigest digestOf(const QString &line)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(line.constData()), line.size() * 2));
    TLineDigest d;
    const QByteArrayView result = hash.resultView();
    std::memcpy(d.data(), result.data(), d.size());
    return d;
}

} // namespace

std::vector<TIcsEvent> IcsEventsOfLine(const QString &line, const QString &fileName, int duplicate, TDateTime from,
                                       TDateTime last, const std::vector<TDayInfo> *days)
{
    bool varying = false;
    std::vector<TIcsEvent> events = eventsWithoutUids(line, from, last, days, varying);
    setUids(events, fileName, line, duplicate, varying);
    return events;
}

std::vector<TIcsEvent> IcsEventsOfFile(const QStringList &lines, const QString &fileName, TDateTime from,
                                       TDateTime last)
{
    std::vector<TIcsEvent> events;
    const std::vector<TDayInfo> days = DayInfosOf(from, last);
    TIcsFileExport file(fileName, from, last, days);
    for (const QString &line : lines)
        for (TIcsEvent &e : file.EventsOfLine(line))
            events.push_back(std::move(e));
    return events;
}

// Only lines that give events are counted: identical lines give the same
// events, so the others need no count.
struct TIcsFileExport::TSeen {
    std::unordered_map<TLineDigest, int, TDigestHash> counts;
};

TIcsFileExport::TIcsFileExport(QString fileName, TDateTime from, TDateTime last, const std::vector<TDayInfo> &days)
    : m_fileName(std::move(fileName)),
      m_from(from),
      m_last(last),
      m_days(days),
      m_seen(std::make_unique<TSeen>())
{}

TIcsFileExport::~TIcsFileExport() = default;

std::vector<TIcsEvent> TIcsFileExport::EventsOfLine(const QString &line)
{
    bool varying = false;
    std::vector<TIcsEvent> events = eventsWithoutUids(line, m_from, m_last, &m_days, varying);
    if (!events.empty())
        setUids(events, m_fileName, line, m_seen->counts[digestOf(line)]++, varying);
    return events;
}

std::vector<TIcsEvent> IcsSingleDates(const TIcsEvent &event)
{
    if (event.rule || event.extraDates.empty())
        return {event};
    std::vector<TIcsEvent> out;
    out.reserve(event.extraDates.size() + 1);
    QString series = event.uid;
    series.chop(QStringLiteral("@agenda").size() * (series.endsWith(QLatin1String("@agenda")) ? 1 : 0));
    const auto one = [&](TDateTime date) {
        TIcsEvent e = event;
        e.start = date;
        e.extraDates.clear();
        e.uid = series + QLatin1Char('-') + IcsDateText(date) + QStringLiteral("@agenda");
        out.push_back(std::move(e));
    };
    one(event.start);
    for (const TDateTime d : event.extraDates)
        one(d);
    return out;
}

QByteArray IcsCalendarText(const std::vector<TIcsEvent> &events, const QDateTime &stampUtc, const QString &productId)
{
    const TIcsCalendarWriter writer(stampUtc, productId);
    QByteArray out = writer.Begin();
    for (const TIcsEvent &e : events)
        out += writer.Event(e);
    out += writer.End();
    return out;
}

TIcsCalendarWriter::TIcsCalendarWriter(const QDateTime &stampUtc, QString productId)
    : m_stamp(utcStamp(stampUtc)),
      m_productId(std::move(productId))
{}

QByteArray TIcsCalendarWriter::Begin() const
{
    return IcsFoldedLine(QStringLiteral("BEGIN:VCALENDAR")) + IcsFoldedLine(QStringLiteral("VERSION:2.0"))
           + IcsFoldedLine(QStringLiteral("PRODID:") + m_productId)
           + IcsFoldedLine(QStringLiteral("CALSCALE:GREGORIAN"));
}

QByteArray TIcsCalendarWriter::End() const
{
    return IcsFoldedLine(QStringLiteral("END:VCALENDAR"));
}

QByteArray TIcsCalendarWriter::Event(const TIcsEvent &e) const
{
    QByteArray out;
    const auto put = [&out](const QString &line) { out += IcsFoldedLine(line); };
    put(QStringLiteral("BEGIN:VEVENT"));
    put(QStringLiteral("UID:") + e.uid);
    put(QStringLiteral("DTSTAMP:") + m_stamp);
    put(QStringLiteral("DTSTART;VALUE=DATE:") + IcsDateText(e.start));
    put(QStringLiteral("DTEND;VALUE=DATE:") + IcsDateText(e.start.addDays(1)));
    if (e.rule)
        put(QStringLiteral("RRULE:") + e.rule->Text());
    if (!e.extraDates.empty()) {
        QStringList dates;
        for (const TDateTime d : e.extraDates)
            dates << IcsDateText(d);
        put(QStringLiteral("RDATE;VALUE=DATE:") + dates.join(QLatin1Char(',')));
    }
    put(QStringLiteral("SUMMARY:") + IcsEscapeText(e.summary));
    // A day of the agenda does not make anyone busy.
    put(QStringLiteral("TRANSP:TRANSPARENT"));
    if (e.alarm) {
        // Every client shows a DISPLAY alarm; many ignore an AUDIO one, which
        // is written beside it only with a sound to play.
        const QString trigger =
            e.alarmDays > 0 ? QStringLiteral("TRIGGER:-P%1D").arg(e.alarmDays) : QStringLiteral("TRIGGER:PT0S");
        put(QStringLiteral("BEGIN:VALARM"));
        put(QStringLiteral("ACTION:DISPLAY"));
        put(QStringLiteral("DESCRIPTION:") + IcsEscapeText(e.summary));
        put(trigger);
        if (!e.alarmDisplay)
            put(QStringLiteral("%1:FALSE").arg(kIcsNoDialog));
        put(QStringLiteral("END:VALARM"));
        if (!e.alarmSound.isEmpty()) {
            put(QStringLiteral("BEGIN:VALARM"));
            put(QStringLiteral("ACTION:AUDIO"));
            put(QStringLiteral("ATTACH:") + e.alarmSound);
            put(trigger);
            put(QStringLiteral("END:VALARM"));
        }
    }
    put(QStringLiteral("END:VEVENT"));
    return out;
}

} // namespace agenda
