#include "core/remanent.h"

#include "core/date_utils.h"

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
    for (int k = 0; k < Count(); ++k) {
        const TREvent *e = RItems(k);
        if (e && e->Date.dayNumber() == date->dayNumber() && e->Line == line)
            return k;
    }
    return -1;
}

bool TREventList::Exists(int day, int month, const QString &line, int year) const
{
    return IndexOf(day, month, line, year) >= 0;
}

void TREventList::Register(TDateTime date, const TAgendaRec &record)
{
    Add(record.Line, std::make_unique<TREvent>(date, false, record.Line, record.SourceFn));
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
