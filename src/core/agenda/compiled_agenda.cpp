#include "core/agenda/compiled_agenda.h"

#include "core/agenda/agenda_rec.h"
#include "core/common/clock.h"
#include "core/common/codec.h"
#include "core/common/date_utils.h"
#include "core/common/text_file.h"
#include "core/common/text_utils.h"

#include <algorithm>
#include <cstring>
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
    const qsizetype n = s.size();
    const char *d = s.data();
    while (pos < n) {
        const char c = d[pos++];
        if (c == ',')
            return pos;
        if (c != '"')
            continue; // outside quotes
        // Inside quotes, up to the closing one.
        for (;;) {
            while (pos < n && d[pos] != '"')
                put(d[pos++]);
            if (pos == n)
                return n;
            ++pos;
            if (pos < n && d[pos] == '"') {
                put('"');
                ++pos;
                continue;
            }
            break;
        }
    }
    return pos;
}

// A Windows-1252 byte as a UTF-16 unit; only 0x80 to 0x9F need the table.
char16_t unitOf(unsigned char b)
{
    return (b < 0x80 || b >= 0xA0) ? char16_t(b) : Cp1252ToChar(b).unicode();
}

// The first characters of a field's content and its full length.
template <int N>
struct TFieldHead {
    char16_t c[N];
    int size = 0;
    void operator()(char b)
    {
        if (size < N)
            c[size] = unitOf(static_cast<unsigned char>(b));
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
    f.cycleUnit = CycleUnitOfCode(cy[2]);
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
    out.textsAt = static_cast<std::uint32_t>(t.data() - raw.data() + pos);

    pos = walkField(t, pos, TIgnore{}); // command
    pos = walkField(t, pos, TIgnore{}); // label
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

TCompiledAgenda::TCompiledAgenda(std::vector<TDayInfo> days, std::uint16_t hiddenFlags)
    : m_testing(true),
      m_hidden(hiddenFlags),
      m_days(std::move(days)),
      m_hits(m_days.size())
{}

// Takes a file's bytes piece by piece and splits them into lines as
// SplitTextLines does: a line ends at LF, CR LF or a lone CR (also when the CR
// and the LF come in different pieces, or a line runs over several), and a
// Ctrl-Z ends the file.
class TCompiledAgenda::TLineTaker {
public:
    TLineTaker(TCompiledAgenda &list, std::uint16_t fileIndex)
        : m_list(list),
          m_file(*list.m_files[fileIndex]),
          m_fileIndex(fileIndex),
          m_easterYear(TClock::Today().year())
    {}

    void feed(QByteArrayView piece)
    {
        if (m_ended)
            return;
        const qsizetype eof = piece.indexOf('\x1A');
        if (eof >= 0)
            piece = piece.first(eof);
        const char *p = piece.data();
        const qsizetype n = piece.size();
        qsizetype pos = 0;
        if (m_afterCr) {
            m_afterCr = false;
            if (n > 0 && p[0] == '\n')
                pos = 1;
        }
        // The next LF and the next CR, each searched for once: a file whose
        // lines end with one of them only never has the other searched again.
        auto find = [p, n](char c, qsizetype from) {
            const void *q = std::memchr(p + from, c, static_cast<size_t>(n - from));
            return q ? static_cast<qsizetype>(static_cast<const char *>(q) - p) : n;
        };
        qsizetype lf = -1;
        qsizetype cr = -1;
        while (pos < n) {
            if (lf < pos)
                lf = find('\n', pos);
            if (cr < pos)
                cr = find('\r', pos);
            const qsizetype end = std::min(lf, cr);
            if (end == n) {
                m_partial.append(p + pos, n - pos);
                break;
            }
            if (m_partial.isEmpty()) {
                take(piece.sliced(pos, end - pos));
            } else {
                m_partial.append(p + pos, end - pos);
                take(m_partial);
                m_partial.resize(0);
            }
            pos = end + 1;
            if (p[end] == '\r') {
                if (pos == n)
                    m_afterCr = true;
                else if (p[pos] == '\n')
                    ++pos;
            }
        }
        if (eof >= 0)
            finish();
    }

    void finish()
    {
        if (!m_ended && !m_partial.isEmpty())
            take(m_partial);
        m_partial = QByteArray();
        m_ended = true;
        m_file.bytes.squeeze();
    }

private:
    void take(QByteArrayView raw)
    {
        ++m_list.m_lineCount;
        TCompiledEvent ev;
        if (!CompileEventLine(raw, m_easterYear, ev))
            return;
        // Offsets are 32 bits: what would lie beyond is not kept.
        if (m_file.bytes.size() + raw.size() > qsizetype(std::numeric_limits<std::uint32_t>::max()))
            return;
        const int index = m_list.Count();
        if (m_list.m_testing) {
            if (ev.flags & m_list.m_hidden)
                return;
            bool any = false;
            for (size_t j = 0; j < m_list.m_days.size(); ++j)
                if (ev.pattern.OccursOn(m_list.m_days[j])) {
                    m_list.m_hits[j].push_back(index);
                    any = true;
                }
            if (!any)
                return;
        }
        if (!m_list.m_testing)
            m_list.m_patterns.push_back(ev.pattern);
        TLine l;
        l.offset = static_cast<std::uint32_t>(m_file.bytes.size());
        l.length = static_cast<std::uint32_t>(raw.size());
        l.file = m_fileIndex;
        l.flags = ev.flags;
        l.level = ev.level;
        l.textsAt = ev.textsAt;
        m_file.bytes.append(raw.data(), raw.size());
        m_list.m_lines.push_back(l);
    }

    TCompiledAgenda &m_list;
    TAgendaFileLines &m_file;
    std::uint16_t m_fileIndex;
    int m_easterYear;
    QByteArray m_partial;
    bool m_afterCr = false;
    bool m_ended = false;
};

TCompiledAgenda::TLineTaker TCompiledAgenda::startFile(const QString &sourceFn, qint64 sizeHint)
{
    auto file = std::make_shared<TAgendaFileLines>();
    file->path = sourceFn;
    if (sizeHint > 0) {
        // Room for every line at once, so that nothing is copied as the lines
        // come in; the part a list read for days does not fill is never
        // touched, and is given back once the file is read.
        const auto size = static_cast<qsizetype>(std::min<qint64>(sizeHint, std::numeric_limits<std::uint32_t>::max()));
        file->bytes.reserve(size);
        const size_t lines = m_lines.size() + static_cast<size_t>(size / 64);
        m_lines.reserve(lines);
        if (!m_testing)
            m_patterns.reserve(lines);
    }
    m_files.push_back(std::move(file));
    return TLineTaker(*this, static_cast<std::uint16_t>(m_files.size() - 1));
}

void TCompiledAgenda::dropFrom(int lines, size_t files, qsizetype lineCount)
{
    m_lines.resize(static_cast<size_t>(lines));
    if (!m_testing)
        m_patterns.resize(static_cast<size_t>(lines));
    for (std::vector<int> &hits : m_hits)
        while (!hits.empty() && hits.back() >= lines)
            hits.pop_back();
    m_files.resize(files);
    m_lineCount = lineCount;
}

bool TCompiledAgenda::LoadFromFile(const QString &path, QString *refusal, TReadStatus *status)
{
    TFilePieces file(path);
    const auto told = [&](TReadStatus read) {
        if (status)
            *status = read;
        if (refusal)
            *refusal = NotReadFileText(path, read, file.Error());
        return read != TReadStatus::Missing;
    };
    switch (file.Status()) {
    case TReadStatus::Missing:
    case TReadStatus::NotRegular:
    case TReadStatus::TooLarge:
    case TReadStatus::Unreadable:
        return told(file.Status());
    case TReadStatus::Ok:
    case TReadStatus::ReadError:
        break;
    }
    const int lines = Count();
    const size_t files = m_files.size();
    const qsizetype lineCount = m_lineCount;
    TLineTaker taker = startFile(path, file.Size());
    for (QByteArrayView piece = file.Next(); !piece.isEmpty(); piece = file.Next()) {
        taker.feed(piece);
        if (m_betweenPieces)
            m_betweenPieces();
    }
    if (file.Status() == TReadStatus::TooLarge) {
        // It grew past the limit while being read: refused as a whole.
        dropFrom(lines, files, lineCount);
        return told(file.Status());
    }
    taker.finish();
    // A read error part way keeps the lines read so far.
    return told(file.Status());
}

void TCompiledAgenda::AddLines(const QStringList &lines, const QString &sourceFn)
{
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes += EncodeCp1252(l);
        bytes += "\r\n";
    }
    AddBytes(bytes, sourceFn);
}

void TCompiledAgenda::AddBytes(QByteArrayView bytes, const QString &sourceFn)
{
    TLineTaker taker = startFile(sourceFn, bytes.size());
    taker.feed(bytes);
    taker.finish();
}

qsizetype TCompiledAgenda::ByteSize() const
{
    auto bytes = [](size_t count, size_t size) { return static_cast<qsizetype>(count) * static_cast<qsizetype>(size); };
    qsizetype n = bytes(m_lines.capacity(), sizeof(TLine)) + bytes(m_patterns.capacity(), sizeof(TOccurrencePattern));
    for (const std::vector<int> &hits : m_hits)
        n += bytes(hits.capacity(), sizeof(int));
    for (const auto &f : m_files)
        n += f->bytes.capacity() + f->path.capacity() * 2;
    return n;
}

QByteArrayView TCompiledAgenda::lineBytes(int i) const
{
    const TLine &l = line(i);
    return QByteArrayView(m_files[l.file]->bytes).sliced(l.offset, l.length);
}

QString TCompiledAgenda::Line(int i) const
{
    return DecodeCp1252(lineBytes(i));
}

TLineRef TCompiledAgenda::LineRef(int i) const
{
    const TLine &l = line(i);
    return TLineRef(m_files[l.file], l.offset, l.length);
}

QByteArrayView TLineRef::Bytes() const
{
    return m_file ? QByteArrayView(m_file->bytes).sliced(m_offset, m_length) : QByteArrayView();
}

QString TLineRef::Line() const
{
    return DecodeCp1252(Bytes());
}

const QString &TLineRef::SourceFn() const
{
    static const QString none;
    return m_file ? m_file->path : none;
}

namespace {

// The field from pos decoded as walkField reads it; pos moves past it.
QString decodeField(QByteArrayView t, qsizetype &pos)
{
    // The usual field, "content" followed by a comma or the end of the line,
    // is one run of bytes.
    const qsizetype n = t.size();
    if (pos < n && t[pos] == '"') {
        const qsizetype close = t.indexOf('"', pos + 1);
        if (close > pos && (close + 1 == n || t[close + 1] == ',')) {
            const QByteArrayView content = t.sliced(pos + 1, close - pos - 1);
            pos = close + 1 == n ? n : close + 2;
            return content.isEmpty() ? QString() : DecodeCp1252(content);
        }
    }
    qsizetype size = 0;
    const qsizetype from = pos;
    pos = walkField(t, pos, [&size](char) { ++size; });
    if (size == 0)
        return QString();
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    walkField(t, from, [&out](char b) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = unitOf(u);
    });
    return text;
}

} // namespace

// The trimmed line and, within it, where its command field starts.
QByteArrayView TCompiledAgenda::textFields(int i, qsizetype &pos) const
{
    const QByteArrayView raw = lineBytes(i);
    const QByteArrayView t = trimmed(raw);
    pos = static_cast<qsizetype>(line(i).textsAt) - (t.data() - raw.data());
    return t;
}

TCompiledAgenda::TTexts TCompiledAgenda::Texts(int i) const
{
    qsizetype pos = 0;
    const QByteArrayView t = textFields(i, pos);
    TTexts texts;
    texts.command = decodeField(t, pos);
    texts.label = decodeField(t, pos);
    return texts;
}

QString TCompiledAgenda::Command(int i) const
{
    qsizetype pos = 0;
    const QByteArrayView t = textFields(i, pos);
    return decodeField(t, pos);
}

QString TCompiledAgenda::Label(int i) const
{
    qsizetype pos = 0;
    const QByteArrayView t = textFields(i, pos);
    pos = walkField(t, pos, TIgnore{});
    return decodeField(t, pos);
}

TAgendaRec TCompiledAgenda::Record(int i) const
{
    return TAgendaRec(Line(i), SourceFn(i));
}

} // namespace agenda
