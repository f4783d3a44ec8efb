// libFuzzer target: any bytes as the saints file and the ephemerides file of the
// program folder, read by the ephemeris panel (the text of a day) and by the
// event wizard and the search (every line). Reading must not crash, hang or trip
// a sanitizer; both readers must see the same usable lines; and what a day gets
// is the names of a line of the file.

#include "core/agenda/agenda_rec.h"
#include "core/agenda/saints_file.h"
#include "core/window/ephemeris_day.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace agenda;
using fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString saintsPath = fuzz::WriteScratch(kSaintsFile, bytes);
    const QString ephemerisPath = fuzz::WriteScratch(kEphemerisFile, bytes);

    const TSaintsFile saints = ReadSaintsFile(saintsPath);
    if (!saints.failure.isEmpty())
        Fail("a readable saints file reported a failure", saints.failure);
    // The wizard reads a line without its outer blanks, the panel as it is: a
    // field left open at the end of a line differs by its trailing blanks.
    QStringList names;
    for (const TSaintsLine &l : saints.lines)
        names << l.names.trimmed();

    // A few days, among them those the file's first lines name, so that the
    // look-up finds something more often than by chance.
    struct Day {
        int day, month;
    };
    std::vector<Day> days = {{1, 1}, {29, 2}, {31, 12}, {15, 8}};
    for (size_t i = 0; i < saints.lines.size() && i < 4; ++i) {
        const int d = saints.lines[i].day.toInt(), m = saints.lines[i].month.toInt();
        if (d >= 1 && d <= 31 && m >= 1 && m <= 12)
            days.push_back({d, m});
    }
    for (const Day &day : days) {
        const TSaintsAndEphemerides texts = SaintsAndEphemerides(fuzz::ScratchFolder(), day.day, day.month);
        if (!texts.fileMessages.isEmpty())
            Fail("a readable day file gave a message", texts.fileMessages.join(QLatin1Char('\n')));
        const QString dd = QStringLiteral("%1").arg(day.day, 2, 10, QLatin1Char('0'));
        const QString mm = QStringLiteral("%1").arg(day.month, 2, 10, QLatin1Char('0'));
        for (const QString &kind : {QStringLiteral("ST"), QStringLiteral("EP")}) {
            const TDayFileResult found = ReadDayFile(saintsPath, dd, mm, kind);
            if (!found.fileFound || found.status != TReadStatus::Ok)
                Fail("a readable day file was not found");
            // The panel's text of a day is the names field of one of the lines
            // the wizard lists.
            if (found.text && !names.contains(found.text->trimmed()))
                Fail("the day's text is not the names of a line of the file", *found.text);
        }
    }
    return 0;
}
