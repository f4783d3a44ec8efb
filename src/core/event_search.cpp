#include "core/event_search.h"

#include "core/agenda_files.h"
#include "core/agenda_grid.h"
#include "core/agenda_rec.h"
#include "core/clock.h"
#include "core/codec.h"
#include "core/compiled_agenda.h"
#include "core/date_utils.h"
#include "core/ephemeris_day.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/occurrence.h"
#include "core/saints_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"

#include <QFile>
#include <QFileInfo>

namespace agenda {

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kWild = QLatin1Char('?');

// The field reader of the line format (ReadAgendaField), appending the field
// to out instead of returning it, or only walking over it without out.
void appendField(QStringView text, qsizetype &pos, QString *out)
{
    bool inside = false;
    const qsizetype n = text.size();
    while (pos < n) {
        const QChar c = text[pos];
        if (c == kQuote) {
            if (inside && pos + 1 < n && text[pos + 1] == kQuote) {
                if (out)
                    out->append(kQuote);
                pos += 2;
                continue;
            }
            inside = !inside;
        } else if (c == QLatin1Char(',') && !inside) {
            ++pos;
            return;
        } else if (inside && out) {
            out->append(c);
        }
        ++pos;
    }
}

// A start field appended at its width: cut, or filled with "?".
void appendDateField(QStringView text, qsizetype &pos, QString &out, qsizetype width)
{
    const qsizetype start = out.size();
    appendField(text, pos, &out);
    if (out.size() - start > width)
        out.truncate(start + width);
    while (out.size() - start < width)
        out.append(kWild);
}

} // namespace

bool SearchTextMatches(const QString &search, const QString &text)
{
    return FindText(search, text, true) > 0;
}

bool ReadDisplayText(QStringView line, int easterYear, QString &out)
{
    qsizetype b = 0, e = line.size();
    while (b < e && line[b].unicode() <= 0x20)
        ++b;
    while (e > b && line[e - 1].unicode() <= 0x20)
        --e;
    const QStringView t = line.sliced(b, e - b);
    if (t.isEmpty() || t.front() == QLatin1Char(';'))
        return false;
    out.clear();
    qsizetype pos = 0;
    appendDateField(t, pos, out, 2);
    out.append(QLatin1Char('/'));
    appendDateField(t, pos, out, 2);
    out.append(QLatin1Char('/'));
    appendDateField(t, pos, out, 4);
    if (QStringView(out).sliced(6) == QLatin1String("PAQU")) {
        // Rare enough to be read the long way, which resolves the date.
        out = TAgendaRec(line.toString(), QString(), easterYear).DisplayText();
        return true;
    }
    for (int skipped = 4; skipped <= 8; ++skipped)
        appendField(t, pos, nullptr);
    out.append(QStringLiteral("   "));
    appendField(t, pos, &out);
    return true;
}

TEventSearch::TEventSearch(QString dataPath, QString programDir)
    : m_dataPath(std::move(dataPath)), m_programDir(std::move(programDir))
{
}

void TEventSearch::loadFile(const QString &path, bool editable)
{
    const TTextFile file = ReadTextFile(path);
    if (file.lines.isEmpty())
        return;
    const int index = static_cast<int>(m_files.size());
    m_files.push_back({path, QFileInfo(path).fileName()});
    m_fileEditable.push_back(editable && !FileBaseName(path).contains(QLatin1Char('_')));
    m_lines.append(file.lines);
    m_lineFile.resize(static_cast<size_t>(m_lines.size()), index);
}

const QString &TEventSearch::LoadedLineFile(int reference) const
{
    return m_files[static_cast<size_t>(m_lineFile[static_cast<size_t>(reference)])].path;
}

void TEventSearch::Search(const TSearchCriteria &criteria)
{
    m_files.clear();
    m_fileEditable.clear();
    m_lines.clear();
    m_lineFile.clear();
    m_entries.clear();
    if (!criteria.byText && !criteria.byDate)
        return;

    if (!criteria.onlyAgenda)
        loadFile(m_programDir + kSharedAgendaFile, false);
    for (const QString &name : AgendaFileNames())
        loadFile(AgendaFilePath(m_dataPath, name), true);

    const bool byText = criteria.byText && !criteria.text.isEmpty();
    const TDayInfo day = TDayInfo::Of(criteria.date);
    // An Easter-relative line is shown with this year's date, as everywhere
    // else, but tested on the chosen date with that year's Easter: Pentecost
    // of next year is found on its date.
    const int thisYear = TClock::Today().year();
    QString shown;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!ReadDisplayText(m_lines[i], thisYear, shown))
            continue;
        bool found = byText && SearchTextMatches(criteria.text, shown);
        if (!found && criteria.byDate) {
            TCompiledEvent event;
            found = CompileEventLine(EncodeCp1252(m_lines[i]), day.year, event) && event.pattern.OccursOn(day);
        }
        if (!found)
            continue;
        const int file = m_lineFile[static_cast<size_t>(i)];
        m_entries.push_back({m_files[static_cast<size_t>(file)].name, shown,
                             m_fileEditable[static_cast<size_t>(file)] ? i : kNotEditable});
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
            m_entries.push_back({kSaintsFile, s.day + QLatin1Char('/') + s.month + QStringLiteral("/???? - ") + s.names,
                                 kNotEditable});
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
    list.AddFileBytes(path, file.bytes);
    if (list.IndexOfLine(line) < 0) {
        ShowInformation(EventNotFoundText(shown));
        return TDeleteOutcome::NotFound;
    }
    if (Messages().show(TMessageKind::Warning, QStringLiteral("Avertissement"), ConfirmDeleteText(shown),
                        TButtons::YesNo)
        != TAnswer::Yes)
        return TDeleteOutcome::Declined;
    if (beforeStoreChange)
        beforeStoreChange();
    list.DeleteLine(line);
    // A list left empty deletes the file (its ".bak" stays). The remanent
    // entries go only once the line has left the file.
    if (!list.SaveToFile(path)) {
        if (!list.IsEmpty())
            return TDeleteOutcome::Failed;
        QFile gone(path);
        if (gone.exists() && !gone.remove()) {
            ShowMessage(QStringLiteral("L'erreur [") + gone.errorString()
                        + QStringLiteral("] s'est produit lors de la sauvegarde de ") + path);
            return TDeleteOutcome::Failed;
        }
    }
    store.DeleteLine(line);
    return TDeleteOutcome::Deleted;
}

} // namespace agenda
