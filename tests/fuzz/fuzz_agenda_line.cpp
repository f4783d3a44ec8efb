// libFuzzer target: any bytes as one line of an agenda file. Reading must not
// crash, hang or trip a sanitizer, and the line the record writes must read
// back as the same record.

#include "core/agenda/agenda_rec.h"
#include "core/common/clock.h"
#include "core/common/codec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace agenda;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Easter-relative lines depend on the year of today.
    TClock::SetFixed(TDateTime(TDateTime::fromYmd(2024, 3, 12).serial() + 0.5));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString line =
        DecodeCp1252(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const QString file = QStringLiteral("/home/marie/Agenda.txt");
    const TAgendaRec r(line, file);
    const TDateTime today = TClock::Today();
    (void)r.DisplayText();
    (void)r.WeekdayText();
    (void)r.CycleText();
    (void)r.FlagsText();
    (void)r.IsUserFile();
    (void)r.IsPast(today);
    if (r.IsComment)
        return 0;
    const QString written = r.Written();
    const TAgendaRec again(written, file);
    if (again.Written() != written) {
        std::fprintf(stderr, "written line reads back differently:\n%s\n%s\n", written.toUtf8().constData(),
                     again.Written().toUtf8().constData());
        std::abort();
    }
    // The line as the list's menu rewrites it keeps the user's spellings but must
    // read as the same record.
    const QString rewritten = r.Rewritten();
    if (TAgendaRec(rewritten, file).Written() != written) {
        std::fprintf(stderr, "rewritten line reads differently:\n%s\n%s\n", line.toUtf8().constData(),
                     rewritten.toUtf8().constData());
        std::abort();
    }
    return 0;
}
