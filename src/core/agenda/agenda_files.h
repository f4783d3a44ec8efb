#pragma once

// Which agenda files there are and where: "Agenda_DV.txt", delivered in the
// program folder, and the user's own "Agenda.txt", "Agenda0.txt" ...
// "Agenda9.txt" in the data folder. TAgendaFnList names the user's files for the
// windows' choosers; TAgendaList holds the lines of one or more files with their
// records, as the editor, the search and the agenda grid's menu change them.

#include "core/agenda/agenda_rec.h"
#include "core/common/owned_list.h"
#include "core/common/text_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace agenda {

inline const QString kSharedAgendaFile = QStringLiteral("Agenda_DV.txt");
inline const QString kUserAgendaFile = QStringLiteral("Agenda.txt");
// Marks a chooser entry whose file does not exist.
inline const QString kEmptyFileMark = QStringLiteral("  (vide)");

// The data folder as every window and agenda-cli look for the agenda files in
// it and save them: DataPath; when DataPath is empty, the program folder
// (rather than whatever folder the program happened to be started from) where
// it can be written, else the user's own UserDataFolder(), as in a system-wide
// installation, which its users cannot write into.
QString DataFolder(const QString &dataPath);
// The data folder followed by the file name.
QString AgendaFilePath(const QString &dataPath, const QString &fileName);
// name, then name with a digit 0 ... 9 before its extension: "Agenda.txt",
// "Agenda0.txt" ... "Agenda9.txt".
QStringList AgendaFileNames(const QString &name = kUserAgendaFile);

class TAgendaFnList {
public:
    // The eleven entries for name in the data folder, a missing file's name
    // followed by "  (vide)".
    void GetAgendaFnList(const QString &name, const QString &dataPath);
    // Position of the entry naming path's file (folder ignored, any case); 0 when
    // none does.
    int GetIndex(const QString &path) const;

    int Count() const { return static_cast<int>(m_items.size()); }
    const QString &Strings(int i) const { return m_items.at(i); }
    const QStringList &Items() const { return m_items; }

private:
    QStringList m_items;
};

class TAgendaList : public TXStringlist<TAgendaRec> {
public:
    TAgendaList() : TXStringlist<TAgendaRec>(false) {}

    // Empties the list, and forgets the text that followed a Ctrl-Z in the
    // files it held: a file loaded again or emptied brings back only its own.
    void Clear();
    // Appends an entry for the line with its record.
    void AddLine(const QString &line, const QString &sourceFn);
    // Appends the file's lines (the list is not emptied first); false, and
    // nothing changed, when the file does not exist. A file that is not read
    // (not a regular file, too large, cannot be opened) adds no line, one
    // whose reading fails part way the lines read until then; either gives
    // its message (NotReadFileText) in refusal.
    bool LoadFromFile(const QString &path, QString *refusal = nullptr);
    // Appends the lines of bytes read from path (ReadFileBytes) as LoadFromFile
    // does, for a caller that also needs what the file held.
    void AddFileBytes(const QString &path, QByteArrayView bytes);
    // Writes the raw lines of the records to path after copying the previous
    // file to path + ".bak". The file is replaced only once completely written,
    // and the copy replaces the older ".bak" only once complete too: a failed
    // save shows its message and leaves the previous file and its ".bak" as
    // they were; so does a ".bak" that cannot be made (no room for a copy).
    // An empty list deletes the file (its ".bak" stays) and returns false;
    // the file is then still there only when that failed, and was said. Whatever followed a Ctrl-Z in the file when it
    // was loaded is written back after the lines, so a stray Ctrl-Z never costs the text behind it; a file holding
    // nothing else is then kept with that text alone. written, when given, receives the bytes of a successful save.
    bool SaveToFile(const QString &path, QByteArray *written = nullptr) const;
    // Whether a save to path writes back text that followed a Ctrl-Z.
    bool KeepsTextAfterCtrlZ(const QString &path) const { return tailOf(path) != nullptr; }
    // Position of the first entry whose record's raw line is line, -1 when none.
    int IndexOfLine(const QString &line) const;
    // Removes that entry and releases its record; its former position, or -1.
    int DeleteLine(const QString &line);

private:
    const QByteArray *tailOf(const QString &path) const;
    // For each file loaded, the bytes from its first Ctrl-Z on (the reading
    // stops there), by absolute path.
    std::vector<std::pair<QString, QByteArray>> m_tails;
};

// "Le fichier ... a été modifié par un autre programme ; " then what was not
// done: kNotDeletedText, kNotChangedText.
QString ChangedByAnotherProgramText(const QString &path, const QString &notDone);
inline const QString kNotDeletedText = QStringLiteral("l'événement n'a pas été supprimé.");
inline const QString kNotChangedText = QStringLiteral("l'événement n'a pas été modifié.");

enum class TLineSave {
    Saved,    // the change is in the file (a file left without lines is removed)
    Failed,   // the save failed, or the file cannot be read now: said, the file is as it was
    Outdated, // another program changed the file and the line is no longer in it: said, nothing written
};

// Saves a change to one line of an agenda file that was decided on what the
// file held when it was read (read: the stamp of that read, list: its lines),
// with a question in between that may have taken the user a while. The change
// is written only onto what the file holds at the time of the save: when
// another program changed the file since, it is read again and the change is
// made there, provided line is still in it as it was; otherwise nothing is
// written and ChangedByAnotherProgramText says so. change gets the list and
// the position of the first entry whose raw line is line.
TLineSave SaveLineChange(const QString &path, const TFileStamp &read, TAgendaList &list, const QString &line,
                         const std::function<void(TAgendaList &list, int index)> &change, const QString &notDone);

} // namespace agenda
