#pragma once

// TFormParametre, "Configuration d'AGENDA": the settings on five tabs
// (Général, Agenda, Ephéméride, Astro/Bio, Couleurs). The window is a view
// over TPreferences (settings/preferences.h), which decides what each control
// shows and writes: opening fills the controls (and gives a subject without a
// birth date today's date), "OK" stores them into the settings record or
// refuses a coordinate and stays open, "Annuler" and the close box store
// nothing. The settings file itself is written when the main window closes.
//
// Controls by object name (form_parametre.ui; settings/preferences.cpp maps
// each onto its setting):
//   PageControl1            the five tabs
//   RzSpinEdit1             Général: the seconds before the window closes by itself
//   LabelRKEY               where the settings live ("HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE")
//   CheckBoxLogonStart      Général: the user's log-on entry (core/common/logon_start.h), not a setting:
//                           shown as it is on opening, written or removed by "OK"
//   RzColorComboBox0 … 3    Couleurs: the colour of the agenda's text by level class; RzFontComboBox0 … 3
//                           and CheckBoxGras0 … 3 its font and bold
//   RzColorComboBoxG0 … G3  Couleurs: the agenda's row colours, even weeks then odd weeks
//   BitBtn1, BitBtn2        "OK", "Annuler"

#include "settings/params.h"
#include "settings/preferences.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormParametre;
}

namespace agenda {

// The gazetteer behind the Ephéméride tab's link, where places of the whole
// world can be looked up with their coordinates.
inline const QString kGazetteerAddress = QStringLiteral("https://www.geonames.org/search.html");
// The caption of the time-zone help and the document it shows.
inline const QString kTimeHelpCaption = QStringLiteral("Correction Horaire GMT");
inline const QString kTimeHelpDocument = QStringLiteral("heure.rtf");

class TFormParametre : public QDialog {
    Q_OBJECT
public:
    // Edits params in place; the first tab is active.
    explicit TFormParametre(TParams &params, QWidget *parent = nullptr);
    ~TFormParametre() override;

    void SetActivePage(int index);
    int ActivePage() const;

    // "OK": stores the controls, or shows why a coordinate is refused and
    // stays open on it.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void BrowseClick();
    void BitBtnGMTClick();
    void BitBtnContrastClick();
    void CheckBoxSoundClick(bool ticked);
    void LabelLienLonLatClick();
    QWidget *control(const QString &name) const;
    void showValue(const TPreferenceControl &c);
    TSettingValue readValue(const TPreferenceControl &c) const;

    TPreferences m_prefs;
    std::unique_ptr<Ui::TFormParametre> m_ui;
};

// What the main window runs: the window on page, modal; true for "OK", page
// then holding the tab shown at closing.
bool ShowPreferences(QWidget *parent, TParams &params, int &page);

} // namespace agenda
