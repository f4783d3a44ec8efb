#pragma once

// The rules of the preferences window, without its widgets: which setting each
// control shows and writes, what the window writes when it opens, how
// coordinates are shown and read with the user's decimal separator, what "OK"
// refuses and the order in which it stores, and the small rules of single
// controls (the sound boxes, the data folder, the colour lists, the city list
// of a coordinate frame). The window (ui/dialogs/form_parametre.h) only moves
// values between its controls and TPreferences.

#include "core/common/colour.h"
#include "core/common/date_time.h"
#include "core/common/startup.h"
#include "settings/params.h"
#include "settings/settings_keys.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace agenda {

// ---------------------------------------------------------------------------
// Coordinates

// The shortest decimal text of the value (up to 15 significant digits, never
// an exponent) with the user's decimal separator: 48,867 on a French desktop.
QString CoordinateText(double degrees, QChar decimalPoint);
// A decimal number as people type one: an optional sign, digits, and the
// user's decimal separator or "." (what gazetteers and the settings file
// write), blanks around it allowed. Nothing for anything else: no exponent, no
// thousands separator, no "nan".
std::optional<double> ReadCoordinate(QStringView text, QChar decimalPoint);

// What the two edits of a coordinate frame hold.
struct TPlaceTexts {
    QString longitude;
    QString latitude;
};

// The list of a coordinate frame: "Inconnue", then "country, city" for each
// row of the city table, in its order.
QStringList CityListEntries();
// The entry that matches the edits (0 "Inconnue" when no city is there or a
// text is no number); nothing when an edit is empty, and the selection stays.
std::optional<int> CityEntryFor(const TPlaceTexts &texts, QChar decimalPoint);
// What the edits receive when an entry is chosen; nothing for "Inconnue".
std::optional<TPlaceTexts> CityTexts(int entry, QChar decimalPoint);

// ---------------------------------------------------------------------------
// Single controls

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE": whose settings these are.
QString ScopeText(TRootKey rootKey);

// CheckBoxSoundJ follows CheckBoxSound: enabled only while the sounds are on,
// and unticked when they are turned off.
struct TSoundJBox {
    bool enabled = true;
    bool ticked = false;
};
TSoundJBox SoundJBoxAfter(bool soundTicked, bool soundJTicked);

// The data folder as it is stored: with a final "/" unless empty or ending
// with ":" or "/". A folder chosen in the folder chooser is shown so too.
QString DataPathText(const QString &typed);
// Where the folder chooser opens: the typed folder when it exists, otherwise
// the user's home folder.
QString BrowseStartFolder(const QString &typed);

// One entry of a colour list: "Défaut" (the setting's own default), the
// sixteen named colours, the system colours by their English names, and
// "Custom" (any other colour, kept exactly as stored).
struct TColourChoice {
    QString name;
    TColor colour = 0;
    bool custom = false;
};
inline const QString kCustomColourName = QStringLiteral("Custom");
std::vector<TColourChoice> ColourChoices(TColor defaultColour);
// The entry showing a stored colour: the first that holds it, else "Custom"
// (whose colour the caller sets to the stored one).
int ColourChoiceIndex(const std::vector<TColourChoice> &choices, TColor stored);
// The default of a colour setting ("AColor_Color2", "GColor_Color3").
TColor ColourKeyDefault(const QString &key);

// The colours of the high-contrast choice: the agenda's text of each level
// class (AColor_Color0 to 3) and the grid's colours (GColor_Color0 to 3), every
// text colour at 4.5:1 at least on every grid colour. The hues of the default
// colours are kept (black, blue, red text; two greys a week apart).
struct THighContrastColours {
    std::array<TColor, 4> text;
    std::array<TColor, 4> grid;
};
THighContrastColours HighContrastColours();
// Puts the high-contrast colour in place of each colour setting still at its
// default, for a desktop that asks for high contrast; a colour the user chose
// is kept. True when one was changed.
bool AdoptHighContrast(TColorTabParam &colours);

// ---------------------------------------------------------------------------
// The window's controls and the settings they edit

enum class TPreferenceTab { General, Agenda, Ephemeride, AstroBio, Couleurs };

// How a control holds its value (the alternative of TSettingValue it uses).
enum class TControlKind {
    Check,         // bool
    Spin,          // int, within min..max
    Edit,          // QString
    DataPath,      // QString; stored with its final "/"
    Colour,        // TColor
    Font,          // QString
    Date,          // TDateTime, date part
    Time,          // TDateTime, time of day
    StartPanel,    // int: 0-3, or -1 when no entry is selected
    ActiveSubject, // bool: ticked for subject 2
    Longitude,     // QString as typed
    Latitude,      // QString as typed
};

struct TPreferenceControl {
    QString control; // objectName; a frame's edits as "FrameVille1/RzMaskEditLong"
    QString key;     // the settings key (settings_keys.h)
    TControlKind kind;
    TPreferenceTab tab;
    int min = 0; // Spin
    int max = 0;
    QString what; // coordinates: the place named in a refusal
};

// Every control bound to a setting, in the order "OK" stores them.
const std::vector<TPreferenceControl> &PreferenceControls();

// A coordinate "OK" refused: the control to go back to and the message.
struct TPreferenceRefusal {
    QString control;
    TPreferenceTab tab;
    QString message;
};

class TPreferences {
public:
    TPreferences(TParams &params, QChar decimalPoint) : m_params(params), m_point(decimalPoint) {}

    // When the window is shown: a subject without a birth date gets today's
    // date and the time of day now, written into the settings at once (they
    // stay even when the window is cancelled: they end the start-up's loop
    // asking for a birth date); then every control's value is taken from the
    // settings.
    void Open(TDateTime now);

    const TSettingValue &Value(const QString &control) const;
    void SetValue(const QString &control, const TSettingValue &value);
    QChar DecimalPoint() const { return m_point; }
    TRootKey RootKey() const { return m_params.RootKey; }

    // "OK": every coordinate is checked first; the first that is no number, or
    // lies outside -90..90 (latitude) or -180..180 (longitude), is refused and
    // nothing at all is stored. Otherwise every value is stored, in the order
    // of PreferenceControls().
    std::optional<TPreferenceRefusal> Store();

private:
    TParams &m_params;
    QChar m_point;
    std::vector<TSettingValue> m_values; // by position in PreferenceControls()
};

} // namespace agenda
