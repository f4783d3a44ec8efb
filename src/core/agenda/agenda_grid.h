#pragma once

// Today's agenda list as a model: the rows that the refresh writes, with the
// texts of the five columns, the objects attached to them (event reference,
// remanent record), the level class that selects the row's font, the italic
// mark, the background colour, the level sound to play and the clipboard text.
// The window only draws it and turns clicks into calls; agenda-cli prints it.
//
// Columns: 0 the relative day ("CE JOUR", "DEMAIN", "J+3   "), 1 the weekday
// ("Lun"), 2 the date ("12/03/2024 :"), 3 "X" for a remanent event, 4 the label
// or a message.

#include "core/agenda/agenda_options.h"
#include "core/agenda/compiled_agenda.h"
#include "core/agenda/remanent.h"
#include "core/agenda/row_builder.h"

#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace agenda {

inline const QString kNoEventText = QStringLiteral("Aucun événement aujourd'hui...");
inline const QString kSharedFileMissingText = QStringLiteral("!! Fichier Agenda_DV.txt non trouvé");
// "!! Fichier Agenda.txt ou Agenda?.txt non trouvé dans [folder]"
QString UserFilesMissingText(const QString &folder);

// The font group of a level: 0 for levels 0 and below, 1 for level 1, 2 for 2
// to 4, 3 for 5 and above.
int LevelClassOf(int level);

// The event a row was listed for: its raw line and the file it came from. A
// line of the agenda files stays in its file's kept bytes until somebody asks
// for it (the row's menu, a remanent entry); a remanent entry's event comes
// decoded already.
class TRowEvent {
public:
    TRowEvent() = default;
    explicit TRowEvent(TLineRef line) : m_line(std::move(line)) {}
    explicit TRowEvent(const TAgEvent &event) : m_decoded(std::make_shared<const TAgEvent>(event.Line, event.SourceFn))
    {}

    explicit operator bool() const { return m_decoded || !m_line.IsNull(); }
    QString Line() const { return m_decoded ? m_decoded->Line : m_line.Line(); }
    const QString &SourceFn() const { return m_decoded ? m_decoded->SourceFn : m_line.SourceFn(); }
    TAgEvent operator*() const { return TAgEvent(Line(), SourceFn()); }
    // row.Event->Line reads as it does on an event.
    struct TArrow {
        TAgEvent event;
        const TAgEvent *operator->() const { return &event; }
    };
    TArrow operator->() const { return {**this}; }

private:
    TLineRef m_line;
    std::shared_ptr<const TAgEvent> m_decoded;
};

struct TAgendaRow {
    QString Text;                // column 4
    TRowEvent Event;             // column 0's object: the event's line and file
    TREvent *Remanent = nullptr; // column 3's object, owned by the remanent store
    bool HasDate = false;        // false for message rows
    int DayNumber = 0;           // the row's date
    int Days = 0;                // date - today
    int Level = 0;
    int LevelClass = -1;  // -1: the grid's own font (message rows)
    bool Italic = false;  // an "O" event already announced today
    bool Dialog = false;  // flag D: a box shows the event on its day
    bool Command = false; // flag X: its command runs on its day

    bool IsMessage() const { return !HasDate; }
    TDateTime Date() const { return TDateTime::fromDayNumber(DayNumber); }
    QString Cell(int column) const;
};

// What a screen reader says of a tick: "acquitté" or "à acquitter".
QString TickSpoken(bool checked);
// What a screen reader says of a row beside its cells' texts, which show its
// level by colour and its flags not at all: its tick first, as it changes
// most, then "niveau N", "dialogue", "commande" ("à acquitter, niveau 1",
// "niveau 5, dialogue, commande"); nothing for a message row.
QString RowSpoken(const TAgendaRow &row);

// What columns 0 to 2 of a row depend on: rows with equal keys show the same
// date texts, so whoever writes many rows writes them once for each day.
struct TDateCellsKey {
    bool hasDate = false;
    int dayNumber = 0;
    int days = 0;
    static TDateCellsKey Of(const TAgendaRow &row)
    {
        return row.HasDate ? TDateCellsKey{true, row.DayNumber, row.Days} : TDateCellsKey{};
    }
    friend bool operator==(const TDateCellsKey &, const TDateCellsKey &) = default;
};

// Plays the level sounds. The window's player starts a file without waiting
// and skips it while another sound still plays; errors stay silent.
class TLevelSoundPlayer {
public:
    virtual ~TLevelSoundPlayer() = default;
    virtual void PlayIfIdle(const QString &path) = 0;
    // Lets the window handle its pending events, so that the list builds up row
    // by row while sounds start.
    virtual void ProcessPendingEvents() {}
};

// The sound file for a row (days from today, level), with its fallbacks, or
// nothing: sounds off, SoundAtJ and a day other than today, or no such file.
std::optional<QString> LevelSoundFile(const TAgendaOptions &options, int days, int level);

// Row background: the index 0-3 into GColor. Without UsePeriodColor rows
// alternate 0, 1; with it the colour follows the date: weeks from Monday to
// Sunday alternate between the pairs (0, 1) and (2, 3), days alternate within a
// week. A row without date uses 0.
int BackgroundIndexFor(int rowIndex, const TAgendaRow &row, bool usePeriodColor);

// What the context menu of a row offers.
struct TAgendaRowMenu {
    bool opens = false;           // false over a row without date (a message row)
    QString title;                // the event's text (50 characters at most), or "Aucun événement ce jour"
    bool eventEntries = false;    // "Evénement rémanent", "Modifier l'événement", "Supprimer l'événement"
    bool remanentChecked = false; // the event's line has the flag R
    QString addEventCaption;      // "Ajouter un événement pour le dd/mm/yyyy"
    // Target dates of the four "add" submenus: the row's date, in 1 week, in 2
    // weeks, in 1 month.
    TDateTime addDates[4];
};

// The line that "add an event" starts the editor with: the date's day, month
// and year, then an empty event of level 0.
QString NewEventLine(TDateTime date);
// The four "add an event" entries of a menu for a date (the agenda list's and
// the calendar's): their captions, the first one naming the date
// ("Ajouter un événement pour le dd/mm/yyyy"), and their target dates: the
// date, in 1 week, in 2 weeks, in 1 month (IncDate: 31 January gives the last
// day of February).
struct TAddEventEntries {
    std::array<QString, 4> captions;
    std::array<TDateTime, 4> dates;
};
TAddEventEntries AddEventEntries(TDateTime date);
// Messages of the row's menu actions, around the row's text.
QString EventNotFoundText(const QString &text);
QString ConfirmDeleteText(const QString &text);
QString ConfirmRemanenceText(bool remanentNow, const QString &text);

class TAgendaGrid : public TRowBuilder {
public:
    TAgendaGrid(const TAgendaOptions &options, TREventList &store);
    ~TAgendaGrid() override;

    void SetSoundPlayer(TLevelSoundPlayer *player) { m_player = player; }
    // While set, remanent entries are looked up and registered through index
    // instead of searching the store (the refresh sets it for its run).
    void SetStoreIndex(TREventIndex *index) { m_index = index; }
    // Hands every finished row to sink instead of keeping it (agenda-cli streams
    // long lists); RowCount still counts them.
    void SetRowSink(std::function<void(const TAgendaRow &)> sink) { m_sink = std::move(sink); }

    QString AddAgendaRow(const TAgEvent *event, TDateTime reference, TDateTime date, const QString &levelText,
                         const QString &label, const QString &flags) override;
    // The same with the level and the flags (TEventFlag bits) already read.
    QString AddEventRow(const TRowEvent &event, int referenceDay, TDateTime date, int level, std::uint16_t flags,
                        const QString &label);
    // The level rule alone: whether an event of that level and flags listed
    // days after today gets a row (a ticked remanent entry aside).
    bool LevelRuleLists(int days, int level, std::uint16_t flags) const
    {
        return days <= level || (m_options.ForceLevelMode && !(flags & EventN));
    }
    // A row with a text in column 4 only: no date, no object, the grid's font.
    void AddMessageRow(const QString &text);
    void ClearAgendaGrid();
    void PlayLevelSound(int days, int level);

    int RowCount() const { return m_count; }
    // Changes whenever the rows are emptied: a view that saw the same
    // generation and fewer rows may keep what it knows of those rows.
    std::uint64_t Generation() const { return m_generation; }
    const TAgendaRow &Row(int i) const { return m_rows.at(static_cast<size_t>(i)); }
    int BackgroundIndex(int row) const;
    TColor BackgroundColor(int row) const { return m_options.GColor[static_cast<size_t>(BackgroundIndex(row))]; }
    TAgendaRowMenu MenuFor(int row) const;
    // Ticks or unticks the row's remanent record; false when it has none.
    bool ToggleAcknowledged(int row);
    // "Copier Agenda": per row column 0, tab, column 1, blank, column 2, tab,
    // column 4, CR LF.
    QString CopyText() const;

private:
    void append(TAgendaRow row);

    const TAgendaOptions &m_options;
    TREventList &m_store;
    TLevelSoundPlayer *m_player = nullptr;
    TREventIndex *m_index = nullptr;
    std::function<void(const TAgendaRow &)> m_sink;
    // Millions of rows on a huge agenda: a deque grows without moving them or
    // keeping room for as many again, as a vector's doubling does.
    std::deque<TAgendaRow> m_rows;
    int m_count = 0;
    std::uint64_t m_generation = 0;
};

} // namespace agenda
