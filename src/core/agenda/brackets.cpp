#include "core/agenda/brackets.h"

#include "core/common/date_utils.h"
#include "core/common/text_utils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace agenda {

namespace {

struct TDateParts {
    std::int64_t year, day, month, dayNumber;
};

std::int64_t apply(std::int64_t acc, QChar op, std::int64_t operand)
{
    // Unsigned arithmetic wraps instead of overflowing.
    const auto a = static_cast<std::uint64_t>(acc);
    const auto b = static_cast<std::uint64_t>(operand);
    switch (op.unicode()) {
    case '-':
        return static_cast<std::int64_t>(a - b);
    case '*':
        return static_cast<std::int64_t>(a * b);
    case '/':
        if (operand == 0)
            return acc;
        if (operand == -1)
            return static_cast<std::int64_t>(0 - a);
        return acc / operand;
    default:
        return static_cast<std::int64_t>(a + b);
    }
}

std::int64_t evaluate(QStringView body, const TDateParts &date)
{
    std::int64_t acc = 0;
    QChar op = QLatin1Char('+');
    qsizetype i = 0;
    while (i < body.size()) {
        const QChar c = body[i];
        std::int64_t operand = 0;
        switch (c.unicode()) {
        case '+':
        case '-':
        case '*':
        case '/':
            op = c;
            ++i;
            continue;
        case 'A':
            operand = date.year;
            ++i;
            break;
        case 'a':
            operand = date.year % 100;
            ++i;
            break;
        case 'j':
            operand = date.day;
            ++i;
            break;
        case 'm':
            operand = date.month;
            ++i;
            break;
        case 'D':
        case 'd':
            operand = date.dayNumber;
            ++i;
            break;
        default:
            if (IsDigit(c)) {
                std::uint64_t n = 0;
                while (i < body.size() && IsDigit(body[i]))
                    n = n * 10 + static_cast<std::uint64_t>(body[i++].unicode() - '0');
                operand = static_cast<std::int64_t>(n);
            } else {
                ++i; // anything else is an operand 0
            }
        }
        acc = apply(acc, op, operand);
    }
    return acc;
}

QString formatted(std::int64_t value, QChar format)
{
    // Serial day numbers of 01/01/0001 and 31/12/9999.
    constexpr std::int64_t kFirstDay = -693593, kLastDay = 2958465;
    switch (format.unicode()) {
    case ' ':
        return QString::number(value);
    case '2':
        return PadLeft(QString::number(value), 2, QLatin1Char('0'));
    case '4':
        return PadLeft(QString::number(value), 4, QLatin1Char('0'));
    case 'D':
    case 'R':
    case 'd': {
        if (value < kFirstDay || value > kLastDay)
            return QString();
        const TDateTime date = TDateTime::fromDayNumber(static_cast<int>(value));
        return format == QLatin1Char('D') ? DDMMYYYY(date) : format == QLatin1Char('R') ? YYYYMMDD(date) : DDMMYY(date);
    }
    case 'M':
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return WeddingAnniversaryName(0);
        return WeddingAnniversaryName(static_cast<int>(value));
    default:
        return QString();
    }
}

} // namespace

QString ExpandBrackets(const QString &text, TDateTime date)
{
    qsizetype open = text.indexOf(QLatin1Char('['));
    if (open < 0)
        return text;
    int y, m, d;
    date.decode(y, m, d);
    const TDateParts parts{y, d, m, date.dayNumber()};
    QString out;
    out.reserve(text.size() + 16);
    qsizetype from = 0;
    while (open >= 0) {
        out += QStringView(text).mid(from, open - from);
        qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            close = text.size();
        const QStringView inside = QStringView(text).mid(open + 1, close - open - 1);
        const qsizetype colon = inside.indexOf(QLatin1Char(':'));
        const QStringView body = colon < 0 ? inside : inside.left(colon);
        const QChar format = colon >= 0 && colon + 1 < inside.size() ? inside[colon + 1] : QLatin1Char(' ');
        out += formatted(evaluate(body, parts), format);
        from = close + 1;
        open = from < text.size() ? text.indexOf(QLatin1Char('['), from) : -1;
    }
    if (from < text.size())
        out += QStringView(text).mid(from);
    return out;
}

QString ExpandBrackets(const QString &text, QStringView ddmmyyyy)
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    if (ddmmyyyy.size() != 8 || !std::all_of(ddmmyyyy.begin(), ddmmyyyy.end(), [](QChar c) { return IsDigit(c); }))
        return text;
    const auto date = DateFromDDMMYYYY(ddmmyyyy);
    return date ? ExpandBrackets(text, *date) : text;
}

} // namespace agenda
