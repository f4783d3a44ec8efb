#include "core/agenda_row_actions.h"

#include "core/agenda_files.h"
#include "core/agenda_grid.h"
#include "core/messages.h"
#include "core/saints_file.h"
#include "core/text_file.h"

#include <QFile>

namespace agenda {

namespace {

// After saving an empty list: whether its file is gone, as such a save means to
// leave it (the save said why when it is not).
bool fileRemoved(const TAgendaList &list, const QString &path)
{
    return list.IsEmpty() && !QFile::exists(path);
}

// The event's file read whole into list; false, with the reason shown, when
// the disk gave it only in part or not at all: what was read must never be
// written back, it would cut off the rest. A missing file reads as empty.
bool loadWhole(TAgendaList &list, const QString &path)
{
    const TFileBytes file = ReadFileBytes(path);
    if (file.status == TReadStatus::Missing)
        return true;
    if (file.status != TReadStatus::Ok) {
        ShowMessage(FileReadFailureText(path, file.status, file.error));
        return false;
    }
    list.AddFileBytes(path, file.bytes);
    return true;
}

} // namespace

bool DeleteAgendaEvent(const TAgEvent &event, const QString &shownText, TREventList &store,
                       const std::function<void()> &beforeStoreChange)
{
    TAgendaList list;
    if (!loadWhole(list, event.SourceFn))
        return false;
    if (list.IndexOfLine(event.Line) < 0) {
        ShowInformation(EventNotFoundText(shownText));
        return false;
    }
    if (!AskYesNo(ConfirmDeleteText(shownText), kWarningTitle, TAnswer::No))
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
    if (!loadWhole(list, event.SourceFn))
        return false;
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
