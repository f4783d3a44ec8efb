#pragma once

// The value forms of the settings file and of the settings store. Writing is
// fixed and locale-free: integers in decimal, booleans "1"/"0", floats with "."
// and up to 15 significant digits, date-times as "dd/MM/yyyy" followed by
// " hh:mm:ss" when the time of day is not midnight. Reading is forgiving: blanks
// around a value do not count, floats take "." or ",", and anything unreadable
// gives no value, so that the caller falls back to the key's default.

#include "core/common/colour.h"
#include "core/common/date_time.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace agenda {

// The date format of every date the program writes or parses as text.
inline constexpr const char *kShortDateFormat = "dd/MM/yyyy";

// Decimal, or hexadecimal after "$" or "0x", with an optional sign. Hexadecimal
// covers the full 32 bits, so "$FF00000F" reads as -16777201 like the decimal
// form that is written; decimal values outside 32 bits are unreadable.
std::optional<int> ReadSettingInt(QStringView text);
// The integer reading; not 0 is true.
std::optional<bool> ReadSettingBool(QStringView text);
// A finite decimal number with "." or "," as separator.
std::optional<double> ReadSettingFloat(QStringView text);
// "d/M/yyyy", optionally followed by blanks and "h:mm" or "h:mm:ss"; also a bare
// serial day count ("25569.5"), the form older stores kept their dates in. Years
// 1 to 9999.
std::optional<TDateTime> ReadSettingDateTime(QStringView text);
inline std::optional<TColor> ReadSettingColour(QStringView text)
{
    const auto v = ReadSettingInt(text);
    return v ? std::optional<TColor>(static_cast<TColor>(*v)) : std::nullopt;
}

QString SettingIntText(int value);
QString SettingBoolText(bool value);
QString SettingFloatText(double value);
QString SettingDateTimeText(TDateTime value);
// System colours are negative: 0xFF00000F is written -16777201.
inline QString SettingColourText(TColor value)
{
    return SettingIntText(static_cast<int>(value));
}

} // namespace agenda
