#include "core/agenda/remanent.h"

#include "core/common/date_utils.h"

namespace agenda {

bool TAgEvent::IsRemanent() const
{
    return TAgendaRec(Line, SourceFn).R;
}

void TREventList::AddLoaded(TDateTime date, bool checked, const QString &line, const QString &sourceFn)
{
    Add(YYYYMMDD(date), std::make_unique<TREvent>(date, checked, line, sourceFn));
}

void TREventList::Purge(TDateTime x)
{
    for (int k = Count() - 1; k >= 0; --k) {
        const TREvent *e = RItems(k);
        if (e && e->Checked && e->Date.dayNumber() < x.dayNumber())
            AtFree(k);
    }
}

int TREventList::IndexOf(int day, int month, const QString &line, int year) const
{
    const auto date = TDateTime::tryYmd(year, month, day);
    if (!date)
        return -1;
    const int wanted = date->dayNumber();
    for (int k = 0; k < Count(); ++k) {
        const TREvent *e = RItems(k);
        if (e && e->Date.dayNumber() == wanted && e->Line == line)
            return k;
    }
    return -1;
}

bool TREventList::Exists(int day, int month, const QString &line, int year) const
{
    return IndexOf(day, month, line, year) >= 0;
}

TREvent *TREventList::Register(TDateTime date, const TAgendaRec &record)
{
    return Register(date, record.Line, record.SourceFn);
}

TREvent *TREventList::Register(TDateTime date, const QString &line, const QString &sourceFn)
{
    auto entry = std::make_unique<TREvent>(date, false, line, sourceFn);
    TREvent *e = entry.get();
    Add(line, std::move(entry));
    return e;
}

TREvent *TREventList::RegisterAppended(TDateTime date, const QString &line, const QString &sourceFn)
{
    auto entry = std::make_unique<TREvent>(date, false, line, sourceFn);
    TREvent *e = entry.get();
    Append(line, std::move(entry));
    return e;
}

void TREventList::ShowPast(int day, int month, int year, TDateTime x, TRowBuilder &builder) const
{
    const auto reference = TDateTime::tryYmd(year, month, day);
    if (!reference)
        return;
    // The row builder may register entries and so move the list's entries
    // about; the entries themselves stay where they are.
    std::vector<const TREvent *> past;
    for (int k = 0; k < Count(); ++k)
        if (const TREvent *e = RItems(k); e && e->Date.dayNumber() < x.dayNumber())
            past.push_back(e);
    for (const TREvent *e : past) {
        const TAgendaRec record(e->Line, e->SourceFn);
        builder.AddAgendaRow(e, *reference, e->Date, record.LevelText(), record.Label, record.FlagsText());
    }
}

void TREventList::DeleteLine(const QString &line)
{
    for (int k = Count() - 1; k >= 0; --k)
        if (const TREvent *e = RItems(k); e && e->Line == line)
            AtFree(k);
}

void TREventList::ReplaceLine(const QString &oldLine, const QString &newLine)
{
    for (int k = 0; k < Count(); ++k)
        if (TREvent *e = RItems(k); e && e->Line == oldLine)
            e->Line = newLine;
}

} // namespace agenda

namespace agenda {

TREventIndex::TREventIndex(TREventList &store) : m_store(store)
{
    for (int k = 0; k < store.Count(); ++k)
        if (TREvent *e = store.RItems(k); e && !Find(e->Date.dayNumber(), e->Line))
            m_byLine[e->Line].append({e->Date.dayNumber(), e});
}

TREventIndex::~TREventIndex()
{
    m_store.SortAppended();
}

TREvent *TREventIndex::Find(int dayNumber, const QString &line) const
{
    const auto it = m_byLine.constFind(line);
    if (it == m_byLine.constEnd())
        return nullptr;
    for (const auto &[day, entry] : *it)
        if (day == dayNumber)
            return entry;
    return nullptr;
}

TREvent *TREventIndex::Register(TDateTime date, const QString &line, const QString &sourceFn)
{
    TREvent *e = m_store.RegisterAppended(date, line, sourceFn);
    if (!Find(e->Date.dayNumber(), line))
        m_byLine[line].append({e->Date.dayNumber(), e});
    return e;
}

} // namespace agenda
