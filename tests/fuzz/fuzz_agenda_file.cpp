// libFuzzer target: any bytes as a whole agenda file, with its CR, LF, Ctrl-Z
// and NUL bytes wherever they fall. The file is read the three ways the program
// reads one: as lines with their records (the editor, agenda-cli), as the
// refresh's list of every event line, and as the refresh's list kept for a few
// days. Reading must not crash, hang or trip a sanitizer; the three must agree
// line for line; the lines written back must read as the same file; and the
// whole refresh of the agenda list, reading the file from the data folder,
// lists it without running anything.

#include "core/agenda/agenda_files.h"
#include "core/agenda/agenda_grid.h"
#include "core/agenda/agenda_rec.h"
#include "core/agenda/agenda_refresh.h"
#include "core/agenda/compiled_agenda.h"
#include "core/agenda/occurrence.h"
#include "core/agenda/remanent.h"
#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/text_file.h"
#include "fuzz_support.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace agenda;

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "%s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

const QString kFile = QStringLiteral("/home/marie/Agenda.txt");

// Eleven days around the fixed today, all in one year so that an
// Easter-relative line means the same day for every reader.
std::vector<TDayInfo> fuzzDays()
{
    std::vector<TDayInfo> days;
    const int first = TDateTime::fromYmd(2024, 3, 7).dayNumber();
    for (int d = first; d <= first + 10; ++d)
        days.push_back(TDayInfo::Of(TDateTime::fromDayNumber(d)));
    return days;
}

// Today's events neither show a dialog nor start a command here.
class TQuietActions : public TTodayActions {
public:
    void ShowEventDialog(const QString &) override {}
    std::optional<QString> StartCommand(const QString &, bool) override { return std::nullopt; }
    void CommandRefused(const QString &) override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    TClock::SetFixed(TDateTime(TDateTime::fromYmd(2024, 3, 12).serial() + 0.5));
    // The delivered agenda is looked for in the program folder: an empty one.
    SetProgramDir(fuzz::ScratchFolder() + QStringLiteral("program/"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    // Written back as a save writes it, the file reads as the same lines and
    // keeps what followed its Ctrl-Z.
    const TTextLines text = SplitTextFile(bytes);
    const TTextLines again = SplitTextFile(TextBytes(text.lines, text.tail));
    if (again.lines != text.lines)
        fail("the lines written back read differently", text.lines.join(QLatin1Char('|')));
    if (again.tail != text.tail)
        fail("the text after Ctrl-Z changes when written back");

    TAgendaList list;
    list.AddFileBytes(kFile, bytes);
    if (list.Count() != text.lines.size())
        fail("the editor's list does not hold every line");

    std::vector<const TAgendaRec *> events;
    for (int i = 0; i < list.Count(); ++i) {
        const TAgendaRec *r = list.Objects(i);
        if (!r || r->Line != text.lines[i])
            fail("the editor's list changed a line", text.lines[i]);
        if (!r->IsComment)
            events.push_back(r);
    }

    TCompiledAgenda all;
    all.AddBytes(bytes, kFile);
    if (all.LineCount() != text.lines.size())
        fail("the refresh's list counts lines differently");
    if (static_cast<size_t>(all.Count()) != events.size())
        fail("the refresh's list keeps another number of events");
    for (int i = 0; i < all.Count(); ++i) {
        const TAgendaRec &r = *events[static_cast<size_t>(i)];
        if (all.Line(i) != r.Line)
            fail("the refresh's list holds another line", r.Line);
        if (all.Level(i) != r.Level || all.FlagsText(i) != r.FlagsText())
            fail("the refresh reads another level or flags", r.Line);
        const TCompiledAgenda::TTexts texts = all.Texts(i);
        if (texts.label != r.Label || texts.command != r.Command)
            fail("the refresh reads another label or command", r.Line);
        if (all.SourceFn(i) != kFile)
            fail("the refresh's list lost the file name");
    }

    // Kept for days, the list holds on each day exactly the events that the
    // records say fall on it, in file order, without the hidden categories.
    const std::uint16_t hidden = EventMuslim | EventJewish;
    const std::vector<TDayInfo> days = fuzzDays();
    TCompiledAgenda kept(days, hidden);
    kept.AddBytes(bytes, kFile);
    for (size_t j = 0; j < days.size(); ++j) {
        QStringList expected;
        for (int i = 0; i < all.Count(); ++i)
            if ((all.Flags(i) & hidden) == 0 && OccursOn(*events[static_cast<size_t>(i)], days[j]))
                expected << all.Line(i);
        QStringList listed;
        for (int k : kept.Hits(static_cast<int>(j)))
            listed << kept.Line(k);
        if (listed != expected)
            fail("the list kept for days disagrees with the records",
                 QString(reinterpret_cast<const QChar *>(days[j].text), 8) + QLatin1Char('\n')
                     + expected.join(QLatin1Char('\n')) + QStringLiteral("\n--\n") + listed.join(QLatin1Char('\n')));
    }

    // The refresh as the window runs it, from the user's file in the data folder.
    fuzz::WriteScratch(kUserAgendaFile, bytes);
    TAgendaOptions options;
    options.DataPath = fuzz::ScratchFolder();
    options.LastCheck = TDateTime::fromYmd(2024, 3, 9);
    TREventList store;
    TAgendaGrid grid(options, store);
    TQuietActions actions;
    TAgendaRefresh refresh(options, store, grid, actions);
    if (refresh.RefreshAgenda(12, 3, 2024) != TRefreshResult::Done || grid.RowCount() == 0)
        fail("the refresh listed nothing");
    if (!refresh.RefusedFiles().isEmpty())
        fail("the refresh refused a readable file", refresh.RefusedFiles().join(QLatin1Char('\n')));
    return 0;
}
