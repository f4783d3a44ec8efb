#include "core/common/date_utils.h"

#include "core/common/clock.h"
#include "core/common/text_utils.h"

#include <algorithm>

namespace agenda {

const std::array<QString, 10> DayNames = {
    QStringLiteral("?????"),    QStringLiteral("Dimanche"), QStringLiteral("Lundi"),    QStringLiteral("Mardi"),
    QStringLiteral("Mercredi"), QStringLiteral("Jeudi"),    QStringLiteral("Vendredi"), QStringLiteral("Samedi"),
    QStringLiteral("Semaine"),  QStringLiteral("Week-End")};

const std::array<QString, 13> MonthNames = {
    QStringLiteral("?????"),   QStringLiteral("Janvier"),   QStringLiteral("Février"), QStringLiteral("Mars"),
    QStringLiteral("Avril"),   QStringLiteral("Mai"),       QStringLiteral("Juin"),    QStringLiteral("Juillet"),
    QStringLiteral("Août"),    QStringLiteral("Septembre"), QStringLiteral("Octobre"), QStringLiteral("Novembre"),
    QStringLiteral("Décembre")};

static QString num(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

QString DDMMYYYY(TDateTime date)
{
    int y, m, d;
    date.decode(y, m, d);
    return num(d, 2) + num(m, 2) + num(y, 4);
}

QString DDMMYY(TDateTime date)
{
    int y, m, d;
    date.decode(y, m, d);
    return num(d, 2) + num(m, 2) + num(((y % 100) + 100) % 100, 2);
}

QString YYYYMMDD(TDateTime date)
{
    int y, m, d;
    date.decode(y, m, d);
    return num(y, 4) + num(m, 2) + num(d, 2);
}

QString DateText(const QString &sep, TDateTime date)
{
    const QString s = sep.isEmpty() ? QStringLiteral("/") : sep;
    int y, m, d;
    date.decode(y, m, d);
    return num(d, 2) + s + num(m, 2) + s + num(y, 4);
}

QString HHMMText(TDateTime date)
{
    int h, n, s, ms;
    date.decodeTime(h, n, s, ms);
    return num(h, 2) + QLatin1Char(':') + num(n, 2);
}

QString DMYToDDMMYYYY(int d, int m, int y)
{
    return PadLeft(QString::number(d), 2, QLatin1Char('0')) + PadLeft(QString::number(m), 2, QLatin1Char('0'))
           + PadLeft(QString::number(ExpandYear(y)), 4, QLatin1Char('0'));
}

QString DMYText(int d, int m, int y)
{
    const QString s = DMYToDDMMYYYY(d, m, y);
    return s.left(2) + QLatin1Char('/') + s.mid(2, 2) + QLatin1Char('/') + s.mid(4);
}

static QString digitsOrDots(QString s)
{
    for (QChar &c : s)
        if (!IsDigit(c))
            c = QLatin1Char('.');
    return s;
}

QString DDMMYYYYToText(const QString &s)
{
    const QString t = digitsOrDots(PadRight(s.trimmed(), 8));
    return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4, 4);
}

QString TextToDDMMYYYY(const QString &s)
{
    const QString t = PadRight(s.trimmed(), 10);
    return digitsOrDots(t.mid(0, 2) + t.mid(3, 2) + t.mid(6, 4));
}

QString ToYYYYMMDD(const QString &s, bool normalise)
{
    const QString t = normalise ? digitsOrDots(PadRight(s.trimmed(), 8)) : s;
    return t.mid(4, 4) + t.mid(2, 2) + t.mid(0, 2);
}

void SplitDDMMYYYY(QStringView s, int &d, int &m, int &y)
{
    d = ReadLeadingInt(s.left(2));
    m = ReadLeadingInt(s.size() > 2 ? s.mid(2, 2) : QStringView());
    y = ReadLeadingInt(s.right(4));
}

std::optional<TDateTime> DateFromDDMMYYYY(QStringView s)
{
    int d, m, y;
    SplitDDMMYYYY(s, d, m, y);
    return TDateTime::tryYmd(y, m, d);
}

std::optional<TDateTime> DateFromDDslashMM(QStringView s)
{
    const int d = ReadLeadingInt(s.left(2));
    const int m = ReadLeadingInt(s.size() > 3 ? s.mid(3, 2) : QStringView());
    const int y = ReadLeadingInt(s.right(4));
    return TDateTime::tryYmd(y, m, d);
}

std::optional<TDateTime> DateFromArgument(QStringView text, TDateTime today)
{
    const auto digitsAt = [text](std::initializer_list<int> positions) {
        for (const int i : positions)
            if (!IsDigit(text[i]))
                return false;
        return true;
    };
    const auto number = [text](int from, int count) { return text.mid(from, count).toInt(); };
    if (text.size() == 8 && digitsAt({0, 1, 2, 3, 4, 5, 6, 7}))
        return TDateTime::tryYmd(number(4, 4), number(2, 2), number(0, 2));
    if (text.size() == 10 && text[2] == QLatin1Char('/') && text[5] == QLatin1Char('/')
        && digitsAt({0, 1, 3, 4, 6, 7, 8, 9}))
        return TDateTime::tryYmd(number(6, 4), number(3, 2), number(0, 2));
    if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')
        && digitsAt({0, 1, 2, 3, 5, 6, 8, 9}))
        return TDateTime::tryYmd(number(0, 4), number(5, 2), number(8, 2));
    // The typographic apostrophe too, as a French keyboard layout may type it.
    QString word = text.toString().toLower();
    word.replace(QChar(0x2019), QLatin1Char('\''));
    const int day = today.dayNumber();
    if (word == QLatin1String("aujourd'hui") || word == QLatin1String("today"))
        return TDateTime::fromDayNumber(day);
    if ((word == QLatin1String("demain") || word == QLatin1String("tomorrow")) && day < kLastDayNumber)
        return TDateTime::fromDayNumber(day + 1);
    return std::nullopt;
}

QString TodayPart(int part)
{
    const TDateTime t = TClock::Today();
    int y, m, d;
    t.decode(y, m, d);
    switch (part) {
    case 1:
        return num(y, 4);
    case 2:
        return num(m, 2);
    case 3:
        return num(d, 2);
    case 4:
        return DayNames[t.weekday()];
    default:
        return DateText(QStringLiteral("/"), t);
    }
}

QString TodayText(int part)
{
    return part == 0 ? DDMMYYYY(TClock::Today()) : TodayPart(part);
}

int ExpandYear(int y)
{
    if (y < 50)
        return 2000 + y;
    if (y > 100)
        return y;
    return 1900 + y;
}

TDateTime IncDate(int years, int months, int days, TDateTime date)
{
    int y, m, d;
    date.decode(y, m, d);
    // Months counted from year 0 so that the carry works in both directions.
    long long total = static_cast<long long>(y) * 12 + (m - 1) + static_cast<long long>(years) * 12 + months;
    long long ny = total >= 0 ? total / 12 : -((-total + 11) / 12);
    const int nm = static_cast<int>(total - ny * 12) + 1;
    // The calendar has no day before 01/01/0001 nor after 31/12/9999: the result
    // stops at those days rather than becoming a date no date text can hold.
    const int year = static_cast<int>(std::clamp<long long>(ny, kFirstYear - 1, kLastYear + 1));
    const int nd = std::min(d, daysInMonth(year, nm));
    const long long n = static_cast<long long>(TDateTime::fromYmd(year, nm, nd).dayNumber()) + days;
    return TDateTime::fromDayNumber(static_cast<int>(std::clamp<long long>(n, kFirstDayNumber, kLastDayNumber)));
}

int DayOfWeek(int d, int m, int y)
{
    // Out-of-range days and months carry over, so the function stays total.
    if (m < 1 || m > 12) {
        const int t = (y * 12 + m - 1);
        y = t >= 0 ? t / 12 : -((-t + 11) / 12);
        m = t - y * 12 + 1;
    }
    return TDateTime(daysFromCivil(y, m, 1) - kSerialEpoch + d - 1).weekday();
}

int DayOfWeekOf(QStringView s)
{
    int d, m, y;
    SplitDDMMYYYY(s, d, m, y);
    return DayOfWeek(d, m, y);
}

int MonthOf(TDateTime date)
{
    return date.month();
}

int DayOfYear(int d, int m, int y)
{
    static constexpr int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (m < 1 || m > 12)
        return d;
    return d + before[m - 1] + (m >= 3 && isLeapYear(y) ? 1 : 0);
}

int DaysInYear(int y)
{
    return isLeapYear(y) ? 366 : 365;
}

int WeekNumber(int d, int m, int y)
{
    const int doy = DayOfYear(d, m, y);
    const int j = (DayOfWeek(1, 1, y) + 5) % 7 + 1; // ISO: Monday 1 ... Sunday 7
    const int k = j <= 4 ? doy + j + 5 : doy + j - 2;
    const int week = k / 7;
    if (week == 0)
        return WeekNumber(31, 12, y - 1);
    if (week == 53) {
        const int nextJan1 = (DayOfWeek(1, 1, y + 1) + 5) % 7 + 1;
        if (nextJan1 <= 4)
            return 1;
    }
    return week;
}

int DayNameIndex(const QString &text)
{
    // An empty text names no day (it would otherwise match the first name).
    if (text.isEmpty())
        return 0;
    const QString key = UpperNoAccent(text);
    for (int i = 1; i <= 7; ++i)
        if (UpperNoAccent(DayNames[i].left(key.size())) == key)
            return i;
    return 0;
}

TDateTime EncodeDateTime(int y, int m, int d, int h, int n, int s, int ms)
{
    return TDateTime(TDateTime::fromYmd(y, m, d).serial() + (((h * 60.0 + n) * 60.0 + s) * 1000.0 + ms) / 86400000.0);
}

int WeekdayRankInMonth(bool fromEnd, TDateTime date)
{
    const int month = date.month();
    const int step = fromEnd ? 7 : -7;
    int rank = 0;
    for (TDateTime t = date.datePart(); t.month() == month && rank < 6; t = t.addDays(step))
        ++rank;
    return rank;
}

int WeekRankInMonth(bool fromEnd, TDateTime date)
{
    const TDateTime day = date.datePart();
    const int w = day.weekday();
    const int month = day.month();
    TDateTime anchor;
    if (w == 1)
        anchor = fromEnd ? day : day.addDays(-1);
    else if (w == 7)
        anchor = fromEnd ? day.addDays(1) : day;
    else
        anchor = fromEnd ? day.addDays(6 - w) : day.addDays(-(w - 2));
    const int step = fromEnd ? 7 : -7;
    int rank = 0;
    for (TDateTime t = anchor; t.month() == month && rank < 6; t = t.addDays(step))
        ++rank;
    return rank;
}

TDateTime EasterSunday(int year)
{
    const int g = ((year % 19) + 19) % 19;
    static constexpr int base[3] = {14, 4, 24};
    int t = base[g % 3] - g;
    if (t == 19)
        t = 18;
    if (t == 22)
        t = 23;
    if (t == -12)
        t = 17;
    if (t < 1)
        t += 31;
    const TDateTime fullMoon = t > 19 ? TDateTime::fromYmd(year, 3, t) : TDateTime::fromYmd(year, 4, t);
    return fullMoon.addDays(8 - fullMoon.weekday());
}

TDateTime EasterOfDate(TDateTime date)
{
    return EasterSunday(date.year());
}

QString WeddingAnniversaryName(int years)
{
    static const char *const names[50] = {
        "de Coton",      "de Cuir",    "de Froment", "de Cire",      "de Bois",      "de Chypre",     "de Laine",
        "de Coquelicot", "de Faïence", "d'Etain",    "de Corail",    "de Soie",      "de Muguet",     "de Plomb",
        "de Cristal",    "de Saphir",  "de Rose",    "de Turquoise", "de Cretonne",  "de Porcelaine", "de Opale",
        "de Bronze",     "de Béryl",   "de Satin",   "d'Argent",     "de Jade",      "d'Acajou",      "de Nickel",
        "de Velours",    "de Perle",   "de Basane",  "de Cuivre",    "de Porphyre",  "de Ambre",      "de Rubis",
        "de Mousseline", "de Papier",  "de Mercure", "de Crêpe",     "de Emeraude",  "de Fer",        "de Nacre",
        "de Flanelle",   "de Topaze",  "de Vermeil", "de Lavande",   "de Cachemire", "d'Améthyste",   "de Cèdre",
        "d'Or"};
    if (years >= 1 && years <= 50)
        return QString::fromUtf8(names[years - 1]);
    switch (years) {
    case 55:
        return QStringLiteral("d'Orchidée");
    case 60:
        return QStringLiteral("de Diamant");
    case 65:
        return QStringLiteral("de Palissandre");
    case 70:
        return QStringLiteral("de Platine");
    case 75:
        return QStringLiteral("de Chêne");
    default:
        return QStringLiteral("?");
    }
}

bool IsValidPartialDate(const QString &s, int n)
{
    n = std::clamp(n, 0, 8);
    QString t = PadRight(s, 8);
    for (int i = n; i < 8; ++i)
        t[i] = QLatin1Char('.');
    for (int i = 0; i < n; ++i)
        if (!IsDigit(t[i]))
            return false;
    const QChar dot = QLatin1Char('.');
    const QString dd = t.mid(0, 2), mm = t.mid(2, 2), yyyy = t.mid(4, 4);
    const QChar d1 = t[0], d2 = t[1], m1 = t[2], m2 = t[3], y1 = t[4];
    if (d1 != dot && d1 > QLatin1Char('3'))
        return false;
    if (d1 == QLatin1Char('3') && d2 != dot && d2 > QLatin1Char('1'))
        return false;
    if (d1 == QLatin1Char('3') && mm == QLatin1String("02"))
        return false;
    if (dd == QLatin1String("00"))
        return false;
    if (dd == QLatin1String("31")
        && (mm == QLatin1String("04") || mm == QLatin1String("06") || mm == QLatin1String("09")
            || mm == QLatin1String("11")))
        return false;
    if (mm == QLatin1String("00"))
        return false;
    if (m1 != dot && m1 > QLatin1Char('1'))
        return false;
    if (m1 == QLatin1Char('1') && m2 != dot && m2 > QLatin1Char('2'))
        return false;
    if (y1 != dot && (y1 == QLatin1Char('0') || y1 > QLatin1Char('2')))
        return false;
    if (n > 5 && yyyy.left(2) != QLatin1String("19") && yyyy.left(2) != QLatin1String("20"))
        return false;
    if (n == 8 && dd == QLatin1String("29") && mm == QLatin1String("02") && !isLeapYear(yyyy.toInt()))
        return false;
    if (yyyy == QLatin1String("1900"))
        return false;
    return true;
}

bool IsValidDateText(const QString &s, int n)
{
    const QString t = PadRight(s, 10);
    if (n > 2) {
        if (t[2] != QLatin1Char('/'))
            return false;
        --n;
        if (n > 4) {
            if (t[5] != QLatin1Char('/'))
                return false;
            --n;
        }
    }
    return IsValidPartialDate(TextToDDMMYYYY(t), n);
}

} // namespace agenda
