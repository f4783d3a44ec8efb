#include "exchange/ics_import.h"

#include "core/agenda/agenda_rec.h"
#include "core/agenda/occurrence.h"
#include "core/common/date_utils.h"
#include "exchange/ics_zones.h"
#include "exchange/recurrence.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <unordered_map>

namespace agenda {

namespace {

// The line format counts cycles and ranks with two digits and one.
constexpr int kMaxCycle = 99;
constexpr int kMaxRank = 9;
// How far the lines written for a rule are compared with the rule itself.
constexpr int kCheckedDays = 4 * 366;
// How far a rule is followed to find its first date or its COUNT-th: the
// calendar repeats after 400 years. A rule that gives nothing (BYMONTHDAY=30
// in February) thus costs no more than that, however many a file holds.
constexpr int kSearchDays = 146097;
// A finite rule without a line of its own is written one line per date, up to so many.
constexpr size_t kMaxDatedLines = 1000;

// day + n days, within the calendar.
TDateTime shifted(TDateTime day, int n)
{
    return TDateTime::fromDayNumber(std::clamp(day.dayNumber() + n, kFirstDayNumber, kLastDayNumber));
}

QString cleanLabel(const QString &summary)
{
    QString label;
    label.reserve(summary.size());
    for (const QChar c : summary) {
        if (c == u'[')
            label += u'(';
        else if (c == u']')
            label += u')';
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            label += u' ';
        else
            label += c;
    }
    return label.simplified().isEmpty() ? QString() : label.trimmed();
}

struct TLineSpec {
    QString day = QStringLiteral("??"), month = QStringLiteral("??"), year = QStringLiteral("????");
    int weekdayIndex = 0;
    int ordinal = 0;
    bool fromEnd = false;
    int cycleCount = 0;
    int cycleUnit = CycleNone;
    int endMonth = 0; // an end of every year: up to that month
};

TLineSpec fixedStart(TDateTime date)
{
    TLineSpec s;
    const QString text = DDMMYYYY(date);
    s.day = text.mid(0, 2);
    s.month = text.mid(2, 2);
    s.year = text.mid(4, 4);
    return s;
}

struct TEventFacts {
    QString label;
    int level = 0;
    bool display = false;
    std::optional<TDateTime> end; // the last date, from UNTIL or COUNT
};

QString lineOf(const TLineSpec &s, const TEventFacts &facts)
{
    TAgendaRec r;
    r.Day = s.day;
    r.Month = s.month;
    r.Year = s.year;
    r.WeekdayIndex = s.weekdayIndex;
    r.WeekdayOrdinal = s.ordinal;
    r.FromEnd = s.fromEnd;
    r.CycleCount = s.cycleCount;
    r.CycleUnit = s.cycleUnit;
    r.Level = facts.level;
    r.D = facts.display;
    r.Label = facts.label;
    if (facts.end) {
        const QString text = DDMMYYYY(*facts.end);
        r.EndDay = text.mid(0, 2);
        r.EndMonth = text.mid(2, 2);
        r.EndYear = text.mid(4, 4);
    } else if (s.endMonth > 0) {
        r.EndMonth = QStringLiteral("%1").arg(s.endMonth, 2, 10, QLatin1Char('0'));
    }
    return r.Written();
}

// The first date from from on (from being a date of the rule or its start).
std::optional<TDateTime> firstMatch(const TRecurrenceRule &rule, TDateTime start, TDateTime from,
                                    const std::function<bool(TDateTime)> &also)
{
    return rule.FirstMatch(start, from, shifted(from, kSearchDays), also);
}

// The weekday codes of plain BYDAY entries: Monday to Friday is "SEM",
// Saturday and Sunday "WEE", any other set one code per weekday.
std::vector<int> weekdayIndexes(const std::vector<TIcsWeekday> &days)
{
    std::set<int> set;
    for (const TIcsWeekday &w : days)
        set.insert(w.weekday);
    if (set == std::set<int>{2, 3, 4, 5, 6})
        return {8};
    if (set == std::set<int>{1, 7})
        return {9};
    return {set.begin(), set.end()};
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The field with digit wildcards ("1?", "?5", "0?") whose values are exactly
// those of the list, when one is.
std::optional<QString> digitPattern(std::vector<int> values, int highest)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.size() < 2)
        return std::nullopt;
    for (const QChar tens : QStringLiteral("0123?"))
        for (const QChar units : QStringLiteral("0123456789?")) {
            if (tens == u'?' && units == u'?')
                continue;
            std::vector<int> fitting;
            for (int v = 1; v <= highest; ++v) {
                const QString digits = twoDigits(v);
                if ((tens == u'?' || tens == digits.at(0)) && (units == u'?' || units == digits.at(1)))
                    fitting.push_back(v);
            }
            if (fitting == values)
                return QString(tens) + units;
        }
    return std::nullopt;
}

bool fromJanuary(std::vector<int> months)
{
    std::sort(months.begin(), months.end());
    for (size_t i = 0; i < months.size(); ++i)
        if (months[i] != static_cast<int>(i) + 1)
            return false;
    return true;
}

// The lines of a rule, or the reason why there are none. Lines whose start
// has wildcards (some months of every year, a day of the month on a weekday)
// are marked, since they also hold dates before the first.
QString ruleLines(const TRecurrenceRule &rule, TDateTime start, TDateTime first, std::vector<TLineSpec> &out,
                  bool &wildcards)
{
    wildcards = false;
    const bool yearly = rule.frequency == TIcsFrequency::Yearly;
    const bool monthly = rule.frequency == TIcsFrequency::Monthly;
    const bool ranked =
        std::any_of(rule.byDay.begin(), rule.byDay.end(), [](const TIcsWeekday &w) { return w.ordinal != 0; });
    if (ranked && yearly && rule.byMonth.empty())
        return QStringLiteral("il compte les jours de la semaine dans l'année");
    for (const TIcsWeekday &w : rule.byDay)
        if (std::abs(w.ordinal) > kMaxRank)
            return QStringLiteral("son rang de jour de la semaine %1 dépasse les %2 qu'une ligne d'agenda peut compter")
                .arg(w.ordinal)
                .arg(kMaxRank);
    for (const int d : rule.byMonthDay)
        if (d < 0)
            return QStringLiteral("il compte les jours depuis la fin du mois");
    if (ranked && !rule.byMonthDay.empty())
        return QStringLiteral(
            "une règle sur des jours de la semaine avec un rang, limités à certains jours du mois, n'a pas de ligne d'agenda");
    if (ranked
        && std::any_of(rule.byDay.begin(), rule.byDay.end(), [](const TIcsWeekday &w) { return w.ordinal == 0; }))
        return QStringLiteral("une règle qui mêle des jours de la semaine avec et sans rang n'a pas de ligne d'agenda");
    if (rule.interval > kMaxCycle)
        return QStringLiteral("il se répète toutes les %1 périodes, plus que les %2 qu'une ligne d'agenda peut compter")
            .arg(rule.interval)
            .arg(kMaxCycle);

    int sy, sm, sd;
    start.decode(sy, sm, sd);
    // What the rule repeats when it names no day.
    std::vector<TIcsWeekday> days = rule.byDay;
    std::vector<int> monthDays = rule.byMonthDay, months = rule.byMonth;
    if (days.empty() && monthDays.empty()) {
        if (rule.frequency == TIcsFrequency::Weekly)
            days.push_back({start.weekday(), 0});
        else if (monthly)
            monthDays.push_back(sd);
        else if (yearly) {
            monthDays.push_back(sd);
            if (months.empty())
                months.push_back(sm);
        }
    }

    // Some months of every year, or a day of the month on a weekday: the
    // start's fields say it, with wildcards; the years before the first date
    // are in the line too.
    const bool dayList =
        !rule.byMonthDay.empty() && (rule.frequency == TIcsFrequency::Daily || rule.byMonthDay.size() > 1);
    if ((!rule.byMonth.empty() && !(yearly && rule.byDay.empty())) || (!monthDays.empty() && !days.empty())
        || dayList) {
        if (rule.interval != 1)
            return QStringLiteral(
                       "une règle toutes les %1 périodes limitée à certains mois ou jours n'a pas de ligne d'agenda")
                .arg(rule.interval);
        wildcards = true;
        // A list that a field with digit wildcards says is that field ("1?"),
        // the months from January that of an end of every year.
        int endMonth = 0;
        std::vector<QString> monthTexts, dayTexts;
        if (months.empty())
            monthTexts.push_back(QStringLiteral("??"));
        else if (const auto p = digitPattern(months, 12))
            monthTexts.push_back(*p);
        else if (months.size() > 1 && fromJanuary(months))
            monthTexts.push_back(QStringLiteral("??")), endMonth = months.back();
        else
            for (const int m : months)
                monthTexts.push_back(twoDigits(m));
        if (monthDays.empty())
            dayTexts.push_back(QStringLiteral("??"));
        else if (const auto p = digitPattern(monthDays, 31))
            dayTexts.push_back(*p);
        else
            for (const int d : monthDays)
                dayTexts.push_back(twoDigits(d));
        std::vector<TIcsWeekday> codes;
        if (ranked)
            codes = days;
        else
            for (const int index : weekdayIndexes(days))
                codes.push_back({index, 0});
        if (codes.empty())
            codes.push_back({0, 0});
        for (const QString &m : monthTexts)
            for (const QString &d : dayTexts)
                for (const TIcsWeekday &code : codes) {
                    TLineSpec s;
                    s.month = m;
                    s.day = d;
                    s.endMonth = endMonth;
                    s.weekdayIndex = code.weekday;
                    s.ordinal = std::abs(code.ordinal);
                    s.fromEnd = code.ordinal < 0;
                    out.push_back(s);
                }
        return QString();
    }

    // From the first date on: weekdays, ranked weekdays, cycles.
    const auto cycleFrom = [&](TDateTime date, int unit, int weekdayIndex) {
        TLineSpec s = fixedStart(date);
        s.cycleCount = rule.interval;
        s.cycleUnit = unit;
        s.weekdayIndex = weekdayIndex;
        out.push_back(s);
    };
    if (ranked) {
        if (rule.interval != 1)
            return QStringLiteral(
                       "une règle sur des jours de la semaine avec un rang tous les %1 mois n'a pas de ligne d'agenda")
                .arg(rule.interval);
        for (const TIcsWeekday &w : days) {
            TLineSpec s = fixedStart(first);
            s.weekdayIndex = w.weekday;
            s.ordinal = std::abs(w.ordinal);
            s.fromEnd = w.ordinal < 0;
            out.push_back(s);
        }
        return QString();
    }
    if (!days.empty()) {
        if (rule.frequency == TIcsFrequency::Daily && rule.interval > 1) {
            // Every n days, kept on some weekdays.
            for (const int index : weekdayIndexes(days))
                cycleFrom(first, CycleDays, index);
            return QString();
        }
        if (rule.interval == 1) {
            for (const int index : weekdayIndexes(days)) {
                TLineSpec s = fixedStart(first);
                s.weekdayIndex = index;
                out.push_back(s);
            }
            return QString();
        }
        if (rule.frequency != TIcsFrequency::Weekly)
            return QStringLiteral("une règle sur des jours de la semaine tous les %1 %2 n'a pas de ligne d'agenda")
                .arg(rule.interval)
                .arg(monthly ? QStringLiteral("mois") : QStringLiteral("ans"));
        // Every n weeks: each weekday from its own first date.
        std::set<int> done;
        for (const TIcsWeekday &w : days) {
            if (!done.insert(w.weekday).second)
                continue;
            if (const auto day = firstMatch(rule, start, first, [&w](TDateTime d) { return d.weekday() == w.weekday; }))
                cycleFrom(*day, CycleWeeks, 0);
        }
        return QString();
    }
    switch (rule.frequency) {
    case TIcsFrequency::Daily:
        cycleFrom(first, CycleDays, 0);
        return QString();
    case TIcsFrequency::Weekly:
        return QString(); // always has days
    case TIcsFrequency::Monthly:
    case TIcsFrequency::Yearly:
        for (const int m : yearly ? months : std::vector<int>{0})
            for (const int d : monthDays) {
                // 30 February never comes: no need to look for it.
                if (m != 0 && d > daysInMonth(2024, m))
                    continue;
                if (const auto day = firstMatch(
                        rule, start, first, [m, d](TDateTime t) { return t.day() == d && (m == 0 || t.month() == m); }))
                    cycleFrom(*day, yearly ? CycleYears : CycleMonths, 0);
            }
        return QString();
    }
    return QString();
}

// The days the written lines are checked on, worked out once for all events.
// Events spread over the whole calendar would fill it with every day of ten
// thousand years: past a bound it starts again.
class TDayCache {
public:
    const TDayInfo &Of(int dayNumber)
    {
        auto it = m_days.find(dayNumber);
        if (it == m_days.end()) {
            if (m_days.size() >= kMaxCachedDays)
                m_days.clear();
            it = m_days.emplace(dayNumber, TDayInfo::Of(TDateTime::fromDayNumber(dayNumber))).first;
        }
        return it->second;
    }

private:
    // A century and a half, a few megabytes.
    static constexpr size_t kMaxCachedDays = 1 << 16;
    std::unordered_map<int, TDayInfo> m_days;
};

// The dates of the written lines (never Easter-relative) in [from, last].
std::vector<TDateTime> linesDates(const QStringList &lines, TDateTime from, TDateTime last, TDayCache &cache)
{
    std::vector<TDateTime> dates;
    for (const QString &line : lines) {
        const TOccurrencePattern pattern = TOccurrencePattern::Compile(TAgendaRec(line, QString()));
        for (int k = from.dayNumber(); k <= last.dayNumber(); ++k)
            if (pattern.OccursOn(cache.Of(k)))
                dates.push_back(TDateTime::fromDayNumber(k));
    }
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

struct TAlarm {
    int days = 0;
    bool display = false;
};

std::optional<TAlarm> earliestAlarm(const TIcsComponent &event, const TIcsTime &start, const QDateTime &end,
                                    const TIcsZones &zones)
{
    std::optional<TAlarm> best;
    for (const TIcsComponent &alarm : event.components) {
        if (alarm.name != QLatin1String("VALARM"))
            continue;
        const TIcsProperty *trigger = alarm.Property(QStringLiteral("TRIGGER"));
        if (!trigger)
            continue;
        QDateTime when;
        if (trigger->Parameter(QStringLiteral("VALUE")).value_or(QString()).toUpper() == QLatin1String("DATE-TIME")) {
            const auto t = zones.Time(trigger->value);
            if (!t)
                continue;
            when = t->instant;
        } else {
            const auto seconds = IcsParseDuration(trigger->value);
            if (!seconds)
                continue;
            const bool fromEnd =
                trigger->Parameter(QStringLiteral("RELATED")).value_or(QString()).toUpper() == QLatin1String("END");
            when = (fromEnd ? end : start.instant).addSecs(*seconds);
        }
        TAlarm a;
        a.days = std::max<qint64>(0, when.date().daysTo(start.instant.date()));
        const TIcsProperty *action = alarm.Property(QStringLiteral("ACTION"));
        const TIcsProperty *noDialog = alarm.Property(QLatin1String(kIcsNoDialog));
        a.display = action && action->value.trimmed().toUpper() == QLatin1String("DISPLAY")
                    && !(noDialog && noDialog->value.trimmed().toUpper() == QLatin1String("FALSE"));
        if (!best || a.days > best->days || (a.days == best->days && a.display && !best->display))
            best = a;
    }
    return best;
}

} // namespace

namespace {

QString tzidOf(const TIcsProperty &property)
{
    return property.Parameter(QStringLiteral("TZID")).value_or(QString());
}

// What a user reads of an event beside its summary, and what the line cannot hold.
void describe(const TIcsComponent &event, const TIcsTime &start, TEventFacts &facts, TIcsEventLines &result)
{
    if (!start.isDate)
        facts.label = start.instant.toString(QStringLiteral("HH:mm"))
                      + (facts.label.isEmpty() ? QString() : QStringLiteral(" ") + facts.label);
    if (const TIcsProperty *location = event.Property(QStringLiteral("LOCATION"))) {
        const QString place = cleanLabel(IcsUnescapeText(location->value));
        if (!place.isEmpty())
            facts.label += QStringLiteral(" — ") + place;
    }
    QStringList lost;
    for (const char *name : {"DESCRIPTION", "ATTENDEE", "URL", "ATTACH"}) {
        int n = 0;
        for (const TIcsProperty *p : event.Properties(QLatin1String(name)))
            n += p->value.trimmed().isEmpty() ? 0 : 1;
        if (n > 0)
            lost << (n > 1 ? QStringLiteral("%1 %2").arg(n).arg(QLatin1String(name)) : QLatin1String(name));
    }
    result.leftOut = lost.join(QStringLiteral(", "));
}

TIcsEventLines eventLines(const TIcsComponent &event, TDayCache &cache, const TIcsZones &zones,
                          const TIcsImportOptions &options, QString &zoneNote)
{
    TIcsEventLines result;
    TEventFacts facts;
    if (const TIcsProperty *summary = event.Property(QStringLiteral("SUMMARY")))
        facts.label = cleanLabel(IcsUnescapeText(summary->value));
    const TIcsProperty *dtstart = event.Property(QStringLiteral("DTSTART"));
    std::optional<TIcsTime> start;
    if (dtstart) {
        const bool isDate =
            dtstart->Parameter(QStringLiteral("VALUE")).value_or(QString()).toUpper() == QLatin1String("DATE");
        start = zones.Time(dtstart->value, tzidOf(*dtstart), isDate, &zoneNote);
    }
    result.name = QStringLiteral("« %1 »").arg(facts.label);
    if (start)
        result.name += QStringLiteral(" (%1)").arg(DateText(QStringLiteral("/"), start->date));
    else if (const TIcsProperty *uid = event.Property(QStringLiteral("UID")))
        result.name += QStringLiteral(" (UID %1)").arg(uid->value.trimmed());

    const auto leaveOut = [&result](const QString &why) {
        result.lines.clear();
        result.problem = why;
        return result;
    };
    // A changed occurrence of a series: its series has lost that day.
    const bool changes = event.Property(QStringLiteral("RECURRENCE-ID")) != nullptr;
    if (const TIcsProperty *status = event.Property(QStringLiteral("STATUS"));
        status && status->value.trimmed().toUpper() == QLatin1String("CANCELLED")) {
        if (changes)
            return result;
        return leaveOut(QStringLiteral("il est annulé"));
    }
    if (!dtstart)
        return leaveOut(QStringLiteral("il n'a pas de DTSTART"));
    if (!start)
        return leaveOut(QStringLiteral("son DTSTART « %1 » n'est pas une date").arg(dtstart->value.trimmed()));
    if (!options.summaryOnly)
        describe(event, *start, facts, result);
    const auto rrules = event.Properties(QStringLiteral("RRULE"));
    if (rrules.size() > 1)
        return leaveOut(QStringLiteral("il a %1 RRULE").arg(rrules.size()));

    // How many days the event covers, and when it ends (for alarms after it).
    QDateTime end = start->isDate ? start->instant.addDays(1) : start->instant;
    int days = 1;
    if (const TIcsProperty *dtend = event.Property(QStringLiteral("DTEND"))) {
        const auto e = zones.Time(dtend->value, tzidOf(*dtend));
        if (e) {
            end = e->instant;
            if (start->isDate && e->isDate)
                days = std::clamp(e->date.dayNumber() - start->date.dayNumber(), 1, kSearchDays);
        }
    } else if (const TIcsProperty *duration = event.Property(QStringLiteral("DURATION"))) {
        if (const auto seconds = IcsParseDuration(duration->value)) {
            end = start->instant.addSecs(*seconds);
            if (start->isDate)
                days = static_cast<int>(std::clamp<qint64>(*seconds / 86400, 1, kSearchDays));
        }
    }
    if (const auto alarm = earliestAlarm(event, *start, end, zones)) {
        facts.level = alarm->days;
        facts.display = alarm->display;
    }

    // A changed occurrence is one day, wherever it moved to.
    if (changes) {
        result.lines << lineOf(fixedStart(start->date), facts);
        return result;
    }

    // RDATE and EXDATE: dates, date-times (their local day) and periods (their first day).
    std::vector<TDateTime> extra, excluded;
    if (options.changed)
        if (const TIcsProperty *uid = event.Property(QStringLiteral("UID"))) {
            const auto it = options.changed->find(uid->value.trimmed());
            if (it != options.changed->end())
                excluded = it->second;
        }
    for (const QString &name : {QStringLiteral("RDATE"), QStringLiteral("EXDATE")}) {
        std::vector<TDateTime> &into = name == QLatin1String("RDATE") ? extra : excluded;
        for (const TIcsProperty *p : event.Properties(name)) {
            const QString type = p->Parameter(QStringLiteral("VALUE")).value_or(QString()).toUpper();
            const QString tzid = tzidOf(*p);
            for (const QString &item : p->value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const auto t = zones.Time(item.section(QLatin1Char('/'), 0, 0), tzid, type == QLatin1String("DATE"));
                if (!t)
                    return leaveOut(QStringLiteral("son %1 « %2 » n'est pas une date").arg(name, item.trimmed()));
                into.push_back(t->date);
            }
        }
    }
    std::sort(excluded.begin(), excluded.end());
    excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
    const auto kept = [&excluded](std::vector<TDateTime> dates) {
        std::sort(dates.begin(), dates.end());
        dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
        std::vector<TDateTime> out;
        std::set_difference(dates.begin(), dates.end(), excluded.begin(), excluded.end(), std::back_inserter(out));
        return out;
    };
    const auto datedLines = [&facts](const std::vector<TDateTime> &dates) {
        QStringList lines;
        for (const TDateTime d : dates)
            lines << lineOf(fixedStart(d), facts);
        return lines;
    };
    // UNTIL is an instant: the last occurrence is the last one that starts by then.
    const auto exactUntil = [&](TRecurrenceRule &rule) {
        if (!rule.untilTime || start->isDate)
            return;
        const auto last = zones.LastDateUntil(dtstart->value, tzidOf(*dtstart), *rule.untilTime);
        rule.until = last ? *last : shifted(start->date, -1);
    };
    std::vector<TRecurrenceRule> exceptionRules;
    for (const TIcsProperty *p : event.Properties(QStringLiteral("EXRULE"))) {
        QString why;
        auto rule = TRecurrenceRule::Parse(p->value, &why);
        if (!rule)
            return leaveOut(QStringLiteral("sa règle d'exception (EXRULE) : ") + why);
        exactUntil(*rule);
        exceptionRules.push_back(*rule);
    }

    if (rrules.empty()) {
        if (days > 1 && extra.empty() && excluded.empty()) {
            TLineSpec s = fixedStart(start->date);
            s.cycleCount = 1;
            s.cycleUnit = CycleDays;
            TEventFacts spanning = facts;
            spanning.end = shifted(start->date, days - 1);
            result.lines << lineOf(s, spanning);
            return result;
        }
        extra.push_back(start->date);
        result.lines = datedLines(kept(extra));
        if (result.lines.isEmpty())
            return leaveOut(QStringLiteral("ses exceptions (EXDATE) ne laissent aucune date"));
        if (days > 1)
            result.note = QStringLiteral("seul le premier des %1 jours de chaque date est gardé").arg(days);
        return result;
    }

    QString why;
    auto rule = TRecurrenceRule::Parse(rrules.front()->value, &why);
    if (!rule)
        return leaveOut(why);
    exactUntil(*rule);
    const QString ruleText = rrules.front()->value.trimmed();
    const bool finite = rule->count > 0 || rule->until;
    const bool exceptions = !excluded.empty() || !exceptionRules.empty();
    const TRecurrenceSet set{start->date, {*rule}, exceptionRules, extra, excluded};
    const TDateTime searched = shifted(start->date, kSearchDays);
    if (days > 1)
        result.note = QStringLiteral("seul le premier des %1 jours de chaque occurrence est gardé").arg(days);

    // The lines of the rule's own form, when it has one: why not otherwise.
    QStringList ruleLineTexts;
    QString lineWhy;
    QString lossNote;
    bool wildcards = false, bounded = false;
    std::optional<TDateTime> first, last;
    if (rule->Extended()) {
        lineWhy =
            QStringLiteral("sa règle %1 n'a pas de ligne d'agenda (BYSETPOS, BYYEARDAY ou BYWEEKNO)").arg(ruleText);
    } else if ((first = firstMatch(*rule, start->date, start->date, nullptr))) {
        last = rule->until;
        if (rule->count > 0) {
            const auto all = rule->Dates(start->date, start->date, searched);
            if (static_cast<int>(all.size()) < rule->count && searched.dayNumber() < kLastDayNumber)
                return leaveOut(QStringLiteral("son COUNT=%1 mène à plus de 400 ans dans l'avenir").arg(rule->count));
            last = all.empty() ? std::nullopt : std::optional<TDateTime>(all.back());
        }
        std::vector<TLineSpec> specs;
        lineWhy = ruleLines(*rule, start->date, *first, specs, wildcards);
        if (lineWhy.isEmpty()) {
            TEventFacts ruled = facts;
            ruled.end = last;
            const auto texts = [&specs, &ruled]() {
                QStringList t;
                for (const TLineSpec &s : specs)
                    t << lineOf(s, ruled);
                return t;
            };
            ruleLineTexts = texts();
            if (wildcards) {
                // A rule that ends within the year of its first date: the year
                // is written, as long as no date before the first comes with it.
                const TDateTime yearStart = TDateTime::fromYmd(first->year(), 1, 1);
                if (last && last->year() == first->year()) {
                    for (TLineSpec &s : specs)
                        s.year = QString::number(first->year());
                    const QStringList withYear = texts();
                    if (*first == yearStart || linesDates(withYear, yearStart, first->addDays(-1), cache).empty()) {
                        ruleLineTexts = withYear;
                        bounded = true;
                    }
                }
                if (!bounded
                    && !linesDates(ruleLineTexts, shifted(*first, -kCheckedDays), first->addDays(-1), cache).empty())
                    lossNote =
                        QStringLiteral("la ligne d'agenda comprend aussi les dates que sa règle donne avant le %1")
                            .arg(DateText(QStringLiteral("/"), *first));
            }
            // The lines must give the rule's own dates.
            TDateTime checkEnd = shifted(*first, kCheckedDays);
            if (last && *last < checkEnd)
                checkEnd = *last;
            if (linesDates(ruleLineTexts, *first, checkEnd, cache) != rule->Dates(start->date, *first, checkEnd))
                lineWhy = QStringLiteral("sa règle %1 n'a pas de ligne d'agenda exacte").arg(ruleText);
        }
    }
    const auto withNote = [&result](const QString &note) {
        if (!note.isEmpty())
            result.note = result.note.isEmpty() ? note : note + QStringLiteral(" ; ") + result.note;
    };

    // The rule's own line, and the RDATEs beside it.
    const bool lineLoses = wildcards && !bounded && !lossNote.isEmpty();
    if (first && lineWhy.isEmpty() && !exceptions && !(finite && lineLoses)) {
        result.lines = ruleLineTexts + datedLines(kept(extra));
        withNote(lossNote);
        return result;
    }
    // A finite set: its dates, one line each.
    if (finite) {
        bool more = false;
        const std::vector<TDateTime> dates = set.Dates(searched, kMaxDatedLines, &more);
        if (more && first && lineWhy.isEmpty() && !exceptions) {
            result.lines = ruleLineTexts + datedLines(kept(extra));
            withNote(lossNote);
            return result;
        }
        if (more)
            return leaveOut(
                QStringLiteral("sa règle %1 donne plus de %2 dates, le plus que l'import écrit une par ligne")
                    .arg(ruleText)
                    .arg(kMaxDatedLines));
        if (dates.empty())
            return leaveOut(QStringLiteral("sa règle %1 ne donne aucune date").arg(ruleText));
        result.lines = datedLines(dates);
        return result;
    }
    if (!lineWhy.isEmpty())
        return leaveOut(lineWhy);
    if (!first) {
        if (extra.empty())
            return leaveOut(QStringLiteral("sa règle %1 ne donne aucune date").arg(ruleText));
        result.lines = datedLines(kept(extra));
        return result;
    }
    if (!exceptionRules.empty())
        return leaveOut(QStringLiteral("sa règle d'exception (EXRULE) retire des dates sans fin, qu'une ligne d'agenda "
                                       "ne peut pas exclure"));
    if (wildcards)
        return leaveOut(
            QStringLiteral(
                "il a des exceptions (EXDATE ou occurrences modifiées), que sa ligne d'agenda (%1) ne peut pas exclure, "
                "faute de date de début")
                .arg(ruleText));

    // An endless rule with exceptions: one line for each stretch between them.
    QStringList lines;
    std::optional<TDateTime> from = first;
    const auto stretch = [&](TDateTime begin, std::optional<TDateTime> end) {
        std::vector<TLineSpec> part;
        bool partWildcards = false;
        ruleLines(*rule, start->date, begin, part, partWildcards);
        TEventFacts f = facts;
        f.end = end;
        for (const TLineSpec &s : part) {
            // A weekday whose next date comes after the stretch has no line in it.
            const auto from = DateFromDDMMYYYY(s.day + s.month + s.year);
            if (!end || !from || *from <= *end)
                lines << lineOf(s, f);
        }
    };
    for (const TDateTime cut : excluded) {
        if (!from)
            break;
        if (cut < *from || !rule->Matches(start->date, cut))
            continue;
        if (cut > *from)
            stretch(*from, cut.addDays(-1));
        from = firstMatch(*rule, start->date, shifted(cut, 1), nullptr);
    }
    if (from)
        stretch(*from, std::nullopt);
    lines += datedLines(kept(extra));
    const TDateTime checkEnd = shifted(*first, kCheckedDays);
    std::vector<TDateTime> expected = set.Dates(checkEnd, std::numeric_limits<size_t>::max());
    expected.erase(expected.begin(), std::lower_bound(expected.begin(), expected.end(), *first));
    if (linesDates(lines, *first, checkEnd, cache) != expected)
        return leaveOut(
            QStringLiteral("sa règle %1 avec ses exceptions n'a pas de lignes d'agenda exactes").arg(ruleText));
    result.lines = lines;
    return result;
}

TIcsEventLines linesOfEvent(const TIcsComponent &event, TDayCache &cache, const TIcsZones &zones,
                            const TIcsImportOptions &options)
{
    QString zoneNote;
    TIcsEventLines lines = eventLines(event, cache, zones, options, zoneNote);
    if (!zoneNote.isEmpty() && lines.problem.isEmpty())
        lines.note = lines.note.isEmpty() ? zoneNote : zoneNote + QStringLiteral(" ; ") + lines.note;
    return lines;
}

// A VEVENT that iCalendar does not allow where it sits, left out with why.
TIcsEventLines misplacedEvent(const TIcsComponent &event, const QString &why)
{
    TIcsEventLines result;
    QString label;
    if (const TIcsProperty *summary = event.Property(QStringLiteral("SUMMARY")))
        label = cleanLabel(IcsUnescapeText(summary->value));
    result.name = QStringLiteral("« %1 » (ligne %2").arg(label).arg(event.lineNumber);
    if (const TIcsProperty *uid = event.Property(QStringLiteral("UID")))
        result.name += QStringLiteral(", UID ") + uid->value.trimmed();
    result.name += QLatin1Char(')');
    result.problem = why;
    return result;
}

} // namespace

class TIcsImporter::TDays : public TDayCache {};

TIcsEventLines AgendaLinesOfEvent(const TIcsComponent &event, const TIcsImportOptions &options)
{
    TDayCache cache;
    const TIcsZones zones(options.zone);
    return linesOfEvent(event, cache, zones, options);
}

TIcsImporter::TIcsImporter(TEvent event, TWarning warning, TIcsImportOptions options)
    : m_days(std::make_unique<TDays>()),
      m_options(std::move(options)),
      m_zones(std::make_unique<TIcsZones>(m_options.zone)),
      m_reader(
          [this, event = std::move(event)](TIcsComponent &&component, const QString &misplaced) {
              event(misplaced.isEmpty() ? linesOfEvent(component, *m_days, *m_zones, m_options)
                                        : misplacedEvent(component, misplaced));
          },
          std::move(warning), [this](TIcsComponent &&timeZone) { m_zones->Add(timeZone); })
{}

TIcsImporter::~TIcsImporter() = default;

void TIcsImporter::Add(QByteArrayView piece)
{
    m_reader.Add(piece);
}

QString TIcsImporter::Finish()
{
    return m_reader.Finish();
}

TIcsChangeScanner::TIcsChangeScanner(const std::optional<QTimeZone> &zone)
    : m_zones(std::make_unique<TIcsZones>(zone)),
      m_changed(std::make_shared<TIcsChangedOccurrences>()),
      m_reader(
          [this](TIcsComponent &&event, const QString &misplaced) {
              const TIcsProperty *id = event.Property(QStringLiteral("RECURRENCE-ID"));
              const TIcsProperty *uid = event.Property(QStringLiteral("UID"));
              if (!misplaced.isEmpty() || !id || !uid)
                  return;
              const bool isDate =
                  id->Parameter(QStringLiteral("VALUE")).value_or(QString()).toUpper() == QLatin1String("DATE");
              if (const auto day = m_zones->Time(id->value, tzidOf(*id), isDate))
                  (*m_changed)[uid->value.trimmed()].push_back(day->date);
          },
          [](const QString &) {}, [this](TIcsComponent &&timeZone) { m_zones->Add(timeZone); })
{}

TIcsChangeScanner::~TIcsChangeScanner() = default;

void TIcsChangeScanner::Add(QByteArrayView piece)
{
    m_reader.Add(piece);
}

std::shared_ptr<const TIcsChangedOccurrences> TIcsChangeScanner::Finish()
{
    m_reader.Finish();
    return m_changed;
}

TIcsImport ImportIcs(QByteArrayView bytes, const TIcsImportOptions &given)
{
    TIcsImportOptions options = given;
    if (!options.changed) {
        TIcsChangeScanner scanner(options.zone);
        scanner.Add(bytes);
        options.changed = scanner.Finish();
    }
    TIcsImport result;
    TIcsImporter importer([&result](TIcsEventLines &&event) { result.events.push_back(std::move(event)); },
                          [&result](const QString &warning) { result.warnings << warning; }, options);
    importer.Add(bytes);
    result.error = importer.Finish();
    return result;
}

} // namespace agenda
