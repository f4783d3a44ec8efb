// The event wizard window driven offscreen: its pages and buttons, what each
// page refuses and where the focus goes, the name-day look-up, going back
// without losing what was typed, its two callers, and a birthday added from
// the main window down to the saved file.

#include "accessibility_check.h"
#include "modal_helper.h"
#include "widget_lookup.h"
#include "window_fixture.h"

#include "core/common/text_file.h"
#include "support/test_support.h"
#include "ui/dialogs/form_config_agenda.h"
#include "ui/dialogs/form_wizard.h"
#include "ui/main/form_parts.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>

namespace agenda::test {
namespace {

// The birthday page filled in, as if typed (QTest types ASCII only).
void TypeBirthday(const TFormWizard &wizard, const QString &name, const QString &day, const QString &month,
                  const QString &year)
{
    const std::pair<const char *, const QString &> fields[] = {
        {"EditAnniNom", name}, {"EditJour", day}, {"EditMois", month}, {"EditAnnee", year}};
    for (const auto &[control, text] : fields)
        if (auto *edit = Child<QLineEdit>(&wizard, QString::fromLatin1(control)))
            edit->setText(text);
}

class WizardWindow : public testing::Test {
protected:
    WizardWindow()
    {
        saints = program.writeLines(QStringLiteral("Agenda_ST.txt"),
                                    {QStringLiteral(R"("18","08","????","???","ST","Ste Hélène")"),
                                     QStringLiteral(R"("22","10","????","???","ST","Ste Élodie")")});
        data.writeLines(QStringLiteral("Agenda2.txt"), {QStringLiteral("; vide")});
    }
    TFormWizard &open(bool fileList)
    {
        form = std::make_unique<TFormWizard>(data.path(), fileList, saints);
        form->show();
        QApplication::setActiveWindow(form.get());
        return *form;
    }
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return Child<T>(form.get(), QString::fromLatin1(name));
    }
    int page() const { return child<QStackedWidget>("PageControl1")->currentIndex(); }
    void next() const { QTest::mouseClick(child<QPushButton>("ButtonSuiv"), Qt::LeftButton); }
    void previous() const { QTest::mouseClick(child<QPushButton>("ButtonPrec"), Qt::LeftButton); }
    // As if typed (QTest types ASCII only).
    void type(const char *name, const QString &text) const { child<QLineEdit>(name)->setText(text); }
    void birthday(const QString &name, const QString &day, const QString &month, const QString &year) const
    {
        TypeBirthday(*form, name, day, month, year);
    }

    TempFolder program;
    TempFolder data;
    QString saints;
    RecordingMessages messages;
    std::unique_ptr<TFormWizard> form;
};

TEST_F(WizardWindow, OpensOnItsWelcomePageWithTheButtonsOfPageZero)
{
    open(true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Assistant Ajout d'un événement"));
    EXPECT_EQ(form->width(), 547);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(child("ButtonPrec")->isEnabled());
    EXPECT_EQ(child<QPushButton>("ButtonSuiv")->text(), QStringLiteral("Suivant >"));
    auto *files = child<QListWidget>("ListBoxAgendaFile");
    EXPECT_TRUE(files->isVisible());
    ASSERT_EQ(files->count(), 11);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("Agenda.txt  (vide)"));
    EXPECT_EQ(files->item(3)->text(), QStringLiteral("Agenda2.txt"));
    for (const char *levels : {"ComboBoxAnniNiveau", "ComboBoxFeteNiveau"}) {
        auto *c = child<QComboBox>(levels);
        ASSERT_EQ(c->count(), 11);
        EXPECT_EQ(c->itemText(0), QStringLiteral("Le jour même"));
        EXPECT_EQ(c->currentText(), QStringLiteral("10 jours"));
    }
    EXPECT_TRUE(child<QRadioButton>("RadioButtonAnniversaire")->isChecked());
    EXPECT_FALSE(child("RadioButtonRendezVous")->isEnabled());
    EXPECT_FALSE(child("RadioButtonCyclique")->isEnabled());
}

TEST_F(WizardWindow, FromTheMainWindowPageZeroWantsAFile)
{
    open(true);
    next();
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Veuillez sélectionner un fichier !")});
    EXPECT_EQ(QApplication::focusWidget(), child("ListBoxAgendaFile"));
    child<QListWidget>("ListBoxAgendaFile")->setCurrentRow(3);
    next();
    EXPECT_EQ(page(), 1);
    EXPECT_TRUE(child("ButtonPrec")->isEnabled());
}

TEST_F(WizardWindow, FromTheEditorThereIsNoFileListAndPageZeroPasses)
{
    open(false);
    EXPECT_FALSE(child("ListBoxAgendaFile")->isVisible());
    next();
    EXPECT_EQ(page(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WizardWindow, ABirthdayTypedThroughThePages)
{
    open(false);
    next();
    next();
    ASSERT_EQ(page(), 2);
    EXPECT_EQ(QApplication::focusWidget(), child("EditAnniNom"));
    birthday(QStringLiteral("Paul \"Polo\" Martin"), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("82"));
    child<QComboBox>("ComboBoxAnniNiveau")->setCurrentIndex(3);
    next();
    ASSERT_EQ(page(), 4);
    EXPECT_EQ(child<QPushButton>("ButtonSuiv")->text(), QStringLiteral("Terminer"));
    EXPECT_TRUE(child("ButtonPrec")->isEnabled());
    EXPECT_EQ(child<QLabel>("RzLabelResult")->text(),
              QStringLiteral("Nom : Paul \"Polo\" Martin\n\nDate de naissance : 05/03/1982\n\nNiveau : 3 jours"));
    next();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->Line(), QStringLiteral(R"("05","03","1982","???","01A","3","","","Anniversaire de Paul ""Polo"" )"
                                           R"(Martin ! [A-1982] ans.","","")"));
    EXPECT_EQ(form->FileIndex(), -1);
}

TEST_F(WizardWindow, TheBirthdayPageRefusesAnImpossibleDateAndABlankName)
{
    open(false);
    next();
    next();
    birthday(QStringLiteral("   "), QStringLiteral("31"), QStringLiteral("4"), QStringLiteral("1990"));
    next();
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(QApplication::focusWidget(), child("EditAnniNom"));
    type("EditAnniNom", QStringLiteral("Léa"));
    next();
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(QApplication::focusWidget(), child("EditJour"));
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("Veuillez saisir le nom et le prénom de la personne..."),
                           QStringLiteral("Veuillez saisir correctement la date de naissance de la personne...")}));
    type("EditJour", QStringLiteral("30"));
    next();
    EXPECT_EQ(page(), 4);
}

TEST_F(WizardWindow, ANameDayIsLookedUpInTheSaintsFile)
{
    open(false);
    next();
    child<QRadioButton>("RadioButtonFete")->setChecked(true);
    next();
    ASSERT_EQ(page(), 3);
    EXPECT_EQ(QApplication::focusWidget(), child("EditFetePrenom"));
    EXPECT_FALSE(child("ButtonFeteCherche")->isEnabled());
    next();
    EXPECT_EQ(QApplication::focusWidget(), child("EditFetePrenom"));
    type("EditFetePrenom", QStringLiteral("zébulon"));
    EXPECT_TRUE(child("ButtonFeteCherche")->isEnabled());
    QTest::mouseClick(child<QPushButton>("ButtonFeteCherche"), Qt::LeftButton);
    EXPECT_EQ(child<QListWidget>("ListBoxFeteListe")->count(), 0);
    next();
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(QApplication::focusWidget(), child("ListBoxFeteListe"));
    type("EditFetePrenom", QStringLiteral("hélène"));
    type("EditFeteNom", QStringLiteral("Durand"));
    QTest::mouseClick(child<QPushButton>("ButtonFeteCherche"), Qt::LeftButton);
    auto *found = child<QListWidget>("ListBoxFeteListe");
    ASSERT_EQ(found->count(), 1);
    EXPECT_EQ(found->item(0)->text(), QStringLiteral("18/08 - Ste Hélène"));
    found->setCurrentRow(0);
    child<QComboBox>("ComboBoxFeteNiveau")->setCurrentIndex(0);
    next();
    ASSERT_EQ(page(), 4);
    EXPECT_EQ(child<QLabel>("RzLabelResult")->text(),
              QStringLiteral("Nom : hélène Durand\n\nDate de la fête : 18/08\n\nNiveau : Le jour même"));
    EXPECT_EQ(form->Line(),
              QStringLiteral(R"("18","08","????","???","???","0","","","Fête de hélène Durand !","","")"));
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("Veuillez saisir le prénom de la personne..."),
                           QStringLiteral("Aucune fête n'a été trouvée !"),
                           QStringLiteral("Veuillez sélectionner une ligne dans la liste des fêtes...")}));
}

TEST_F(WizardWindow, PreviousOnTheLastPageKeepsEverythingTyped)
{
    open(true);
    child<QListWidget>("ListBoxAgendaFile")->setCurrentRow(3);
    next();
    next();
    birthday(QStringLiteral("Paul"), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("82"));
    next();
    ASSERT_EQ(page(), 4);
    previous();
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(child<QPushButton>("ButtonSuiv")->text(), QStringLiteral("Suivant >"));
    EXPECT_EQ(child<QLineEdit>("EditAnniNom")->text(), QStringLiteral("Paul"));
    EXPECT_EQ(child<QLineEdit>("EditAnnee")->text(), QStringLiteral("82"));
    previous();
    previous();
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(child("ButtonPrec")->isEnabled());
    EXPECT_EQ(child<QListWidget>("ListBoxAgendaFile")->currentRow(), 3);
    next();
    next();
    next();
    EXPECT_EQ(page(), 4);
    next();
    EXPECT_EQ(form->FileIndex(), 3);
}

TEST_F(WizardWindow, EscapeCancels)
{
    open(false);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WizardWindow, EveryControlIsReachedByTabAndNamed)
{
    open(true);
    const QStringList problems =
        NamedControlProblems(form.get(), {"ListBoxAgendaFile", "RadioButtonAnniversaire", "RadioButtonFete",
                                          "EditAnniNom", "EditJour", "EditMois", "EditAnnee", "ComboBoxAnniNiveau",
                                          "EditFetePrenom", "EditFeteNom", "ButtonFeteCherche", "ListBoxFeteListe",
                                          "ComboBoxFeteNiveau", "ButtonPrec", "ButtonSuiv", "Button3"});
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// --- Its callers ------------------------------------------------------------------

// A birth date, so that the start goes straight to the window and not to the
// preferences first.
class WizardFromWindow : public WindowTest {
protected:
    WizardFromWindow() { params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12); }
};

// The wizard button, a file, "Un anniversaire", the birth date, "Terminer":
// the editor opens on that file with the line added, and saving puts it in.
TEST_F(WizardFromWindow, ABirthdayGoesIntoTheChosenFileThroughTheEditor)
{
    data.writeLines(QStringLiteral("Agenda2.txt"), {QStringLiteral("; la famille")});
    RecordingMessages messages;
    TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
    bool mainVisibleInWizard = false;
    QString editorFile;
    QString editorRow;
    bool modified = false;
    WhenShown<TFormWizard>([&](TFormWizard &wizard) {
        mainVisibleInWizard = w.isVisible();
        wizard.findChild<QListWidget *>(QStringLiteral("ListBoxAgendaFile"))->setCurrentRow(3);
        auto *next = wizard.findChild<QPushButton *>(QStringLiteral("ButtonSuiv"));
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        TypeBirthday(wizard, QStringLiteral("Léa"), QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("99"));
        QTest::mouseClick(next, Qt::LeftButton);
        WhenShown<TFormConfigAgenda>([&](TFormConfigAgenda &editor) {
            editorFile = editor.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText();
            auto *list = editor.findChild<QListView *>(QStringLiteral("RzCheckList1"));
            editorRow = list->currentIndex().data().toString();
            modified = editor.Editor().Modified();
            messages.answers = {TAnswer::Yes};
            QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        QTest::mouseClick(next, Qt::LeftButton);
    });
    QTest::mouseClick(child("SpeedButtonWizard"), Qt::LeftButton);
    EXPECT_TRUE(mainVisibleInWizard);
    EXPECT_EQ(editorFile, QStringLiteral("Agenda2.txt"));
    EXPECT_EQ(editorRow, QStringLiteral("04/07/1999   Anniversaire de Léa ! [A-1999] ans."));
    EXPECT_TRUE(modified);
    EXPECT_EQ(ReadTextLines(data.file(QStringLiteral("Agenda2.txt"))),
              QStringList({QStringLiteral("; la famille"),
                           QStringLiteral(R"("04","07","1999","???","01A","10","","","Anniversaire de Léa ! )"
                                          R"([A-1999] ans.","","")")}));
    EXPECT_TRUE(w.isVisible());
}

// Installed system-wide: the program folder cannot be written and DataPath is
// empty. The user's first event, through the wizard and the editor, goes to
// the user's own data folder, made by that save; no error, nothing written
// beside the program.
TEST_F(WizardFromWindow, ASystemInstallsFirstEventGoesToTheUsersDataFolder)
{
    params.General.DataPath.clear();
    const QByteArray xdgDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.file(QStringLiteral("share"))));
    const QString own = data.file(QStringLiteral("share/Velquor/Agenda/Agenda.txt"));
    {
        const ReadOnlyFolder readOnly(program.path());
        if (!readOnly.Active()) {
            qputenv("XDG_DATA_HOME", xdgDataHome);
            GTEST_SKIP() << readOnly.Error().toStdString();
        }
        RecordingMessages messages;
        open(at(10, 15, 30), DefaultFormParts());
        QStringList files;
        WhenShown<TFormWizard>([&](TFormWizard &wizard) {
            auto *list = wizard.findChild<QListWidget *>(QStringLiteral("ListBoxAgendaFile"));
            for (int i = 0; i < list->count(); ++i)
                files << list->item(i)->text();
            list->setCurrentRow(0);
            auto *next = wizard.findChild<QPushButton *>(QStringLiteral("ButtonSuiv"));
            QTest::mouseClick(next, Qt::LeftButton);
            QTest::mouseClick(next, Qt::LeftButton);
            TypeBirthday(wizard, QStringLiteral("Léa"), QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("99"));
            QTest::mouseClick(next, Qt::LeftButton);
            WhenShown<TFormConfigAgenda>([&](TFormConfigAgenda &editor) {
                messages.answers = {TAnswer::Yes};
                QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
                // A failed save keeps the editor open; leave it without saving.
                if (editor.isVisible()) {
                    messages.answers = {TAnswer::No};
                    editor.reject();
                }
            });
            QTest::mouseClick(next, Qt::LeftButton);
        });
        QTest::mouseClick(child("SpeedButtonWizard"), Qt::LeftButton);
        ASSERT_FALSE(files.isEmpty());
        EXPECT_EQ(files.front(), QStringLiteral("Agenda.txt  (vide)"));
        for (const QString &text : messages.texts())
            EXPECT_FALSE(text.startsWith(QStringLiteral("L'erreur ["))) << text.toStdString();
    }
    qputenv("XDG_DATA_HOME", xdgDataHome);
    EXPECT_EQ(ReadTextLines(own),
              QStringList({QStringLiteral(R"("04","07","1999","???","01A","10","","","Anniversaire de Léa ! )"
                                          R"([A-1999] ans.","","")")}));
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("Agenda.txt"))));
}

TEST_F(WizardFromWindow, TheEditorsWizardButtonAppendsTheLineItBuilt)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {QStringLiteral("; la famille")});
    program.writeLines(QStringLiteral("Agenda_ST.txt"),
                       {QStringLiteral(R"("18","08","????","???","ST","Ste Hélène")")});
    RecordingMessages messages;
    open(at(10, 15, 30), DefaultFormParts());
    QString added;
    bool fileListShown = true;
    WhenShown<TFormConfigAgenda>([&](TFormConfigAgenda &editor) {
        WhenShown<TFormWizard>([&](TFormWizard &wizard) {
            fileListShown = wizard.findChild<QListWidget *>(QStringLiteral("ListBoxAgendaFile"))->isVisible();
            auto *next = wizard.findChild<QPushButton *>(QStringLiteral("ButtonSuiv"));
            QTest::mouseClick(next, Qt::LeftButton);
            wizard.findChild<QRadioButton *>(QStringLiteral("RadioButtonFete"))->setChecked(true);
            QTest::mouseClick(next, Qt::LeftButton);
            wizard.findChild<QLineEdit *>(QStringLiteral("EditFetePrenom"))->setText(QStringLiteral("Hélène"));
            QTest::mouseClick(wizard.findChild<QPushButton *>(QStringLiteral("ButtonFeteCherche")), Qt::LeftButton);
            wizard.findChild<QListWidget *>(QStringLiteral("ListBoxFeteListe"))->setCurrentRow(0);
            QTest::mouseClick(next, Qt::LeftButton);
            QTest::mouseClick(next, Qt::LeftButton);
        });
        QTest::mouseClick(editor.findChild<QToolButton *>(QStringLiteral("SpeedButtonWizard")), Qt::LeftButton);
        added = editor.findChild<QListView *>(QStringLiteral("RzCheckList1"))->currentIndex().data().toString();
        messages.answers = {TAnswer::No};
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(child("SpeedButtonAgenda"), Qt::LeftButton);
    EXPECT_FALSE(fileListShown);
    EXPECT_EQ(added, QStringLiteral("18/08/????   Fête de Hélène  !"));
}

} // namespace
} // namespace agenda::test
