#include "astro/rtf_reader.h"

#include "core/common/codec.h"
#include "core/common/text_file.h"
#include "core/common/text_utils.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace agenda {

namespace {

constexpr int kDefaultHalfPoints = 24; // RTF's default size, 12 points
// Control words longer than this are cut (RTF allows 32 letters); the rest of
// the letters are still read past.
constexpr int kMaxWordLength = 32;
// A larger \uc would make one \u swallow the text after it.
constexpr int kMaxUnicodeSkip = 8;

enum class TDestination { Text, FontTable, ColourTable };

// What a group carries: character and paragraph properties and where its text
// goes. Saved on "{", put back on "}".
struct TGroupState {
    int font = -1; // \f number; -1 is the document's default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0; // \cf index; 0 is the automatic colour
    int unicodeSkip = 1;
    TTextAlign align = TTextAlign::Left;
    TDestination dest = TDestination::Text;
};

struct TToken {
    enum Kind { GroupOpen, GroupClose, Word, Symbol, Byte, End } kind = End;
    QByteArray word;        // Word: the letters
    bool hasParam = false;  // Word
    int param = 0;          // Word
    unsigned char byte = 0; // Symbol: the character after "\"; Byte: the byte (also a decoded \'hh)
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Splits the bytes into RTF tokens. \bin's data is read past here, since the
// data may hold braces and backslashes that are not RTF.
class TTokenizer {
public:
    explicit TTokenizer(QByteArrayView bytes) : m_bytes(bytes) {}

    TToken Next()
    {
        TToken t;
        while (m_pos < m_bytes.size()) {
            const char c = m_bytes[m_pos++];
            switch (c) {
            case '{':
                t.kind = TToken::GroupOpen;
                return t;
            case '}':
                t.kind = TToken::GroupClose;
                return t;
            case '\\':
                return control();
            case '\r':
            case '\n':
                continue; // line ends of the file are not text
            default:
                t.kind = TToken::Byte;
                t.byte = static_cast<unsigned char>(c);
                return t;
            }
        }
        return t;
    }

private:
    TToken control()
    {
        TToken t;
        if (m_pos >= m_bytes.size())
            return t; // a lone "\" at the end
        const char c = m_bytes[m_pos];
        if (isLetter(c)) {
            t.kind = TToken::Word;
            while (m_pos < m_bytes.size() && isLetter(m_bytes[m_pos])) {
                if (t.word.size() < kMaxWordLength)
                    t.word += m_bytes[m_pos];
                ++m_pos;
            }
            readParameter(t);
            if (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ')
                ++m_pos; // the delimiter belongs to the word
            if (t.word == "bin" && t.hasParam && t.param > 0)
                m_pos += std::min<qsizetype>(t.param, m_bytes.size() - m_pos);
            return t;
        }
        ++m_pos;
        if (c == '\'') {
            // Two hex digits; a truncated or malformed escape gives nothing.
            const int hi = m_pos < m_bytes.size() ? HexDigitValue(static_cast<unsigned char>(m_bytes[m_pos])) : -1;
            const int lo =
                m_pos + 1 < m_bytes.size() ? HexDigitValue(static_cast<unsigned char>(m_bytes[m_pos + 1])) : -1;
            if (hi < 0 || lo < 0) {
                if (hi >= 0)
                    ++m_pos;
                return Next();
            }
            m_pos += 2;
            t.kind = TToken::Byte;
            t.byte = static_cast<unsigned char>(hi * 16 + lo);
            return t;
        }
        if (c == '\r' || c == '\n') {
            // "\" before a line end of the file is a paragraph mark.
            t.kind = TToken::Word;
            t.word = "par";
            return t;
        }
        t.kind = TToken::Symbol;
        t.byte = static_cast<unsigned char>(c);
        return t;
    }

    // An optional "-" and digits; a value beyond 32 bits stays at the limit, and
    // every digit is read past.
    void readParameter(TToken &t)
    {
        qsizetype p = m_pos;
        bool negative = false;
        if (p < m_bytes.size() && m_bytes[p] == '-' && p + 1 < m_bytes.size() && isDigit(m_bytes[p + 1])) {
            negative = true;
            ++p;
        }
        if (p >= m_bytes.size() || !isDigit(m_bytes[p]))
            return;
        std::int64_t value = 0;
        while (p < m_bytes.size() && isDigit(m_bytes[p])) {
            if (value <= std::numeric_limits<int>::max())
                value = value * 10 + (m_bytes[p] - '0');
            ++p;
        }
        value = std::min<std::int64_t>(value, std::numeric_limits<int>::max());
        t.hasParam = true;
        t.param = static_cast<int>(negative ? -value : value);
        m_pos = p;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Destinations whose content is never text to show.
bool isSkippedDestination(const QByteArray &word)
{
    static const char *const kSkipped[] = {
        "stylesheet",
        "info",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "filetbl",
        "listtable",
        "listoverridetable",
        "revtbl",
        "rsidtbl",
        "xmlnstbl",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "generator",
        "fldinst",
        "nonshppict",
        "template",
        "userprops",
        "docvar",
        "private",
        "bkmkstart",
        "bkmkend",
    };
    return std::any_of(std::begin(kSkipped), std::end(kSkipped), [&](const char *s) { return word == s; });
}

class TRtfInterpreter {
public:
    explicit TRtfInterpreter(TTextSink &sink) : m_sink(sink) {}

    void Run(QByteArrayView bytes)
    {
        TTokenizer tokens(bytes);
        m_states.reserve(32);
        for (TToken t = tokens.Next(); t.kind != TToken::End; t = tokens.Next()) {
            if (!take(t))
                break;
        }
        flushRun();
        finishHighSurrogate();
        flushRun();
    }

private:
    // False once the document's outer group has closed.
    bool take(const TToken &t)
    {
        if (t.kind == TToken::GroupOpen) {
            m_pendingUnicodeSkip = 0;
            openGroup();
            return true;
        }
        if (t.kind == TToken::GroupClose) {
            m_pendingUnicodeSkip = 0;
            return closeGroup();
        }
        if (m_pendingUnicodeSkip > 0) {
            // The fallback of the last \u: one character per token.
            --m_pendingUnicodeSkip;
            return true;
        }
        if (m_skipNesting > 0)
            return true; // inside a skipped destination; only braces count there
        if (m_depth == 0)
            return true; // before the document's group or between stray braces
        switch (t.kind) {
        case TToken::Word:
            word(t);
            break;
        case TToken::Symbol:
            symbol(t.byte);
            break;
        case TToken::Byte:
            byte(t.byte);
            break;
        default:
            break;
        }
        return true;
    }

    TGroupState &state() { return m_current; }

    void openGroup()
    {
        if (m_skipNesting > 0) {
            ++m_skipNesting;
            return;
        }
        if (static_cast<int>(m_states.size()) < kRtfMaxSavedGroups)
            m_states.push_back(m_current);
        else
            ++m_unsavedDepth;
        ++m_depth;
    }

    bool closeGroup()
    {
        if (m_skipNesting > 1) {
            --m_skipNesting;
            return true;
        }
        m_skipNesting = 0;
        if (m_depth == 0)
            return true; // a stray "}" before the document
        // A font entry without its ";" ends with its group.
        if (m_current.dest == TDestination::FontTable && m_depth == m_fontEntryDepth)
            commitFontName();
        --m_depth;
        if (m_unsavedDepth > 0) {
            --m_unsavedDepth;
        } else if (!m_states.empty()) {
            m_current = m_states.back();
            m_states.pop_back();
        }
        return m_depth > 0;
    }

    // Skips the group now open, whatever it holds, down to its closing brace.
    void skipGroup()
    {
        if (m_depth > 1)
            m_skipNesting = 1;
    }

    void word(const TToken &t)
    {
        const QByteArray &w = t.word;
        const int n = t.param;
        TGroupState &s = state();

        if (w == "fonttbl") {
            s.dest = TDestination::FontTable;
            return;
        }
        if (w == "colortbl") {
            s.dest = TDestination::ColourTable;
            m_colourPending = false;
            return;
        }
        if (isSkippedDestination(w)) {
            skipGroup();
            return;
        }
        if (w == "uc") {
            s.unicodeSkip = std::clamp(t.hasParam ? n : 1, 0, kMaxUnicodeSkip);
            return;
        }
        if (w == "u" && t.hasParam) {
            unicode(n);
            m_pendingUnicodeSkip = s.unicodeSkip;
            return;
        }

        if (s.dest == TDestination::FontTable) {
            if (w == "f" && t.hasParam) {
                commitFontName();
                m_fontNumber = n;
                m_fontEntryDepth = m_depth;
            }
            return;
        }
        if (s.dest == TDestination::ColourTable) {
            int *channel = w == "red" ? &m_red : w == "green" ? &m_green : w == "blue" ? &m_blue : nullptr;
            if (channel) {
                *channel = std::clamp(t.hasParam ? n : 0, 0, 255);
                m_colourPending = true;
            }
            return;
        }

        if (w == "par" || w == "line" || w == "sect" || w == "page") {
            endLine();
        } else if (w == "tab") {
            text(QChar(u'\t'));
        } else if (w == "qc") {
            s.align = TTextAlign::Centre;
        } else if (w == "pard" || w == "ql" || w == "qr" || w == "qj" || w == "qd") {
            // A paragraph's default, and the alignments the box does not do.
            s.align = TTextAlign::Left;
        } else if (w == "plain") {
            const int skip = s.unicodeSkip;
            const TTextAlign align = s.align;
            const TDestination dest = s.dest;
            s = TGroupState();
            s.unicodeSkip = skip;
            s.align = align;
            s.dest = dest;
        } else if (w == "b") {
            s.bold = !t.hasParam || n != 0;
        } else if (w == "i") {
            s.italic = !t.hasParam || n != 0;
        } else if (w == "ulnone") {
            s.underline = false;
        } else if (w.startsWith("ul") && w != "ulc") {
            // Plain, dotted, double, wavy, word: all underlined here.
            s.underline = !t.hasParam || n != 0;
        } else if (w == "fs") {
            s.halfPoints = t.hasParam && n > 0 ? n : kDefaultHalfPoints;
        } else if (w == "cf") {
            s.colour = t.hasParam && n > 0 ? n : 0;
        } else if (w == "f") {
            s.font = t.hasParam ? n : -1;
        } else if (w == "deff") {
            m_defaultFont = t.hasParam ? n : 0;
            m_styleValid = false;
        } else if (w == "emdash") {
            text(QChar(0x2014));
        } else if (w == "endash") {
            text(QChar(0x2013));
        } else if (w == "bullet") {
            text(QChar(0x2022));
        } else if (w == "lquote") {
            text(QChar(0x2018));
        } else if (w == "rquote") {
            text(QChar(0x2019));
        } else if (w == "ldblquote") {
            text(QChar(0x201C));
        } else if (w == "rdblquote") {
            text(QChar(0x201D));
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            text(QChar(u' '));
        }
        // Any other word changes nothing this reader shows.
    }

    void symbol(unsigned char c)
    {
        switch (c) {
        case '*':
            // An optional destination: this reader knows none of them.
            skipGroup();
            return;
        case '\\':
        case '{':
        case '}':
            byte(c);
            return;
        case '~':
            text(QChar(0x00A0));
            return;
        case '_':
            text(QChar(0x2011));
            return;
        case '\t':
            text(QChar(u'\t'));
            return;
        default:
            return; // "\-" optional hyphen, "\:" and the like show nothing
        }
    }

    void byte(unsigned char b)
    {
        TGroupState &s = state();
        if (s.dest == TDestination::ColourTable) {
            if (b == ';')
                commitColour();
            return;
        }
        if (s.dest == TDestination::FontTable) {
            if (b == ';')
                commitFontName();
            else if (b >= 0x20)
                m_fontName += Cp1252ToChar(b);
            return;
        }
        if (b == '\t') {
            text(QChar(u'\t'));
            return;
        }
        if (b < 0x20 || b == 0x7F)
            return; // control bytes are no text
        text(Cp1252ToChar(b));
    }

    void unicode(int n)
    {
        const char16_t unit = static_cast<char16_t>(n < 0 ? n + 65536 : n);
        if (state().dest == TDestination::FontTable) {
            if (!QChar::isSurrogate(unit))
                m_fontName += QChar(unit);
            return;
        }
        if (state().dest != TDestination::Text)
            return;
        // The same rule as for bytes: a line end written as \u10 must not
        // reach a run, which never holds one.
        if (unit < 0x20 || unit == 0x7F)
            return;
        text(QChar(unit));
    }

    void commitFontName()
    {
        if (m_fontNumber >= 0 && !m_fontName.trimmed().isEmpty() && !m_fonts.contains(m_fontNumber)) {
            m_fonts.insert(m_fontNumber, m_fontName.trimmed());
            m_styleValid = false;
        }
        m_fontName.clear();
        m_fontNumber = -1;
    }

    void commitColour()
    {
        m_colours.push_back(m_colourPending ? RGBColor(m_red, m_green, m_blue) : kDefaultTextColour);
        m_styleValid = false;
        m_red = m_green = m_blue = 0;
        m_colourPending = false;
    }

    // The style of the group state, worked out again only when a property that
    // shows has changed.
    const TTextStyle &styleNow()
    {
        const TGroupState &s = m_current;
        if (m_styleValid && s.font == m_styleOf.font && s.halfPoints == m_styleOf.halfPoints && s.bold == m_styleOf.bold
            && s.italic == m_styleOf.italic && s.underline == m_styleOf.underline && s.colour == m_styleOf.colour)
            return m_style;
        m_styleOf = s;
        m_styleValid = true;
        TTextStyle &style = m_style;
        style = TTextStyle();
        const int font = s.font >= 0 ? s.font : m_defaultFont;
        style.family = m_fonts.value(font);
        style.pointSize =
            std::clamp((std::min(s.halfPoints, 2 * kRtfMaxPointSize) + 1) / 2, kRtfMinPointSize, kRtfMaxPointSize);
        style.bold = s.bold;
        style.italic = s.italic;
        style.underline = s.underline;
        if (s.colour > 0 && s.colour < static_cast<int>(m_colours.size()))
            style.colour = m_colours[static_cast<size_t>(s.colour)];
        return style;
    }

    // Text of the body, in the style of the moment. UTF-16 pairs written as two
    // \u are joined; a half of a pair alone becomes U+FFFD.
    void text(QChar c)
    {
        if (m_current.dest != TDestination::Text)
            return;
        if (m_highSurrogate) {
            const QChar high = *m_highSurrogate;
            m_highSurrogate.reset();
            if (c.isLowSurrogate()) {
                append(high);
                append(c);
                return;
            }
            append(QChar::ReplacementCharacter);
        }
        if (c.isHighSurrogate()) {
            m_highSurrogate = c;
            return;
        }
        append(c.isLowSurrogate() ? QChar(QChar::ReplacementCharacter) : c);
    }

    void append(QChar c)
    {
        const TTextStyle &style = styleNow();
        if (!m_run.isEmpty() && !(style == m_runStyle))
            flushRun();
        if (m_run.isEmpty())
            m_runStyle = style;
        m_run += c;
        m_lineHasText = true;
    }

    void finishHighSurrogate()
    {
        if (m_highSurrogate) {
            m_highSurrogate.reset();
            append(QChar::ReplacementCharacter);
        }
    }

    void flushRun()
    {
        if (m_run.isEmpty())
            return;
        sendAlignment();
        m_sink.AppendRun(m_run, m_runStyle);
        m_run.clear();
    }

    void sendAlignment()
    {
        if (m_current.align != m_sentAlign) {
            m_sentAlign = m_current.align;
            m_sink.SetAlignment(m_sentAlign);
        }
    }

    void endLine()
    {
        finishHighSurrogate();
        flushRun();
        sendAlignment();
        if (!m_lineHasText)
            m_sink.AppendRun(QString(), styleNow()); // an empty line as high as its font
        m_sink.EndLine();
        m_lineHasText = false;
    }

    TTextSink &m_sink;
    TGroupState m_current;
    std::vector<TGroupState> m_states;
    int m_depth = 0;        // groups open, saved or not
    int m_unsavedDepth = 0; // of which beyond kRtfMaxSavedGroups
    int m_skipNesting = 0;  // > 0 inside a skipped destination: its depth below the skipped group + 1
    int m_pendingUnicodeSkip = 0;

    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontNumber = -1;
    int m_fontEntryDepth = -1; // the group that gave m_fontNumber
    QString m_fontName;
    std::vector<TColor> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourPending = false;

    QString m_run;
    TTextStyle m_runStyle;
    bool m_lineHasText = false;
    TTextAlign m_sentAlign = TTextAlign::Left;
    std::optional<QChar> m_highSurrogate;
    TTextStyle m_style;
    TGroupState m_styleOf;
    bool m_styleValid = false;
};

} // namespace

bool LooksLikeRtf(QByteArrayView bytes)
{
    qsizetype p = 0;
    // A UTF-8 byte-order mark some editors put first.
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        p = 3;
    while (p < bytes.size() && (bytes[p] == ' ' || bytes[p] == '\t' || bytes[p] == '\r' || bytes[p] == '\n'))
        ++p;
    return bytes.sliced(p).startsWith(QByteArrayView("{\\rtf"));
}

void ReadRtf(QByteArrayView bytes, TTextSink &sink)
{
    if (!LooksLikeRtf(bytes)) {
        TTextStyle plain;
        plain.pointSize = kDefaultHalfPoints / 2;
        for (const QString &line : SplitTextLines(bytes)) {
            sink.AppendRun(line, plain);
            sink.EndLine();
        }
        return;
    }
    TRtfInterpreter(sink).Run(bytes);
}

} // namespace agenda
