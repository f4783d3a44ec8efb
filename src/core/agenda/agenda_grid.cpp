#include "core/agenda/agenda_grid.h"

#include "core/agenda/agenda_files.h"
#include "core/agenda/brackets.h"
#include "core/agenda/compiled_agenda.h"
#include "core/agenda/occurrence.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/common/text_utils.h"

#include <QFile>

namespace agenda {

QString UserFilesMissingText(const QString &folder)
{
    return QStringLiteral("!! Fichier Agenda.txt ou ") + QStringLiteral("Agenda") + QLatin1Char('?')
           + QStringLiteral(".txt") + QStringLiteral(" non trouvé dans ") + QLatin1Char('[') + folder
           + QLatin1Char(']');
}

int LevelClassOf(int level)
{
    if (level <= 0)
        return 0;
    if (level == 1)
        return 1;
    if (level <= 4)
        return 2;
    return 3;
}

QString TAgendaRow::Cell(int column) const
{
    switch (column) {
    case 0:
        return HasDate ? RelativeDayLabel(Days) : QString();
    case 1:
        return HasDate ? DayNames[static_cast<size_t>(Date().weekday())].left(3) : QString();
    case 2:
        return HasDate ? DateText(QStringLiteral("/"), Date()) + QStringLiteral(" :") : QString();
    case 3:
        return Remanent ? QStringLiteral("X") : QString();
    case 4:
        return Text;
    default:
        return QString();
    }
}

QString TickSpoken(bool checked)
{
    return checked ? QStringLiteral("acquitté") : QStringLiteral("à acquitter");
}

QString RowSpoken(const TAgendaRow &row)
{
    // A day of the calendar mode with nothing on it has a date but no event.
    if (row.IsMessage() || !row.Event)
        return QString();
    QStringList parts;
    if (row.Remanent)
        parts << TickSpoken(row.Remanent->Checked);
    parts << QStringLiteral("niveau %1").arg(row.Level);
    if (row.Dialog)
        parts << QStringLiteral("dialogue");
    if (row.Command)
        parts << QStringLiteral("commande");
    return parts.join(QStringLiteral(", "));
}

std::optional<QString> LevelSoundFile(const TAgendaOptions &options, int days, int level)
{
    if (!options.Sound || (days != 0 && options.SoundAtJ))
        return std::nullopt;
    const QString folder =
        (options.MediaUseData ? DataFolder(options.DataPath) : ProgramDir()) + QStringLiteral("media/");
    const QString first = folder + QStringLiteral("Level") + QString::number(level) + QStringLiteral(".WAV");
    if (QFile::exists(first))
        return first;
    if (level <= 0)
        return std::nullopt;
    const int fallback = level == 1 ? 1 : level <= 4 ? 2 : 5;
    const QString second = folder + QStringLiteral("Level") + QString::number(fallback) + QStringLiteral(".WAV");
    if (QFile::exists(second))
        return second;
    return std::nullopt;
}

int BackgroundIndexFor(int rowIndex, const TAgendaRow &row, bool usePeriodColor)
{
    if (!usePeriodColor)
        return rowIndex % 2;
    const long long n = row.HasDate ? static_cast<long long>(row.DayNumber) + 5 : 0;
    const long long inFortnight = ((n % 14) + 14) % 14;
    const bool even = (n & 1) == 0;
    if (inFortnight < 7)
        return even ? 0 : 1;
    return even ? 2 : 3;
}

TAgendaGrid::TAgendaGrid(const TAgendaOptions &options, TREventList &store) : m_options(options), m_store(store)
{}

TAgendaGrid::~TAgendaGrid() = default;

QString TAgendaGrid::AddAgendaRow(const TAgEvent *event, TDateTime reference, TDateTime date, const QString &levelText,
                                  const QString &label, const QString &flags)
{
    const int level = levelText.isEmpty() ? 99 : ReadLeadingInt(levelText);
    return AddEventRow(event ? TRowEvent(*event) : TRowEvent(), reference.dayNumber(), date, level, EventFlagsOf(flags),
                       label);
}

QString TAgendaGrid::AddEventRow(const TRowEvent &event, int referenceDay, TDateTime date, int level,
                                 std::uint16_t flags, const QString &label)
{
    const int days = date.dayNumber() - referenceDay;
    if (!LevelRuleLists(days, level, flags))
        return QString();

    TAgendaRow row;
    row.HasDate = true;
    row.DayNumber = date.dayNumber();
    row.Days = days;
    row.Level = level;
    row.LevelClass = LevelClassOf(level);
    if (event) {
        row.Event = event;
        if (flags & EventR) {
            // Remanent entries are found by their line: the one kind of row
            // that needs its line while the list is built.
            const QString line = event.Line();
            TREvent *entry = nullptr;
            if (m_index) {
                entry = m_index->Find(date.dayNumber(), line);
            } else {
                int y, m, d;
                date.decode(y, m, d);
                const int k = m_store.IndexOf(d, m, line, y);
                entry = k >= 0 ? m_store.RItems(k) : nullptr;
            }
            if (entry) {
                if (m_options.KillRemanent && entry->Checked)
                    return QString();
                row.Remanent = entry;
            } else {
                row.Remanent = m_index ? m_index->Register(date.datePart(), line, event.SourceFn())
                                       : m_store.Register(date.datePart(), line, event.SourceFn());
            }
        }
    }
    row.Dialog = (flags & EventD) != 0;
    row.Command = (flags & EventX) != 0;
    row.Italic = days <= 0 && (flags & EventO) && m_options.LastCheck.dayNumber() == referenceDay;
    row.Text = ExpandBrackets(label, date);
    QString text = row.Text;
    append(std::move(row));
    PlayLevelSound(days, level);
    return text;
}

void TAgendaGrid::AddMessageRow(const QString &text)
{
    TAgendaRow row;
    row.Text = text;
    append(std::move(row));
}

void TAgendaGrid::append(TAgendaRow row)
{
    ++m_count;
    if (m_sink)
        m_sink(row);
    else
        m_rows.push_back(std::move(row));
}

void TAgendaGrid::ClearAgendaGrid()
{
    m_rows.clear();
    m_count = 0;
    ++m_generation;
}

void TAgendaGrid::PlayLevelSound(int days, int level)
{
    if (!m_player || !m_options.Sound || (days != 0 && m_options.SoundAtJ))
        return;
    if (const auto file = LevelSoundFile(m_options, days, level))
        m_player->PlayIfIdle(*file);
    m_player->ProcessPendingEvents();
}

int TAgendaGrid::BackgroundIndex(int row) const
{
    return BackgroundIndexFor(row, Row(row), m_options.UsePeriodColor);
}

bool TAgendaGrid::ToggleAcknowledged(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[static_cast<size_t>(row)].Remanent)
        return false;
    TREvent *e = m_rows[static_cast<size_t>(row)].Remanent;
    e->Checked = !e->Checked;
    return true;
}

QString NewEventLine(TDateTime date)
{
    const QString d = DDMMYYYY(date);
    return QLatin1Char('"') + d.left(2) + QStringLiteral("\",\"") + d.mid(2, 2) + QStringLiteral("\",\"") + d.mid(4)
           + QStringLiteral("\",") + QStringLiteral("\"???\",\"\",\"0\",\"\",\"\",\"\",\"\",\"\"");
}

TAddEventEntries AddEventEntries(TDateTime date)
{
    TAddEventEntries entries;
    entries.captions = {QStringLiteral("Ajouter un événement pour le ") + DateText(QStringLiteral("/"), date),
                        QStringLiteral("Ajouter un événement dans 1 semaine"),
                        QStringLiteral("Ajouter un événement dans 2 semaines"),
                        QStringLiteral("Ajouter un événement dans 1 mois")};
    entries.dates = {date, date.addDays(7), date.addDays(14), IncDate(0, 1, 0, date)};
    return entries;
}

QString EventNotFoundText(const QString &text)
{
    return QStringLiteral("L'événement \"") + text + QStringLiteral("\" n'a pas été trouvé.");
}

QString ConfirmDeleteText(const QString &text)
{
    return QStringLiteral("Confirmez-vous la suppression de l'événement \"") + text + QStringLiteral("\" ?");
}

QString ConfirmRemanenceText(bool remanentNow, const QString &text)
{
    return (remanentNow ? QStringLiteral("Confirmez-vous la suppression de la rémanence de l'événement")
                        : QStringLiteral("Confirmez-vous la rémanence de l'événement"))
           + QStringLiteral(" \"") + text + QStringLiteral("\" ?");
}

TAgendaRowMenu TAgendaGrid::MenuFor(int row) const
{
    TAgendaRowMenu menu;
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return menu;
    const TAgendaRow &r = m_rows[static_cast<size_t>(row)];
    if (!r.HasDate)
        return menu;
    menu.opens = true;
    const TDateTime date = r.Date();
    const TAddEventEntries add = AddEventEntries(date);
    menu.addEventCaption = add.captions[0];
    for (size_t k = 0; k < add.dates.size(); ++k)
        menu.addDates[k] = add.dates[k];
    if (r.Event) {
        const TAgEvent event = *r.Event;
        menu.title = r.Text.left(50);
        menu.eventEntries = event.IsUserEvent();
        menu.remanentChecked = menu.eventEntries && event.IsRemanent();
    } else {
        menu.title = QStringLiteral("Aucun événement ce jour");
    }
    return menu;
}

QString TAgendaGrid::CopyText() const
{
    QString out;
    // Rows come day by day: the date columns are written once for each day.
    QString dateCells;
    TDateCellsKey cellsOf;
    for (const TAgendaRow &r : m_rows) {
        const TDateCellsKey key = TDateCellsKey::Of(r);
        if (dateCells.isNull() || key != cellsOf) {
            dateCells = r.Cell(0) + QLatin1Char('\t') + r.Cell(1) + QLatin1Char(' ') + r.Cell(2) + QLatin1Char('\t');
            cellsOf = key;
        }
        out += dateCells;
        out += r.Cell(4);
        out += QStringLiteral("\r\n");
    }
    return out;
}

} // namespace agenda
