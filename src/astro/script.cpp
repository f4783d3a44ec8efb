#include "astro/script.h"

#include "astro/vocabulary.h"
#include "core/common/codec.h"
#include "core/common/text_file.h"
#include "core/common/text_utils.h"

#include <algorithm>
#include <array>
#include <vector>

namespace agenda {

namespace {

const QString kSyntaxError = QStringLiteral("ERREUR DE SYNTAXE : ");
const QString kOperationError = QStringLiteral("ERREUR D'OPERATION : ");
const QString kVariableError = QStringLiteral("ERREUR DE VARIABLE : ");
const QString kPlanetIndexError = QStringLiteral("ERREUR DE VARIABLE (Plan2Index) : ");

// A directive's keyword: the four characters after the "#", compared exactly.
QStringView keywordOf(const QString &line)
{
    return QStringView(line).mid(1, 4);
}

bool isKeyword(const QString &line, QLatin1String keyword)
{
    return keywordOf(line) == keyword;
}

// "%1" stands for the variable the report sets; any other "%x" names nothing and
// is taken as written.
QString substituteVariable(const QString &operand, const QString &value)
{
    if (operand.size() >= 2 && operand[1] == QLatin1Char('1'))
        return value;
    return operand;
}

// A difference of longitudes folded into -10800 < d <= 10800.
std::int32_t foldHalfCircle(std::int32_t d)
{
    while (d > kArcMinutesPerCircle / 2)
        d -= kArcMinutesPerCircle;
    while (d <= -kArcMinutesPerCircle / 2)
        d += kArcMinutesPerCircle;
    return d;
}

bool inHouse(const TThemeAstral &chart, std::int32_t P, int house)
{
    const std::int32_t c1 = chart.CuspPos[house];
    std::int32_t c2 = chart.CuspPos[house % kHouseCount + 1];
    if (c2 < c1)
        c2 += kArcMinutesPerCircle;
    return (c1 <= P && P < c2) || (c1 <= P + kArcMinutesPerCircle && P + kArcMinutesPerCircle < c2);
}

// No planet lies strictly between P and the point's longitude Q, going the short
// way round; a planet at P blocks only when Q lies ahead of it.
bool noPlanetBetween(const TThemeAstral &chart, std::int32_t P, std::int32_t Q)
{
    const std::int32_t c = foldHalfCircle(Q - P);
    for (int p = 1; p <= kPlanetCount; ++p) {
        const std::int32_t o = foldHalfCircle(chart.PointPos[p] - P);
        if ((c >= 0 && 0 <= o && o < c) || (c < 0 && c < o && o < 0))
            return false;
    }
    return true;
}

bool aspect(int kind, std::int32_t P1, std::int32_t P2)
{
    return AspectTest(kind, P1, P2).holds;
}

void addError(QStringList *errors, const QString &text)
{
    if (errors)
        errors->append(text);
}

// The character each byte of a script stands for, before "#WIND" (code page
// 850 by way of Windows-1252) and after it (Windows-1252), worked out once from
// the codec rather than for every line of every script.
struct TByteCharacters {
    std::array<char16_t, 256> cp850{};
    std::array<char16_t, 256> cp1252{};
};

const TByteCharacters &byteCharacters()
{
    static const TByteCharacters table = [] {
        TByteCharacters t;
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            t.cp850[b] = DecodeCp850(QByteArrayView(&c, 1)).at(0).unicode();
            t.cp1252[b] = Cp1252ToChar(static_cast<unsigned char>(b)).unicode();
        }
        return t;
    }();
    return table;
}

// A directive's first five characters at most: "#" and its keyword.
constexpr qsizetype kDirectiveHead = 5;

// Lines as SplitScriptLines gives them: each character stands for the
// Windows-1252 byte it encodes to.
class TStoredLines {
public:
    explicit TStoredLines(const QStringList &lines) : m_lines(lines) {}

    qsizetype size() const { return m_lines.size(); }
    QString line(qsizetype i, bool convert) const
    {
        const QString &stored = m_lines[i];
        // Lines longer than the 255 characters of the old conversion buffer are
        // converted whole.
        return convert ? DecodeCp850(EncodeCp1252(stored)) : stored;
    }
    QString head(qsizetype i, bool convert) const { return line(i, convert).left(kDirectiveHead); }

private:
    const QStringList &m_lines;
};

// A member's bytes, cut at the line ends where SplitScriptLines cuts them but
// decoded only as the run reads each line, and skipped lines only as far as a
// directive's keyword.
class TByteLines {
public:
    explicit TByteLines(QByteArrayView bytes)
    {
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes = bytes.first(nul);
        const qsizetype eof = bytes.indexOf('\x1A');
        if (eof >= 0)
            bytes = bytes.first(eof);
        const qsizetype n = bytes.size();
        qsizetype start = 0;
        for (qsizetype i = 0; i < n;) {
            const char c = bytes[i];
            if (c == '\n' || c == '\r') {
                m_lines.push_back(bytes.sliced(start, i - start));
                i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
                start = i;
            } else {
                ++i;
            }
        }
        if (start < n)
            m_lines.push_back(bytes.sliced(start));
    }

    qsizetype size() const { return static_cast<qsizetype>(m_lines.size()); }
    QString line(qsizetype i, bool convert) const { return decode(m_lines[static_cast<size_t>(i)], convert); }
    QString head(qsizetype i, bool convert) const
    {
        const QByteArrayView bytes = m_lines[static_cast<size_t>(i)];
        return decode(bytes.first(std::min(bytes.size(), kDirectiveHead)), convert);
    }

private:
    static QString decode(QByteArrayView bytes, bool convert)
    {
        const std::array<char16_t, 256> &table = convert ? byteCharacters().cp850 : byteCharacters().cp1252;
        QString s(bytes.size(), Qt::Uninitialized);
        QChar *out = s.data();
        for (qsizetype k = 0; k < bytes.size(); ++k)
            out[k] = QChar(table[static_cast<unsigned char>(bytes[k])]);
        return s;
    }

    std::vector<QByteArrayView> m_lines;
};

// One run of a script: the read position, the conversion and stop flags, and the
// depth of the blocks being executed.
template <class Lines>
class TScriptRun {
public:
    TScriptRun(const Lines &lines, const TThemeAstral &chart, TReportWriter &writer, const TScriptVariables &variables)
        : m_lines(lines),
          m_chart(chart),
          m_writer(writer),
          m_variables(variables)
    {}

    void run()
    {
        m_writer.SetJustification(TReportWriter::JustifyNormal);
        // The executed blocks are counted rather than recursed into, so that no
        // nesting a damaged script may hold can exhaust the stack.
        int depth = 0;
        QString line;
        while (!m_stop && next(line)) {
            if (line.isEmpty()) {
                m_writer.WriteBlankLines(1);
            } else if (line[0] == QLatin1Char('#')) {
                if (isKeyword(line, QLatin1String("IFEQ"))) {
                    QStringList errors;
                    const bool holds = EvaluateCondition(line, m_chart, m_variables, &errors);
                    for (const QString &e : errors)
                        writeTextLine(e);
                    if (holds)
                        ++depth;
                    else
                        skipBlock();
                } else if (isKeyword(line, QLatin1String("ENDB"))) {
                    if (depth == 0)
                        m_stop = true;
                    else
                        --depth;
                } else if (isKeyword(line, QLatin1String("END."))) {
                    m_stop = true;
                } else if (isKeyword(line, QLatin1String("JCEN"))) {
                    m_writer.SetJustification(TReportWriter::JustifyCentred);
                } else if (isKeyword(line, QLatin1String("JNOR"))) {
                    m_writer.SetJustification(TReportWriter::JustifyNormal);
                } else if (isKeyword(line, QLatin1String("WIND"))) {
                    m_convert = false;
                } else {
                    writeTextLine(kSyntaxError + line);
                }
            } else if (line[0] != QLatin1Char('{')) {
                writeTextLine(line);
            }
        }
    }

private:
    bool next(QString &line)
    {
        if (m_index >= m_lines.size())
            return false;
        line = m_lines.line(m_index++, m_convert);
        return true;
    }

    // Reads past the "#ENDB" that matches an "#IFEQ" just read; only "#IFEQ" and
    // "#ENDB" count in between, so a line's keyword is all that is read of it.
    void skipBlock()
    {
        int depth = 1;
        while (m_index < m_lines.size()) {
            const QString head = m_lines.head(m_index++, m_convert);
            if (!head.startsWith(QLatin1Char('#')))
                continue;
            if (isKeyword(head, QLatin1String("IFEQ")))
                ++depth;
            else if (isKeyword(head, QLatin1String("ENDB")) && --depth == 0)
                return;
        }
    }

    void writeTextLine(const QString &line)
    {
        QString text = SubstituteTextVariables(line, m_variables);
        if (m_writer.Justification() == TReportWriter::JustifyCentred) {
            const int pad = (kReportWidth - static_cast<int>(text.size())) / 2;
            if (pad > 0)
                text.prepend(Spaces(pad));
        }
        m_writer.WriteLine(text);
    }

    const Lines &m_lines;
    const TThemeAstral &m_chart;
    TReportWriter &m_writer;
    const TScriptVariables &m_variables;
    qsizetype m_index = 0;
    bool m_convert = true;
    bool m_stop = false;
};

} // namespace

QStringList SplitScriptLines(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return SplitTextLines(nul < 0 ? bytes : bytes.first(nul));
}

QString SubstituteTextVariables(const QString &line, const TScriptVariables &variables)
{
    qsizetype i = line.indexOf(QLatin1Char('%'));
    // Most lines name no variable: they are the text as it stands.
    if (i < 0)
        return line;
    QString out;
    out.reserve(line.size() + 16);
    qsizetype copied = 0; // line[0, copied) is in out
    while (i >= 0 && i + 2 < line.size()) {
        const char16_t x = line[i + 1].unicode();
        if (line[i + 2] == QLatin1Char('%') && x >= u'1' && x <= u'8') {
            out += QStringView(line).sliced(copied, i - copied);
            out += variables.Text[x - u'0'];
            copied = i + 3;
            i = line.indexOf(QLatin1Char('%'), copied);
        } else {
            // The scan goes on from the character after this "%".
            i = line.indexOf(QLatin1Char('%'), i + 1);
        }
    }
    out += QStringView(line).sliced(copied);
    return out;
}

bool EvaluateCondition(const QString &line, const TThemeAstral &chart, const TScriptVariables &variables,
                       QStringList *errors)
{
    const QString writtenOperator = line.mid(10, 2);
    QString operand1 = line.mid(6, 3);
    QString op = writtenOperator;
    const QString operand2 = line.mid(13, 3);

    if (op.startsWith(QLatin1Char('%')))
        op = substituteVariable(op, variables.Operator);
    if (operand1.startsWith(QLatin1Char('%')))
        operand1 = substituteVariable(operand1, variables.Point);

    const TCodePosition first = PositionOfCode(chart, operand1);
    auto second = [&] { return PositionOfCode(chart, operand2).longitude; };

    if (op == QLatin1String("IN")) {
        for (int e = 0; e < 4; ++e)
            if (ElementCodes[e] == operand2)
                return ElementOfSign(first.sign) == e;
        return first.sign == SignOfCode(operand2);
    }
    if (op == QLatin1String("IM")) {
        // No house 0: a target that is no house code holds nothing.
        const int house = HouseOfCode(operand2);
        return house != 0 && inHouse(chart, first.longitude, house);
    }
    if (op == QLatin1String("==")) {
        if (!operand1.startsWith(QLatin1String("VA"))) {
            addError(errors, kVariableError + operand1);
            return false;
        }
        const QStringView name = QStringView(operand1).mid(2);
        if (name == QLatin1String("1"))
            return variables.VA1 == operand2;
        if (name == QLatin1String("2"))
            return variables.VA2 == operand2;
        addError(errors, kVariableError + operand1);
        return false;
    }
    if (op == QLatin1String("CO"))
        return aspect(AspConjunction, first.longitude, second());
    if (op == QLatin1String("TR"))
        return aspect(AspTrine, first.longitude, second());
    if (op == QLatin1String("SE"))
        return aspect(AspSextile, first.longitude, second());
    if (op == QLatin1String("CA"))
        return aspect(AspSquare, first.longitude, second());
    if (op == QLatin1String("OP"))
        return aspect(AspOpposition, first.longitude, second());
    if (op == QLatin1String("DI"))
        return aspect(AspOpposition, first.longitude, second()) || aspect(AspSquare, first.longitude, second());
    if (op == QLatin1String("HA"))
        return aspect(AspTrine, first.longitude, second()) || aspect(AspSextile, first.longitude, second());
    if (op == QLatin1String("PR")) {
        int point = PointOfCode(operand2);
        if (point == 0) {
            addError(errors, kPlanetIndexError + operand2);
            point = PtSun;
        }
        return noPlanetBetween(chart, first.longitude, chart.PointPos[point]);
    }
    // An operator variable left empty would name nothing in the message.
    addError(errors, kOperationError + (op.isEmpty() ? writtenOperator : op));
    return false;
}

void RunScript(const QStringList &lines, const TThemeAstral &chart, TReportWriter &writer,
               const TScriptVariables &variables)
{
    const TStoredLines stored(lines);
    TScriptRun<TStoredLines>(stored, chart, writer, variables).run();
}

void RunScriptBytes(QByteArrayView bytes, const TThemeAstral &chart, TReportWriter &writer,
                    const TScriptVariables &variables)
{
    const TByteLines lines(bytes);
    TScriptRun<TByteLines>(lines, chart, writer, variables).run();
}

} // namespace agenda
