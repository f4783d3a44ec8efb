#include "core/common/text_utils.h"

#include <QLocale>

#include <cmath>
#include <cstdint>

namespace agenda {

QString PadRight(const QString &text, int width, QChar ch)
{
    if (width < 0)
        width = 0;
    if (text.size() > width)
        return text.left(width);
    return text + QString(width - text.size(), ch);
}

QString PadLeft(const QString &text, int width, QChar ch)
{
    if (width < 0)
        width = 0;
    if (text.size() > width)
        return text.left(width);
    return QString(width - text.size(), ch) + text;
}

QString Spaces(int n)
{
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

QString LeftStr(const QString &text, int n)
{
    return n > 0 ? text.left(n) : QString();
}

QString RightStr(const QString &text, int n)
{
    return n > 0 ? text.right(n) : QString();
}

QString MidStr(const QString &text, int from, int count)
{
    if (from < 1)
        from = 1;
    if (from > text.size())
        return QString();
    if (count <= 0)
        return text.mid(from - 1);
    return text.mid(from - 1, count);
}

QString SubStr(const QString &text, int from, int to)
{
    if (from < 1)
        from = 1;
    if (to < from)
        return QString();
    return MidStr(text, from, to - from + 1);
}

// The case the agenda ignores is that of A-Z only: an accented letter is
// compared as it is (QString::toLower would fold "Ë" into "ë"). Compared in
// place, without lower-cased copies: the search window runs this on every line
// of every agenda file.
static char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

static bool sameAt(QStringView sub, QStringView text, qsizetype at, bool ignoreCase)
{
    for (qsizetype k = 0; k < sub.size(); ++k) {
        const char16_t a = sub[k].unicode(), b = text[at + k].unicode();
        if (a != b && (!ignoreCase || asciiLower(a) != asciiLower(b)))
            return false;
    }
    return true;
}

int FindText(const QString &sub, const QString &text, bool ignoreCase, bool after)
{
    if (sub.isEmpty())
        return 0;
    qsizetype i = -1;
    if (!ignoreCase) {
        i = text.indexOf(sub);
    } else {
        const char16_t first = asciiLower(sub.front().unicode());
        for (qsizetype at = 0, last = text.size() - sub.size(); at <= last; ++at)
            if (asciiLower(text[at].unicode()) == first && sameAt(sub, text, at, true)) {
                i = at;
                break;
            }
    }
    if (i < 0)
        return 0;
    return static_cast<int>(i + 1 + (after ? sub.size() : 0));
}

int FindLastText(const QString &sub, const QString &text, bool ignoreCase)
{
    if (sub.isEmpty() || sub.size() > text.size())
        return 0;
    for (qsizetype at = text.size() - sub.size(); at >= 0; --at)
        if (sameAt(sub, text, at, ignoreCase))
            return static_cast<int>(at + 1);
    return 0;
}

static QString trimLeadingBlanks(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString NextToken(QString &text, const QString &sep)
{
    const qsizetype i = sep.isEmpty() ? -1 : text.indexOf(sep);
    QString token;
    if (i < 0) {
        token = trimLeadingBlanks(text);
        text.clear();
    } else {
        token = trimLeadingBlanks(text.left(i));
        text.remove(0, i + sep.size());
    }
    return token;
}

QString RemoveFirst(const QString &text, const QString &sub)
{
    if (sub.isEmpty())
        return text;
    const qsizetype i = text.indexOf(sub);
    if (i < 0)
        return text;
    QString r = text;
    r.remove(i, sub.size());
    return r;
}

QString RemoveChar(const QString &text, QChar ch)
{
    QString r = text;
    r.remove(ch);
    return r;
}

QString RemoveSpaces(const QString &text)
{
    return RemoveChar(text, QLatin1Char(' '));
}

QString ReplaceChar(const QString &text, QChar a, QChar b)
{
    QString r = text;
    r.replace(a, b);
    return r;
}

QString DoubleChar(const QString &text, QChar ch)
{
    QString r;
    r.reserve(text.size() + 4);
    for (QChar c : text) {
        r.append(c);
        if (c == ch)
            r.append(c);
    }
    return r;
}

QString OneLine(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x1A))
            c = QLatin1Char(' ');
    return text;
}

QString StripEnclosing(const QString &text, QChar first, QChar last)
{
    if (text.size() < 2)
        return text;
    QString r = text;
    if (r.front() == first)
        r.remove(0, 1);
    if (!r.isEmpty() && r.back() == last)
        r.chop(1);
    return r;
}

bool IsBlank(QStringView text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QChar UpperNoAccent(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return QChar(char16_t(u - 32));
    switch (u) {
    case u'à':
    case u'â':
    case u'ä':
        return QLatin1Char('A');
    case u'ç':
        return QLatin1Char('C');
    case u'è':
    case u'é':
    case u'ê':
    case u'ë':
        return QLatin1Char('E');
    case u'î':
    case u'ï':
        return QLatin1Char('I');
    case u'ô':
    case u'ö':
        return QLatin1Char('O');
    case u'ù':
    case u'û':
    case u'ü':
        return QLatin1Char('U');
    default:
        return c;
    }
}

QString UpperNoAccent(const QString &text)
{
    QString r = text;
    for (QChar &c : r)
        c = UpperNoAccent(c);
    return r;
}

int HexDigitValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int ReadLeadingInt(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    std::int64_t value = 0;
    while (i < n) {
        const int digit =
            base == 16 ? HexDigitValue(text[i].unicode()) : (IsDigit(text[i]) ? text[i].unicode() - '0' : -1);
        if (digit < 0)
            break;
        const std::int64_t next = value * base + digit;
        if (next > INT32_MAX)
            break; // stop before leaving the 32-bit range
        value = next;
        ++i;
    }
    const bool ranToEnd = i == n;
    return static_cast<int>(negative && ranToEnd ? -value : value);
}

QString IntText(long long n, bool plus)
{
    QString s = QString::number(n);
    if (plus && n >= 0)
        s.prepend(QLatin1Char('+'));
    return s;
}

QString CountText(long long n, const QString &word)
{
    QString s = QString::number(n) + word;
    if (n >= 2)
        s += QLatin1Char('s');
    return s;
}

QString IntTextBlankZero(long long n)
{
    return n == 0 ? QString() : QString::number(n);
}

QString ByteText(long long n)
{
    return QString::number(static_cast<unsigned long long>(n) & 0xFFu);
}

QString WordText(long long n)
{
    return QString::number(static_cast<unsigned long long>(n) & 0xFFFFu);
}

QString ByteHex(long long n)
{
    return QStringLiteral("%1").arg(static_cast<unsigned long long>(n) & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
}

QString WordHex(long long n)
{
    return QStringLiteral("%1").arg(static_cast<unsigned long long>(n) & 0xFFFFu, 4, 16, QLatin1Char('0')).toUpper();
}

QString FixedText(double x, int width, int decimals, bool keepDot)
{
    QString s = QString::number(x, 'f', decimals < 0 ? 0 : decimals);
    if (!keepDot) {
        const QString sep = QLocale::system().decimalPoint();
        if (sep != QLatin1String("."))
            s.replace(QLatin1Char('.'), sep);
    }
    if (width > 0 && s.size() < width)
        s = PadLeft(s, width);
    return s;
}

int Sign(double x)
{
    return x < 0 ? -1 : (x > 0 ? 1 : 0);
}

} // namespace agenda
