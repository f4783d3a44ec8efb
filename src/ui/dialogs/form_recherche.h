#pragma once

// "Recherche d'un événement" (TFormRecherche): finds agenda lines by a word,
// by a date, or by either, in every agenda file of the data folder and, on
// request, in the shared agenda and the saints file of the program folder.
// From an event of the user's own files it opens the agenda editor on its line
// or deletes the line. The rules are TEventSearch's (core/editing/event_search.h); the
// window shows them.
//
// The results are a model over the search's entries in a QTableView of
// uniform rows: ten thousand of them show at once.
//
// Opened by the main window (its search button and Ctrl+F), which hides
// itself meanwhile, through ShowEventSearch. The window hides itself while the
// editor it opens is shown.
//
// Controls by object name (the tests find them so):
//   Label2            the count of results
//   RzTabbedListBox1  the results: the file's name and the event's text
//   BitBtn1           "&Fermer"

#include "core/editing/agenda_editor.h"
#include "core/editing/event_search.h"
#include "settings/params.h"
#include "ui/dialogs/form_config_agenda.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace agenda {

class TSearchResultModel;

// Opens the agenda editor over owner on a file index with a line selected.
using TSearchEditorOpener = std::function<void(QWidget *owner, int fileIndex, const QString &line)>;

class TFormRecherche : public QDialog {
    Q_OBJECT
public:
    // beforeStoreChange runs before a deletion changes the remanent store.
    TFormRecherche(TParams &params, TSearchEditorOpener openEditor, std::function<void()> beforeStoreChange = {},
                   QWidget *parent = nullptr);
    ~TFormRecherche() override;

    // The editor was opened from here or a line was deleted: the main window
    // refreshes its agenda.
    bool Changed() const { return m_changed; }
    const TEventSearch &Search() const { return m_search; }
    // The entry selected in the result list, -1 for none.
    int SelectedEntry() const;

    // Shows the window modally until it is closed. Unlike exec(), the window
    // may hide itself meanwhile (while the editor is open) without ending.
    void RunModal();

    // Handlers, named after their control and its event.
    void BitBtnSearchClick();
    void RzTabbedListBox1Click();
    void SpeedButtonAgendaClick();
    void SpeedButtonDeleteEventClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QFrame *buildCriteria();
    TSearchCriteria criteria() const;
    void showResults();

    TParams &m_params;
    TSearchEditorOpener m_openEditor;
    std::function<void()> m_beforeStoreChange;
    TEventSearch m_search;
    TSearchResultModel *m_results = nullptr;
    bool m_changed = false;

    QFrame *PanelCriteres = nullptr;
    QCheckBox *CheckBoxSearchDate = nullptr;
    QDateEdit *DateTimePickerDate = nullptr;
    QCheckBox *CheckBoxSearchText = nullptr;
    QLineEdit *EditText = nullptr;
    QCheckBox *CheckBoxOnlyAgenda = nullptr;
    QPushButton *BitBtnSearch = nullptr;
    QLabel *Label2 = nullptr;
    QToolButton *SpeedButtonAgenda = nullptr;
    QToolButton *SpeedButtonDeleteEvent = nullptr;
    QTableView *RzTabbedListBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
};

// Runs the search over owner on the settings' data folder and remanent store;
// a result opens the editor with memory (its place and last file) and
// editorParts. True when an agenda file may have changed.
bool ShowEventSearch(QWidget *owner, TParams &params, TEditorMemory &memory,
                     const std::function<void()> &beforeStoreChange = {}, const TConfigAgendaParts &editorParts = {});

} // namespace agenda
