#include "core/agenda_row_actions.h"

#include "core/agenda_files.h"
#include "core/agenda_grid.h"
#include "core/messages.h"

namespace agenda {

bool DeleteAgendaEvent(const TAgEvent &event, const QString &shownText, TREventList &store,
                       const std::function<void()> &beforeStoreChange)
{
    TAgendaList list;
    list.LoadFromFile(event.SourceFn);
    if (list.IndexOfLine(event.Line) < 0) {
        ShowInformation(EventNotFoundText(shownText));
        return false;
    }
    if (!AskYesNo(ConfirmDeleteText(shownText), kWarningTitle))
        return false;
    if (beforeStoreChange)
        beforeStoreChange();
    list.DeleteLine(event.Line);
    // A file left without lines is removed by the save (its backup stays); the
    // event is gone either way.
    list.SaveToFile(event.SourceFn);
    store.DeleteLine(event.Line);
    return true;
}

bool ToggleEventRemanence(const TAgEvent &event, const QString &shownText, TREventList &store,
                          const std::function<void()> &beforeStoreChange)
{
    TAgendaList list;
    list.LoadFromFile(event.SourceFn);
    const int k = list.IndexOfLine(event.Line);
    if (k < 0)
        return false;
    TAgendaRec *record = list.RItems(k);
    if (!AskYesNo(ConfirmRemanenceText(record->R, shownText), kWarningTitle))
        return false;
    if (beforeStoreChange)
        beforeStoreChange();
    record->R = !record->R;
    record->Line = record->Written();
    if (!list.SaveToFile(event.SourceFn))
        return false;
    if (!record->R)
        store.DeleteLine(event.Line);
    return true;
}

} // namespace agenda
