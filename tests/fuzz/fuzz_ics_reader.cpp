// libFuzzer target: any bytes as an iCalendar file given to import-ics.
// Reading must not crash, hang or trip a sanitizer, every line it writes must
// be an event line that reads back as itself, and the file read in two pieces
// (cut where its first byte says) must give what it gives read whole.

#include "core/agenda/agenda_rec.h"
#include "core/common/clock.h"
#include "exchange/ics_import.h"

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
    const TIcsImport import =
        ImportIcs(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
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
    const qsizetype whole = static_cast<qsizetype>(size);
    const qsizetype cut = whole > 0 ? data[0] % whole : 0;
    TIcsImport pieces;
    TIcsImporter importer([&pieces](TIcsEventLines &&e) { pieces.events.push_back(std::move(e)); },
                          [&pieces](const QString &w) { pieces.warnings << w; });
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), whole);
    importer.Add(bytes.first(cut));
    importer.Add(bytes.sliced(cut));
    pieces.error = importer.Finish();
    bool same = pieces.error == import.error && pieces.warnings == import.warnings
                && pieces.events.size() == import.events.size();
    for (size_t i = 0; same && i < import.events.size(); ++i)
        same = pieces.events[i].lines == import.events[i].lines && pieces.events[i].name == import.events[i].name
               && pieces.events[i].problem == import.events[i].problem;
    if (!same) {
        std::fprintf(stderr, "read in two pieces cut at %lld, the file gives other events\n",
                     static_cast<long long>(cut));
        std::abort();
    }
    return 0;
}
