// libFuzzer target: any bytes as the quotation file, the quotation of a day
// picked from it and split into the quotation and its author. Reading must not
// crash, hang or trip a sanitizer; whatever the day (before 1900 included), the
// line picked is one of the file's usable lines; and the split gives a
// quotation between double quotes and an author that holds no bracket.

#include "core/common/text_file.h"
#include "core/window/ephemeris_day.h"
#include "fuzz_support.h"

#include <climits>
#include <cstdint>
#include <cstring>

using namespace agenda;
using fuzz::Fail;

namespace {

void checkSplit(const QString &picked)
{
    const TQuotation q = SplitQuotation(picked);
    if (q.quotation.size() < 2 || !q.quotation.startsWith(QLatin1Char('"')) || !q.quotation.endsWith(QLatin1Char('"')))
        Fail("the quotation is not between double quotes", q.quotation);
    if (q.author.contains(QLatin1Char(']')))
        Fail("the author runs past the closing bracket", q.author);
    const bool split = picked.contains(QLatin1Char('[')) && picked.contains(QLatin1Char(']'));
    if (split && (q.quotation.size() > picked.size() + 2 || q.author.size() > picked.size()))
        Fail("the split made the text longer", picked);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::int32_t dayNumber;
    std::memcpy(&dayNumber, data, sizeof dayNumber);
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 4, static_cast<qsizetype>(size - 4));
    const QString path = fuzz::WriteScratch(kQuotationFile, bytes);

    const QStringList lines = ReadQuotationLines(path);
    QStringList usable;
    for (const QString &l : SplitTextLines(bytes))
        if (l.startsWith(QLatin1Char('"')))
            usable << l;
    if (lines != usable)
        Fail("the usable lines are not those starting with a double quote");

    for (int day : {dayNumber, 0, -1, INT_MIN, INT_MAX, 45363}) {
        const QString picked = PickQuotation(lines, day);
        if (!lines.isEmpty()) {
            bool found = false;
            for (const QString &l : lines)
                found = found || l.contains(picked);
            if (!found)
                Fail("the quotation picked is none of the file's lines", picked);
        }
        checkSplit(picked);
    }
    // The split of any text, not only a line of the file.
    checkSplit(QString::fromLatin1(bytes));
    const TQuotation ofDay = QuotationOfDay(path, TDateTime::fromDayNumber(dayNumber));
    if (ofDay.quotation.isEmpty())
        Fail("the quotation of the day is empty");
    return 0;
}
