#include "core/agenda/agenda_rec.h"

#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/common/text_utils.h"

namespace agenda {

namespace {

const QLatin1Char kQuote('"');
const QLatin1Char kWild('?');

// The start pattern of an Easter-relative line: Easter Sunday of the year plus
// the offset, as DDMMYYYY.
QString easterStart(int year, int offset)
{
    return DDMMYYYY(EasterSunday(year).addDays(offset));
}

// One field as the writer writes it: quoted, and a quote inside doubled (a
// quote can reach even a date field, from a doubled quote in the line read), so
// that the line does not split into other fields.
void appendField(QString &out, const QString &field)
{
    if (!out.isEmpty())
        out += QLatin1Char(',');
    out += kQuote;
    out += DoubleChar(field, kQuote);
    out += kQuote;
}

QString trimBlanksAndControls(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

} // namespace

QString ReadAgendaField(QStringView text, qsizetype &pos)
{
    QString result;
    bool inside = false;
    const qsizetype n = text.size();
    while (pos < n) {
        const QChar c = text[pos];
        if (c == kQuote) {
            if (inside && pos + 1 < n && text[pos + 1] == kQuote) {
                result.append(kQuote);
                pos += 2;
                continue;
            }
            inside = !inside;
        } else if (c == QLatin1Char(',') && !inside) {
            ++pos;
            return result;
        } else if (inside) {
            result.append(c);
        }
        ++pos;
    }
    return result;
}

int WeekdayIndexOfCode(QStringView code)
{
    static const char *const codes[9] = {"DI", "LU", "MA", "ME", "JE", "VE", "SA", "SE", "WE"};
    if (code.size() != 2)
        return 0;
    for (int i = 0; i < 9; ++i)
        if (code[0] == QLatin1Char(codes[i][0]) && code[1] == QLatin1Char(codes[i][1]))
            return i + 1;
    return 0;
}

TCycleUnit CycleUnitOfCode(char16_t code)
{
    switch (code) {
    case u'J':
        return CycleDays;
    case u'S':
        return CycleWeeks;
    case u'M':
        return CycleMonths;
    case u'A':
        return CycleYears;
    default:
        return CycleNone;
    }
}

TWeekdayRule DecodeWeekdayRule(const QString &field)
{
    const QString f = field.size() == 3 ? field : PadRight(field, 3, kWild);
    TWeekdayRule r;
    if (IsDigit(f[0])) {
        r.ordinal = f[0].unicode() - '0';
        r.code = f.mid(1, 2);
    } else if (IsDigit(f[2])) {
        r.ordinal = f[2].unicode() - '0';
        r.code = f.left(2);
        r.fromEnd = true;
    } else {
        r.code = f.left(2);
    }
    for (QChar &c : r.code)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(char16_t(c.unicode() - 32));
    return r;
}

TAgendaRec::TAgendaRec(const QString &line, const QString &sourceFn)
    : TAgendaRec(line, sourceFn, TClock::Today().year())
{}

TAgendaRec::TAgendaRec(const QString &line, const QString &sourceFn, int easterYear)
{
    Line = line;
    read(line, easterYear);
    SourceFn = sourceFn;
}

void TAgendaRec::clearEvent()
{
    Day.clear();
    Month.clear();
    Year.clear();
    EndDay.clear();
    EndMonth.clear();
    EndYear.clear();
    Command.clear();
    Label.clear();
    WeekdayIndex = WeekdayOrdinal = 0;
    FromEnd = false;
    Level = CycleCount = 0;
    CycleUnit = CycleNone;
    O = D = X = W = N = R = l = c = m = i = false;
    m_easterYear = m_easterOffset = 0;
}

void TAgendaRec::read(const QString &line, int easterYear)
{
    const QString t = trimBlanksAndControls(line);
    if (t.isEmpty() || t.front() == QLatin1Char(';')) {
        IsComment = true;
        CommentText = t.mid(1);
        return;
    }
    IsComment = false;
    readFields(t, easterYear);
}

void TAgendaRec::readFields(QStringView text, int easterYear)
{
    qsizetype pos = 0;
    Day = PadRight(ReadAgendaField(text, pos), 2, kWild);
    Month = PadRight(ReadAgendaField(text, pos), 2, kWild);
    Year = PadRight(ReadAgendaField(text, pos), 4, kWild);
    m_easterYear = m_easterOffset = 0;
    if (Year == QLatin1String("PAQU")) {
        m_easterYear = easterYear;
        m_easterOffset = ReadLeadingInt(Day);
        const QString s = easterStart(easterYear, m_easterOffset);
        Day = s.left(2);
        Month = s.mid(2, 2);
        Year = s.mid(4, 4);
    }

    const TWeekdayRule rule = DecodeWeekdayRule(ReadAgendaField(text, pos));
    WeekdayIndex = WeekdayIndexOfCode(rule.code);
    WeekdayOrdinal = rule.ordinal;
    FromEnd = rule.fromEnd;

    const QString cycle = PadRight(ReadAgendaField(text, pos), 3, QLatin1Char(' '));
    CycleUnit = CycleUnitOfCode(cycle[2].unicode());
    CycleCount = ReadLeadingInt(QStringView(cycle).left(2));

    Level = ReadLeadingInt(ReadAgendaField(text, pos));

    const QString flags = ReadAgendaField(text, pos);
    O = flags.contains(QLatin1Char('O'));
    D = flags.contains(QLatin1Char('D'));
    X = flags.contains(QLatin1Char('X'));
    W = flags.contains(QLatin1Char('W'));
    N = flags.contains(QLatin1Char('N'));
    R = flags.contains(QLatin1Char('R'));
    l = flags.contains(QLatin1Char('l'));
    c = flags.contains(QLatin1Char('c'));
    m = flags.contains(QLatin1Char('m'));
    i = flags.contains(QLatin1Char('i'));

    Command = ReadAgendaField(text, pos);
    Label = ReadAgendaField(text, pos);
    EndDay = PadRight(ReadAgendaField(text, pos), 2, kWild);
    EndMonth = PadRight(ReadAgendaField(text, pos), 2, kWild);
    EndYear = PadRight(ReadAgendaField(text, pos), 4, kWild);
}

QString TAgendaRec::WeekdayText() const
{
    const QString name = (WeekdayIndex >= 0 && WeekdayIndex <= 9) ? DayNames[WeekdayIndex] : DayNames[0];
    QString three = name.left(3).toUpper();
    if (WeekdayOrdinal == 0)
        return three;
    const QString two = three.left(2);
    return FromEnd ? two + QString::number(WeekdayOrdinal) : QString::number(WeekdayOrdinal) + two;
}

QString TAgendaRec::CycleText() const
{
    static const char units[] = "?JSMA";
    if (CycleUnit <= CycleNone || CycleUnit > CycleYears)
        return QStringLiteral("???");
    return PadLeft(QString::number(CycleCount), 2, QLatin1Char('0')) + QLatin1Char(units[CycleUnit]);
}

QString TAgendaRec::LevelText() const
{
    return QString::number(Level);
}

QString TAgendaRec::FlagsText() const
{
    QString f;
    if (O)
        f += QLatin1Char('O');
    if (D)
        f += QLatin1Char('D');
    if (X)
        f += QLatin1Char('X');
    if (W)
        f += QLatin1Char('W');
    if (N)
        f += QLatin1Char('N');
    if (R)
        f += QLatin1Char('R');
    if (l)
        f += QLatin1Char('l');
    if (c)
        f += QLatin1Char('c');
    if (m)
        f += QLatin1Char('m');
    if (i)
        f += QLatin1Char('i');
    return f;
}

std::array<QString, 12> TAgendaRec::writtenFields() const
{
    return {PadRight(Day, 2, kWild),
            PadRight(Month, 2, kWild),
            PadRight(Year, 4, kWild),
            WeekdayText(),
            CycleText(),
            LevelText(),
            FlagsText(),
            Command,
            Label,
            PadRight(EndDay, 2, kWild),
            PadRight(EndMonth, 2, kWild),
            PadRight(EndYear, 4, kWild)};
}

QString TAgendaRec::Written() const
{
    QString out;
    out.reserve(96 + Command.size() + Label.size());
    for (const QString &f : writtenFields())
        appendField(out, f);
    return out;
}

QString TAgendaRec::Rewritten() const
{
    const QString t = trimBlanksAndControls(Line);
    const bool lineIsComment = t.isEmpty() || t.front() == QLatin1Char(';');
    if (IsComment)
        return lineIsComment && t.mid(1) == CommentText ? Line : QLatin1Char(';') + CommentText;
    if (lineIsComment)
        return Written();

    // Line's fields as written, and as the reader reads them (an Easter-relative
    // start against the same year as this record's).
    QString raw[12];
    qsizetype pos = 0;
    for (QString &f : raw)
        f = ReadAgendaField(t, pos);
    TAgendaRec asRead;
    asRead.readFields(t, m_easterYear != 0 ? m_easterYear : TClock::Today().year());

    const std::array<QString, 12> written = writtenFields();
    const bool same[12] = {Day == asRead.Day,
                           Month == asRead.Month,
                           Year == asRead.Year,
                           WeekdayIndex == asRead.WeekdayIndex && WeekdayOrdinal == asRead.WeekdayOrdinal
                               && FromEnd == asRead.FromEnd,
                           CycleUnit == asRead.CycleUnit && CycleCount == asRead.CycleCount,
                           Level == asRead.Level,
                           FlagsText() == asRead.FlagsText(),
                           Command == asRead.Command,
                           Label == asRead.Label,
                           EndDay == asRead.EndDay,
                           EndMonth == asRead.EndMonth,
                           EndYear == asRead.EndYear};
    // A field left empty in Line gets the writer's form ("??", "0"): the user
    // wrote nothing there to keep.
    bool keep[12];
    for (int k = 0; k < 12; ++k)
        keep[k] = same[k] && !raw[k].isEmpty();
    // The three start fields of an Easter-relative line say one thing together
    // (the day field is the offset): all three are kept as written, or the
    // changed date is written out.
    if (asRead.m_easterYear != 0)
        keep[0] = keep[1] = keep[2] = same[0] && same[1] && same[2];

    QString out;
    out.reserve(96 + Command.size() + Label.size());
    for (int k = 0; k < 12; ++k)
        appendField(out, keep[k] ? raw[k] : written[k]);
    return out;
}

bool TAgendaRec::IsEasterRelative() const
{
    return m_easterYear != 0 && StartPattern() == easterStart(m_easterYear, m_easterOffset);
}

void TAgendaRec::SetComment(bool comment)
{
    if (comment && !IsComment) {
        CommentText = Rewritten();
        IsComment = true;
        Line = QLatin1Char(';') + CommentText;
    } else if (!comment && IsComment) {
        IsComment = false;
        Line = CommentText;
        clearEvent();
        readFields(Line, TClock::Today().year());
    }
}

QString TAgendaRec::DisplayText() const
{
    if (IsComment)
        return CommentText;
    return Day + QLatin1Char('/') + Month + QLatin1Char('/') + Year + QStringLiteral("   ") + Label;
}

bool TAgendaRec::IsUserFile() const
{
    return !FileBaseName(SourceFn).contains(QLatin1Char('_'));
}

bool TAgendaRec::IsPast(TDateTime today) const
{
    const QString end = EndPattern();
    if (end.size() == 8 && !end.contains(kWild)) {
        const auto d = DateFromDDMMYYYY(end);
        if (d && today.dayNumber() > d->dayNumber())
            return true;
    }
    // An Easter-relative start is a date of this year only as read: the line
    // comes again every year.
    const QString start = StartPattern();
    if (!start.contains(kWild) && CycleCount == 0 && WeekdayIndex == 0 && !IsEasterRelative()) {
        const auto d = DateFromDDMMYYYY(start);
        if (d && today.dayNumber() > d->dayNumber())
            return true;
    }
    return false;
}

} // namespace agenda
