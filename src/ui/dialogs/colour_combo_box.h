#pragma once

// The colour lists of the preferences: "Défaut", the sixteen named colours,
// the system colours and "Custom", each with its swatch. Choosing "Custom"
// opens Qt's colour dialog on the colour shown; cancelling it goes back to the
// entry that was selected. A stored colour that no entry holds shows as
// "Custom"; while the user leaves the entry a stored colour showed as it was,
// the colour is given back exactly as it was stored (an older file's system
// colour 0x80000018 stays so, though its entry holds 0xFF000018).

#include "core/common/colour.h"
#include "settings/preferences.h"

#include <QComboBox>

#include <vector>

namespace agenda {

class TColourComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColourComboBox(QWidget *parent = nullptr);

    // The entries, "Défaut" standing for defaultColour.
    void SetDefaultColour(TColor defaultColour);
    void SetColour(TColor stored);
    TColor Colour() const;

private:
    void entryActivated(int index);
    void setCustom(TColor colour);
    QIcon swatch(TColor stored) const;

    std::vector<TColourChoice> m_choices;
    int m_previous = 0;
    // The colour SetColour was given and the entry that showed it; -1 once
    // the user chose a colour of his own in the colour dialog.
    TColor m_stored = 0;
    int m_storedIndex = -1;
};

} // namespace agenda
