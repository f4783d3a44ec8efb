#include "settings/setting_values.h"

#include "core/common/text_utils.h"

#include <cmath>
#include <limits>

namespace agenda {

namespace {

// Serial days of 01/01/0001 and 31/12/9999: what "dd/MM/yyyy" can hold.
const double kFirstSerial = TDateTime::fromYmd(1, 1, 1).serial();
const double kLastSerial = TDateTime::fromYmd(9999, 12, 31).serial() + 1.0;

// Reads 1 to maxDigits digits at pos; -1 when there are none.
int readNumber(QStringView s, qsizetype &pos, int maxDigits)
{
    int n = 0;
    int digits = 0;
    while (pos < s.size() && IsDigit(s[pos]) && digits < maxDigits) {
        n = n * 10 + (s[pos].unicode() - '0');
        ++pos;
        ++digits;
    }
    return digits ? n : -1;
}

std::optional<double> readTime(QStringView s)
{
    qsizetype pos = 0;
    const int h = readNumber(s, pos, 2);
    if (h < 0 || h > 23 || pos >= s.size() || s[pos] != QLatin1Char(':'))
        return std::nullopt;
    ++pos;
    const int m = readNumber(s, pos, 2);
    if (m < 0 || m > 59)
        return std::nullopt;
    int sec = 0;
    if (pos < s.size()) {
        if (s[pos] != QLatin1Char(':'))
            return std::nullopt;
        ++pos;
        sec = readNumber(s, pos, 2);
        if (sec < 0 || sec > 59 || pos != s.size())
            return std::nullopt;
    }
    return (h * 3600 + m * 60 + sec) / 86400.0;
}

} // namespace

std::optional<int> ReadSettingInt(QStringView text)
{
    QStringView s = text.trimmed();
    bool negative = false;
    if (!s.isEmpty() && (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+'))) {
        negative = s[0] == QLatin1Char('-');
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(QLatin1Char('$'))) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty() || s.size() > 18)
        return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = s.toULongLong(&ok, base);
    // toULongLong alone would let blanks and a second sign through.
    for (QChar c : s)
        if (!(IsDigit(c)
              || (base == 16
                  && ((c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                      || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))))
            return std::nullopt;
    if (!ok)
        return std::nullopt;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(magnitude);
        const auto value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
        return value;
    }
    const long long v = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<bool> ReadSettingBool(QStringView text)
{
    const auto v = ReadSettingInt(text);
    return v ? std::optional<bool>(*v != 0) : std::nullopt;
}

std::optional<double> ReadSettingFloat(QStringView text)
{
    QString s = text.trimmed().toString();
    if (s.isEmpty())
        return std::nullopt;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only plain decimal forms: toDouble would also take "inf" and "nan".
    for (QChar c : s)
        if (!(IsDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')
              || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<TDateTime> ReadSettingDateTime(QStringView text)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (!s.contains(QLatin1Char('/'))) {
        const auto serial = ReadSettingFloat(s);
        if (!serial || *serial < kFirstSerial || *serial >= kLastSerial)
            return std::nullopt;
        return TDateTime(*serial);
    }
    qsizetype pos = 0;
    const int d = readNumber(s, pos, 2);
    if (d < 0 || pos >= s.size() || s[pos] != QLatin1Char('/'))
        return std::nullopt;
    ++pos;
    const int m = readNumber(s, pos, 2);
    if (m < 0 || pos >= s.size() || s[pos] != QLatin1Char('/'))
        return std::nullopt;
    ++pos;
    const qsizetype yearStart = pos;
    const int y = readNumber(s, pos, 4);
    if (y < 1 || pos - yearStart != 4)
        return std::nullopt;
    const auto date = TDateTime::tryYmd(y, m, d);
    if (!date)
        return std::nullopt;
    const QStringView rest = s.mid(pos);
    if (rest.isEmpty())
        return date;
    if (!rest[0].isSpace())
        return std::nullopt;
    const auto time = readTime(rest.trimmed());
    if (!time)
        return std::nullopt;
    return TDateTime(date->serial() + *time);
}

QString SettingIntText(int value)
{
    return QString::number(value);
}

QString SettingBoolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString SettingFloatText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString SettingDateTimeText(TDateTime value)
{
    // Times are kept to the second; one that rounds up to midnight belongs to
    // the same day, not the next.
    if (!std::isfinite(value.serial()) || value.serial() < kFirstSerial || value.serial() >= kLastSerial)
        value = TDateTime();
    const int day = value.dayNumber();
    long long seconds = std::llround(value.timeOfDay() * 86400.0);
    if (seconds >= 86400)
        seconds = 86399;
    int y, m, d;
    TDateTime::fromDayNumber(day).decode(y, m, d);
    QString text = QStringLiteral("%1/%2/%3")
                       .arg(d, 2, 10, QLatin1Char('0'))
                       .arg(m, 2, 10, QLatin1Char('0'))
                       .arg(y, 4, 10, QLatin1Char('0'));
    if (seconds > 0)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                    .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace agenda
