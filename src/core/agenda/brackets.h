#pragma once

// Bracket expressions in labels and commands, replaced by values computed from
// the occurrence date: "Anniversaire de Paul ([A-1970] ans)" reads "(54 ans)" in
// 2024. Inside the brackets: operators + - * / (no precedence, integer division,
// a division by 0 skipped), operands A (year), a (its last two digits), j (day),
// m (month), D or d (the day number), numbers; any other character is an operand
// 0. A ":" inside the brackets ends the expression and the character after it is
// the format: 2 or 4 (zero-padded or cut to that width), D, R, d (the date of
// that day number as DDMMYYYY, YYYYMMDD, DDMMYY), M (the wedding anniversary
// name); any other format character makes the expression disappear. A "["
// without "]" runs to the end of the text. Arithmetic wraps at 64 bits; a date
// format of a day number outside the years 1 to 9999 gives nothing.

#include "core/common/date_time.h"

#include <QString>
#include <QStringView>

namespace agenda {

QString ExpandBrackets(const QString &text, TDateTime date);
// The date as DDMMYYYY; a text that is not a valid date leaves text unchanged.
QString ExpandBrackets(const QString &text, QStringView ddmmyyyy);

} // namespace agenda
