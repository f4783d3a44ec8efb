#pragma once

// The daily refresh of today's agenda: which days are scanned and in which
// order (remanent entries still pending, the days missed since the last check,
// today, the days ahead), which events fall on each, and what today's events do
// (a dialog, a command or a note about the command).
//
// The refresh does not enter itself again: while an event's command runs with
// "W" the window keeps handling events, and a tick that arrives meanwhile gets
// Skipped instead of a second refresh on top of the first.

#include "core/agenda/agenda_grid.h"
#include "core/agenda/agenda_options.h"
#include "core/agenda/compiled_agenda.h"
#include "core/agenda/remanent.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace agenda {

// Shown by the window while an event's command is being started or waited for.
inline const QString kWorkingText = QStringLiteral("Working...");
// The window's status line while the refresh waits for the end of a command
// with "W".
inline const QString kWaitingText = QStringLiteral("En attente de la fin de la commande …");

// What today's events do. The window shows real dialogs and starts processes;
// agenda-cli prints what would happen.
class TTodayActions {
public:
    virtual ~TTodayActions() = default;
    // The event dialog: a plain box with one button "OK". The default goes
    // through the message service.
    virtual void ShowEventDialog(const QString &text);
    // The "Working..." indicator around a command.
    virtual void SetWorking(bool working) { (void)working; }
    // kWaitingText while a command with "W" is waited for.
    virtual void SetWaiting(bool waiting) { (void)waiting; }
    // Ends the wait for the command in progress at once; the command goes on
    // alone. The default ends the waits of RunCommand.
    virtual void EndWait();
    // Starts the command (no shell; refused above 1024 characters), waiting for
    // its end with wait. Returns why it could not be started, or nothing once it
    // is.
    virtual std::optional<QString> StartCommand(const QString &command, bool wait);
    // Tells the user of a command that could not be started. The default shows
    // a warning box through the message service.
    virtual void CommandRefused(const QString &text);
    // Called between the steps of a refresh (each piece of a file read, every
    // kHitsPerStep hits listed): the window lets its pending events run, so
    // that it repaints and takes the user's keys while a huge agenda is read.
    virtual void BetweenSteps() {}
    static constexpr int kHitsPerStep = 256;
};

// "CE JOUR Mar 12/03/2024 :  Anniversaire de Paul (54 ans)"
QString EventDialogText(TDateTime date, const QString &shownText);
// "La commande de l'événement « Rappel » n'a pas pu être lancée : le programme
// « notify-send » est introuvable."
QString CommandRefusedText(const QString &eventText, const QString &reason);

enum class TRefreshResult { Done, Skipped };

// A row keeps at most this many characters of its event's label, then "…":
// a label of megabytes on an event of every day would otherwise be held once
// a row. The agenda file keeps the whole line.
inline constexpr int kMaxListedLabel = 4096;
// The label as a row lists it.
QString ListedLabel(QString label);

class TAgendaRefresh {
public:
    TAgendaRefresh(TAgendaOptions &options, TREventList &store, TAgendaGrid &grid, TTodayActions &actions);

    // Rebuilds the grid for that day (normally today): loads "Agenda_DV.txt"
    // from the program folder and the user's files from the data folder, lists
    // pending remanent entries, scans the missed days, today and the days ahead,
    // and sets LastCheck to today's date from the clock.
    TRefreshResult RefreshAgenda(int day, int month, int year);
    bool IsRunning() const { return m_running; }
    // The window is asked to close while the refresh runs: the command waited
    // for goes on alone, and the refresh waits for no other command, so that
    // it ends and the window closes. The next refresh waits again.
    void EndWaits();
    // The session ends while the refresh runs: as EndWaits, and no event box
    // is shown any more either, since nobody is there to answer it.
    void EndSession();

    // Lists the hits of one day in list order; with today set, carries out
    // their actions. True when a row with text was produced. The list is one
    // of every line (a list read for days has no patterns left to test).
    bool ScanDay(const TCompiledAgenda &list, TDateTime reference, bool today, TDateTime date);

    // The loading step of the refresh: the files in their order, with the
    // message rows for missing ones and for files that are not read or not
    // read whole (not a regular file, too large, cannot be read).
    void LoadAgendaFiles(TCompiledAgenda &list);
    // The messages of the last loading for files that were not read or not
    // read whole, as their rows give them after "!! ".
    const QStringList &RefusedFiles() const { return m_refusedFiles; }
    // Whether one of them could not be read (it was not refused): a failure,
    // where a refusal is the rule for such files.
    bool ReadFailed() const { return m_readFailed; }

private:
    std::uint16_t hiddenFlags() const;
    // Lists the given hits of one day (positions in list order) and, with today
    // set, carries out their actions.
    bool listDay(const TCompiledAgenda &list, TDateTime reference, bool today, TDateTime date,
                 const std::vector<int> &hits);
    void todayActions(TDateTime reference, TDateTime date, const QString &command, std::uint16_t flags,
                      const QString &shown, const QString &label);

    TAgendaOptions &m_options;
    TREventList &m_store;
    TAgendaGrid &m_grid;
    TTodayActions &m_actions;
    bool m_running = false;
    bool m_waitsEnded = false;
    bool m_dialogsEnded = false;
    QStringList m_refusedFiles;
    bool m_readFailed = false;
};

} // namespace agenda
