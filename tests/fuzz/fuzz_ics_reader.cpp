// libFuzzer target: any bytes as an iCalendar file given to import-ics.
// Reading must not crash, hang or trip a sanitizer, and every line it writes
// must be an event line that reads back as itself.

#include "core/agenda_rec.h"
#include "core/clock.h"
#include "core/ics_import.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace agenda;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    TClock::SetFixed(TDateTime(TDateTime::fromYmd(2024, 3, 12).serial() + 0.5));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TIcsImport import = ImportIcs(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    for (const TIcsEventLines &event : import.events) {
        for (const QString &line : event.lines) {
            const TAgendaRec r(line, QString());
            if (r.IsComment || r.Written() != line) {
                std::fprintf(stderr, "an imported line does not read back as itself:\n%s\n%s\n",
                             line.toUtf8().constData(), r.Written().toUtf8().constData());
                std::abort();
            }
        }
    }
    return 0;
}
