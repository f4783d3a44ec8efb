#include "exchange/icalendar.h"

#include "core/common/date_utils.h"

#include <QTimeZone>

#include <algorithm>
#include <cstdlib>

namespace agenda {

namespace {

constexpr int kFoldOctets = 75;

bool isTextControl(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x7F;
}

bool allDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The rank of a date among the same weekdays of its month (or year): from the
// start 1, 2 ...; from the end -1, -2 ...
int rankFromStart(int dayIndex)
{
    return (dayIndex - 1) / 7 + 1;
}
int rankFromEnd(int dayIndex, int length)
{
    return -((length - dayIndex) / 7 + 1);
}

// The day the week of date begins on, when weeks begin on weekStart.
int weekBegin(int dayNumber, int weekStart)
{
    const int w = TDateTime::fromDayNumber(dayNumber).weekday();
    return dayNumber - ((w - weekStart + 7) % 7);
}

} // namespace

QString IcsEscapeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u';':
            out += QStringLiteral("\\;");
            break;
        case u',':
            out += QStringLiteral("\\,");
            break;
        case u'\r':
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QStringLiteral("\\n");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        default:
            out += isTextControl(c.unicode()) ? QChar(u' ') : c;
        }
    }
    return out;
}

QString IcsUnescapeText(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        out += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
    }
    return out;
}

QByteArray IcsFoldedLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 70 * 3 + 2);
    qsizetype pos = 0;
    int room = kFoldOctets;
    while (bytes.size() - pos > room) {
        qsizetype cut = pos + room;
        // Never between the bytes of one character.
        while (cut > pos && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        out += bytes.mid(pos, cut - pos);
        out += "\r\n ";
        pos = cut;
        room = kFoldOctets - 1; // the blank that begins a continuation line counts
    }
    out += bytes.mid(pos);
    out += "\r\n";
    return out;
}

QString IcsDateText(TDateTime date)
{
    int y, m, d;
    date.decode(y, m, d);
    return QStringLiteral("%1%2%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

std::optional<TDateTime> IcsParseDate(QStringView text)
{
    if (text.size() != 8 || !allDigits(text))
        return std::nullopt;
    return TDateTime::tryYmd(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

std::optional<QString> TIcsProperty::Parameter(const QString &name) const
{
    for (const auto &[n, v] : parameters)
        if (n == name)
            return v;
    return std::nullopt;
}

const TIcsProperty *TIcsComponent::Property(const QString &name) const
{
    for (const TIcsProperty &p : properties)
        if (p.name == name)
            return &p;
    return nullptr;
}

std::vector<const TIcsProperty *> TIcsComponent::Properties(const QString &name) const
{
    std::vector<const TIcsProperty *> found;
    for (const TIcsProperty &p : properties)
        if (p.name == name)
            found.push_back(&p);
    return found;
}

namespace {

const QString kNotCalendar = QStringLiteral("aucun BEGIN:VCALENDAR : ce n'est pas un fichier iCalendar");

// name *(";" param) ":" value; a parameter value may be quoted and then hold
// ":", ";" and ",". Nothing when the line has no ":" after its name.
std::optional<TIcsProperty> parseContentLine(const QString &line)
{
    TIcsProperty p;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && line.at(i) != u';' && line.at(i) != u':')
        ++i;
    p.name = line.left(i).trimmed().toUpper();
    if (p.name.isEmpty() || i == n)
        return std::nullopt;
    while (i < n && line.at(i) == u';') {
        ++i;
        const qsizetype nameStart = i;
        while (i < n && line.at(i) != u'=' && line.at(i) != u':' && line.at(i) != u';')
            ++i;
        const QString paramName = line.mid(nameStart, i - nameStart).trimmed().toUpper();
        QString value;
        if (i < n && line.at(i) == u'=') {
            ++i;
            bool quoted = false;
            while (i < n) {
                const QChar c = line.at(i);
                if (c == u'"') {
                    quoted = !quoted;
                } else if (!quoted && (c == u';' || c == u':')) {
                    break;
                } else {
                    value += c;
                }
                ++i;
            }
        }
        p.parameters.emplace_back(paramName, value);
    }
    if (i == n || line.at(i) != u':')
        return std::nullopt;
    p.value = line.mid(i + 1);
    return p;
}

} // namespace

void TIcsUnfolder::physicalLine(QByteArrayView raw, const TTake &take)
{
    // Unfolding works on the bytes, so that a character a careless writer
    // split between two lines comes back whole.
    if (raw.endsWith('\r'))
        raw.chop(1);
    ++m_number;
    if (raw.isEmpty())
        return;
    if ((raw.front() == ' ' || raw.front() == '\t') && m_lineNumber > 0) {
        m_line += raw.sliced(1);
        return;
    }
    if (m_lineNumber > 0)
        take(m_line, m_lineNumber);
    m_line = raw.toByteArray();
    m_lineNumber = m_number;
}

void TIcsUnfolder::Add(QByteArrayView piece, const TTake &take)
{
    qsizetype pos = 0;
    while (pos < piece.size()) {
        const qsizetype end = piece.indexOf('\n', pos);
        if (end < 0) {
            m_partial += piece.sliced(pos);
            return;
        }
        if (m_partial.isEmpty()) {
            physicalLine(piece.sliced(pos, end - pos), take);
        } else {
            m_partial += piece.sliced(pos, end - pos);
            physicalLine(m_partial, take);
            m_partial.clear();
        }
        pos = end + 1;
    }
}

void TIcsUnfolder::Finish(const TTake &take)
{
    if (!m_partial.isEmpty()) {
        physicalLine(m_partial, take);
        m_partial.clear();
    }
    if (m_lineNumber > 0)
        take(m_line, m_lineNumber);
    m_line.clear();
    m_lineNumber = 0;
}

TIcsDocument ParseIcs(QByteArrayView bytes)
{
    TIcsDocument doc;
    std::vector<TIcsComponent> open;
    // The innermost open component goes into the one around it, or into the
    // document at the top.
    const auto closeInnermost = [&doc, &open] {
        TIcsComponent done = std::move(open.back());
        open.pop_back();
        if (open.empty())
            doc.components.push_back(std::move(done));
        else
            open.back().components.push_back(std::move(done));
    };
    const auto take = [&doc, &open, &closeInnermost](const QByteArray &bytes, int number) {
        const QString text = QString::fromUtf8(bytes);
        auto property = parseContentLine(text);
        if (!property) {
            if (!text.trimmed().isEmpty())
                doc.warnings << QStringLiteral("la ligne %1 n'est pas une ligne de contenu : ignorée").arg(number);
            return;
        }
        property->lineNumber = number;
        if (property->name == QLatin1String("BEGIN")) {
            TIcsComponent c;
            c.name = property->value.trimmed().toUpper();
            c.lineNumber = number;
            open.push_back(std::move(c));
        } else if (property->name == QLatin1String("END")) {
            const QString name = property->value.trimmed().toUpper();
            if (open.empty() || open.back().name != name) {
                doc.warnings << QStringLiteral("ligne %1 : END:%2 ne ferme rien : ignorée").arg(number).arg(name);
                return;
            }
            closeInnermost();
        } else if (open.empty()) {
            doc.warnings << QStringLiteral("la ligne %1 est hors de tout composant : ignorée").arg(number);
        } else {
            open.back().properties.push_back(std::move(*property));
        }
    };
    TIcsUnfolder unfolder;
    unfolder.Add(bytes, take);
    unfolder.Finish(take);
    while (!open.empty()) {
        doc.warnings << QStringLiteral("le BEGIN:%1 de la ligne %2 n'est jamais fermé")
                            .arg(open.back().name)
                            .arg(open.back().lineNumber);
        closeInnermost();
    }
    const bool calendar = std::any_of(doc.components.begin(), doc.components.end(),
                                      [](const TIcsComponent &c) { return c.name == QLatin1String("VCALENDAR"); });
    if (!calendar)
        doc.error = kNotCalendar;
    return doc;
}

TIcsEventReader::TIcsEventReader(TEvent event, TWarning warning, TTimeZone timeZone)
    : m_event(std::move(event)),
      m_warning(std::move(warning)),
      m_timeZone(std::move(timeZone))
{}

void TIcsEventReader::Add(QByteArrayView piece)
{
    m_unfolder.Add(piece, [this](const QByteArray &bytes, int number) { line(bytes, number); });
}

QString TIcsEventReader::Finish()
{
    m_unfolder.Finish([this](const QByteArray &bytes, int number) { line(bytes, number); });
    while (!m_open.empty()) {
        const TIcsComponent &c = m_open.back().component;
        m_warning(QStringLiteral("le BEGIN:%1 de la ligne %2 n'est jamais fermé").arg(c.name).arg(c.lineNumber));
        end();
    }
    return m_calendar ? QString() : kNotCalendar;
}

void TIcsEventReader::line(const QByteArray &bytes, int number)
{
    const QString text = QString::fromUtf8(bytes);
    auto property = parseContentLine(text);
    if (!property) {
        if (!text.trimmed().isEmpty())
            m_warning(QStringLiteral("la ligne %1 n'est pas une ligne de contenu : ignorée").arg(number));
        return;
    }
    property->lineNumber = number;
    if (property->name == QLatin1String("BEGIN")) {
        begin(property->value.trimmed().toUpper(), number);
    } else if (property->name == QLatin1String("END")) {
        const QString name = property->value.trimmed().toUpper();
        if (m_open.empty() || m_open.back().component.name != name) {
            m_warning(QStringLiteral("ligne %1 : END:%2 ne ferme rien : ignorée").arg(number).arg(name));
            return;
        }
        if (m_open.back().role == TRole::Calendar)
            m_calendarEnd = number;
        end();
    } else if (m_open.empty()) {
        m_warning(QStringLiteral("la ligne %1 est hors de tout composant : ignorée").arg(number));
    } else if (const TRole role = m_open.back().role; role == TRole::Event || role == TRole::Alarm
                                                      || role == TRole::Misplaced || role == TRole::Zone
                                                      || role == TRole::Observance) {
        m_open.back().component.properties.push_back(std::move(*property));
    }
}

void TIcsEventReader::begin(QString name, int number)
{
    TFrame frame;
    const TFrame *parent = m_open.empty() ? nullptr : &m_open.back();
    if (name == QLatin1String("VCALENDAR") && !parent) {
        frame.role = TRole::Calendar;
        m_calendar = true;
    } else if (name == QLatin1String("VEVENT")) {
        if (parent && parent->role == TRole::Calendar) {
            frame.role = TRole::Event;
        } else {
            frame.role = TRole::Misplaced;
            if (!parent) {
                frame.misplaced =
                    m_calendarEnd > 0
                        ? QStringLiteral("il vient après le END:VCALENDAR de la ligne %1, hors de tout calendrier")
                              .arg(m_calendarEnd)
                        : QStringLiteral("il est hors de tout VCALENDAR");
            } else {
                const TIcsComponent &p = parent->component;
                const QString where = p.name == QLatin1String("VEVENT") ? QStringLiteral("dans un autre VEVENT")
                                      : p.name == QLatin1String("VCALENDAR")
                                          ? QStringLiteral("dans un VCALENDAR imbriqué")
                                          : QStringLiteral("dans un ") + p.name;
                frame.misplaced = QStringLiteral("il se trouve %1 (ligne %2), où iCalendar ne permet aucun événement")
                                      .arg(where)
                                      .arg(p.lineNumber);
            }
        }
    } else if (name == QLatin1String("VALARM") && parent && parent->role == TRole::Event) {
        frame.role = TRole::Alarm;
    } else if (name == QLatin1String("VTIMEZONE") && parent && parent->role == TRole::Calendar && m_timeZone) {
        frame.role = TRole::Zone;
    } else if ((name == QLatin1String("STANDARD") || name == QLatin1String("DAYLIGHT")) && parent
               && parent->role == TRole::Zone) {
        frame.role = TRole::Observance;
    }
    frame.component.name = std::move(name);
    frame.component.lineNumber = number;
    m_open.push_back(std::move(frame));
}

void TIcsEventReader::end()
{
    TFrame done = std::move(m_open.back());
    m_open.pop_back();
    switch (done.role) {
    case TRole::Event:
        m_event(std::move(done.component), QString());
        break;
    case TRole::Misplaced:
        m_event(std::move(done.component), done.misplaced);
        break;
    case TRole::Alarm:
    case TRole::Observance:
        m_open.back().component.components.push_back(std::move(done.component));
        break;
    case TRole::Zone:
        m_timeZone(std::move(done.component));
        break;
    case TRole::Calendar:
    case TRole::Other:
        break;
    }
}

std::optional<QTimeZone> IcsZone(const QString &tzid)
{
    if (tzid.isEmpty())
        return std::nullopt;
    QTimeZone zone(tzid.toUtf8());
    if (!zone.isValid()) {
        // Outlook writes Windows names ("Romance Standard Time").
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(tzid.toUtf8());
        if (!iana.isEmpty())
            zone = QTimeZone(iana);
    }
    return zone.isValid() ? std::optional<QTimeZone>(zone) : std::nullopt;
}

std::optional<QDateTime> IcsParseZonedTime(QStringView text, const QString &tzid)
{
    const QStringView t = text.trimmed();
    const bool utc = t.endsWith(u'Z') || t.endsWith(u'z');
    const QStringView body = utc ? t.chopped(1) : t;
    if (body.size() != 15 || (body.at(8) != u'T' && body.at(8) != u't') || !allDigits(body.mid(0, 8))
        || !allDigits(body.mid(9)))
        return std::nullopt;
    const auto date = IcsParseDate(body.mid(0, 8));
    const int hh = body.mid(9, 2).toInt(), mm = body.mid(11, 2).toInt(), ss = body.mid(13, 2).toInt();
    // 60 is a leap second.
    if (!date || hh > 23 || mm > 59 || ss > 60)
        return std::nullopt;
    int y, m, d;
    date->decode(y, m, d);
    const QDate qdate(y, m, d);
    const QTime qtime(hh, mm, std::min(ss, 59));
    QDateTime zoned;
    if (utc)
        zoned = QDateTime(qdate, qtime, Qt::UTC);
    else if (const auto zone = IcsZone(tzid))
        zoned = QDateTime(qdate, qtime, *zone);
    if (!zoned.isValid())
        zoned = QDateTime(qdate, qtime);
    // A wall time that daylight saving skips is still that day.
    if (!zoned.isValid())
        zoned = QDateTime(qdate, QTime(0, 0));
    return zoned;
}

std::optional<TIcsTime> IcsParseTime(QStringView text, const QString &tzid, bool valueIsDate)
{
    const QStringView t = text.trimmed();
    TIcsTime result;
    if (t.size() == 8) {
        const auto date = IcsParseDate(t);
        if (!date)
            return std::nullopt;
        result.date = *date;
        result.isDate = true;
        int y, m, d;
        date->decode(y, m, d);
        result.instant = QDateTime(QDate(y, m, d), QTime(0, 0));
        return result;
    }
    if (valueIsDate)
        return std::nullopt;
    const auto zoned = IcsParseZonedTime(t, tzid);
    if (!zoned)
        return std::nullopt;
    QDateTime instant = zoned->timeSpec() == Qt::LocalTime ? *zoned : zoned->toLocalTime();
    if (!instant.isValid())
        instant = QDateTime(zoned->date(), zoned->time());
    const QDate local = instant.date();
    const auto localDate = TDateTime::tryYmd(local.year(), local.month(), local.day());
    if (!localDate)
        return std::nullopt;
    result.date = *localDate;
    result.instant = instant;
    return result;
}

std::optional<TDateTime> IcsLastDateUntil(const QDateTime &startZoned, const QDateTime &until)
{
    QDateTime inZone;
    switch (startZoned.timeSpec()) {
    case Qt::UTC:
        inZone = until.toUTC();
        break;
    case Qt::TimeZone:
        inZone = until.timeSpec() == Qt::LocalTime ? QDateTime(until.date(), until.time(), startZoned.timeZone())
                                                   : until.toTimeZone(startZoned.timeZone());
        break;
    default:
        inZone = until.timeSpec() == Qt::LocalTime ? until : until.toLocalTime();
        break;
    }
    if (!inZone.isValid())
        inZone = QDateTime(until.date(), until.time());
    QDate last = inZone.date();
    if (startZoned.time() > inZone.time())
        last = last.addDays(-1);
    // Each occurrence keeps the shift between the start's own day and its local one.
    const QDate startLocal =
        startZoned.timeSpec() == Qt::LocalTime ? startZoned.date() : startZoned.toLocalTime().date();
    last = last.addDays(startZoned.date().daysTo(startLocal));
    return TDateTime::tryYmd(last.year(), last.month(), last.day());
}

std::optional<qint64> IcsParseDuration(QStringView text)
{
    QStringView t = text.trimmed();
    int sign = 1;
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        sign = t.front() == u'-' ? -1 : 1;
        t = t.mid(1);
    }
    if (!t.startsWith(u'P') && !t.startsWith(u'p'))
        return std::nullopt;
    t = t.mid(1);
    qint64 seconds = 0;
    bool inTime = false;
    bool any = false;
    qint64 number = -1;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            number = (number < 0 ? 0 : number) * 10 + (c.unicode() - u'0');
            if (number > 1000000000)
                return std::nullopt;
            continue;
        }
        const char16_t u = QChar(c).toUpper().unicode();
        if (u == u'T') {
            if (inTime || number >= 0)
                return std::nullopt;
            inTime = true;
            any = false; // a time part must follow
            continue;
        }
        if (number < 0)
            return std::nullopt;
        qint64 unit = 0;
        if (!inTime && u == u'W')
            unit = 7 * 86400;
        else if (!inTime && u == u'D')
            unit = 86400;
        else if (inTime && u == u'H')
            unit = 3600;
        else if (inTime && u == u'M')
            unit = 60;
        else if (inTime && u == u'S')
            unit = 1;
        else
            return std::nullopt;
        seconds += number * unit;
        number = -1;
        any = true;
    }
    if (!any || number >= 0)
        return std::nullopt;
    return sign * seconds;
}

QString IcsWeekdayCode(int weekday)
{
    static const char *const codes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    return weekday >= 1 && weekday <= 7 ? QString::fromLatin1(codes[weekday - 1]) : QString();
}

int IcsWeekdayOfCode(QStringView code)
{
    for (int w = 1; w <= 7; ++w)
        if (code.compare(IcsWeekdayCode(w), Qt::CaseInsensitive) == 0)
            return w;
    return 0;
}

QString TRecurrenceRule::Text() const
{
    static const char *const names[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    QStringList parts{QStringLiteral("FREQ=") + QLatin1String(names[static_cast<int>(frequency)])};
    if (interval > 1)
        parts << QStringLiteral("INTERVAL=%1").arg(interval);
    if (until)
        parts << QStringLiteral("UNTIL=") + IcsDateText(*until);
    if (count > 0)
        parts << QStringLiteral("COUNT=%1").arg(count);
    const auto numbers = [](const std::vector<int> &list) {
        QStringList s;
        for (int n : list)
            s << QString::number(n);
        return s.join(QLatin1Char(','));
    };
    if (!byMonth.empty())
        parts << QStringLiteral("BYMONTH=") + numbers(byMonth);
    if (!byMonthDay.empty())
        parts << QStringLiteral("BYMONTHDAY=") + numbers(byMonthDay);
    if (!byYearDay.empty())
        parts << QStringLiteral("BYYEARDAY=") + numbers(byYearDay);
    if (!byWeekNo.empty())
        parts << QStringLiteral("BYWEEKNO=") + numbers(byWeekNo);
    if (!byDay.empty()) {
        QStringList days;
        for (const TIcsWeekday &w : byDay)
            days << (w.ordinal != 0 ? QString::number(w.ordinal) : QString()) + IcsWeekdayCode(w.weekday);
        parts << QStringLiteral("BYDAY=") + days.join(QLatin1Char(','));
    }
    if (!bySetPos.empty())
        parts << QStringLiteral("BYSETPOS=") + numbers(bySetPos);
    if (weekStart != 2)
        parts << QStringLiteral("WKST=") + IcsWeekdayCode(weekStart);
    return parts.join(QLatin1Char(';'));
}

namespace {

bool parseNumberList(QStringView text, int low, int high, bool allowNegative, std::vector<int> &out)
{
    for (const QStringView item : text.split(u',')) {
        bool ok = false;
        const int n = item.trimmed().toInt(&ok);
        if (!ok || n == 0 || std::abs(n) < low || std::abs(n) > high || (n < 0 && !allowNegative))
            return false;
        out.push_back(n);
    }
    return true;
}

} // namespace

std::optional<TRecurrenceRule> TRecurrenceRule::Parse(QStringView text, QString *why)
{
    const auto fail = [why](const QString &reason) -> std::optional<TRecurrenceRule> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    TRecurrenceRule rule;
    bool frequencySeen = false;
    for (const QStringView part : text.trimmed().split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq <= 0)
            return fail(QStringLiteral("la partie « %1 » de la règle n'a pas de valeur").arg(part));
        const QString name = part.left(eq).trimmed().toString().toUpper();
        const QStringView value = part.mid(eq + 1).trimmed();
        if (name == QLatin1String("FREQ")) {
            const QString f = value.toString().toUpper();
            if (f == QLatin1String("DAILY"))
                rule.frequency = TIcsFrequency::Daily;
            else if (f == QLatin1String("WEEKLY"))
                rule.frequency = TIcsFrequency::Weekly;
            else if (f == QLatin1String("MONTHLY"))
                rule.frequency = TIcsFrequency::Monthly;
            else if (f == QLatin1String("YEARLY"))
                rule.frequency = TIcsFrequency::Yearly;
            else if (f == QLatin1String("HOURLY") || f == QLatin1String("MINUTELY") || f == QLatin1String("SECONDLY"))
                return fail(QStringLiteral("FREQ=%1 se répète dans la journée").arg(f));
            else
                return fail(QStringLiteral("FREQ=%1 n'est pas une fréquence").arg(f));
            frequencySeen = true;
        } else if (name == QLatin1String("INTERVAL")) {
            bool ok = false;
            rule.interval = value.toInt(&ok);
            if (!ok || rule.interval < 1)
                return fail(QStringLiteral("INTERVAL=%1 n'est pas un nombre positif").arg(value));
        } else if (name == QLatin1String("COUNT")) {
            bool ok = false;
            rule.count = value.toInt(&ok);
            if (!ok || rule.count < 1)
                return fail(QStringLiteral("COUNT=%1 n'est pas un nombre positif").arg(value));
        } else if (name == QLatin1String("UNTIL")) {
            const auto until = IcsParseTime(value);
            if (!until)
                return fail(QStringLiteral("UNTIL=%1 n'est pas une date").arg(value));
            rule.until = until->date;
            if (!until->isDate)
                rule.untilTime = IcsParseZonedTime(value);
        } else if (name == QLatin1String("BYMONTH")) {
            if (!parseNumberList(value, 1, 12, false, rule.byMonth))
                return fail(QStringLiteral("BYMONTH=%1 n'est pas une liste de mois").arg(value));
        } else if (name == QLatin1String("BYMONTHDAY")) {
            if (!parseNumberList(value, 1, 31, true, rule.byMonthDay))
                return fail(QStringLiteral("BYMONTHDAY=%1 n'est pas une liste de jours du mois").arg(value));
        } else if (name == QLatin1String("BYDAY")) {
            for (const QStringView item : value.split(u',')) {
                const QStringView w = item.trimmed();
                if (w.size() < 2)
                    return fail(QStringLiteral("BYDAY=%1 n'est pas une liste de jours de la semaine").arg(value));
                TIcsWeekday day;
                day.weekday = IcsWeekdayOfCode(w.right(2));
                if (w.size() > 2) {
                    bool ok = false;
                    day.ordinal = w.chopped(2).toInt(&ok);
                    if (!ok || day.ordinal == 0 || std::abs(day.ordinal) > 53)
                        return fail(QStringLiteral("BYDAY=%1 n'est pas une liste de jours de la semaine").arg(value));
                }
                if (day.weekday == 0)
                    return fail(QStringLiteral("BYDAY=%1 n'est pas une liste de jours de la semaine").arg(value));
                rule.byDay.push_back(day);
            }
        } else if (name == QLatin1String("BYYEARDAY")) {
            if (!parseNumberList(value, 1, 366, true, rule.byYearDay))
                return fail(QStringLiteral("BYYEARDAY=%1 n'est pas une liste de jours de l'année").arg(value));
        } else if (name == QLatin1String("BYWEEKNO")) {
            if (!parseNumberList(value, 1, 53, true, rule.byWeekNo))
                return fail(QStringLiteral("BYWEEKNO=%1 n'est pas une liste de semaines").arg(value));
        } else if (name == QLatin1String("BYSETPOS")) {
            if (!parseNumberList(value, 1, 366, true, rule.bySetPos))
                return fail(QStringLiteral("BYSETPOS=%1 n'est pas une liste de positions").arg(value));
        } else if (name == QLatin1String("BYHOUR") || name == QLatin1String("BYMINUTE")
                   || name == QLatin1String("BYSECOND")) {
            // One time of day changes no date; several repeat within a day.
            const auto items = value.split(u',');
            for (const QStringView item : items) {
                bool ok = false;
                const int n = item.trimmed().toInt(&ok);
                if (!ok || n < 0 || n > 60)
                    return fail(QStringLiteral("%1=%2 n'est pas une liste %3")
                                    .arg(name, value,
                                         name == QLatin1String("BYHOUR")     ? QStringLiteral("d'heures")
                                         : name == QLatin1String("BYMINUTE") ? QStringLiteral("de minutes")
                                                                             : QStringLiteral("de secondes")));
            }
            if (items.size() > 1)
                return fail(QStringLiteral("%1=%2 se répète dans la journée").arg(name, value));
        } else if (name == QLatin1String("WKST")) {
            rule.weekStart = IcsWeekdayOfCode(value);
            if (rule.weekStart == 0)
                return fail(QStringLiteral("WKST=%1 n'est pas un jour de la semaine").arg(value));
        } else if (name.startsWith(QLatin1String("X-"))) {
            // Extensions of other programs: not part of the dates.
        } else {
            return fail(QStringLiteral("la partie %1 de la règle n'a pas d'équivalent").arg(name));
        }
    }
    if (!frequencySeen)
        return fail(QStringLiteral("la règle n'a pas de FREQ"));
    if (rule.count > 0 && rule.until)
        return fail(QStringLiteral("la règle a à la fois COUNT et UNTIL"));
    const bool dayFrequency = rule.frequency == TIcsFrequency::Daily || rule.frequency == TIcsFrequency::Weekly;
    for (const TIcsWeekday &w : rule.byDay)
        if (w.ordinal != 0 && dayFrequency)
            return fail(QStringLiteral("BYDAY avec un rang demande FREQ=MONTHLY ou YEARLY"));
    return rule;
}

namespace {

// The BY parts a rule begun on start applies: without day parts it repeats
// the start's day.
struct TEffectiveParts {
    std::vector<int> months, monthDays;
    std::vector<TIcsWeekday> days;
    bool rankInYear = false;
};

TEffectiveParts effectiveParts(const TRecurrenceRule &rule, TDateTime start)
{
    TEffectiveParts p{rule.byMonth, rule.byMonthDay, rule.byDay, false};
    int sy, sm, sd;
    start.decode(sy, sm, sd);
    if (p.monthDays.empty() && p.days.empty()) {
        switch (rule.frequency) {
        case TIcsFrequency::Daily:
            break;
        case TIcsFrequency::Weekly:
            p.days.push_back({start.weekday(), 0});
            break;
        case TIcsFrequency::Monthly:
            p.monthDays.push_back(sd);
            break;
        case TIcsFrequency::Yearly:
            if (p.months.empty())
                p.months.push_back(sm);
            p.monthDays.push_back(sd);
            break;
        }
    }
    // A rank counts within the month, or within the year for a YEARLY rule
    // without BYMONTH.
    p.rankInYear = rule.frequency == TIcsFrequency::Yearly && rule.byMonth.empty();
    return p;
}

bool matchesWith(const TRecurrenceRule &rule, const TEffectiveParts &p, TDateTime start, TDateTime date)
{
    const int s = start.dayNumber(), t = date.dayNumber();
    if (t < s)
        return false;
    int sy, sm, sd, y, m, d;
    start.decode(sy, sm, sd);
    date.decode(y, m, d);
    const int step = std::max(rule.interval, 1);
    switch (rule.frequency) {
    case TIcsFrequency::Daily:
        if ((t - s) % step != 0)
            return false;
        break;
    case TIcsFrequency::Weekly:
        if (((weekBegin(t, rule.weekStart) - weekBegin(s, rule.weekStart)) / 7) % step != 0)
            return false;
        break;
    case TIcsFrequency::Monthly:
        if (((y * 12 + m) - (sy * 12 + sm)) % step != 0)
            return false;
        break;
    case TIcsFrequency::Yearly:
        if ((y - sy) % step != 0)
            return false;
        break;
    }
    if (!p.months.empty() && std::find(p.months.begin(), p.months.end(), m) == p.months.end())
        return false;
    const int monthLength = daysInMonth(y, m);
    if (!p.monthDays.empty()) {
        const bool hit = std::any_of(p.monthDays.begin(), p.monthDays.end(),
                                     [&](int md) { return md > 0 ? md == d : monthLength + md + 1 == d; });
        if (!hit)
            return false;
    }
    if (!p.days.empty()) {
        const int w = date.weekday();
        const int index = p.rankInYear ? DayOfYear(d, m, y) : d;
        const int length = p.rankInYear ? DaysInYear(y) : monthLength;
        const bool hit = std::any_of(p.days.begin(), p.days.end(), [&](const TIcsWeekday &wd) {
            if (wd.weekday != w)
                return false;
            if (wd.ordinal == 0)
                return true;
            return wd.ordinal > 0 ? rankFromStart(index) == wd.ordinal : rankFromEnd(index, length) == wd.ordinal;
        });
        if (!hit)
            return false;
    }
    return true;
}

} // namespace

bool TRecurrenceRule::Matches(TDateTime start, TDateTime date) const
{
    return matchesWith(*this, effectiveParts(*this, start), start.datePart(), date.datePart());
}

std::optional<TDateTime> TRecurrenceRule::FirstMatch(TDateTime start, TDateTime from, TDateTime last,
                                                     const std::function<bool(TDateTime)> &also) const
{
    const TEffectiveParts parts = effectiveParts(*this, start);
    const TDateTime startDay = start.datePart();
    int end = std::min(last.dayNumber(), kLastDayNumber);
    if (until)
        end = std::min(end, until->dayNumber());
    for (int k = std::max(from.dayNumber(), startDay.dayNumber()); k <= end; ++k) {
        const TDateTime date = TDateTime::fromDayNumber(k);
        if (matchesWith(*this, parts, startDay, date) && (!also || also(date)))
            return date;
    }
    return std::nullopt;
}

} // namespace agenda
