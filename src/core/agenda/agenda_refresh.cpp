#include "core/agenda/agenda_refresh.h"

#include "core/agenda/agenda_files.h"
#include "core/agenda/brackets.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/common/messages.h"
#include "core/common/process.h"
#include "core/common/text_utils.h"

#include <QFile>

#include <algorithm>

namespace agenda {

void TTodayActions::ShowEventDialog(const QString &text)
{
    ShowMessage(text);
}

std::optional<QString> TTodayActions::StartCommand(const QString &command, bool wait)
{
    QString refusal;
    if (RunCommand(command, wait, nullptr, &refusal))
        return std::nullopt;
    return refusal;
}

void TTodayActions::EndWait()
{
    EndCommandWaits();
}

void TTodayActions::CommandRefused(const QString &text)
{
    ShowWarning(text);
}

QString EventDialogText(TDateTime date, const QString &shownText)
{
    return QStringLiteral("CE JOUR ") + DayNames[static_cast<size_t>(date.weekday())].left(3) + QLatin1Char(' ')
           + DateText(QStringLiteral("/"), date) + QStringLiteral(" :  ") + shownText;
}

QString ListedLabel(QString label)
{
    if (label.size() <= kMaxListedLabel)
        return label;
    label.truncate(kMaxListedLabel);
    label.append(QChar(0x2026));
    label.squeeze();
    return label;
}

QString CommandRefusedText(const QString &eventText, const QString &reason)
{
    return QStringLiteral("La commande de l'événement « ") + eventText + QStringLiteral(" » n'a pas pu être lancée : ")
           + reason + QLatin1Char('.');
}

TAgendaRefresh::TAgendaRefresh(TAgendaOptions &options, TREventList &store, TAgendaGrid &grid, TTodayActions &actions)
    : m_options(options),
      m_store(store),
      m_grid(grid),
      m_actions(actions)
{}

void TAgendaRefresh::EndWaits()
{
    if (!m_running)
        return;
    m_waitsEnded = true;
    m_actions.EndWait();
}

void TAgendaRefresh::EndSession()
{
    if (!m_running)
        return;
    m_dialogsEnded = true;
    EndWaits();
}

void TAgendaRefresh::LoadAgendaFiles(TCompiledAgenda &list)
{
    m_refusedFiles.clear();
    m_readFailed = false;
    auto load = [&](const QString &path) {
        QString refusal;
        TReadStatus status = TReadStatus::Ok;
        const bool found = list.LoadFromFile(path, &refusal, &status);
        if (!refusal.isEmpty()) {
            m_grid.AddMessageRow(QStringLiteral("!! ") + refusal);
            m_refusedFiles << refusal;
            m_readFailed = m_readFailed || IsReadFailure(status);
        }
        return found;
    };
    if (!load(ProgramDir() + kSharedAgendaFile))
        m_grid.AddMessageRow(kSharedFileMissingText);
    bool any = false;
    for (const QString &name : AgendaFileNames())
        any = load(AgendaFilePath(m_options.DataPath, name)) || any;
    if (!any)
        m_grid.AddMessageRow(UserFilesMissingText(DataFolder(m_options.DataPath)));
}

TRefreshResult TAgendaRefresh::RefreshAgenda(int day, int month, int year)
{
    const auto date = TDateTime::tryYmd(year, month, day);
    if (m_running || !date)
        return TRefreshResult::Skipped;
    m_running = true;
    m_waitsEnded = false;
    m_dialogsEnded = false;
    struct TGuard {
        bool &flag;
        ~TGuard() { flag = false; }
    } guard{m_running};

    const int today = date->dayNumber();
    const int lastCheck = m_options.LastCheck.dayNumber();
    const int first = std::max(lastCheck + 1, today - m_options.Recall);
    // The days in plan order: the missed ones from the oldest, today, the days
    // ahead from the nearest. Every line is tested on all of them as it is
    // read, and only the lines that fall on one of them are kept; the hits are
    // then listed day by day in list order.
    std::vector<TDayInfo> days;
    for (int d = std::min(first, today); d <= today + m_options.ForecastDay; ++d)
        days.push_back(TDayInfo::Of(TDateTime::fromDayNumber(d)));

    m_grid.ClearAgendaGrid();
    TCompiledAgenda list(std::move(days), hiddenFlags());
    list.SetBetweenPieces([this] { m_actions.BetweenSteps(); });
    LoadAgendaFiles(list);

    m_store.Purge(TDateTime::fromDayNumber(std::min(lastCheck + 1, today)));
    // From here on the store only grows through the rows this refresh lists.
    TREventIndex index(m_store);
    m_grid.SetStoreIndex(&index);
    struct TIndexGuard {
        TAgendaGrid &grid;
        ~TIndexGuard() { grid.SetStoreIndex(nullptr); }
    } indexGuard{m_grid};
    m_store.ShowPast(day, month, year, TDateTime::fromDayNumber(std::min(first, today)), m_grid);

    const TDateTime reference = *date;
    for (int j = 0; j < list.DayCount(); ++j) {
        const TDateTime listed = TDateTime::fromDayNumber(std::min(first, today) + j);
        listDay(list, reference, listed.dayNumber() == today, listed, list.Hits(j));
    }

    if (m_grid.RowCount() == 0)
        m_grid.AddAgendaRow(nullptr, reference, reference, QString(), kNoEventText, QString());
    m_options.LastCheck = TClock::Today();
    return TRefreshResult::Done;
}

std::uint16_t TAgendaRefresh::hiddenFlags() const
{
    std::uint16_t hidden = 0;
    if (!m_options.ShowFetesLegales)
        hidden |= EventLegal;
    if (!m_options.ShowChretiennes)
        hidden |= EventChristian;
    if (!m_options.ShowMusulmanes)
        hidden |= EventMuslim;
    if (!m_options.ShowIsraelites)
        hidden |= EventJewish;
    return hidden;
}

bool TAgendaRefresh::ScanDay(const TCompiledAgenda &list, TDateTime reference, bool today, TDateTime date)
{
    if (!list.HasPatterns())
        return false;
    const TDayInfo info = TDayInfo::Of(date);
    const std::uint16_t hidden = hiddenFlags();
    std::vector<int> hits;
    for (int k = 0; k < list.Count(); ++k)
        if (!(list.Flags(k) & hidden) && list.Pattern(k).OccursOn(info))
            hits.push_back(k);
    return listDay(list, reference, today, date, hits);
}

bool TAgendaRefresh::listDay(const TCompiledAgenda &list, TDateTime reference, bool today, TDateTime date,
                             const std::vector<int> &hits)
{
    const int referenceDay = reference.dayNumber();
    const int days = date.dayNumber() - referenceDay;
    bool produced = false;
    int untilStep = TTodayActions::kHitsPerStep;
    for (const int i : hits) {
        if (--untilStep == 0) {
            untilStep = TTodayActions::kHitsPerStep;
            m_actions.BetweenSteps();
        }
        const std::int32_t level = list.Level(i);
        const std::uint16_t flags = list.Flags(i);
        // A hit the level rule hides needs no text, unless it has something
        // to do today.
        const bool listed = m_grid.LevelRuleLists(days, level, flags);
        if (!listed && !today)
            continue;
        const QString label = ListedLabel(list.Label(i));
        const QString shown =
            listed ? m_grid.AddEventRow(TRowEvent(list.LineRef(i)), referenceDay, date, level, flags, label)
                   : QString();
        if (today) {
            const QString command = list.Command(i);
            if (flags != 0 || !command.isEmpty())
                todayActions(reference, date, command, flags, shown, label);
        }
        if (!shown.isEmpty())
            produced = true;
    }
    if (m_options.CalendarMode && !produced)
        m_grid.AddAgendaRow(nullptr, reference, date, QString(), QString(), QString());
    return produced;
}

void TAgendaRefresh::todayActions(TDateTime reference, TDateTime date, const QString &command, std::uint16_t flags,
                                  const QString &shown, const QString &label)
{
    if ((flags & EventO) && reference.dayNumber() == m_options.LastCheck.dayNumber())
        return;
    if ((flags & EventD) && !m_dialogsEnded)
        m_actions.ShowEventDialog(EventDialogText(date, shown));
    if (IsBlank(command))
        return;
    const QString expanded = ExpandBrackets(command, date);
    if (!(flags & EventX)) {
        m_grid.AddMessageRow(QStringLiteral("  [") + expanded + QLatin1Char(']'));
        return;
    }
    const bool wait = (flags & EventW) && !m_waitsEnded;
    m_actions.SetWorking(true);
    if (wait)
        m_actions.SetWaiting(true);
    const std::optional<QString> refusal = m_actions.StartCommand(expanded, wait);
    if (wait)
        m_actions.SetWaiting(false);
    m_actions.SetWorking(false);
    // The event is named as its row shows it; a row that was not listed (a
    // negative level, a ticked remanent row) still has its label.
    if (refusal)
        m_actions.CommandRefused(CommandRefusedText(shown.isEmpty() ? ExpandBrackets(label, date) : shown, *refusal));
}

} // namespace agenda
