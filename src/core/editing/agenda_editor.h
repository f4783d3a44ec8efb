#pragma once

// The agenda file editor's rules, below its window: one agenda file of the
// data folder as a list of lines, the line selected, the values of the field
// controls and how they map onto a line, every change to the list (applying,
// adding, moving, deleting, ticking, purging), and the save with its questions.
// The window (ui/dialogs/form_config_agenda.h) only shows this model and turns
// its controls into calls.
//
// The remanent store follows the file: a line that is deleted forgets its
// remanent entries, a remanent line that is rewritten takes them along. Those
// changes wait for the save that puts them in the file, so a change the user
// does not save leaves the store as it was.

#include "core/agenda/agenda_files.h"
#include "core/agenda/remanent.h"
#include "core/common/date_time.h"
#include "core/editing/editor_opening.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace agenda {

// The texts of the editor's questions.
QString AskToSaveText(const QString &path);
QString ConfirmEmptyFileText(const QString &path);
QString ChangedOnDiskText(const QString &path);
inline const QString kNothingToPurgeText = QStringLiteral("Aucun événement à supprimer.");
inline const QString kApplyEditText = QStringLiteral("Appliquer la modification en cours ?");

// What the field controls hold, as the window reads them. Texts as typed,
// ticks as ticked; list positions as the controls' indexes (-1: none).
struct TEditorFields {
    QString label;          // EditLibelle; for a comment line the only value
    QString date;           // EditDate, "dd/mm/yyyy" with "?" wildcards
    QString endDate;        // EditDateFin
    int level = 0;          // the level of the ComboBoxNiveau entry
    bool weekday = false;   // CheckBoxJSemaine
    QString weekdayOrdinal; // EditJSemaineVal, empty for every such day
    int weekdayEntry = -1;  // ComboBoxJour: 0 "Dimanche" ... 8 "Week-End"
    bool fromEnd = false;   // CheckBoxJSemaineFE
    bool cycle = false;     // CheckBoxCycle
    QString cycleCount;     // EditCycleVal
    int cycleEntry = -1;    // ComboBoxCycleType: 0 "jours" ... 3 "années"
    QString command;        // EditCmd
    bool O = false, D = false, X = false, W = false, N = false, R = false;

    bool operator==(const TEditorFields &) const = default;
};

// The controls showing a line.
TEditorFields FieldsOf(const TAgendaRec &record);
// Day, month and year of a date box: the parts before the first "/", before
// the next one, and up to the next one or the end, without leading blanks;
// day and month filled in front with "0" (or cut) to two characters, the year
// with "?" to four. "1/5/" gives 01, 05, ????.
struct TDateFields {
    QString day, month, year;
};
TDateFields ReadDateBox(const QString &text);
// The record with the values of the controls: for a comment its text, for an
// event every member the controls edit (the flags l, c, m, i stay). A line end
// or a Ctrl-Z typed or pasted into a text would split the line or end the file
// when it is read again: they become blanks. Line is not touched.
void ReadFieldsInto(const TEditorFields &fields, TAgendaRec &record);
// Whether the controls hold the record's values (the match test).
bool FieldsMatch(const TEditorFields &fields, const TAgendaRec &record);
// Why the values cannot be written as a line that reads them back (a weekday
// ordinal above 9, a cycle count above 99), as a French sentence naming the
// field; nothing when they can.
std::optional<QString> FieldsRefusal(const TEditorFields &fields, const TAgendaRec &record);

// The entries of ComboBoxNiveau: "Niveau 0" ... "Niveau 99" in level mode,
// otherwise "Le jour même", "1 jour" ... "99 jours"; the entry of a level
// outside 0-99 in the same words.
QStringList LevelEntries(bool forceLevelMode);
QString LevelEntryText(int level, bool forceLevelMode);

// What the trial of a command starts: its bracket expressions worked out for
// today; nothing for a blank command.
std::optional<QString> CommandToTry(const QString &command, TDateTime today);

// The editor window's size, place and last file, remembered while the program
// runs (never saved); the main window starts it afresh when it is created.
struct TEditorMemory {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int fileIndex = -1;
};

enum class TSaveResult {
    Saved,    // written (or an emptied file deleted)
    Failed,   // the write failed: its message was shown, the changes are kept
    Kept,     // the file had changed on disk and the user chose to wait
    Reloaded, // the file had changed on disk and the user took it as it is
};

class TAgendaEditor {
public:
    // The editor of the user agenda files of dataPath (DataPath of the
    // settings, the program folder when empty), keeping store in step.
    TAgendaEditor(QString dataPath, TREventList &store);

    // Called before the remanent store changes (the main window lets go of
    // the rows pointing into it).
    void SetBeforeStoreChange(std::function<void()> hook) { m_beforeStoreChange = std::move(hook); }

    // The data folder the files are in, with its final "/".
    QString DataFolder() const;

    // The file chooser: the eleven names, a missing file's followed by
    // "  (vide)". Filling it selects the first file that exists (none when no
    // file does).
    void FillChooser();
    const QStringList &Chooser() const { return m_chooser.Items(); }
    int ChooserIndex() const { return m_chooserIndex; }
    void SetChooserIndex(int index);

    // Loads the chooser's file: every line in file order, then, with addLine,
    // the line given; selects the last line equal to line (or the added one,
    // or the first). Clears the modified flag, or sets it with markModified.
    void Load(const QString &line = QString(), TEditorOpening opening = {});
    // Another chooser entry: asks to save the current file first; false (and
    // the current file kept) when it could not be left.
    bool ChooseFile(int index);

    // The file shown; empty while no chooser entry is selected.
    const QString &FilePath() const { return m_path; }
    bool HasFile() const { return !m_path.isEmpty(); }
    // Lines may be changed and saved: a file is chosen and it was read whole
    // (or does not exist yet).
    bool Editable() const { return HasFile() && m_readWhole; }

    int Count() const { return m_list.Count(); }
    const TAgendaRec &Line(int i) const { return *m_list.RItems(i); }
    // Display texts, in list order.
    QString DisplayText(int i) const { return Line(i).DisplayText(); }
    bool Ticked(int i) const { return Line(i).IsEvent(); }

    int Selected() const { return m_selected; }
    // Another line (ignored while editing: the list is locked then).
    void Select(int i);
    const TAgendaRec *SelectedLine() const { return m_selected >= 0 ? m_list.RItems(m_selected) : nullptr; }

    bool Modified() const { return m_modified; }
    void SetModified() { m_modified = true; }

    // Editing: the controls no longer hold the selected line's values. The
    // window locks the list and shows "&Modifier", "&Ajouter", "Annuler".
    bool Editing() const { return m_editing; }
    // After every change of a control: the match test.
    void FieldsChanged(const TEditorFields &fields);
    // "Annuler": back to browsing; the window shows the line again.
    void Cancel();
    // "&Ajouter" is offered (not right after opening with a line to add).
    bool AddAllowed() const { return m_addAllowed; }

    // "&Modifier": the controls' values replace the selected line's; a
    // remanent line's entries follow the new line, those of a line that is no
    // longer remanent are forgotten. False, with the reason shown, when the
    // values cannot be written.
    bool Modify(const TEditorFields &fields);
    // "&Ajouter": the selected line stays as it was and the edited line is
    // inserted below it, selected.
    bool Add(const TEditorFields &fields);
    // The tick of line i: unticked is a comment, ticked an event.
    void Tick(int i, bool ticked);
    // An empty comment line above the selected one (at the top without a
    // selection), selected.
    void AddEmptyComment();
    // A line from the event wizard, at the end, selected.
    void AppendLine(const QString &line);
    void MoveUp();
    void MoveDown();
    // The selected line goes, with its remanent entries; the line now at its
    // place (the last one when it was last) is selected.
    void DeleteSelected();

    // The lines that can never occur again after today, in list order.
    std::vector<int> PastLines(TDateTime today) const;
    // Drops those lines with their remanent entries.
    void Purge(std::vector<int> lines);

    // Asks to delete the file, then deletes it and shows it again, empty;
    // unsaved changes are dropped. The remanent entries of its lines are
    // forgotten. False when the user said no.
    bool EmptyFile();

    // Before another file is shown and before the window closes: when the
    // list was changed, asks whether to save it. True when the file may be
    // left (nothing to save, "&Non", saved, or taken again from the disk).
    bool AskToSave();
    // Before the window closes, with the controls' values: while a line is
    // being edited, asks whether to apply it ("&Oui" as "&Modifier" does,
    // "&Non" drops it), then asks to save. True when the window may close;
    // "Annuler", or values that cannot be applied, keep it open and the line
    // in editing.
    bool AskToClose(const TEditorFields &fields);
    // Writes the list to the file, after a ".bak" copy of the previous one; an
    // empty list deletes the file. When the file changed on disk since it was
    // loaded, asks first whether to overwrite it, reload it or wait.
    TSaveResult Save();

private:
    struct TStoreChange {
        QString oldLine;
        std::optional<QString> newLine; // nothing: forget the entries
    };

    void insertLine(int at, const QString &line);
    void changed();
    void forgetLater(const QString &line) { m_storeChanges.push_back({line, std::nullopt}); }
    void applyStoreChanges();
    bool refused(const TEditorFields &fields) const;

    QString m_dataPath;
    TREventList &m_store;
    std::function<void()> m_beforeStoreChange;
    TAgendaFnList m_chooser;
    int m_chooserIndex = -1;
    QString m_path;
    TAgendaList m_list;
    int m_selected = -1;
    bool m_modified = false;
    bool m_editing = false;
    bool m_addAllowed = true;
    bool m_readWhole = true;
    // What the file held when it was loaded or last saved (nothing: it did
    // not exist), to tell whether somebody else changed it meanwhile.
    std::optional<QByteArray> m_loadedDigest;
    std::vector<TStoreChange> m_storeChanges;
};

} // namespace agenda
