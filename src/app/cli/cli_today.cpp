// agenda-cli today: today's agenda as the main window would list it, with the
// dialogs and commands its events would bring up. Read-only: no command runs, no
// sound plays, no file is written; the user's remanent events are listed and
// registered in memory only.

#include "app/cli/cli.h"
#include "app/cli/cli_support.h"

#include "core/agenda/agenda_grid.h"
#include "core/agenda/agenda_options.h"
#include "core/agenda/agenda_refresh.h"
#include "core/agenda/remanent.h"
#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/process.h"
#include "core/common/text_file.h"
#include "core/common/text_utils.h"
#include "settings/params.h"
#include "settings/settings_file.h"

#include <QFile>

namespace agenda::cli {

namespace {

// Output in large blocks: a refresh of a big agenda lists many thousand rows.
class TBufferedOut {
public:
    ~TBufferedOut() { flush(); }
    void line(const QString &text)
    {
        m_buffer += text;
        EndLine();
    }
    // The text written so far, to append a line to in place; EndLine ends it.
    QString &text() { return m_buffer; }
    void EndLine()
    {
        m_buffer += QLatin1Char('\n');
        if (m_buffer.size() >= 32768)
            flush();
    }
    void flush()
    {
        if (!m_buffer.isEmpty())
            OutRaw(m_buffer);
        m_buffer.resize(0);
    }

private:
    QString m_buffer;
};

// The rows as lines: with tsv the five columns separated by tabs, else padded
// to their widths with the trailing blanks cut.
class TRowPrinter {
public:
    explicit TRowPrinter(bool tsv) : m_tsv(tsv) {}

    void print(const TAgendaRow &row, TBufferedOut &out)
    {
        // Rows come day by day: the date columns are written once for each.
        const TDateCellsKey day = TDateCellsKey::Of(row);
        if (m_dateCells.isNull() || day != m_day) {
            m_dateCells = m_tsv ? row.Cell(0) + QLatin1Char('\t') + row.Cell(1) + QLatin1Char('\t') + row.Cell(2)
                                      + QLatin1Char('\t')
                                : PadRight(row.Cell(0), 7) + QLatin1Char(' ') + PadRight(row.Cell(1), 3)
                                      + QLatin1Char(' ') + PadRight(row.Cell(2), 12) + QLatin1Char(' ');
            m_day = day;
        }
        QString &text = out.text();
        const qsizetype start = text.size();
        text += m_dateCells;
        if (m_tsv) {
            text += row.Cell(3);
            text += QLatin1Char('\t');
            text += row.Cell(4);
        } else {
            text += PadRight(row.Cell(3), 1);
            text += QLatin1Char(' ');
            text += row.Cell(4);
            while (text.size() > start && text.endsWith(QLatin1Char(' ')))
                text.chop(1);
        }
        out.EndLine();
    }

private:
    bool m_tsv;
    QString m_dateCells;
    TDateCellsKey m_day;
};

// Today's actions as lines: "ACTION CE JOUR ..." for a dialog, "ACTION RUN cmd"
// (or "ACTION RUN-WAIT cmd" with "W") for a command that would be started. A
// command the window would refuse gets no line but the window's message, which
// goes to standard error.
class TPrintedActions : public TTodayActions {
public:
    QStringList lines;
    QStringList refusals;
    void ShowEventDialog(const QString &text) override { lines << QStringLiteral("ACTION ") + text; }
    std::optional<QString> StartCommand(const QString &command, bool wait) override
    {
        if (auto refusal = CommandRefusal(command))
            return refusal;
        lines << (wait ? QStringLiteral("ACTION RUN-WAIT ") : QStringLiteral("ACTION RUN ")) + command.trimmed();
        return std::nullopt;
    }
    void CommandRefused(const QString &text) override { refusals << text; }
};

int run(const QStringList &arguments)
{
    const TArgs args(arguments,
                     {QStringLiteral("date"), QStringLiteral("lastcheck"), QStringLiteral("settings"),
                      QStringLiteral("data"), QStringLiteral("program-dir")},
                     {QStringLiteral("tsv")});
    if (!OptionsOnly(args, QStringLiteral("today")))
        return kBadUsage;
    if (!FixToday(args.Value(QStringLiteral("date")), QStringLiteral("date")))
        return kBadUsage;
    const TDateTime today = TClock::Today();

    std::optional<TDateTime> lastCheck;
    if (const auto text = args.Value(QStringLiteral("lastcheck"))) {
        lastCheck = ParseDate(*text);
        if (!lastCheck)
            return Usage(QStringLiteral("--lastcheck wants a date as DDMMYYYY, not \"%1\"").arg(*text));
    }
    // The settings and the remanent events the window would use, read only.
    TParams params;
    TLoadReport loaded;
    if (!LoadCliSettings(args.Value(QStringLiteral("settings")), params, &loaded))
        return kFailure;
    TAgendaOptions options = AgendaOptionsFrom(params);
    if (!lastCheck)
        lastCheck = loaded.lastCheckStored ? params.LastCheck : today.addDays(-1);
    options.LastCheck = *lastCheck;
    if (const auto data = args.Value(QStringLiteral("data")))
        options.DataPath = AddBackslash(*data);
    if (const auto dir = args.Value(QStringLiteral("program-dir")))
        SetProgramDir(*dir);
    options.Sound = false;

    const bool tsv = args.Flag(QStringLiteral("tsv"));
    TBufferedOut out;
    TREventList &store = params.REvents; // changed in memory only, never saved
    TAgendaGrid grid(options, store);
    TRowPrinter printer(tsv);
    grid.SetRowSink([&out, &printer](const TAgendaRow &row) { printer.print(row, out); });
    TPrintedActions actions;
    TAgendaRefresh refresh(options, store, grid, actions);
    refresh.RefreshAgenda(today.day(), today.month(), today.year());
    for (const QString &refused : refresh.RefusedFiles())
        Err(refused);
    for (const QString &line : actions.lines)
        out.line(line);
    out.flush();
    for (const QString &refusal : actions.refusals)
        Err(refusal);
    return actions.refusals.isEmpty() && !refresh.ReadFailed() ? kOk : kFailure;
}

const TRegistrar registrar({QStringLiteral("today"), run});

} // namespace

} // namespace agenda::cli
