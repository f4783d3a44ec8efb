// libFuzzer target: any bytes as an iCalendar file given to import-ics.
// Reading must not crash, hang or trip a sanitizer, every line it writes must
// be an event line that reads back as itself, and the file read in two pieces
// (cut where its first byte says) must give what it gives read whole. Each
// RRULE of the bytes is also expanded on its own from a start the bytes give:
// its dates come in order, from the start, within UNTIL and COUNT, and the
// first n of them are the first n of a longer expansion.

#include "core/agenda/agenda_rec.h"
#include "core/common/clock.h"
#include "exchange/ics_import.h"
#include "exchange/recurrence.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace agenda;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    TClock::SetFixed(TDateTime(TDateTime::fromYmd(2024, 3, 12).serial() + 0.5));
    return 0;
}

namespace {

void fail(const char *what, const QString &rule)
{
    std::fprintf(stderr, "the expansion of %s %s\n", rule.toUtf8().constData(), what);
    std::abort();
}

void checkRules(QByteArrayView bytes)
{
    static const QRegularExpression rrule(QStringLiteral("RRULE:([^\r\n]*)"));
    const QString text = QString::fromUtf8(bytes);
    auto it = rrule.globalMatch(text);
    for (int n = 0; it.hasNext() && n < 4; ++n) {
        const QString ruleText = it.next().captured(1);
        const auto rule = TRecurrenceRule::Parse(ruleText);
        if (!rule)
            continue;
        const int seed = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.back());
        const TDateTime start = TDateTime::fromYmd(1990 + seed % 60, 1 + seed % 12, 1 + seed % 28);
        const TDateTime last = TDateTime::fromYmd(2200, 12, 31);
        bool more = false;
        const auto few = ExpandRecurrence(*rule, start, last, 20, &more);
        const auto many = ExpandRecurrence(*rule, start, last, 60);
        for (size_t i = 0; i < few.size(); ++i) {
            if (few[i] < start || few[i] > last || (rule->until && few[i] > *rule->until))
                fail("leaves its bounds", ruleText);
            if (i > 0 && !(few[i - 1] < few[i]))
                fail("is out of order", ruleText);
            if (i >= many.size() || many[i] != few[i])
                fail("differs with a longer reach", ruleText);
        }
        if (rule->count > 0 && static_cast<int>(many.size()) > rule->count)
            fail("gives more than COUNT", ruleText);
        if (more != (many.size() > few.size()))
            fail("says wrongly whether more dates come", ruleText);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkRules(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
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
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), whole);
    TIcsChangeScanner scanner;
    scanner.Add(bytes.first(cut));
    scanner.Add(bytes.sliced(cut));
    TIcsImportOptions options;
    options.changed = scanner.Finish();
    TIcsImporter importer([&pieces](TIcsEventLines &&e) { pieces.events.push_back(std::move(e)); },
                          [&pieces](const QString &w) { pieces.warnings << w; }, options);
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
