#pragma once

// The event search below its window: the lines of every agenda file (and, on
// request, of the two files of the program folder) matched against a text, a
// date, or either; the result list with its count; what opening the editor on
// a result needs; deleting a result's line from its file.
//
// A search reads each file once and keeps its bytes; it decodes no line and
// builds no record for a line it does not list. The text test reads only the
// display text of each line (its start date and label) from the line's bytes
// (folding A-Z is the same on Windows-1252 bytes as on the text), and the date
// test compiles the line's rule straight from them, so that eleven agenda
// files of 10,000 lines are searched in a few tens of milliseconds.

#include "core/agenda/remanent.h"
#include "core/common/date_time.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace agenda {

inline const QString kSearchCaption = QStringLiteral("Recherche d'un événement");
// The reference of a result whose line cannot be changed from the search: a
// line of Agenda_DV.txt or of the saints file.
inline constexpr int kNotEditable = 99999;

struct TSearchCriteria {
    // "Chercher les événements se déclenchant à la date  :"
    bool byDate = false;
    TDateTime date;
    // "Chercher les événements contenant le texte :"
    bool byText = true;
    QString text;
    // "Chercher uniquement dans les fichiers AGENDA?.TXT"; when off,
    // Agenda_DV.txt comes first and the saints file last.
    bool onlyAgenda = true;
};

struct TSearchEntry {
    QString fileName;             // without its folder
    QString text;                 // the line's display text, or the saints file's day and names
    int reference = kNotEditable; // the line's position in the lines loaded, or kNotEditable
    // As the result list holds it: the file name, a tab, the text.
    QString EntryText() const { return fileName + QLatin1Char('\t') + text; }
};

// Whether the search text occurs in text, the case of A-Z ignored (other
// letters, accented ones included, compared as they are). An empty search text
// matches nothing.
bool SearchTextMatches(const QString &search, const QString &text);

// The display text of a raw agenda line as TAgendaRec gives it (the start
// date, three blanks, the label; an Easter-relative start resolved against
// easterYear), both in Windows-1252 as in the file, into out, which is reused
// from line to line; false, out untouched, for a comment line.
bool ReadDisplayText(QByteArrayView line, int easterYear, QByteArray &out);

// What the editor is opened with on a result.
struct TEditorTarget {
    int fileIndex = 0; // in the agenda file list ("Agenda.txt" 0, "Agenda0.txt" 1 ...)
    QString line;      // the raw line
};

enum class TDeleteOutcome {
    NotSelected, // no entry: "Aucun événement n'est sélectionné."
    NotEditable, // a line of the program folder: nothing happens
    NotFound,    // no longer in its file: the not-found message
    Unreadable,  // its file cannot be read whole now: its message, nothing written
    Declined,    // "&Non"
    Failed,      // the save failed (its message was shown): the file is as it was
    Outdated,    // another program took the line away while the question was shown: said, nothing written
    Deleted,
};

class TEventSearch {
public:
    // The agenda files are looked for in dataPath (DataFolder), the shared
    // agenda and the saints file in programDir.
    TEventSearch(QString dataPath, QString programDir);

    // Replaces the lines loaded and the results. Missing agenda files are
    // skipped; one that cannot be read contributes what was read, silently. A
    // saints file that cannot be read shows its message; the entries found
    // before stay. With neither criterion the list stays empty.
    void Search(const TSearchCriteria &criteria);

    const std::vector<TSearchEntry> &Entries() const { return m_entries; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    // "0 élément", "1 élément", "5 éléments".
    QString CountLabel() const;
    bool IsEditable(int entry) const;
    // The lines loaded by the last search, every file's, in file order.
    int LoadedLineCount() const { return static_cast<int>(m_lines.size()); }
    QString LoadedLine(int reference) const;
    const QString &LoadedLineFile(int reference) const;

    // The editor on an editable entry: its file's index in the agenda file
    // list (0 when its name is not there) and its raw line. Nothing for an
    // entry that is not editable; for no entry (-1), the message "Aucun
    // événement n'est sélectionné." and nothing.
    std::optional<TEditorTarget> EditorTarget(int entry) const;

    // Removes the first line of the entry's file equal to its raw line, after
    // the warning "Confirmez-vous la suppression de l'événement "…" ?" (a line
    // no longer there: "L'événement "…" n'a pas été trouvé."). The file is
    // read afresh and saved with its ".bak" copy; a file left empty is
    // deleted. Its remanent entries are forgotten once the file is saved;
    // beforeStoreChange runs first. A file that cannot be read whole now is
    // not written (that would cut off what was not read). What another
    // program writes into the file while the question is shown is kept: the
    // line is deleted from the file as it is then, or when it is no longer
    // there nothing is written ("Le fichier ... a été modifié par un autre
    // programme ; l'événement n'a pas été supprimé.").
    TDeleteOutcome Delete(int entry, TREventList &store, const std::function<void()> &beforeStoreChange = {});

private:
    struct TFile {
        QString path;
        QString name;
        QByteArray bytes; // as read, up to a Ctrl-Z
        bool editable = false;
    };
    // A loaded line: where its bytes are in its file's.
    struct TLine {
        qsizetype offset = 0;
        qsizetype length = 0;
        int file = 0;
    };
    void loadFile(const QString &path, bool editable);
    QByteArrayView lineBytes(const TLine &line) const;
    void searchSaints(const TSearchCriteria &criteria);

    QString m_dataPath;
    QString m_programDir;
    std::vector<TFile> m_files;
    std::vector<TLine> m_lines;
    std::vector<TSearchEntry> m_entries;
};

} // namespace agenda
