#include "core/window/ephemeris_day.h"

#include "core/agenda/agenda_rec.h"
#include "core/common/date_utils.h"
#include "core/common/text_file.h"

#include <QFileInfo>

namespace agenda {

QString GreetingPrefix(int t, int day, int month, int year)
{
    struct Entry {
        int below;
        const char *text;
    };
    static constexpr Entry table[] = {
        {400, "Que faites-vous ici à cette heure ? "},
        {700, "Vous travaillez à l'aube, "},
        {800, "Bon début de matinée, "},
        {805, "Un petit café ?, "},
        {1000, "Bonne matinée, "},
        {1003, "Une petite pause, "},
        {1100, "Bonne matinée, "},
        {1200, "Bonne fin de matinée, "},
        {1220, "Il est l'heure de déjeuner, "},
        {1400, "Bon appétit, "},
        {1600, "Bon début d'après-midi, "},
        {1615, "C'est l'heure du \"quatre heures\", "},
        {1800, "Bonne après-midi, "},
        {1900, "Bonne fin d'après-midi, "},
        {2000, "Bon début de soirée, "},
        {2040, "Bonne soirée, "},
        {2050, "Vite ! Le film va commencer, "},
        {2200, "Bonne soirée, "},
    };
    for (const Entry &e : table)
        if (t < e.below)
            return QString::fromUtf8(e.text);
    if (day < 8 && DayOfWeek(day, month, year) == 7)
        return QStringLiteral("C'est le premier Samedi du mois (!!!),");
    return QStringLiteral("Bonne nuit, ");
}

QString GreetingText(int hhmm, int day, int month, int year, const QString &fullName)
{
    if (fullName.size() > kMaxGreetingName)
        return GreetingPrefix(hhmm, day, month, year) + fullName.left(kMaxGreetingName) + QChar(0x2026);
    return GreetingPrefix(hhmm, day, month, year) + fullName;
}

QString LongDateText(int day, int month, int year)
{
    QString s = DayNames[DayOfWeek(day, month, year)] + QLatin1Char(' ') + QString::number(day) + QLatin1Char(' ')
                + MonthNames[month >= 1 && month <= 12 ? month : 0] + QLatin1Char(' ') + QString::number(year);
    for (QChar &c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return s;
}

QString DayOfYearText(int day, int month, int year)
{
    const int doy = DayOfYear(day, month, year);
    return QString::number(doy) + QLatin1Char('/') + QString::number(DaysInYear(year) - doy);
}

QStringList ReadQuotationLines(const QString &path)
{
    QStringList out;
    if (const auto lines = ReadTextLines(path))
        for (const QString &l : *lines)
            if (l.startsWith(QLatin1Char('"')))
                out << l;
    return out;
}

QString PickQuotation(const QStringList &lines, int dayNumber)
{
    if (lines.isEmpty())
        return QStringLiteral("Le fichier des citations est vide ou manquant. [Agenda]");
    const int n = static_cast<int>(lines.size());
    QString s = lines[((dayNumber % n) + n) % n];
    if (s.size() >= 2) {
        s.remove(0, 1); // every usable line starts with a double quote
        if (s.endsWith(QLatin1Char('"')))
            s.chop(1);
    }
    return s;
}

TQuotation SplitQuotation(const QString &text)
{
    const QString q = QStringLiteral("\"");
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (open < 0 || close < 0)
        return {q + QStringLiteral("Format de la citation non reconnu.") + q, QStringLiteral("Agenda")};
    TQuotation r;
    r.quotation = q + text.left(open).trimmed() + q;
    if (close > open)
        r.author = text.mid(open + 1, close - open - 1);
    return r;
}

TQuotation QuotationOfDay(const QString &path, TDateTime day)
{
    return SplitQuotation(PickQuotation(ReadQuotationLines(path), day.dayNumber()));
}

bool DayPatternMatches(const QString &field, const QString &value)
{
    QString v = value.left(field.size());
    while (v.size() < field.size())
        v += QLatin1Char('?');
    QString f = field;
    for (qsizetype i = 0; i < f.size(); ++i)
        if (f[i] == QLatin1Char('?'))
            f[i] = v[i];
    return f == v;
}

TDayFileResult ReadDayFile(const QString &path, const QString &dd, const QString &mm, const QString &kind)
{
    TDayFileResult r;
    const TTextFile file = ReadTextFile(path);
    r.status = file.status;
    if (file.status != TReadStatus::Ok && file.status != TReadStatus::ReadError)
        return r;
    r.fileFound = true;
    for (const QString &line : file.lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        qsizetype pos = 0;
        QString fields[6];
        for (QString &f : fields)
            f = ReadAgendaField(line, pos);
        if (DayPatternMatches(fields[0], dd) && DayPatternMatches(fields[1], mm) && fields[4] == kind) {
            r.text = fields[5];
            return r;
        }
    }
    return r;
}

TSaintsAndEphemerides SaintsAndEphemerides(const QString &folder, int day, int month)
{
    const QString dd = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    TSaintsAndEphemerides r;
    const TDayFileResult saints = ReadDayFile(folder + kSaintsFile, dd, mm, QStringLiteral("ST"));
    const TDayFileResult events = ReadDayFile(folder + kEphemerisFile, dd, mm, QStringLiteral("EP"));
    r.saints = saints.text.value_or(QStringLiteral("Aucune fête pour ce jour."));
    r.ephemeris = events.text.value_or(QStringLiteral("Aucun éphéméride pour ce jour."));
    const auto report = [&r](const TDayFileResult &read, const QString &path) {
        if (IsRefused(read.status))
            r.fileMessages << RefusedFileText(path, read.status);
        else if (!read.fileFound)
            r.fileMessages << QStringLiteral("Fichier ") + path + QStringLiteral(" non trouvé");
    };
    report(saints, folder + kSaintsFile);
    report(events, folder + kEphemerisFile);
    return r;
}

} // namespace agenda
