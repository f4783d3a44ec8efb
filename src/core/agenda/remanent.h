#pragma once

// Remanent events: an event flagged R stays listed on the following days until
// the user ticks it off. The store remembers each such occurrence (date, line,
// file, ticked) and is saved with the settings.

#include "core/agenda/agenda_rec.h"
#include "core/agenda/row_builder.h"
#include "core/common/date_time.h"
#include "core/common/owned_list.h"

#include <QHash>
#include <QString>
#include <QVarLengthArray>

namespace agenda {

// An agenda line with the file it came from; attached to each row of the agenda
// grid.
class TAgEvent {
public:
    TAgEvent() = default;
    TAgEvent(QString line, QString sourceFn) : Line(std::move(line)), SourceFn(std::move(sourceFn)) {}
    virtual ~TAgEvent() = default;

    QString Line;
    QString SourceFn;

    // Whether the line's flag R is set.
    bool IsRemanent() const;
    // True when the path has no "_" anywhere, folders included.
    bool IsUserEvent() const { return !SourceFn.contains(QLatin1Char('_')); }
};

// One dated occurrence of a remanent event.
class TREvent : public TAgEvent {
public:
    TREvent() = default;
    TREvent(TDateTime date, bool checked, QString line, QString sourceFn)
        : TAgEvent(std::move(line), std::move(sourceFn)),
          Date(date.datePart()),
          Checked(checked)
    {}

    TDateTime Date;
    bool Checked = false;
};

// The store: sorted by entry text, duplicates allowed. Entries loaded from the
// settings file are keyed by their date (YYYYMMDD), entries registered during a
// refresh by their raw line; entries are found by date and line, never by text.
class TREventList : public TXStringlist<TREvent> {
public:
    TREventList() : TXStringlist<TREvent>(true, true) {}

    // Adds an entry read from the settings file: entry text YYYYMMDD.
    void AddLoaded(TDateTime date, bool checked, const QString &line, const QString &sourceFn);
    // Removes every ticked entry dated before x, from the last to the first.
    void Purge(TDateTime x);
    bool Exists(int day, int month, const QString &line, int year) const;
    int IndexOf(int day, int month, const QString &line, int year) const;
    // A new unticked entry for a remanent event listed on date; entry text: the
    // raw line. Returns the new entry, which the store owns.
    TREvent *Register(TDateTime date, const TAgendaRec &record);
    TREvent *Register(TDateTime date, const QString &line, const QString &sourceFn);
    // The same, appended out of order: the store is sorted again by
    // SortAppended, as if each had been registered in its turn.
    TREvent *RegisterAppended(TDateTime date, const QString &line, const QString &sourceFn);
    // Hands every entry dated before x, in store order, to the row builder as a
    // past hit seen from the reference date (day, month, year).
    void ShowPast(int day, int month, int year, TDateTime x, TRowBuilder &builder) const;
    // Removes every entry of that line.
    void DeleteLine(const QString &line);
    // Gives every entry of line old the line new (dates, ticks and entry texts
    // stay).
    void ReplaceLine(const QString &oldLine, const QString &newLine);

    using TXStringlist<TREvent>::Exists;
    using TXStringlist<TREvent>::IndexOf;
};

// Finds store entries by date and line in constant time, for the length of one
// refresh: the store must not change meanwhile except through Register here.
// The entries registered meanwhile are put in the store's order once, when the
// index ends.
class TREventIndex {
public:
    explicit TREventIndex(TREventList &store);
    ~TREventIndex();
    TREventIndex(const TREventIndex &) = delete;
    TREventIndex &operator=(const TREventIndex &) = delete;
    // The first entry in store order for that day and line, or null.
    TREvent *Find(int dayNumber, const QString &line) const;
    TREvent *Register(TDateTime date, const QString &line, const QString &sourceFn);

private:
    TREventList &m_store;
    QHash<QString, QVarLengthArray<std::pair<int, TREvent *>, 1>> m_byLine;
};

} // namespace agenda
