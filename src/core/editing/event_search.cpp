#include "core/editing/event_search.h"

#include "core/agenda/agenda_files.h"
#include "core/agenda/agenda_grid.h"
#include "core/agenda/agenda_rec.h"
#include "core/agenda/compiled_agenda.h"
#include "core/agenda/occurrence.h"
#include "core/agenda/saints_file.h"
#include "core/common/clock.h"
#include "core/common/codec.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/common/messages.h"
#include "core/common/text_file.h"
#include "core/common/text_utils.h"
#include "core/window/ephemeris_day.h"

#include <QFileInfo>

namespace agenda {

namespace {

// The field reader of the line format (ReadAgendaField) on the line's bytes,
// appending the field to out instead of returning it, or only walking over it
// without out. Runs of quoted text go in one piece.
void appendField(QByteArrayView text, qsizetype &pos, QByteArray *out)
{
    bool inside = false;
    const qsizetype n = text.size();
    while (pos < n) {
        const char c = text[pos];
        if (c == '"') {
            if (inside && pos + 1 < n && text[pos + 1] == '"') {
                if (out)
                    out->append('"');
                pos += 2;
                continue;
            }
            inside = !inside;
            ++pos;
        } else if (!inside) {
            ++pos;
            if (c == ',')
                return;
        } else {
            qsizetype run = pos + 1;
            while (run < n && text[run] != '"')
                ++run;
            if (out)
                out->append(text.sliced(pos, run - pos));
            pos = run;
        }
    }
}

// A start field appended at its width: cut, or filled with "?".
void appendDateField(QByteArrayView text, qsizetype &pos, QByteArray &out, qsizetype width)
{
    const qsizetype start = out.size();
    appendField(text, pos, &out);
    if (out.size() - start > width)
        out.truncate(start + width);
    while (out.size() - start < width)
        out.append('?');
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// FindText's test on Windows-1252 bytes: the search text folded beforehand.
bool containsNoCase(QByteArrayView folded, QByteArrayView text)
{
    const qsizetype m = folded.size();
    if (m == 0)
        return false;
    const char first = folded[0];
    for (qsizetype at = 0, last = text.size() - m; at <= last; ++at) {
        if (asciiLower(text[at]) != first)
            continue;
        qsizetype k = 1;
        while (k < m && asciiLower(text[at + k]) == folded[k])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

// The search text as the bytes of the files hold it, A-Z folded; nothing when
// it holds a character that no agenda file can (Windows-1252 lacks it).
std::optional<QByteArray> foldedSearchBytes(const QString &text)
{
    for (QChar c : text)
        if (!IsCp1252Char(c))
            return std::nullopt;
    QByteArray bytes = EncodeCp1252(text);
    for (char &c : bytes)
        c = asciiLower(c);
    return bytes;
}

} // namespace

bool SearchTextMatches(const QString &search, const QString &text)
{
    return FindText(search, text, true) > 0;
}

bool ReadDisplayText(QByteArrayView line, int easterYear, QByteArray &out)
{
    qsizetype b = 0, e = line.size();
    while (b < e && static_cast<unsigned char>(line[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(line[e - 1]) <= 0x20)
        --e;
    const QByteArrayView t = line.sliced(b, e - b);
    if (t.isEmpty() || t.front() == ';')
        return false;
    // truncate keeps the buffer, where clear would release it.
    out.truncate(0);
    qsizetype pos = 0;
    appendDateField(t, pos, out, 2);
    out.append('/');
    appendDateField(t, pos, out, 2);
    out.append('/');
    appendDateField(t, pos, out, 4);
    if (QByteArrayView(out).sliced(6) == "PAQU") {
        // Rare enough to be read the long way, which resolves the date.
        out = EncodeCp1252(TAgendaRec(DecodeCp1252(line), QString(), easterYear).DisplayText());
        return true;
    }
    for (int skipped = 4; skipped <= 8; ++skipped)
        appendField(t, pos, nullptr);
    out.append("   ");
    appendField(t, pos, &out);
    return true;
}

TEventSearch::TEventSearch(QString dataPath, QString programDir)
    : m_dataPath(std::move(dataPath)),
      m_programDir(std::move(programDir))
{}

void TEventSearch::loadFile(const QString &path, bool editable)
{
    TFileBytes read = ReadFileBytes(path);
    if (read.status != TReadStatus::Ok && read.status != TReadStatus::ReadError)
        return;
    if (const qsizetype eof = read.bytes.indexOf('\x1A'); eof >= 0)
        read.bytes.truncate(eof);
    if (read.bytes.isEmpty())
        return;
    const int index = static_cast<int>(m_files.size());
    m_files.push_back({path, QFileInfo(path).fileName(), std::move(read.bytes),
                       editable && !FileBaseName(path).contains(QLatin1Char('_'))});
    // Lines end at a line feed, a carriage return, or both, as SplitTextFile
    // reads them.
    const QByteArray &bytes = m_files.back().bytes;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n;) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            m_lines.push_back({start, i - start, index});
            i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        m_lines.push_back({start, n - start, index});
}

QByteArrayView TEventSearch::lineBytes(const TLine &line) const
{
    return QByteArrayView(m_files[static_cast<size_t>(line.file)].bytes).sliced(line.offset, line.length);
}

QString TEventSearch::LoadedLine(int reference) const
{
    return DecodeCp1252(lineBytes(m_lines[static_cast<size_t>(reference)]));
}

const QString &TEventSearch::LoadedLineFile(int reference) const
{
    return m_files[static_cast<size_t>(m_lines[static_cast<size_t>(reference)].file)].path;
}

void TEventSearch::Search(const TSearchCriteria &criteria)
{
    m_files.clear();
    m_lines.clear();
    m_entries.clear();
    if (!criteria.byText && !criteria.byDate)
        return;

    if (!criteria.onlyAgenda)
        loadFile(m_programDir + kSharedAgendaFile, false);
    for (const QString &name : AgendaFileNames())
        loadFile(AgendaFilePath(m_dataPath, name), true);

    const std::optional<QByteArray> text = criteria.byText ? foldedSearchBytes(criteria.text) : std::nullopt;
    const TDayInfo day = TDayInfo::Of(criteria.date);
    // An Easter-relative line is shown with this year's date, as everywhere
    // else, but tested on the chosen date with that year's Easter: Pentecost
    // of next year is found on its date.
    const int thisYear = TClock::Today().year();
    QByteArray shown;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const QByteArrayView line = lineBytes(m_lines[i]);
        if (!ReadDisplayText(line, thisYear, shown))
            continue;
        bool found = text && containsNoCase(*text, shown);
        if (!found && criteria.byDate) {
            TCompiledEvent event;
            found = CompileEventLine(line, day.year, event) && event.pattern.OccursOn(day);
        }
        if (!found)
            continue;
        const TFile &file = m_files[static_cast<size_t>(m_lines[i].file)];
        m_entries.push_back({file.name, DecodeCp1252(shown), file.editable ? static_cast<int>(i) : kNotEditable});
    }
    if (!criteria.onlyAgenda)
        searchSaints(criteria);
}

void TEventSearch::searchSaints(const TSearchCriteria &criteria)
{
    const TSaintsFile file = ReadSaintsFile(m_programDir + kSaintsFile);
    const QString dd = DDMMYYYY(criteria.date).left(2);
    const QString mm = DDMMYYYY(criteria.date).mid(2, 2);
    for (const TSaintsLine &s : file.lines) {
        const bool found = (criteria.byText && SearchTextMatches(criteria.text, UpperNoAccent(s.names)))
                           || (criteria.byDate && s.day == dd && s.month == mm);
        if (found)
            m_entries.push_back(
                {kSaintsFile, s.day + QLatin1Char('/') + s.month + QStringLiteral("/???? - ") + s.names, kNotEditable});
    }
    if (!file.failure.isEmpty())
        ShowMessage(file.failure);
}

QString TEventSearch::CountLabel() const
{
    return CountText(Count(), QStringLiteral(" élément"));
}

bool TEventSearch::IsEditable(int entry) const
{
    return entry >= 0 && entry < Count() && m_entries[static_cast<size_t>(entry)].reference != kNotEditable;
}

std::optional<TEditorTarget> TEventSearch::EditorTarget(int entry) const
{
    if (entry < 0 || entry >= Count()) {
        ShowMessage(QStringLiteral("Aucun événement n'est sélectionné."));
        return std::nullopt;
    }
    if (!IsEditable(entry))
        return std::nullopt;
    const int reference = m_entries[static_cast<size_t>(entry)].reference;
    TAgendaFnList files;
    files.GetAgendaFnList(kUserAgendaFile, m_dataPath);
    return TEditorTarget{files.GetIndex(LoadedLineFile(reference)), LoadedLine(reference)};
}

TDeleteOutcome TEventSearch::Delete(int entry, TREventList &store, const std::function<void()> &beforeStoreChange)
{
    if (entry < 0 || entry >= Count()) {
        ShowMessage(QStringLiteral("Aucun événement n'est sélectionné."));
        return TDeleteOutcome::NotSelected;
    }
    if (!IsEditable(entry))
        return TDeleteOutcome::NotEditable;
    const TSearchEntry &e = m_entries[static_cast<size_t>(entry)];
    const QString line = LoadedLine(e.reference);
    const QString path = LoadedLineFile(e.reference);
    const QString shown = e.text;

    TAgendaList list;
    const TFileBytes file = ReadFileBytes(path);
    if (file.status != TReadStatus::Ok && file.status != TReadStatus::Missing) {
        ShowMessage(FileReadFailureText(path, file.status, file.error));
        return TDeleteOutcome::Unreadable;
    }
    const TFileStamp read = StampOf(file);
    list.AddFileBytes(path, file.bytes);
    if (list.IndexOfLine(line) < 0) {
        ShowInformation(EventNotFoundText(shown));
        return TDeleteOutcome::NotFound;
    }
    if (Messages().show(TMessageKind::Warning, QStringLiteral("Avertissement"), ConfirmDeleteText(shown),
                        TButtons::YesNo, TAnswer::No)
        != TAnswer::Yes)
        return TDeleteOutcome::Declined;
    if (beforeStoreChange)
        beforeStoreChange();
    // A list left empty deletes the file (its ".bak" stays). The remanent
    // entries go only once the line has left the file.
    switch (SaveLineChange(
        path, read, list, line, [](TAgendaList &l, int k) { l.AtFree(k); }, kNotDeletedText)) {
    case TLineSave::Saved:
        break;
    case TLineSave::Failed:
        return TDeleteOutcome::Failed;
    case TLineSave::Outdated:
        return TDeleteOutcome::Outdated;
    }
    store.DeleteLine(line);
    return TDeleteOutcome::Deleted;
}

} // namespace agenda
