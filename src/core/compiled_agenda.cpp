#include "core/compiled_agenda.h"

#include "core/agenda_rec.h"
#include "core/clock.h"
#include "core/codec.h"
#include "core/date_utils.h"
#include "core/text_file.h"
#include "core/text_utils.h"

#include <limits>

namespace agenda {

namespace {

constexpr char16_t kFlagLetters[10] = {u'O', u'D', u'X', u'W', u'N', u'R', u'l', u'c', u'm', u'i'};

std::uint16_t flagOfLetter(char16_t c)
{
    for (int k = 0; k < 10; ++k)
        if (kFlagLetters[k] == c)
            return static_cast<std::uint16_t>(1u << k);
    return 0;
}

// Walks one field from pos exactly as ReadAgendaField does (only quoted content
// counts, a doubled quote inside quotes is one quote, an unquoted comma ends the
// field), handing each content byte to put. Returns the position after the
// field.
template <typename Put>
qsizetype walkField(QByteArrayView s, qsizetype pos, Put &&put)
{
    bool inside = false;
    const qsizetype n = s.size();
    while (pos < n) {
        const char c = s[pos];
        if (c == '"') {
            if (inside && pos + 1 < n && s[pos + 1] == '"') {
                put('"');
                pos += 2;
                continue;
            }
            inside = !inside;
        } else if (c == ',' && !inside) {
            return pos + 1;
        } else if (inside) {
            put(c);
        }
        ++pos;
    }
    return pos;
}

// The first characters of a field's content and its full length.
template <int N>
struct TFieldHead {
    char16_t c[N];
    int size = 0;
    void operator()(char b)
    {
        if (size < N)
            c[size] = Cp1252ToChar(static_cast<unsigned char>(b)).unicode();
        ++size;
    }
    // Cut to width or padded with fill, as the reader normalises the field.
    void fit(int width, char16_t fill, char16_t *out) const
    {
        for (int k = 0; k < width; ++k)
            out[k] = k < size ? c[k] : fill;
    }
};

struct TIgnore {
    void operator()(char) const {}
};

QByteArrayView trimmed(QByteArrayView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20)
        --e;
    return s.sliced(b, e - b);
}

bool isDigit16(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::uint16_t EventFlagsOf(QStringView flagsText)
{
    std::uint16_t f = 0;
    for (QChar c : flagsText)
        f |= flagOfLetter(c.unicode());
    return f;
}

QString EventFlagsText(std::uint16_t flags)
{
    QString s;
    for (int k = 0; k < 10; ++k)
        if (flags & (1u << k))
            s += QChar(kFlagLetters[k]);
    return s;
}

bool CompileEventLine(QByteArrayView raw, int easterYear, TCompiledEvent &out)
{
    const QByteArrayView t = trimmed(raw);
    if (t.isEmpty() || t[0] == ';')
        return false;

    TPatternFields f;
    qsizetype pos = 0;
    TFieldHead<2> day;
    TFieldHead<2> month;
    TFieldHead<4> year;
    pos = walkField(t, pos, day);
    pos = walkField(t, pos, month);
    pos = walkField(t, pos, year);
    day.fit(2, u'?', f.start);
    month.fit(2, u'?', f.start + 2);
    year.fit(4, u'?', f.start + 4);
    if (f.start[4] == u'P' && f.start[5] == u'A' && f.start[6] == u'Q' && f.start[7] == u'U') {
        const int offset = ReadLeadingInt(QStringView(f.start, 2));
        const QString date = DDMMYYYY(EasterSunday(easterYear).addDays(offset));
        for (int k = 0; k < 8; ++k)
            f.start[k] = date[k].unicode();
    }

    TFieldHead<3> weekday;
    pos = walkField(t, pos, weekday);
    char16_t w[3];
    weekday.fit(3, u'?', w);
    char16_t code[2];
    if (isDigit16(w[0])) {
        f.weekdayOrdinal = w[0] - u'0';
        code[0] = w[1];
        code[1] = w[2];
    } else if (isDigit16(w[2])) {
        f.weekdayOrdinal = w[2] - u'0';
        f.fromEnd = true;
        code[0] = w[0];
        code[1] = w[1];
    } else {
        code[0] = w[0];
        code[1] = w[1];
    }
    for (char16_t &c : code)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
    f.weekdayIndex = WeekdayIndexOfCode(QStringView(code, 2));

    TFieldHead<3> cycle;
    pos = walkField(t, pos, cycle);
    char16_t cy[3];
    cycle.fit(3, u' ', cy);
    switch (cy[2]) {
    case u'J': f.cycleUnit = CycleDays; break;
    case u'S': f.cycleUnit = CycleWeeks; break;
    case u'M': f.cycleUnit = CycleMonths; break;
    case u'A': f.cycleUnit = CycleYears; break;
    default: f.cycleUnit = CycleNone;
    }
    f.cycleCount = ReadLeadingInt(QStringView(cy, 2));

    // The level is the leading integer of the whole field.
    TFieldHead<24> level;
    const qsizetype levelStart = pos;
    pos = walkField(t, pos, level);
    if (level.size <= 24) {
        out.level = ReadLeadingInt(QStringView(level.c, level.size));
    } else {
        QByteArray content;
        walkField(t, levelStart, [&content](char b) { content += b; });
        out.level = ReadLeadingInt(DecodeCp1252(content));
    }

    std::uint16_t flags = 0;
    pos = walkField(t, pos, [&flags](char b) { flags |= flagOfLetter(static_cast<unsigned char>(b)); });
    out.flags = flags;

    pos = walkField(t, pos, TIgnore{});  // command
    pos = walkField(t, pos, TIgnore{});  // label
    TFieldHead<2> endDay;
    TFieldHead<2> endMonth;
    TFieldHead<4> endYear;
    pos = walkField(t, pos, endDay);
    pos = walkField(t, pos, endMonth);
    walkField(t, pos, endYear);
    endDay.fit(2, u'?', f.end);
    endMonth.fit(2, u'?', f.end + 2);
    endYear.fit(4, u'?', f.end + 4);

    out.pattern = TOccurrencePattern::Compile(f);
    return true;
}

bool TCompiledAgenda::LoadFromFile(const QString &path, QString *refusal)
{
    TFileBytes file = ReadFileBytes(path);
    switch (file.status) {
    case TReadStatus::Missing:
        return false;
    case TReadStatus::Ok:
    case TReadStatus::ReadError:
        AddBytes(std::move(file.bytes), path);
        return true;
    case TReadStatus::NotRegular:
    case TReadStatus::TooLarge:
        if (refusal)
            *refusal = RefusedFileText(path, file.status);
        return true;
    case TReadStatus::Unreadable:
        break;
    }
    return true;  // there but unreadable: no lines, yet not missing
}

void TCompiledAgenda::AddLines(const QStringList &lines, const QString &sourceFn)
{
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes += EncodeCp1252(l);
        bytes += "\r\n";
    }
    AddBytes(std::move(bytes), sourceFn);
}

// Lines end at LF, CR LF or a lone CR, and a Ctrl-Z ends the file, as
// SplitTextLines reads them.
void TCompiledAgenda::AddBytes(QByteArray bytes, const QString &sourceFn)
{
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        bytes.truncate(std::numeric_limits<std::uint32_t>::max());
    const auto fileIndex = static_cast<std::uint16_t>(m_files.size());
    m_files.push_back({sourceFn, std::move(bytes)});
    const QByteArrayView b = m_files.back().bytes;
    const int easterYear = Clock::today().year();

    const qsizetype eof = b.indexOf('\x1A');
    const qsizetype n = eof < 0 ? b.size() : eof;
    TCompiledEvent ev;
    ev.file = fileIndex;
    auto take = [&](qsizetype start, qsizetype end) {
        ++m_lineCount;
        if (CompileEventLine(b.sliced(start, end - start), easterYear, ev)) {
            ev.offset = static_cast<std::uint32_t>(start);
            ev.length = static_cast<std::uint32_t>(end - start);
            m_events.push_back(ev);
        }
    };
    qsizetype start = 0;
    const char *data = b.data();
    for (qsizetype i = 0; i < n;) {
        const char c = data[i];
        if (c == '\n' || c == '\r') {
            take(start, i);
            i += (c == '\r' && i + 1 < n && data[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        take(start, n);
}

qsizetype TCompiledAgenda::ByteSize() const
{
    qsizetype n = static_cast<qsizetype>(m_events.capacity() * sizeof(TCompiledEvent));
    for (const TFile &f : m_files)
        n += f.bytes.capacity() + f.path.capacity() * 2;
    return n;
}

QByteArrayView TCompiledAgenda::lineBytes(int i) const
{
    const TCompiledEvent &e = Event(i);
    return QByteArrayView(m_files[e.file].bytes).sliced(e.offset, e.length);
}

QString TCompiledAgenda::Line(int i) const
{
    return DecodeCp1252(lineBytes(i));
}

TCompiledAgenda::TTexts TCompiledAgenda::Texts(int i) const
{
    const QByteArrayView t = trimmed(lineBytes(i));
    qsizetype pos = 0;
    for (int k = 0; k < 7; ++k)
        pos = walkField(t, pos, TIgnore{});
    QByteArray command, label;
    pos = walkField(t, pos, [&command](char b) { command += b; });
    walkField(t, pos, [&label](char b) { label += b; });
    return {DecodeCp1252(command), DecodeCp1252(label)};
}

TAgendaRec TCompiledAgenda::Record(int i) const
{
    return TAgendaRec(Line(i), SourceFn(i));
}

} // namespace agenda
