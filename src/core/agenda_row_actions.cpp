#include "core/agenda_row_actions.h"

#include "core/agenda_files.h"
#include "core/agenda_grid.h"
#include "core/messages.h"

#include <QFile>

namespace agenda {

namespace {

// After saving an empty list: whether its file is gone, as such a save means to
// leave it (the save said why when it is not).
bool fileRemoved(const TAgendaList &list, const QString &path)
{
    return list.IsEmpty() && !QFile::exists(path);
}

} // namespace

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
    // A file left without lines is removed by the save (its backup stays). The
    // remanent entries go only once the line has left the file: a failed save
    // keeps the line, so it keeps its acknowledgements too.
    if (!list.SaveToFile(event.SourceFn) && !fileRemoved(list, event.SourceFn))
        return false;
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
    record->RewriteLine();
    if (!list.SaveToFile(event.SourceFn))
        return false;
    if (!record->R)
        store.DeleteLine(event.Line);
    return true;
}

} // namespace agenda
