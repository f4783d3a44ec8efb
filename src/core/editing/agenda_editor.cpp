#include "core/editing/agenda_editor.h"

#include "core/agenda/brackets.h"
#include "core/common/file_utils.h"
#include "core/common/messages.h"
#include "core/common/text_file.h"
#include "core/common/text_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>

namespace agenda {

namespace {

const QString kInformationTitle = QStringLiteral("Information");
const QString kWarningTitle = QStringLiteral("Avertissement");

QString joinedDate(const QString &day, const QString &month, const QString &year)
{
    return day + QLatin1Char('/') + month + QLatin1Char('/') + year;
}

bool sameEvent(const TAgendaRec &a, const TAgendaRec &b)
{
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.EndDay == b.EndDay && a.EndMonth == b.EndMonth
           && a.EndYear == b.EndYear && a.Label == b.Label && a.Level == b.Level && a.WeekdayIndex == b.WeekdayIndex
           && a.WeekdayOrdinal == b.WeekdayOrdinal && a.FromEnd == b.FromEnd && a.CycleCount == b.CycleCount
           && a.CycleUnit == b.CycleUnit && a.Command == b.Command && a.O == b.O && a.D == b.D && a.X == b.X
           && a.W == b.W && a.N == b.N && a.R == b.R;
}

} // namespace

QString AskToSaveText(const QString &path)
{
    return QStringLiteral("Le fichier ") + path + QStringLiteral(" a changé. Voulez-vous le sauvergarder ?");
}

QString ConfirmEmptyFileText(const QString &path)
{
    return QStringLiteral("Le fichier ") + path
           + QStringLiteral(" va être supprimé et son contenu sera perdu. Confirmez-vous cette opération ?");
}

QString ChangedOnDiskText(const QString &path)
{
    return QStringLiteral("Le fichier ") + path
           + QStringLiteral(" a été modifié sur le disque depuis son ouverture dans l'éditeur.\n\n"
                            "« Oui » le remplace par votre version ; « Non » le recharge tel qu'il est "
                            "maintenant (vos modifications sont alors perdues) ; « Annuler » ne l'enregistre "
                            "pas pour l'instant.");
}

TEditorFields FieldsOf(const TAgendaRec &record)
{
    TEditorFields f;
    if (record.IsComment) {
        f.label = record.CommentText;
        return f;
    }
    f.label = record.Label;
    f.date = joinedDate(record.Day, record.Month, record.Year);
    f.endDate = joinedDate(record.EndDay, record.EndMonth, record.EndYear);
    f.level = record.Level;
    f.weekday = record.WeekdayIndex != 0;
    if (f.weekday) {
        f.weekdayOrdinal = IntTextBlankZero(record.WeekdayOrdinal);
        f.weekdayEntry = record.WeekdayIndex - 1;
        f.fromEnd = record.FromEnd;
    }
    f.cycle = record.CycleUnit != CycleNone;
    if (f.cycle) {
        f.cycleCount = QString::number(record.CycleCount);
        f.cycleEntry = record.CycleUnit - 1;
    }
    f.command = record.Command;
    f.O = record.O;
    f.D = record.D;
    f.X = record.X;
    f.W = record.W;
    f.N = record.N;
    f.R = record.R;
    return f;
}

TDateFields ReadDateBox(const QString &text)
{
    QString rest = text;
    const QString day = NextToken(rest, QStringLiteral("/"));
    const QString month = NextToken(rest, QStringLiteral("/"));
    const QString year = NextToken(rest, QStringLiteral("/"));
    return {PadLeft(day, 2, QLatin1Char('0')), PadLeft(month, 2, QLatin1Char('0')), PadLeft(year, 4, QLatin1Char('?'))};
}

void ReadFieldsInto(const TEditorFields &fields, TAgendaRec &record)
{
    if (record.IsComment) {
        record.CommentText = OneLine(fields.label);
        return;
    }
    const TDateFields start = ReadDateBox(fields.date);
    record.Day = start.day;
    record.Month = start.month;
    record.Year = start.year;
    const TDateFields end = ReadDateBox(fields.endDate);
    record.EndDay = end.day;
    record.EndMonth = end.month;
    record.EndYear = end.year;
    record.Label = OneLine(fields.label);
    record.Level = fields.level;
    if (fields.weekday) {
        record.WeekdayOrdinal = ReadLeadingInt(fields.weekdayOrdinal);
        record.WeekdayIndex = std::clamp(fields.weekdayEntry + 1, 0, 9);
        record.FromEnd = fields.fromEnd;
    } else {
        record.WeekdayOrdinal = record.WeekdayIndex = 0;
        record.FromEnd = false;
    }
    if (fields.cycle) {
        record.CycleCount = ReadLeadingInt(fields.cycleCount);
        record.CycleUnit = std::clamp(fields.cycleEntry + 1, 0, 4);
    } else {
        record.CycleCount = 0;
        record.CycleUnit = CycleNone;
    }
    record.Command = OneLine(fields.command);
    record.O = fields.O;
    record.D = fields.D;
    record.X = fields.X;
    record.W = fields.W;
    record.N = fields.N;
    record.R = fields.R;
}

bool FieldsMatch(const TEditorFields &fields, const TAgendaRec &record)
{
    TAgendaRec read = record;
    ReadFieldsInto(fields, read);
    return record.IsComment ? read.CommentText == record.CommentText : sameEvent(read, record);
}

std::optional<QString> FieldsRefusal(const TEditorFields &fields, const TAgendaRec &record)
{
    if (record.IsComment)
        return std::nullopt;
    // The weekday field has three characters: one digit of ordinal. The cycle
    // field keeps two characters of count; down to -9 they still read back.
    if (fields.weekday) {
        const int ordinal = ReadLeadingInt(fields.weekdayOrdinal);
        if (ordinal < 0 || ordinal > 9)
            return QStringLiteral("Le rang du jour dans le mois (la case « e » après « et tous les ») doit être un "
                                  "chiffre de 1 à 9, ou rester vide pour tous ces jours.");
    }
    if (fields.cycle) {
        const int count = ReadLeadingInt(fields.cycleCount);
        if (count < -9 || count > 99)
            return QStringLiteral("Le nombre de jours, semaines, mois ou années de l'intervalle (la case après "
                                  "« et tous les » de la ligne « au : ») doit être compris entre 0 et 99.");
    }
    return std::nullopt;
}

QString LevelEntryText(int level, bool forceLevelMode)
{
    if (forceLevelMode)
        return QStringLiteral("Niveau ") + QString::number(level);
    if (level == 0)
        return QStringLiteral("Le jour même");
    return CountText(level, QStringLiteral(" jour"));
}

QStringList LevelEntries(bool forceLevelMode)
{
    QStringList entries;
    entries.reserve(100);
    for (int level = 0; level < 100; ++level)
        entries << LevelEntryText(level, forceLevelMode);
    return entries;
}

std::optional<QString> CommandToTry(const QString &command, TDateTime today)
{
    if (IsBlank(command))
        return std::nullopt;
    return ExpandBrackets(command, today);
}

// ---------------------------------------------------------------------------

TAgendaEditor::TAgendaEditor(QString dataPath, TREventList &store) : m_dataPath(std::move(dataPath)), m_store(store)
{
    FillChooser();
}

QString TAgendaEditor::DataFolder() const
{
    return agenda::DataFolder(m_dataPath);
}

void TAgendaEditor::FillChooser()
{
    m_chooser.GetAgendaFnList(kUserAgendaFile, m_dataPath);
    m_chooserIndex = -1;
    for (int i = 0; i < m_chooser.Count(); ++i)
        if (!m_chooser.Strings(i).endsWith(kEmptyFileMark)) {
            m_chooserIndex = i;
            break;
        }
}

void TAgendaEditor::SetChooserIndex(int index)
{
    m_chooserIndex = index >= 0 && index < m_chooser.Count() ? index : -1;
}

void TAgendaEditor::Load(const QString &line, TEditorOpening opening)
{
    m_list.Clear();
    m_storeChanges.clear();
    m_selected = -1;
    m_editing = false;
    m_modified = opening.markModified;
    m_addAllowed = !opening.addLine;
    m_readWhole = true;
    m_loadedDigest.reset();
    m_path.clear();
    if (m_chooserIndex < 0)
        return;
    m_path = AgendaFilePath(m_dataPath, RemoveFirst(m_chooser.Strings(m_chooserIndex), kEmptyFileMark));

    const TFileBytes file = ReadFileBytes(m_path);
    switch (file.status) {
    case TReadStatus::Missing:
        break;
    case TReadStatus::Ok:
        m_list.AddFileBytes(m_path, file.bytes);
        m_loadedDigest = StampOf(file.bytes);
        break;
    case TReadStatus::ReadError:
    case TReadStatus::Unreadable:
        // What was read is shown, but a file not read whole is never written
        // back: the save would cut off the rest.
        m_list.AddFileBytes(m_path, file.bytes);
        m_readWhole = false;
        ShowMessage(QStringLiteral("Impossible de lire le fichier ") + m_path + QStringLiteral(" : ") + file.error);
        break;
    case TReadStatus::NotRegular:
    case TReadStatus::TooLarge:
        m_readWhole = false;
        ShowMessage(RefusedFileText(m_path, file.status));
        break;
    }

    int at = 0;
    if (!line.isEmpty())
        for (int i = 0; i < m_list.Count(); ++i)
            if (m_list.Strings(i) == line)
                at = i;
    if (opening.addLine && m_readWhole) {
        m_list.AddLine(line, m_path);
        at = m_list.Count() - 1;
    }
    if (!m_list.IsEmpty())
        m_selected = at;
}

bool TAgendaEditor::ChooseFile(int index)
{
    if (index == m_chooserIndex)
        return true;
    if (!AskToSave())
        return false;
    SetChooserIndex(index);
    Load();
    return true;
}

void TAgendaEditor::Select(int i)
{
    if (m_editing)
        return;
    m_selected = i >= 0 && i < m_list.Count() ? i : -1;
}

void TAgendaEditor::FieldsChanged(const TEditorFields &fields)
{
    const TAgendaRec *line = SelectedLine();
    if (!line || !Editable())
        return;
    m_editing = !FieldsMatch(fields, *line);
    if (!m_editing)
        m_addAllowed = true;
}

void TAgendaEditor::Cancel()
{
    m_editing = false;
    m_addAllowed = true;
}

void TAgendaEditor::changed()
{
    m_modified = true;
}

bool TAgendaEditor::refused(const TEditorFields &fields) const
{
    if (const auto why = FieldsRefusal(fields, *SelectedLine())) {
        ShowWarning(*why);
        return true;
    }
    return false;
}

bool TAgendaEditor::Modify(const TEditorFields &fields)
{
    TAgendaRec *line = m_selected >= 0 ? m_list.RItems(m_selected) : nullptr;
    if (!line || !Editable() || refused(fields))
        return false;
    const QString oldLine = line->Line;
    ReadFieldsInto(fields, *line);
    line->RewriteLine();
    if (line->Line != oldLine)
        m_storeChanges.push_back({oldLine, line->R ? std::optional<QString>(line->Line) : std::nullopt});
    m_editing = false;
    m_addAllowed = true;
    changed();
    return true;
}

bool TAgendaEditor::Add(const TEditorFields &fields)
{
    TAgendaRec *line = m_selected >= 0 ? m_list.RItems(m_selected) : nullptr;
    if (!line || !Editable() || refused(fields))
        return false;
    // The copy is the line as it stands; the selected record, now below it,
    // takes the controls' values.
    m_list.Insert(m_selected, line->Line, std::make_unique<TAgendaRec>(line->Line, line->SourceFn));
    ++m_selected;
    ReadFieldsInto(fields, *line);
    line->RewriteLine();
    m_editing = false;
    m_addAllowed = true;
    changed();
    return true;
}

void TAgendaEditor::Tick(int i, bool ticked)
{
    if (!Editable() || m_editing || i < 0 || i >= m_list.Count())
        return;
    m_selected = i;
    TAgendaRec *line = m_list.RItems(i);
    if (line->IsEvent() == ticked)
        return;
    line->SetComment(!ticked);
    changed();
}

void TAgendaEditor::insertLine(int at, const QString &line)
{
    m_list.Insert(at, line, std::make_unique<TAgendaRec>(line, m_path));
    m_selected = at;
    m_editing = false;
    changed();
}

void TAgendaEditor::AddEmptyComment()
{
    if (Editable() && !m_editing)
        insertLine(std::max(m_selected, 0), QStringLiteral(";"));
}

void TAgendaEditor::AppendLine(const QString &line)
{
    if (Editable() && !m_editing)
        insertLine(m_list.Count(), line);
}

void TAgendaEditor::MoveUp()
{
    if (!Editable() || m_editing || m_selected <= 0)
        return;
    const QString text = m_list.Strings(m_selected);
    auto record = m_list.Delete(m_selected);
    --m_selected;
    m_list.Insert(m_selected, text, std::move(record));
    changed();
}

void TAgendaEditor::MoveDown()
{
    if (!Editable() || m_editing || m_selected < 0 || m_selected >= m_list.Count() - 1)
        return;
    const QString text = m_list.Strings(m_selected);
    auto record = m_list.Delete(m_selected);
    ++m_selected;
    m_list.Insert(m_selected, text, std::move(record));
    changed();
}

void TAgendaEditor::DeleteSelected()
{
    if (!Editable() || m_editing || m_selected < 0)
        return;
    forgetLater(m_list.RItems(m_selected)->Line);
    m_list.AtFree(m_selected);
    m_selected = std::min(m_selected, m_list.Count() - 1);
    changed();
}

std::vector<int> TAgendaEditor::PastLines(TDateTime today) const
{
    std::vector<int> past;
    for (int i = 0; i < m_list.Count(); ++i)
        if (Line(i).IsPast(today))
            past.push_back(i);
    return past;
}

void TAgendaEditor::Purge(std::vector<int> lines)
{
    if (!Editable() || m_editing)
        return;
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::erase_if(lines, [this](int i) { return i < 0 || i >= m_list.Count(); });
    if (lines.empty())
        return;
    // The selected line stays selected when it survives; otherwise the line
    // now in its place.
    const int before = static_cast<int>(std::lower_bound(lines.begin(), lines.end(), m_selected) - lines.begin());
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        forgetLater(m_list.RItems(*it)->Line);
        m_list.AtFree(*it);
    }
    if (m_selected >= 0)
        m_selected = std::min(m_selected - before, m_list.Count() - 1);
    changed();
}

bool TAgendaEditor::EmptyFile()
{
    if (!HasFile())
        return false;
    if (Messages().show(TMessageKind::Information, kInformationTitle, ConfirmEmptyFileText(m_path), TButtons::YesNo,
                        TAnswer::No)
        != TAnswer::Yes)
        return false;
    TAgendaList onDisk;
    onDisk.LoadFromFile(m_path);
    QFile file(m_path);
    errno = 0;
    if (file.exists() && !file.remove()) {
        ShowMessage(QStringLiteral("L'erreur [") + FileErrorText(file, errno)
                    + QStringLiteral("] s'est produit lors de la suppression de ") + m_path);
    } else if (!onDisk.IsEmpty()) {
        // Its lines are gone: so are their remanent entries.
        m_storeChanges.clear();
        for (int i = 0; i < onDisk.Count(); ++i)
            forgetLater(onDisk.RItems(i)->Line);
        m_list.Clear();
        applyStoreChanges();
    }
    const int index = m_chooserIndex;
    FillChooser();
    SetChooserIndex(index);
    Load();
    return true;
}

bool TAgendaEditor::AskToSave()
{
    if (!m_modified || !Editable())
        return true;
    if (Messages().show(TMessageKind::Information, kInformationTitle, AskToSaveText(m_path), TButtons::YesNo)
        != TAnswer::Yes)
        return true;
    switch (Save()) {
    case TSaveResult::Saved:
    case TSaveResult::Reloaded:
        return true;
    case TSaveResult::Failed:
    case TSaveResult::Kept:
        return false;
    }
    return false;
}

bool TAgendaEditor::AskToClose(const TEditorFields &fields)
{
    if (m_editing && Editable()) {
        switch (Messages().show(TMessageKind::Information, kInformationTitle, kApplyEditText, TButtons::YesNoCancel)) {
        case TAnswer::Yes:
            if (!Modify(fields))
                return false;
            break;
        case TAnswer::No:
            Cancel();
            break;
        default:
            return false;
        }
    }
    return AskToSave();
}

TSaveResult TAgendaEditor::Save()
{
    if (!Editable())
        return TSaveResult::Kept;
    if (StampOfFile(m_path) != m_loadedDigest) {
        switch (
            Messages().show(TMessageKind::Warning, kWarningTitle, ChangedOnDiskText(m_path), TButtons::YesNoCancel)) {
        case TAnswer::Yes:
            break;
        case TAnswer::No: {
            const int selected = m_selected;
            Load();
            Select(std::min(selected, m_list.Count() - 1));
            return TSaveResult::Reloaded;
        }
        default:
            return TSaveResult::Kept;
        }
    }

    const bool deletes = m_list.IsEmpty() && !m_list.KeepsTextAfterCtrlZ(m_path);
    bool saved = false;
    QByteArray written;
    if (deletes) {
        // The save says why the file could not go.
        m_list.SaveToFile(m_path);
        saved = !QFile::exists(m_path);
    } else {
        const QString folder = QFileInfo(m_path).absolutePath();
        if (!QFileInfo(folder).isDir())
            ForceDirectories(folder);
        saved = m_list.SaveToFile(m_path, &written);
    }

    const int index = m_chooserIndex;
    FillChooser();
    SetChooserIndex(index);
    if (!saved)
        return TSaveResult::Failed;
    m_loadedDigest = deletes ? TFileStamp() : StampOf(written);
    applyStoreChanges();
    m_modified = false;
    return TSaveResult::Saved;
}

void TAgendaEditor::applyStoreChanges()
{
    if (m_storeChanges.empty())
        return;
    // A line the file still holds (the same text twice, or put back) keeps
    // its entries.
    QSet<QString> kept;
    for (int i = 0; i < m_list.Count(); ++i)
        kept.insert(m_list.RItems(i)->Line);
    QSet<QString> stored;
    for (int i = 0; i < m_store.Count(); ++i)
        stored.insert(m_store.RItems(i)->Line);
    std::vector<TStoreChange> changes;
    for (TStoreChange &c : m_storeChanges) {
        if (kept.contains(c.oldLine) || !stored.contains(c.oldLine))
            continue;
        stored.remove(c.oldLine);
        if (c.newLine)
            stored.insert(*c.newLine);
        changes.push_back(std::move(c));
    }
    m_storeChanges.clear();
    if (changes.empty())
        return;
    if (m_beforeStoreChange)
        m_beforeStoreChange();
    for (const TStoreChange &c : changes) {
        if (c.newLine)
            m_store.ReplaceLine(c.oldLine, *c.newLine);
        else
            m_store.DeleteLine(c.oldLine);
    }
}

} // namespace agenda
