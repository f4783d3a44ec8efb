#pragma once

// The event wizard below its window: the five pages and the way between them,
// what each page asks before it lets the user on, the name-day look-up in the
// saints file, the summary of the last page and the agenda line it builds for
// a birthday or a name day. The window (ui/dialogs/form_wizard.h) shows the
// pages and hands the typed values in.
//
//   page 0  welcome (and, opened from the main window, the agenda file to add to)
//   page 1  kind: a birthday or a name day
//   page 2  birthday: name, day, month, year of birth, warning level
//   page 3  name day: first name, name, the day found in the saints file, level
//   page 4  summary; "Terminer"

#include "core/agenda/saints_file.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace agenda {

inline const QString kWizardCaption = QStringLiteral("Assistant Ajout d'un événement");

// The entries of both level lists, index = level: "Le jour même", "1 jour" ...
// "10 jours"; the lists start on "10 jours".
QStringList WizardLevelEntries();
inline constexpr int kWizardDefaultLevel = 10;

// The birth date typed in three boxes, each read by its leading number: day and
// month in two digits, the year through ExpandYear (below 50 gives 20xx, 50 to
// 100 19xx; nothing typed reads as 0, so 2000) cut to four digits, joined by
// "/".
QString BirthDateText(const QString &day, const QString &month, const QString &year);
// Whether the date text is a valid DD/MM/YYYY date.
bool IsValidBirthDate(const QString &dateText);

// The lines the wizard builds: eleven quoted fields (no end year), the typed
// names as they are, a double quote in them doubled; a line end or a Ctrl-Z
// becomes a blank, since either would split the line in the file.
//   birthday  "DD","MM","YYYY","???","01A","L","","","Anniversaire de N ! [A-YYYY] ans.","",""
//   name day  "DD","MM","????","???","???","L","","","Fête de P F !","",""
QString BirthdayLine(const QString &name, const QString &dateText, int level);
QString NameDayLine(const QString &firstName, const QString &name, const QString &dateText, int level);

// The summary of the last page; lines end with CR LF.
QString BirthdaySummary(const QString &name, const QString &dateText, const QString &levelText);
QString NameDaySummary(const QString &firstName, const QString &name, const QString &dateText,
                       const QString &levelText);

// One day of the saints file whose names hold the first name looked for.
struct TNameDay {
    QString day, month, names;
    // The entry of the result list: day + "/" + month + " - " + names.
    QString EntryText() const;
    // day + "/" + month.
    QString DateText() const;
};
// The days of the saints file whose names, put through UpperNoAccent, hold the
// first name without its blanks put through UpperNoAccent ("hélène" finds
// "Ste Hélène"; "Élodie" is not folded on its capital). A blank first name
// finds nothing.
std::vector<TNameDay> FindNameDays(const std::vector<TSaintsLine> &saints, const QString &firstName);

enum class TWizardKind { None, Birthday, NameDay };
// The control that receives the focus after a step.
enum class TWizardControl { None, FileList, AnniNom, Jour, FetePrenom, FeteListe };

// What the window's controls hold when the user goes on.
struct TWizardInputs {
    int fileIndex = -1;   // selection of the file list; -1 for none
    bool birthday = true; // "Un anniversaire" chosen, else "Une fête"
    QString anniNom, jour, mois, annee;
    int anniLevel = kWizardDefaultLevel;
    QString fetePrenom, feteNom;
    int feteEntry = -1; // selection of the name-day list; -1 for none
    int feteLevel = kWizardDefaultLevel;
};

class TEventWizard {
public:
    // fileListShown: opened from the main window, page 0 asks for a file.
    explicit TEventWizard(bool fileListShown) : m_fileListShown(fileListShown) {}

    int Page() const { return m_page; }
    TWizardKind Kind() const { return m_kind; }
    bool FileListShown() const { return m_fileListShown; }
    // The bottom bar: "< Précédent" is disabled on page 0 only; the other
    // button reads "Terminer" on the last page, "Suivant >" elsewhere.
    bool PreviousEnabled() const { return m_page != 0; }
    QString NextCaption() const;

    // "Suivant >" / "Terminer": goes to the next page when the current one
    // is complete; otherwise shows why (a plain message box) and stays. The
    // control to focus: the offending one, or the page's first field.
    TWizardControl Next(const TWizardInputs &inputs);
    // "Terminer" was accepted: the wizard ends with OK.
    bool Finished() const { return m_finished; }
    // "< Précédent": page 4 goes back to the page of the kind chosen.
    void Previous();

    // The date text of the birthday or of the name day, once its page passed.
    const QString &DateText() const { return m_dateText; }
    // Page 4's text for the values given.
    QString Summary(const TWizardInputs &inputs) const;
    // The agenda line, for the caller once Finished().
    QString Line(const TWizardInputs &inputs) const;

    // "Cliquez ici pour chercher la date de la fête": the days of the saints
    // file at saintsPath for the first name. A file that cannot be read shows
    // its message; nothing found shows "Aucune fête n'a été trouvée !".
    void LookUpNameDay(const QString &saintsPath, const QString &firstName);
    const std::vector<TNameDay> &NameDays() const { return m_nameDays; }

private:
    bool m_fileListShown;
    int m_page = 0;
    TWizardKind m_kind = TWizardKind::None;
    bool m_finished = false;
    QString m_dateText;
    std::vector<TNameDay> m_nameDays;
};

} // namespace agenda
