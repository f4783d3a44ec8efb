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
      m_out(kBlock + kPad),
      m_entries(static_cast<size_t>(agenda.list.Count())),
      m_texts(kEntryAlign + kPad, '\0')
{
    if (m_format == TListFormat::Json) {
        put("[");
        m_dayFrom = 1;
    }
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
    if (m_format == TListFormat::Json)
        put(m_count > 0 ? "\n]\n" : "]\n", m_count > 0 ? 3 : 2);
    flush();
}

void TOccurrencePrinter::flush()
{
    std::fwrite(m_out.data(), 1, m_used, stdout);
    m_used = 0;
}

void TOccurrencePrinter::put(const char *data, size_t size)
{
    if (m_used + size > kBlock) {
        flush();
        if (size > kBlock) {
            std::fwrite(data, 1, size, stdout);
            return;
        }
    }
    std::memcpy(m_out.data() + m_used, data, size);
    m_used += size;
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

void TOccurrencePrinter::makeDay(const TDayInfo &day)
{
    const QString date = m_iso ? QStringLiteral("%1-%2-%3")
                                     .arg(day.year, 4, 10, QLatin1Char('0'))
                                     .arg(day.month, 2, 10, QLatin1Char('0'))
                                     .arg(day.day, 2, 10, QLatin1Char('0'))
                               : DateText(QStringLiteral("/"), TDateTime::fromDayNumber(day.dayNumber));
    const QString weekday = DayNames[static_cast<size_t>(day.weekday)].left(3);
    const QString text = m_format == TListFormat::Json
                             ? QStringLiteral(",\n{\"date\":\"%1\",\"weekday\":\"%2\",\"label\":\"").arg(date, weekday)
                             : date + QLatin1Char('\t') + weekday + QLatin1Char('\t');
    m_day = text.toStdString();
    m_day.append(kPad, '\0');
    m_dayNumber = day.dayNumber;
}

// The label's runs as ExpandBrackets reads it: text up to a "[", the
// expression up to the next "]" (or to the end), and so on; the text after
// the last expression goes with the other fields.
std::uint32_t TOccurrencePrinter::makeEntry(int i)
{
    const QString text = m_agenda.list.Label(i);
    std::vector<TRun> runs;
    QByteArray literals;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        if (open > from) {
            const QByteArray literal = printable(text.mid(from, open - from));
            runs.push_back({-1, static_cast<std::uint32_t>(literal.size())});
            literals += literal;
        }
        qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            close = text.size() - 1;
        const QString expression = text.mid(open, close - open + 1);
        auto known = std::find_if(m_expressions.begin(), m_expressions.end(),
                                  [&expression](const TExpression &e) { return e.text == expression; });
        if (known == m_expressions.end()) {
            m_expressions.push_back({expression, kFirstDayNumber - 1, std::string()});
            known = m_expressions.end() - 1;
        }
        runs.push_back({static_cast<std::int32_t>(known - m_expressions.begin()), 0});
        from = close + 1;
    }

    const std::int32_t level = m_agenda.list.Level(i);
    const std::uint16_t flags = m_agenda.list.Flags(i);
    const int lineNumber = m_agenda.list.LineNumber(i);
    const QByteArray &file = m_fileNames[fileSlot(i)].second;
    QByteArray rest = printable(text.mid(from));
    if (m_format == TListFormat::Json) {
        const auto boolean = [](bool value) { return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); };
        rest += "\",\"file\":\"" + file + "\",\"line\":" + QByteArray::number(lineNumber)
                + ",\"level\":" + QByteArray::number(level) + ",\"remanent\":" + boolean(flags & EventR)
                + ",\"dialog\":" + boolean(flags & EventD) + ",\"command\":" + boolean(flags & EventX) + '}';
    } else {
        rest += '\t' + file;
        if (m_format == TListFormat::Tsv) {
            rest += '\t' + QByteArray::number(level) + '\t';
            if (flags & EventR)
                rest += 'R';
            if (flags & EventD)
                rest += 'D';
            if (flags & EventX)
                rest += 'X';
            rest += '\t' + QByteArray::number(lineNumber);
        }
        rest += '\n';
    }

    m_texts.resize((m_texts.size() - kPad + kEntryAlign - 1) / kEntryAlign * kEntryAlign);
    const auto at = static_cast<std::uint32_t>(m_texts.size() / kEntryAlign);
    const TEntry entry{static_cast<std::uint32_t>(rest.size()), static_cast<std::uint32_t>(runs.size())};
    m_texts.append(reinterpret_cast<const char *>(&entry), sizeof entry);
    m_texts.append(reinterpret_cast<const char *>(runs.data()), runs.size() * sizeof(TRun));
    m_texts.append(literals.constData(), static_cast<size_t>(literals.size()));
    m_texts.append(rest.constData(), static_cast<size_t>(rest.size()));
    m_texts.append(kPad, '\0');
    m_entries[static_cast<size_t>(i)] = at;
    return at;
}

void TOccurrencePrinter::putSlowly(const TDayInfo &day, const char *entry)
{
    TEntry e;
    std::memcpy(&e, entry, sizeof e);
    const char *runs = entry + sizeof e;
    const char *literals = runs + e.runCount * sizeof(TRun);
    char *out = m_out.data() + m_used;
    const auto copy = [this, &out](const char *data, size_t size) {
        if (static_cast<size_t>(m_out.data() + kBlock - out) < size) {
            m_used = static_cast<size_t>(out - m_out.data());
            flush();
            out = m_out.data();
            // Longer than the whole buffer: written as it is.
            if (size > kBlock) {
                std::fwrite(data, 1, size, stdout);
                return;
            }
        }
        out = copyBlocks(out, data, size);
    };
    copy(m_day.data() + m_dayFrom, m_day.size() - kPad - m_dayFrom);
    for (std::uint32_t k = 0; k < e.runCount; ++k) {
        TRun run;
        std::memcpy(&run, runs + k * sizeof run, sizeof run);
        if (run.expression < 0) {
            copy(literals, run.size);
            literals += run.size;
            continue;
        }
        TExpression &x = m_expressions[static_cast<size_t>(run.expression)];
        if (x.dayNumber != day.dayNumber) {
            const QByteArray value = printable(ExpandBrackets(x.text, TDateTime::fromDayNumber(day.dayNumber)));
            x.value.assign(value.constData(), static_cast<size_t>(value.size()));
            x.value.append(kPad, '\0');
            x.dayNumber = day.dayNumber;
        }
        copy(x.value.data(), x.value.size() - kPad);
    }
    copy(literals, e.restSize);
    m_used = static_cast<size_t>(out - m_out.data());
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

} // namespace agenda::cli
