#include "app/cli/cli_listing.h"

#include "app/cli/cli.h"
#include "app/cli/cli_support.h"

#include "core/agenda/agenda_files.h"
#include "core/agenda/agenda_grid.h"
#include "core/agenda/agenda_options.h"
#include "core/agenda/brackets.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "settings/params.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace agenda::cli {

namespace {

std::uint16_t hiddenFlagsOf(const TAgendaOptions &o)
{
    std::uint16_t hidden = 0;
    if (!o.ShowFetesLegales)
        hidden |= EventLegal;
    if (!o.ShowChretiennes)
        hidden |= EventChristian;
    if (!o.ShowMusulmanes)
        hidden |= EventMuslim;
    if (!o.ShowIsraelites)
        hidden |= EventJewish;
    return hidden;
}

// The window's message rows, said on standard error without their "!! ".
void say(const QString &row)
{
    Err(row.startsWith(QLatin1String("!! ")) ? row.mid(3) : row);
}

// Loads one file; whether it exists. A refusal is said; a failed read is
// also remembered.
bool load(TListedAgenda &agenda, const QString &path)
{
    QString refusal;
    TReadStatus status = TReadStatus::Ok;
    const bool found = agenda.list.LoadFromFile(path, &refusal, &status);
    if (found && !refusal.isEmpty()) {
        Err(refusal);
        agenda.readFailed = agenda.readFailed || IsReadFailure(status);
    }
    return found;
}

constexpr size_t kBlock = size_t(1) << 16;

} // namespace

int LoadListedAgenda(const TArgs &args, TListedAgenda &agenda)
{
    TParams params;
    if (!LoadCliSettings(args.Value(QStringLiteral("settings")), params))
        return kFailure;
    TAgendaOptions options = AgendaOptionsFrom(params);
    agenda.hiddenFlags = hiddenFlagsOf(options);
    if (const auto data = args.Value(QStringLiteral("data")))
        options.DataPath = AddBackslash(*data);
    if (const auto dir = args.Value(QStringLiteral("program-dir")))
        SetProgramDir(*dir);

    if (const auto files = args.Value(QStringLiteral("files"))) {
        agenda.namesGiven = true;
        const QStringList paths = files->split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (paths.isEmpty())
            return Usage(QStringLiteral("--files demande des fichiers séparés par des virgules"));
        // Every file is there before anything is printed.
        for (const QString &path : paths)
            if (!QFileInfo::exists(path)) {
                Err(QStringLiteral("fichier agenda introuvable : %1").arg(path));
                return kFailure;
            }
        for (const QString &path : paths)
            load(agenda, path);
        return kOk;
    }
    if (!load(agenda, ProgramDir() + kSharedAgendaFile))
        say(kSharedFileMissingText);
    bool any = false;
    for (const QString &name : AgendaFileNames())
        any = load(agenda, AgendaFilePath(options.DataPath, name)) || any;
    if (!any)
        say(UserFilesMissingText(DataFolder(options.DataPath)));
    return kOk;
}

TOccurrencePrinter::TOccurrencePrinter(const TListedAgenda &agenda, TListFormat format, bool iso)
    : m_agenda(agenda),
      m_format(format),
      m_iso(iso),
      m_out(kBlock),
      m_lines(static_cast<size_t>(agenda.list.Count()))
{
    if (m_format == TListFormat::Json)
        put('[');
}

TOccurrencePrinter::~TOccurrencePrinter()
{
    Finish();
}

void TOccurrencePrinter::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_format == TListFormat::Json) {
        if (m_count > 0)
            put('\n');
        put("]\n");
    }
    flush();
}

void TOccurrencePrinter::flush()
{
    std::fwrite(m_out.data(), 1, m_used, stdout);
    m_used = 0;
}

void TOccurrencePrinter::put(const char *data, size_t size)
{
    if (m_used + size > m_out.size()) {
        flush();
        if (size > m_out.size()) {
            std::fwrite(data, 1, size, stdout);
            return;
        }
    }
    std::memcpy(m_out.data() + m_used, data, size);
    m_used += size;
}

void TOccurrencePrinter::putBool(bool value)
{
    if (value)
        put("true");
    else
        put("false");
}

void TOccurrencePrinter::putNumber(long long n)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    put(text, static_cast<size_t>(end - text));
}

QByteArray TOccurrencePrinter::printable(const QString &text) const
{
    QByteArray bytes = text.toUtf8();
    if (m_format != TListFormat::Json)
        return bytes.replace('\t', ' ');
    QByteArray escaped;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            escaped += "\\u00";
            escaped += hex[u >> 4];
            escaped += hex[u & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// The label's runs as ExpandBrackets reads it: text up to a "[", the
// expression up to the next "]" (or to the end), and so on.
const TOccurrencePrinter::TLineOut &TOccurrencePrinter::lineOut(int i)
{
    TLineOut &l = m_lines[static_cast<size_t>(i)];
    if (l.read)
        return l;
    l.read = true;
    l.flags = m_agenda.list.Flags(i);
    l.level = m_agenda.list.Level(i);
    l.lineNumber = static_cast<std::uint32_t>(m_agenda.list.LineNumber(i));
    l.file = fileSlot(i);
    const auto literal = [this](const QString &text) {
        const QByteArray bytes = printable(text);
        m_runs.push_back({static_cast<std::uint32_t>(m_texts.size()), static_cast<std::uint32_t>(bytes.size()), -1});
        m_texts += bytes;
    };
    const QString text = m_agenda.list.Label(i);
    if (!text.contains(QLatin1Char('['))) {
        const QByteArray bytes = printable(text);
        l.textAt = static_cast<std::uint32_t>(m_texts.size());
        l.textSize = static_cast<std::uint32_t>(bytes.size());
        m_texts += bytes;
        return l;
    }
    l.firstRun = static_cast<std::uint32_t>(m_runs.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0) {
            literal(text.mid(from));
            break;
        }
        if (open > from)
            literal(text.mid(from, open - from));
        qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            close = text.size() - 1;
        const QString expression = text.mid(open, close - open + 1);
        auto known = std::find_if(m_expressions.begin(), m_expressions.end(),
                                  [&expression](const TExpression &e) { return e.text == expression; });
        if (known == m_expressions.end()) {
            m_expressions.push_back({expression, 0, false, QByteArray()});
            known = m_expressions.end() - 1;
        }
        m_runs.push_back({0, 0, static_cast<std::int32_t>(known - m_expressions.begin())});
        from = close + 1;
    }
    l.runCount = static_cast<std::uint32_t>(m_runs.size()) - l.firstRun;
    return l;
}

void TOccurrencePrinter::putLabel(const TLineOut &l, const TDayInfo &day)
{
    if (l.runCount == 0) {
        put(m_texts.constData() + l.textAt, l.textSize);
        return;
    }
    for (std::uint32_t k = l.firstRun; k < l.firstRun + l.runCount; ++k) {
        const TRun &run = m_runs[k];
        if (run.expression < 0) {
            put(m_texts.constData() + run.at, run.size);
            continue;
        }
        TExpression &e = m_expressions[static_cast<size_t>(run.expression)];
        if (!e.made || e.dayNumber != day.dayNumber) {
            e.value = printable(ExpandBrackets(e.text, TDateTime::fromDayNumber(day.dayNumber)));
            e.dayNumber = day.dayNumber;
            e.made = true;
        }
        put(e.value);
    }
}

std::uint16_t TOccurrencePrinter::fileSlot(int i)
{
    const QString &path = m_agenda.list.SourceFn(i);
    for (size_t k = 0; k < m_fileNames.size(); ++k)
        if (m_fileNames[k].first == &path)
            return static_cast<std::uint16_t>(k);
    m_fileNames.emplace_back(&path, printable(m_agenda.namesGiven ? path : QFileInfo(path).fileName()));
    return static_cast<std::uint16_t>(m_fileNames.size() - 1);
}

void TOccurrencePrinter::Print(const TDayInfo &day, int i)
{
    if (!m_dayMade || day.dayNumber != m_dayNumber) {
        const TDateTime date = TDateTime::fromDayNumber(day.dayNumber);
        m_date = (m_iso ? QStringLiteral("%1-%2-%3")
                              .arg(day.year, 4, 10, QLatin1Char('0'))
                              .arg(day.month, 2, 10, QLatin1Char('0'))
                              .arg(day.day, 2, 10, QLatin1Char('0'))
                        : DateText(QStringLiteral("/"), date))
                     .toUtf8();
        m_weekday = DayNames[static_cast<size_t>(day.weekday)].left(3).toUtf8();
        m_dayNumber = day.dayNumber;
        m_dayMade = true;
    }
    const TLineOut &l = lineOut(i);
    const std::uint16_t flags = l.flags;
    if (m_format == TListFormat::Json) {
        if (m_count > 0)
            put(',');
        put("\n{\"date\":\"");
        put(m_date);
        put("\",\"weekday\":\"");
        put(m_weekday);
        put("\",\"label\":\"");
        putLabel(l, day);
        put("\",\"file\":\"");
        put(m_fileNames[l.file].second);
        put("\",\"line\":");
        putNumber(l.lineNumber);
        put(",\"level\":");
        putNumber(l.level);
        put(",\"remanent\":");
        putBool(flags & EventR);
        put(",\"dialog\":");
        putBool(flags & EventD);
        put(",\"command\":");
        putBool(flags & EventX);
        put('}');
    } else {
        put(m_date);
        put('\t');
        put(m_weekday);
        put('\t');
        putLabel(l, day);
        put('\t');
        put(m_fileNames[l.file].second);
        if (m_format == TListFormat::Tsv) {
            put('\t');
            putNumber(l.level);
            put('\t');
            if (flags & EventR)
                put('R');
            if (flags & EventD)
                put('D');
            if (flags & EventX)
                put('X');
            put('\t');
            putNumber(l.lineNumber);
        }
        put('\n');
    }
    ++m_count;
}

} // namespace agenda::cli
