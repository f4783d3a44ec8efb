#pragma once

// TFrameLonLat: one place as a longitude and a latitude in decimal degrees,
// with the list of known cities. Typing coordinates selects the city found
// there (or "Inconnue"); choosing a city writes its coordinates. The texts
// use the decimal separator of the desktop (UserDecimalPoint()); the rules
// are those of settings/preferences.h.
//
// Controls by object name: Label26, Label27 and Label28, the captions of the
// longitude (RzMaskEditLong), the latitude (RzMaskEditLat) and the city
// (ComboBoxVille).

#include "settings/preferences.h"

#include <QFrame>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace agenda {

class TFrameLonLat : public QFrame {
    Q_OBJECT
public:
    explicit TFrameLonLat(QWidget *parent = nullptr);

    // The three captions, for a host that names its place ("Longitude Ville 1
    // (en dégrés) :"). Each field's accessible name is its caption without the
    // colon and the accelerator's mark, followed by whose when given ("sujet 2").
    void SetCaptions(const QString &longitude, const QString &latitude, const QString &city,
                     const QString &whose = QString());
    // Long captions beside their edits, one coordinate under the other, the
    // city's caption and list at the right (the towns of the ephemeris).
    void PutCaptionsBeside();

    // Fills the city list ("Inconnue" and the thirty cities) afresh, then
    // SyncCity: the host calls it once the edits hold the place.
    void InitCities();
    // Selects the entry that matches the edits (unchanged while an edit is empty).
    void SyncCity();

    TPlaceTexts Texts() const;
    void SetTexts(const TPlaceTexts &texts);
    QLineEdit *LongitudeEdit() const { return RzMaskEditLong; }
    QLineEdit *LatitudeEdit() const { return RzMaskEditLat; }
    QComboBox *CityList() const { return ComboBoxVille; }

private:
    void RzMaskEditChange();
    void ComboBoxVilleClick(int index);
    QChar decimalPoint() const;

    QLabel *Label26 = nullptr;
    QLabel *Label27 = nullptr;
    QLabel *Label28 = nullptr;
    QLineEdit *RzMaskEditLong = nullptr;
    QLineEdit *RzMaskEditLat = nullptr;
    QComboBox *ComboBoxVille = nullptr;
    QGridLayout *m_grid = nullptr;
    // Up while the frame writes its own edits: no SyncCity meanwhile.
    bool m_writing = false;
};

} // namespace agenda
