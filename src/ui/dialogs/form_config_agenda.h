#pragma once

// "Configuration des événements" (TFormConfigAgenda): the agenda file editor.
// One agenda file of the data folder as a list of lines with tick boxes
// (comments unticked, in green), and below it the fields of the selected line;
// changing a field enters editing ("&Modifier", "&Ajouter", "Annuler"). The
// rules are the model's (core/editing/agenda_editor.h); the window shows it and turns
// its controls into calls.
//
// Opened by the main window (its agenda button and Ctrl+N, the agenda list's
// "Modifier l'événement" and "Ajouter…" entries, the wizard, the calendar)
// and by the search window, always through ShowAgendaEditor. Whoever opens it
// hides itself meanwhile (the main window's runner does).
//
// Controls by object name (the tests find them so):
//   ComboBox1     the agenda file chooser
//   SpeedButton6  empties the file shown ("Vide le fichier Agenda")
//   RzCheckList1  the file's lines, events ticked, comments unticked
//   SpeedButton1  adds an empty comment line
//   RzPanel1      the tinted panel of the selected line's fields
//   RzPanel2      the panel of the edit buttons "&Modifier", "&Ajouter", "Annuler"
//   BitBtn1       "&Fermer"

#include "core/editing/agenda_editor.h"
#include "settings/params.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;

namespace agenda {

class TClickLabel;
class TLineListModel;

// What the editor opens besides itself.
struct TConfigAgendaParts {
    // The event wizard without its file list; true for "Terminer", with the
    // line it built. Without it the wizard button is disabled.
    std::function<bool(QWidget *parent, QString &line)> wizard;
};

// The modal result of the editor: it closes only by "&Fermer", its close box
// or Escape, all "Cancel".
inline constexpr int kEditorClosed = 2;

class TFormConfigAgenda : public QDialog {
    Q_OBJECT
public:
    TFormConfigAgenda(TParams &params, TConfigAgendaParts parts = {}, QWidget *parent = nullptr);
    ~TFormConfigAgenda() override;

    // The place and size remembered (or the screen's centre), the file of the
    // file index (-1: the first that exists) with line selected or added.
    void Open(const TEditorMemory &memory, int fileIndex, const QString &line, TEditorOpening opening);
    // Size, place and file index, for the next opening.
    void Remember(TEditorMemory &memory) const;

    TAgendaEditor &Editor() { return m_editor; }

    // Handlers, named after their control and its event
    // (RzToolbarButtonDeleteEventClick: SpeedButtonDeleteEvent's click).
    void ComboBox1Change(int index);
    void RzCheckList1Click(int row);
    void RzCheckList1Change(int row, bool ticked);
    void BitBtnOKClick();
    void BitBtnAjouterClick();
    void BitBtnAnnulerClick();
    void SpeedButton1Click();
    void SpeedButtonWizardClick();
    void SpeedButtonLineUpClick();
    void SpeedButtonLineDownClick();
    void RzToolbarButtonDeleteEventClick();
    void SpeedButtonPurgerClick();
    void SpeedButton6Click();
    void LabelCommClick();
    void CheckBoxJSemaineClick();
    void CheckBoxCycleClick();
    // After every change of a field by the user: the match test.
    void FieldChanged();

    // "&Fermer", the close box and Escape: asks to apply a line being edited,
    // then to save; stays open when the user chose to wait or the save
    // failed.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildFieldPanel();
    QWidget *buildEditButtons();
    void fillChooser();
    void fillLevels(int extraLevel);
    void showLevelFont();
    TEditorFields readFields() const;
    // The selected line in the fields (the loading flag on meanwhile).
    void showLine();
    // The list after a change: its lines, the selection, the states.
    void showList(bool whole);
    void updateStates();
    void showFolder();

    TParams &m_params;
    TConfigAgendaParts m_parts;
    TAgendaEditor m_editor;
    TLineListModel *m_lines = nullptr;
    bool m_loading = false;

    // Top row.
    QComboBox *ComboBox1 = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QLabel *LabelChemin = nullptr;
    // The list and its buttons.
    QListView *RzCheckList1 = nullptr;
    QToolButton *SpeedButtonLineUp = nullptr;
    QToolButton *SpeedButtonLineDown = nullptr;
    QToolButton *SpeedButtonWizard = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButtonDeleteEvent = nullptr;
    QToolButton *SpeedButtonPurger = nullptr;
    // The field panel.
    QFrame *RzPanel1 = nullptr;
    QLabel *LabelType = nullptr;
    QLineEdit *EditLibelle = nullptr;
    QList<QWidget *> m_eventOnly;
    QComboBox *ComboBoxNiveau = nullptr;
    QLabel *LabelAvance = nullptr;
    QCheckBox *CheckBoxN = nullptr;
    QCheckBox *CheckBoxD = nullptr;
    QCheckBox *CheckBoxR = nullptr;
    QLineEdit *EditDate = nullptr;
    QCheckBox *CheckBoxJSemaine = nullptr;
    QLineEdit *EditJSemaineVal = nullptr;
    QComboBox *ComboBoxJour = nullptr;
    QCheckBox *CheckBoxJSemaineFE = nullptr;
    QLineEdit *EditDateFin = nullptr;
    QCheckBox *CheckBoxCycle = nullptr;
    QLineEdit *EditCycleVal = nullptr;
    QComboBox *ComboBoxCycleType = nullptr;
    TClickLabel *LabelComm = nullptr;
    QLineEdit *EditCmd = nullptr;
    QCheckBox *CheckBoxX = nullptr;
    QCheckBox *CheckBoxO = nullptr;
    QCheckBox *CheckBoxW = nullptr;
    // The edit buttons.
    QFrame *RzPanel2 = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnAjouter = nullptr;
    QPushButton *BitBtnAnnuler = nullptr;
    QPushButton *BitBtn1 = nullptr;
};

// Opens the editor modally over owner on the settings' data folder and
// remanent store and returns its modal result (kEditorClosed). memory gives
// and receives the size, place and last file; beforeStoreChange runs before
// the editor changes the remanent store.
int ShowAgendaEditor(QWidget *owner, TParams &params, TEditorMemory &memory, int fileIndex, const QString &line,
                     TEditorOpening opening, const std::function<void()> &beforeStoreChange = {},
                     const TConfigAgendaParts &parts = {});

} // namespace agenda
