#pragma once

// "Assistant Ajout d'un événement" (TFormWizard): builds the agenda line of a
// birthday or a name day in five pages, for a user who does not know the line
// format. The rules are TEventWizard's (core/editing/wizard_lines.h); the window shows
// its pages and hands it what was typed. It writes no file: its caller adds
// the line it built.
//
// Opened by the main window (its wizard button and Ctrl+W), with the list of
// agenda files on its first page, and by the agenda editor's wizard button,
// without it. Either way it is run by ShowEventWizard.
//
// Controls by object name (the tests find them so):
//   PageControl1  the five pages
//   Button3       "Annuler"

#include "core/editing/wizard_lines.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace agenda {

class TFormWizard : public QDialog {
    Q_OBJECT
public:
    // dataPath: where the agenda files of the file list are looked for (the
    // missing ones marked "  (vide)"); saintsPath: the saints file the name
    // days are looked up in.
    TFormWizard(const QString &dataPath, bool showFileList, const QString &saintsPath, QWidget *parent = nullptr);

    // Once it ended with "Terminer": the file chosen on page 0 (-1 without the
    // list) and the line built.
    int FileIndex() const;
    QString Line() const;
    const TEventWizard &Wizard() const { return m_wizard; }

    // Handlers, named after their control and its event.
    void ButtonSuivClick();
    void ButtonPrecClick();
    void ButtonFeteChercheClick();

private:
    QWidget *buildWelcomePage(const QString &dataPath);
    QWidget *buildKindPage();
    QWidget *buildBirthdayPage();
    QWidget *buildNameDayPage();
    QWidget *buildEndPage();
    TWizardInputs inputs() const;
    // The page of the wizard shown, the buttons set for it.
    void showPage();
    void focus(TWizardControl control);

    TEventWizard m_wizard;
    QString m_saintsPath;

    QStackedWidget *PageControl1 = nullptr;
    QListWidget *ListBoxAgendaFile = nullptr;
    QRadioButton *RadioButtonAnniversaire = nullptr;
    QRadioButton *RadioButtonFete = nullptr;
    QLineEdit *EditAnniNom = nullptr;
    QLineEdit *EditJour = nullptr;
    QLineEdit *EditMois = nullptr;
    QLineEdit *EditAnnee = nullptr;
    QComboBox *ComboBoxAnniNiveau = nullptr;
    QLineEdit *EditFetePrenom = nullptr;
    QLineEdit *EditFeteNom = nullptr;
    QPushButton *ButtonFeteCherche = nullptr;
    QListWidget *ListBoxFeteListe = nullptr;
    QComboBox *ComboBoxFeteNiveau = nullptr;
    QLabel *RzLabelResult = nullptr;
    QPushButton *ButtonPrec = nullptr;
    QPushButton *ButtonSuiv = nullptr;
    QPushButton *Button3 = nullptr;
};

// Runs the wizard modally over parent; true when it ended with "Terminer",
// with the line built and, when the file list was shown, the index of the file
// chosen in it (an index of the agenda file list, as the editor's chooser
// takes it).
bool ShowEventWizard(QWidget *parent, const QString &dataPath, bool showFileList, int &fileIndex, QString &line);

} // namespace agenda
