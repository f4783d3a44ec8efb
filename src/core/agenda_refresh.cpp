#include "core/agenda_refresh.h"

#include "core/agenda_files.h"
#include "core/brackets.h"
#include "core/clock.h"
#include "core/date_utils.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/process.h"
#include "core/text_utils.h"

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

void TTodayActions::CommandRefused(const QString &text)
{
    ShowWarning(text);
}

QString EventDialogText(TDateTime date, const QString &shownText)
{
    return QStringLiteral("CE JOUR ") + DayNames[static_cast<size_t>(date.weekday())].left(3) + QLatin1Char(' ')
           + DateText(QStringLiteral("/"), date) + QStringLiteral(" :  ") + shownText;
}

QString CommandRefusedText(const QString &eventText, const QString &reason)
{
    return QStringLiteral("La commande de l'événement « ") + eventText + QStringLiteral(" » n'a pas pu être lancée : ")
           + reason + QLatin1Char('.');
}

TAgendaRefresh::TAgendaRefresh(TAgendaOptions &options, TREventList &store, TAgendaGrid &grid, TTodayActions &actions)
    : m_options(options), m_store(store), m_grid(grid), m_actions(actions)
{
}

void TAgendaRefresh::LoadAgendaFiles(TCompiledAgenda &list)
{
    m_refusedFiles.clear();
    auto load = [&](const QString &path) {
        QString refusal;
        const bool found = list.LoadFromFile(path, &refusal);
        if (!refusal.isEmpty()) {
            m_grid.AddMessageRow(QStringLiteral("!! ") + refusal);
            m_refusedFiles << refusal;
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
    struct TGuard {
        bool &flag;
        ~TGuard() { flag = false; }
    } guard{m_running};

    const int today = date->dayNumber();
    m_grid.ClearAgendaGrid();
    TCompiledAgenda list;
    LoadAgendaFiles(list);

    const int lastCheck = m_options.LastCheck.dayNumber();
    m_store.Purge(TDateTime::fromDayNumber(std::min(lastCheck + 1, today)));
    // From here on the store only grows through the rows this refresh lists.
    TREventIndex index(m_store);
    m_grid.SetStoreIndex(&index);
    struct TIndexGuard {
        TAgendaGrid &grid;
        ~TIndexGuard() { grid.SetStoreIndex(nullptr); }
    } indexGuard{m_grid};
    const int first = std::max(lastCheck + 1, today - m_options.Recall);
    m_store.ShowPast(day, month, year, TDateTime::fromDayNumber(std::min(first, today)), m_grid);

    // The days in plan order: the missed ones from the oldest, today, the days
    // ahead from the nearest. Every line is tested on all of them while it is at
    // hand, then the hits are listed day by day in list order.
    const TDateTime reference = *date;
    std::vector<TDayInfo> days;
    for (int d = std::min(first, today); d <= today + m_options.ForecastDay; ++d)
        days.push_back(TDayInfo::Of(TDateTime::fromDayNumber(d)));
    std::vector<std::vector<int>> hits(days.size());
    const std::uint16_t hidden = hiddenFlags();
    const auto &events = list.Events();
    for (size_t k = 0; k < events.size(); ++k) {
        const TCompiledEvent &e = events[k];
        if (e.flags & hidden)
            continue;
        for (size_t j = 0; j < days.size(); ++j)
            if (e.pattern.OccursOn(days[j]))
                hits[j].push_back(static_cast<int>(k));
    }
    for (size_t j = 0; j < days.size(); ++j) {
        const TDateTime day = TDateTime::fromDayNumber(days[j].dayNumber);
        listDay(list, reference, day.dayNumber() == today, day, hits[j]);
        hits[j] = {};
    }

    if (m_grid.RowCount() == 0)
        m_grid.AddAgendaRow(nullptr, reference, reference, QString(), kNoEventText, QString());
    m_options.LastCheck = Clock::today();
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
    const TDayInfo info = TDayInfo::Of(date);
    const std::uint16_t hidden = hiddenFlags();
    std::vector<int> hits;
    const auto &events = list.Events();
    for (size_t k = 0; k < events.size(); ++k)
        if (!(events[k].flags & hidden) && events[k].pattern.OccursOn(info))
            hits.push_back(static_cast<int>(k));
    return listDay(list, reference, today, date, hits);
}

bool TAgendaRefresh::listDay(const TCompiledAgenda &list, TDateTime reference, bool today, TDateTime date,
                             const std::vector<int> &hits)
{
    const int referenceDay = reference.dayNumber();
    bool produced = false;
    for (const int i : hits) {
        const TCompiledEvent &e = list.Event(i);
        const TAgEvent ref(list.Line(i), list.SourceFn(i));
        const TCompiledAgenda::TTexts texts = list.Texts(i);
        const QString shown = m_grid.AddEventRow(&ref, referenceDay, date, e.level, e.flags, texts.label);
        if (today && (e.flags != 0 || !texts.command.isEmpty()))
            todayActions(reference, date, texts.command, e.flags, shown, texts.label);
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
    if (flags & EventD)
        m_actions.ShowEventDialog(EventDialogText(date, shown));
    if (IsBlank(command))
        return;
    const QString expanded = ExpandBrackets(command, date);
    if (!(flags & EventX)) {
        m_grid.AddMessageRow(QStringLiteral("  [") + expanded + QLatin1Char(']'));
        return;
    }
    m_actions.SetWorking(true);
    const std::optional<QString> refusal = m_actions.StartCommand(expanded, (flags & EventW) != 0);
    m_actions.SetWorking(false);
    // The event is named as its row shows it; a row that was not listed (a
    // negative level, a ticked remanent row) still has its label.
    if (refusal)
        m_actions.CommandRefused(CommandRefusedText(shown.isEmpty() ? ExpandBrackets(label, date) : shown, *refusal));
}

} // namespace agenda
