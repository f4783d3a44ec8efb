// libFuzzer target: any bytes as a label or command holding bracket
// expressions, expanded for a date taken from the input (any day from year 1 to
// 9999). Expanding must not crash, hang or trip a sanitizer (the arithmetic
// wraps); a text without "[" stays as it is; the text outside the brackets is
// kept; and each expression gives a bounded text, so a label cannot grow
// without end.

#include "core/agenda/brackets.h"
#include "core/common/date_utils.h"
#include "fuzz_support.h"

#include "core/common/codec.h"

#include <cstdint>
#include <cstring>

using namespace agenda;
using fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t pick;
    std::memcpy(&pick, data, sizeof pick);
    // Serial day numbers of 01/01/0001 and 31/12/9999.
    constexpr std::int64_t kFirstDay = -693593, kLastDay = 2958465;
    const int dayNumber = static_cast<int>(kFirstDay + pick % static_cast<std::uint32_t>(kLastDay - kFirstDay + 1));
    const TDateTime date = TDateTime::fromDayNumber(dayNumber);
    const QString text =
        DecodeCp1252(QByteArrayView(reinterpret_cast<const char *>(data) + 4, static_cast<qsizetype>(size - 4)));

    const QString out = ExpandBrackets(text, date);
    const qsizetype opens = text.count(QLatin1Char('['));
    if (opens == 0 && out != text)
        Fail("a text without brackets changed", text);
    // The longest thing an expression gives is a wrapped 64-bit number or a
    // wedding anniversary's name.
    if (out.size() > text.size() + opens * 64)
        Fail("an expression gave too long a text", text);
    // The text before the first bracket is kept.
    if (!out.startsWith(text.left(text.indexOf(QLatin1Char('[')) < 0 ? text.size() : text.indexOf(QLatin1Char('[')))))
        Fail("the text before the first bracket changed", text);
    // The same through the date's text, as the search window expands.
    if (ExpandBrackets(text, DDMMYYYY(date)) != out)
        Fail("the date as text expands differently", text + QLatin1Char('\n') + DDMMYYYY(date));
    return 0;
}
