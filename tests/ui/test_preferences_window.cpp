// The preferences window driven as a user would: what it shows on opening,
// coordinates typed with the user's decimal separator, a refused coordinate,
// "Annuler", the colour lists through "Custom", the sound boxes, the folder
// chooser, the time-zone help, the link; then the main window's start-up loop
// that asks for a birth date.

#include "widget_lookup.h"
#include "window_fixture.h"

#include "modal_helper.h"
#include "settings/preferences.h"
#include "settings/setting_values.h"
#include "ui/common/desktop.h"
#include "ui/common/window_helpers.h"
#include "ui/dialogs/colour_combo_box.h"
#include "ui/dialogs/font_combo_box.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/dialogs/form_rich_edit.h"
#include "ui/dialogs/form_version.h"
#include "ui/dialogs/frame_lon_lat.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QUrl>

#include <cerrno>

namespace agenda::test {
namespace {

// Every setting as text, to see that nothing changed.
QStringList settingsText(const TParams &p)
{
    QStringList out;
    for (const TSettingKey &k : SettingKeys())
        out << k.key + QLatin1Char('=') + SettingValueText(GetSetting(k, p));
    return out;
}

class PreferencesWindow : public testing::Test {
protected:
    PreferencesWindow()
    {
        SetProgramDir(program.path());
        TSettingsEnvironment env;
        env.userName = QStringLiteral("paul");
        DefaultSettings(params, env);
        params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
        params.AstroBio.Sujet[0].HeureNaiss = TDateTime(0.5);
        params.AstroBio.Sujet[1].DateNaiss = TDateTime::fromYmd(1975, 6, 1);
        params.AstroBio.Sujet[1].HeureNaiss = TDateTime(0.25);
        TClock::SetFixed(kNow);
    }
    ~PreferencesWindow() override
    {
        form.reset();
        SetUserDecimalPoint(std::nullopt);
        TClock::SetFixed(std::nullopt);
        SetProgramDir(QString());
        SetWebAddressOpener(nullptr);
    }

    static inline const TDateTime kNow = TDateTime(TDateTime::fromYmd(2024, 3, 12).serial() + 0.5);

    TFormParametre &open()
    {
        form = std::make_unique<TFormParametre>(params);
        form->show();
        return *form;
    }
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        return Child<T>(form.get(), name);
    }
    TFrameLonLat *frame(const char *name) const { return child<TFrameLonLat>(QString::fromLatin1(name)); }
    void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void clickOk() { QTest::mouseClick(child<QPushButton>(QStringLiteral("BitBtn1")), Qt::LeftButton); }
    void clickCancel() { QTest::mouseClick(child<QPushButton>(QStringLiteral("BitBtn2")), Qt::LeftButton); }

    TempFolder program;
    TParams params;
    std::unique_ptr<TFormParametre> form;
};

TEST_F(PreferencesWindow, OpensOnTheFirstTabShowingTheSettings)
{
    SetUserDecimalPoint(u',');
    params.RootKey = TRootKey::LocalMachine;
    TFormParametre &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Configuration d'AGENDA"));
    EXPECT_EQ(w.ActivePage(), 0);
    auto *tabs = child<QTabWidget>(QStringLiteral("PageControl1"));
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Général"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Ephéméride"));
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("Couleurs"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("LabelRKEY"))->text(), QStringLiteral("HKEY_LOCAL_MACHINE"));
    auto *module = child<QComboBox>(QStringLiteral("ComboBoxModule"));
    ASSERT_EQ(module->count(), 4);
    EXPECT_EQ(module->itemText(3), QStringLiteral("Calendrier et agenda"));
    EXPECT_EQ(module->currentIndex(), 0);
    // The defaults' first town is Paris, written with the French comma.
    EXPECT_EQ(frame("FrameVille1")->LongitudeEdit()->text(), QStringLiteral("2,333"));
    EXPECT_EQ(frame("FrameVille1")->LatitudeEdit()->text(), QStringLiteral("48,867"));
    EXPECT_EQ(frame("FrameVille1")->CityList()->currentText(), QStringLiteral("France, Paris"));
    EXPECT_EQ(frame("FrameSujet1")->CityList()->count(), 31);
    EXPECT_EQ(child<QDateEdit>(QStringLiteral("DateTimePickerNaiss"))->date(), QDate(1970, 3, 12));
    EXPECT_EQ(child<QTimeEdit>(QStringLiteral("RzTimePickerNaiss"))->time(), QTime(12, 0));
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("CheckBoxAlphaSort"))->isEnabled());
}

// Every control of the rules is in the window, of the kind the rules expect.
TEST_F(PreferencesWindow, EveryBoundControlIsThere)
{
    open();
    for (const TPreferenceControl &c : PreferenceControls()) {
        const QString name = c.control.section(QLatin1Char('/'), 0, 0);
        QWidget *w = form->findChild<QWidget *>(name);
        ASSERT_TRUE(w) << c.control.toStdString();
        bool right = false;
        switch (c.kind) {
        case TControlKind::Check:
        case TControlKind::ActiveSubject:
            right = qobject_cast<QCheckBox *>(w);
            break;
        case TControlKind::Spin:
            right = qobject_cast<QSpinBox *>(w);
            break;
        case TControlKind::Edit:
        case TControlKind::DataPath:
            right = qobject_cast<QLineEdit *>(w);
            break;
        case TControlKind::Longitude:
        case TControlKind::Latitude:
            right = qobject_cast<TFrameLonLat *>(w);
            break;
        case TControlKind::Colour:
            right = qobject_cast<TColourComboBox *>(w);
            break;
        case TControlKind::Font:
            right = qobject_cast<TFontNameComboBox *>(w);
            break;
        case TControlKind::Date:
            right = qobject_cast<QDateEdit *>(w);
            break;
        case TControlKind::Time:
            right = qobject_cast<QTimeEdit *>(w);
            break;
        case TControlKind::StartPanel:
            right = qobject_cast<QComboBox *>(w);
            break;
        }
        EXPECT_TRUE(right) << c.control.toStdString();
        auto *tabs = child<QTabWidget>(QStringLiteral("PageControl1"));
        EXPECT_TRUE(tabs->widget(static_cast<int>(c.tab))->isAncestorOf(w)) << c.control.toStdString();
    }
}

// A screen reader names every control a Tab reaches: its own text, a buddy
// label, or an accessible name.
TEST_F(PreferencesWindow, EveryFocusableControlHasAName)
{
    open();
    QSet<QWidget *> buddies;
    for (QLabel *l : form->findChildren<QLabel *>())
        if (l->buddy())
            buddies.insert(l->buddy());
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->inherits("QTabBar") || w->inherits("QTabWidget")
            || w->inherits("QAbstractScrollArea"))
            continue;
        if (w->parentWidget()
            && (w->parentWidget()->inherits("QAbstractSpinBox") || w->parentWidget()->inherits("QComboBox")))
            continue; // the edit inside a spin box or a list
        const auto *button = qobject_cast<QAbstractButton *>(w);
        const bool named =
            !w->accessibleName().isEmpty() || buddies.contains(w) || (button && !button->text().isEmpty());
        EXPECT_TRUE(named) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

TEST_F(PreferencesWindow, TypingCoordinatesSelectsTheCity)
{
    SetUserDecimalPoint(u',');
    open();
    TFrameLonLat *f = frame("FrameSujet2");
    type(f->LongitudeEdit(), QStringLiteral("2,3334"));
    type(f->LatitudeEdit(), QStringLiteral("48,8669"));
    EXPECT_EQ(f->CityList()->currentText(), QStringLiteral("France, Paris"));
    type(f->LongitudeEdit(), QStringLiteral("2,335"));
    EXPECT_EQ(f->CityList()->currentText(), QStringLiteral("Inconnue"));
    f->LatitudeEdit()->clear();
    type(f->LongitudeEdit(), QStringLiteral("2,333"));
    EXPECT_EQ(f->CityList()->currentText(), QStringLiteral("Inconnue")) << "an empty edit leaves the selection";
}

TEST_F(PreferencesWindow, ChoosingACityWritesItsCoordinates)
{
    SetUserDecimalPoint(u',');
    open();
    TFrameLonLat *f = frame("FrameVille2");
    f->CityList()->setFocus();
    QTest::keyClick(f->CityList(), Qt::Key_Down); // from Paris to the next row
    EXPECT_EQ(f->CityList()->currentText(), QStringLiteral("France, Pithiviers"));
    EXPECT_EQ(f->LongitudeEdit()->text(), QStringLiteral("2,25"));
    EXPECT_EQ(f->LatitudeEdit()->text(), QStringLiteral("48,167"));
    QTest::keyClick(f->CityList(), Qt::Key_Home);
    EXPECT_EQ(f->CityList()->currentText(), QStringLiteral("Inconnue"));
    EXPECT_EQ(f->LongitudeEdit()->text(), QStringLiteral("2,25")) << "Inconnue changes nothing";
}

struct SeparatorCase {
    const char *name;
    bool french;
    const char *typed;
    std::optional<double> stored; // nothing: refused
};

class PreferencesSeparator : public PreferencesWindow, public testing::WithParamInterface<SeparatorCase> {};

TEST_P(PreferencesSeparator, CoordinatesAreReadInTheUsersForm)
{
    RecordingMessages messages;
    if (GetParam().french)
        SetUserDecimalPoint(u',');
    else
        SetUserDecimalPoint(u'.');
    TFormParametre &w = open();
    type(frame("FrameSujet1")->LatitudeEdit(), QString::fromLatin1(GetParam().typed));
    clickOk();
    if (GetParam().stored) {
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(params.AstroBio.Sujet[0].LieuNaissLatitude, *GetParam().stored);
        EXPECT_TRUE(messages.shown.empty());
    } else {
        EXPECT_TRUE(w.isVisible()) << "the window stays open";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Agenda"));
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Latitude de naissance du sujet 1 : « ")));
        EXPECT_DOUBLE_EQ(params.AstroBio.Sujet[0].LieuNaissLatitude, 48.867);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesSeparator,
                         testing::Values(SeparatorCase{"FrenchComma", true, "43,616", 43.616},
                                         SeparatorCase{"FrenchPoint", true, "43.616", 43.616},
                                         SeparatorCase{"EnglishPoint", false, "43.616", 43.616},
                                         SeparatorCase{"EnglishCommaRefused", false, "43,616", std::nullopt},
                                         SeparatorCase{"LettersRefused", true, "43,6x", std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

// The refusal brings the user to the coordinate; "Annuler" then leaves every
// setting as it was, those stored before the faulty one included.
TEST_F(PreferencesWindow, RefusedCoordinateThenAnnulerChangesNothing)
{
    RecordingMessages messages;
    SetUserDecimalPoint(u',');
    const QStringList before = settingsText(params);
    TFormParametre &w = open();
    type(frame("FrameVille1")->LongitudeEdit(), QStringLiteral("7,75"));
    child<QCheckBox>(QStringLiteral("CheckBoxRunOnce"))->click();
    type(frame("FrameSujet2")->LongitudeEdit(), QStringLiteral("abc"));
    clickOk();
    ASSERT_EQ(messages.texts(),
              QStringList{QStringLiteral(
                  "Longitude de naissance du sujet 2 : « abc » n'est pas une valeur à virgule flottante correcte.")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.ActivePage(), 3);
    EXPECT_EQ(w.focusWidget(), frame("FrameSujet2")->LongitudeEdit());
    EXPECT_EQ(settingsText(params), before);
    clickCancel();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(settingsText(params), before);
}

TEST_F(PreferencesWindow, AnnulerStoresNothing)
{
    const QStringList before = settingsText(params);
    open();
    child<QSpinBox>(QStringLiteral("RzSpinEdit1"))->setValue(30);
    child<QCheckBox>(QStringLiteral("CheckBoxStayOnTop"))->click();
    child<QLineEdit>(QStringLiteral("EditNom"))->setText(QStringLiteral("Jacques"));
    child<TColourComboBox>(QStringLiteral("RzColorComboBox0"))->SetColour(RGBColor(255, 0, 0));
    child<QComboBox>(QStringLiteral("ComboBoxModule"))->setCurrentIndex(3);
    clickCancel();
    EXPECT_EQ(settingsText(params), before);
}

TEST_F(PreferencesWindow, OkStoresWhatTheControlsShow)
{
    open();
    child<QSpinBox>(QStringLiteral("RzSpinEdit1"))->setValue(30);
    child<QCheckBox>(QStringLiteral("CheckBoxStayOnTop"))->click();
    child<QLineEdit>(QStringLiteral("EditDataPath"))->setText(QStringLiteral("/home/paul/agenda"));
    child<QComboBox>(QStringLiteral("ComboBoxModule"))->setCurrentIndex(3);
    child<QCheckBox>(QStringLiteral("CheckBoxUseSujet2"))->click();
    child<QCheckBox>(QStringLiteral("CheckBoxGras2"))->click();
    child<QTimeEdit>(QStringLiteral("RzTimePickerNaiss2"))->setTime(QTime(23, 59, 59));
    clickOk();
    EXPECT_EQ(params.General.TimeToClose, 30);
    EXPECT_FALSE(params.General.StayOnTop);
    EXPECT_EQ(params.General.DataPath, QStringLiteral("/home/paul/agenda/")) << "stored with its final separator";
    EXPECT_EQ(params.General.StartingPanel, 3);
    EXPECT_EQ(params.AstroBio.ActiveSujet, 1);
    EXPECT_TRUE(params.Colors.AColor[2].Bold);
    EXPECT_EQ(SettingDateTimeText(params.AstroBio.Sujet[1].HeureNaiss), QStringLiteral("30/12/1899 23:59:59"));
    EXPECT_EQ(params.Colors.AColor[0].FN, QStringLiteral("MS Sans Serif")) << "a font not installed is kept";
}

TEST_F(PreferencesWindow, StartingPanelBeyondTheListIsKept)
{
    params.General.StartingPanel = 4;
    open();
    EXPECT_EQ(child<QComboBox>(QStringLiteral("ComboBoxModule"))->currentIndex(), -1);
    clickOk();
    EXPECT_EQ(params.General.StartingPanel, 4);
}

TEST_F(PreferencesWindow, OpeningGivesAMissingBirthDateTodayEvenWhenCancelled)
{
    params.AstroBio.Sujet[1].DateNaiss = TDateTime();
    params.AstroBio.Sujet[1].HeureNaiss = TDateTime();
    open();
    EXPECT_EQ(child<QDateEdit>(QStringLiteral("DateTimePickerNaiss2"))->date(), QDate(2024, 3, 12));
    EXPECT_EQ(child<QTimeEdit>(QStringLiteral("RzTimePickerNaiss2"))->time(), QTime(12, 0));
    clickCancel();
    EXPECT_EQ(params.AstroBio.Sujet[1].DateNaiss, TDateTime::fromYmd(2024, 3, 12));
    EXPECT_DOUBLE_EQ(params.AstroBio.Sujet[1].HeureNaiss.serial(), 0.5);
}

TEST_F(PreferencesWindow, UntickingTheSoundsUnticksAndDisablesTheDaysSound)
{
    params.Sound = true;
    params.SoundAtJ = true;
    open();
    auto *sound = child<QCheckBox>(QStringLiteral("CheckBoxSound"));
    auto *soundJ = child<QCheckBox>(QStringLiteral("CheckBoxSoundJ"));
    EXPECT_TRUE(soundJ->isEnabled());
    EXPECT_TRUE(soundJ->isChecked());
    sound->click();
    EXPECT_FALSE(soundJ->isEnabled());
    EXPECT_FALSE(soundJ->isChecked());
    sound->click();
    EXPECT_TRUE(soundJ->isEnabled());
    EXPECT_FALSE(soundJ->isChecked());
    clickOk();
    EXPECT_TRUE(params.Sound);
    EXPECT_FALSE(params.SoundAtJ);
}

TEST_F(PreferencesWindow, SoundsOffLeaveTheDaysSoundDisabled)
{
    params.Sound = false;
    open();
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("CheckBoxSoundJ"))->isEnabled());
}

// A colour no entry holds shows as "Custom" and comes back as it was; a
// colour chosen in the colour dialog is stored; cancelling the dialog goes
// back to the entry shown before.
TEST_F(PreferencesWindow, ColourRoundTripThroughCustom)
{
    params.Colors.AColor[1].Color = 0x00123456;
    params.Colors.GColor[3] = 0x80000018;
    open();
    auto *level1 = child<TColourComboBox>(QStringLiteral("RzColorComboBox1"));
    EXPECT_EQ(level1->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(level1->Colour(), 0x00123456u);
    EXPECT_EQ(child<TColourComboBox>(QStringLiteral("RzColorComboBoxG3"))->currentText(), QStringLiteral("InfoBk"));
    EXPECT_EQ(child<TColourComboBox>(QStringLiteral("RzColorComboBox2"))->currentText(), QStringLiteral("Défaut"));

    auto *level3 = child<TColourComboBox>(QStringLiteral("RzColorComboBox3"));
    WhenShown<QColorDialog>([](QColorDialog &d) {
        d.setCurrentColor(QColor(10, 20, 30));
        d.accept();
    });
    level3->setFocus();
    QTest::keyClick(level3, Qt::Key_End); // "Custom", the last entry
    EXPECT_EQ(level3->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(level3->Colour(), RGBColor(10, 20, 30));

    auto *level0 = child<TColourComboBox>(QStringLiteral("RzColorComboBox0"));
    WhenShown<QColorDialog>([](QColorDialog &d) { d.reject(); });
    level0->setFocus();
    QTest::keyClick(level0, Qt::Key_End);
    EXPECT_EQ(level0->currentText(), QStringLiteral("Défaut")) << "cancelled: the entry shown before";
    EXPECT_EQ(level0->Colour(), 0u);

    clickOk();
    EXPECT_EQ(params.Colors.AColor[1].Color, 0x00123456u);
    EXPECT_EQ(params.Colors.AColor[3].Color, RGBColor(10, 20, 30));
    EXPECT_EQ(params.Colors.AColor[0].Color, 0u);
    EXPECT_EQ(params.Colors.GColor[3], 0x80000018u) << "untouched: as it was stored";
}

// A list the user leaves on the entry its stored colour showed gives that
// colour back as it was written, whichever form of it the entry holds.
struct UntouchedColourCase {
    const char *name;
    TColor stored;
    const char *shown;
};

class UntouchedColour : public PreferencesWindow, public testing::WithParamInterface<UntouchedColourCase> {};

TEST_P(UntouchedColour, IsWrittenBackUnchanged)
{
    const UntouchedColourCase &c = GetParam();
    params.Colors.GColor[1] = c.stored;
    params.Colors.AColor[2].Color = c.stored;
    open();
    EXPECT_EQ(child<TColourComboBox>(QStringLiteral("RzColorComboBoxG1"))->currentText(), QString::fromUtf8(c.shown));
    clickOk();
    EXPECT_EQ(params.Colors.GColor[1], c.stored);
    EXPECT_EQ(params.Colors.AColor[2].Color, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Preferences, UntouchedColour,
                         testing::Values(UntouchedColourCase{"OlderSystemColour", 0x80000018u, "InfoBk"},
                                         UntouchedColourCase{"OlderFormOfTheDefault", 0x8000000Fu, "Défaut"},
                                         UntouchedColourCase{"NamedColour", RGBColor(0, 128, 0), "Vert"},
                                         UntouchedColourCase{"CustomColour", 0x00123456u, "Custom"}),
                         [](const testing::TestParamInfo<UntouchedColourCase> &i) {
                             return std::string(i.param.name);
                         });

TEST_F(PreferencesWindow, ColourListsOfferTheNamedAndSystemColours)
{
    open();
    auto *list = child<TColourComboBox>(QStringLiteral("RzColorComboBoxG0"));
    ASSERT_EQ(list->count(), 43);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Défaut"));
    EXPECT_EQ(list->itemText(4), QStringLiteral("Vert olive"));
    EXPECT_EQ(list->itemText(32), QStringLiteral("BtnFace"));
    EXPECT_EQ(list->itemText(42), QStringLiteral("Custom"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Défaut")) << "the button face, the grid's default";
}

TEST_F(PreferencesWindow, FolderChooserFillsTheDataFolderWithItsSeparator)
{
    TempFolder chosen;
    QString folder = chosen.path();
    folder.chop(1);
    open();
    WhenShown<QFileDialog>([folder](QFileDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Parcourir..."));
        EXPECT_EQ(d.fileMode(), QFileDialog::Directory);
        // The folder shown and nothing selected in it: the dialog's list fills
        // in the background, so selecting an entry by name would race with it.
        d.setDirectory(folder);
        static_cast<QDialog &>(d).accept();
    });
    QTest::mouseClick(child<QPushButton>(QStringLiteral("Browse")), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EditDataPath"))->text(), folder + QLatin1Char('/'));

    WhenShown<QFileDialog>([](QFileDialog &d) { d.reject(); });
    QTest::mouseClick(child<QPushButton>(QStringLiteral("Browse")), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EditDataPath"))->text(), folder + QLatin1Char('/'))
        << "cancelling changes nothing";
}

TEST_F(PreferencesWindow, CorrectionGmtShowsTheTimeHelp)
{
    program.write(QStringLiteral("heure.rtf"), "{\\rtf1 {\\b Heure d'\\'e9t\\'e9}\\par Retirez 2 heures.}");
    open();
    QString caption, text;
    bool bold = false;
    WhenShown<TFormRichEdit>([&](TFormRichEdit &viewer) {
        caption = viewer.windowTitle();
        text = viewer.RichEdit()->toPlainText();
        QTextCursor c(viewer.RichEdit()->document());
        c.movePosition(QTextCursor::NextCharacter);
        bold = c.charFormat().fontWeight() == QFont::Bold;
        viewer.accept();
    });
    QTest::mouseClick(child<QPushButton>(QStringLiteral("BitBtnGMT")), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Correction Horaire GMT"));
    EXPECT_EQ(text, QStringLiteral("Heure d'été\nRetirez 2 heures."));
    EXPECT_TRUE(bold);
    EXPECT_TRUE(form->isVisible()) << "the preferences stay open beneath";
}

TEST_F(PreferencesWindow, MissingTimeHelpSaysWhy)
{
    open();
    QString text;
    WhenShown<TFormRichEdit>([&](TFormRichEdit &viewer) {
        text = viewer.RichEdit()->toPlainText();
        viewer.accept();
    });
    QTest::mouseClick(child<QPushButton>(QStringLiteral("BitBtnGMT")), Qt::LeftButton);
    EXPECT_EQ(text, QStringLiteral("Impossible d'afficher heure.rtf : ") + SystemErrorText(ENOENT));
}

TEST_F(PreferencesWindow, LinkOpensTheGazetteer)
{
    QList<QUrl> opened;
    SetWebAddressOpener([&](const QUrl &u) { opened << u; });
    open();
    auto *link = child<QLabel>(QStringLiteral("LabelLienLonLat"));
    EXPECT_TRUE(link->text().contains(QStringLiteral("Accès au serveur de longitude / latitude")));
    emit link->linkActivated(kGazetteerAddress);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(kGazetteerAddress)});
}

TEST_F(PreferencesWindow, ShowPreferencesGivesTheTabShownAtClosing)
{
    int page = 2;
    int pageShown = -1;
    WhenShown<TFormParametre>([&](TFormParametre &w) {
        pageShown = w.ActivePage();
        w.SetActivePage(4);
        w.accept();
    });
    EXPECT_TRUE(ShowPreferences(nullptr, params, page));
    EXPECT_EQ(pageShown, 2);
    EXPECT_EQ(page, 4);

    WhenShown<TFormParametre>([&](TFormParametre &w) {
        w.SetActivePage(1);
        w.reject();
    });
    EXPECT_FALSE(ShowPreferences(nullptr, params, page));
    EXPECT_EQ(page, 4) << "Annuler keeps the page";
}

// ---------------------------------------------------------------------------
// The main window with its real secondary windows

// Without a birth date the start opens the preferences; the opening gives one,
// so a single "Annuler" ends the loop.
TEST_F(WindowTest, BirthDateLoopEndsOnceADateIsGiven)
{
    params.AstroBio.Sujet[0].DateNaiss = TDateTime();
    params.AstroBio.Sujet[0].HeureNaiss = TDateTime();
    params.Version = CurrentVersion();
    int opened = 0;
    TFormAgendaParts parts = DefaultFormParts();
    auto real = parts.windows.preferences;
    parts.windows.preferences = [&](QWidget *parent, TParams &p, int &page) {
        ++opened;
        WhenShown<TFormParametre>([](TFormParametre &w) { w.reject(); });
        return real(parent, p, page);
    };
    open(at(10, 15, 30), std::move(parts));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(params.AstroBio.Sujet[0].DateNaiss, kToday);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowTest, VersionHistoryAfterAnUpdateShowsItsIntroduction)
{
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
    params.Version = QStringLiteral("0.9");
    bool intro = false;
    QString title;
    WhenShown<TFormVersion>([&](TFormVersion &w) {
        title = w.windowTitle();
        intro = w.findChild<QLabel *>(QStringLiteral("Label1"))->isVisible();
        w.accept();
    });
    open(at(10, 15, 30), DefaultFormParts());
    EXPECT_EQ(title, QStringLiteral("Historique des versions"));
    EXPECT_TRUE(intro);
}

TEST_F(WindowTest, PreferencesOkIsAppliedAtOnce)
{
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
    params.Version = CurrentVersion();
    open(at(10, 15, 30), DefaultFormParts());
    EXPECT_FALSE(child("RzPanelVille2")->isVisible());
    WhenShown<TFormParametre>([](TFormParametre &f) {
        f.findChild<QCheckBox *>(QStringLiteral("CheckBoxShowVille2"))->setChecked(true);
        f.findChild<QSpinBox *>(QStringLiteral("RzSpinEdit1"))->setValue(9);
        f.accept();
    });
    QTest::mouseClick(child<QToolButton>("SpeedButtonConfig"), Qt::LeftButton);
    EXPECT_TRUE(params.ShowVille2);
    EXPECT_TRUE(child("RzPanelVille2")->isVisible());
    EXPECT_EQ(child<QLabel>("LabelFermeture")->text(), QStringLiteral("9 s"));
}

} // namespace
} // namespace agenda::test
