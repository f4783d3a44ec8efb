#pragma once

// Every key of the settings file in one table: section, key, type, the default
// a missing or unreadable value reads as, the name and default of the same
// setting in older settings stores (the first-run import), and the member of
// TParams it fills. Reading, writing, the import, agenda-cli's listing and the
// tests all loop over this table; its order is the order the keys are written.

#include "core/common/colour.h"
#include "core/common/date_time.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <variant>
#include <vector>

namespace agenda {

struct TParams;

enum class TSettingType { Integer, Boolean, Text, Float, DateTime, Colour };

// Alternatives in the order of TSettingType.
using TSettingValue = std::variant<int, bool, QString, double, TDateTime, TColor>;
using TSettingRef = std::variant<int *, bool *, QString *, double *, TDateTime *, TColor *>;

// What the screen contributes to defaults: the window's size, and the colour
// count (2 to the power of planes x bits per pixel) that decides the first-run
// grid colours.
struct TDisplayInfo {
    int screenWidth = 0;
    int screenHeight = 0;
    unsigned long long colourCount = 1ull << 24;
};

// Defaults that are not one fixed value.
enum class TDefaultRule {
    Fixed,
    ScreenHeight,
    ScreenWidth,
    GColorOf0, // the grid colour just read for index 0
    GColorOf1,
    ImportGColor0, // first-run grid colours, by the display's colour count
    ImportGColor1,
    ImportGColor2,
    ImportGColor3,
};

struct TSettingDefault {
    TSettingValue value;
    TDefaultRule rule = TDefaultRule::Fixed;
};

struct TSettingKey {
    QString section;
    QString key;
    TSettingType type;
    TSettingDefault fileDefault;
    QString storeName; // the value's name in an older settings store
    TSettingDefault importDefault;
    TSettingRef (*member)(TParams &);
};

// The settings file's sections.
inline const QString kSectionREvent = QStringLiteral("REvent");

const std::vector<TSettingKey> &SettingKeys();

// The default of a key for this display, given the members read so far.
TSettingValue ResolveDefault(const TSettingDefault &def, const TDisplayInfo &display, const TParams &sofar);

// The member's value, and setting it.
TSettingValue GetSetting(const TSettingKey &key, const TParams &params);
void SetSetting(const TSettingKey &key, TParams &params, const TSettingValue &value);

// A value in the written form of its type, and back; nothing when unreadable.
QString SettingValueText(const TSettingValue &value);
std::optional<TSettingValue> ParseSettingValue(TSettingType type, QStringView text);

} // namespace agenda
