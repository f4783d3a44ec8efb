#include "core/editing/agenda_row_actions.h"

#include "core/agenda/agenda_files.h"
#include "core/agenda/agenda_grid.h"
#include "core/agenda/saints_file.h"
#include "core/common/messages.h"
#include "core/common/text_file.h"

namespace agenda {

namespace {

// The event's file read whole into list, with the stamp of what it held;
// false, with the reason shown, when the disk gave it only in part or not at
// all: what was read must never be written back, it would cut off the rest. A
// missing file reads as empty.
bool loadWhole(TAgendaList &list, const QString &path, TFileStamp &stamp)
{
    const TFileBytes file = ReadFileBytes(path);
    stamp = StampOf(file);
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
    TFileStamp read;
    if (!loadWhole(list, event.SourceFn, read))
        return false;
    if (list.IndexOfLine(event.Line) < 0) {
        ShowInformation(EventNotFoundText(shownText));
        return false;
    }
    if (!AskYesNo(ConfirmDeleteText(shownText), kWarningTitle, TAnswer::No))
        return false;
    if (beforeStoreChange)
        beforeStoreChange();
    // A file left without lines is removed by the save (its backup stays). The
    // remanent entries go only once the line has left the file: a failed save
    // keeps the line, so it keeps its acknowledgements too.
    if (SaveLineChange(
            event.SourceFn, read, list, event.Line, [](TAgendaList &l, int k) { l.AtFree(k); }, kNotDeletedText)
        != TLineSave::Saved)
        return false;
    store.DeleteLine(event.Line);
    return true;
}

bool ToggleEventRemanence(const TAgEvent &event, const QString &shownText, TREventList &store,
                          const std::function<void()> &beforeStoreChange)
{
    TAgendaList list;
    TFileStamp read;
    if (!loadWhole(list, event.SourceFn, read))
        return false;
    const int k = list.IndexOfLine(event.Line);
    if (k < 0)
        return false;
    TAgendaRec *record = list.RItems(k);
    if (!AskYesNo(ConfirmRemanenceText(record->R, shownText), kWarningTitle))
        return false;
    const bool wasRemanent = record->R;
    if (beforeStoreChange)
        beforeStoreChange();
    const auto toggle = [](TAgendaList &l, int at) {
        TAgendaRec *r = l.RItems(at);
        r->R = !r->R;
        r->RewriteLine();
    };
    if (SaveLineChange(event.SourceFn, read, list, event.Line, toggle, kNotChangedText) != TLineSave::Saved)
        return false;
    // The same raw line has the same flags in whichever content it was found.
    if (wasRemanent)
        store.DeleteLine(event.Line);
    return true;
}

} // namespace agenda
