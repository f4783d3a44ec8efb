#pragma once

// What a screen reader reads of today's agenda list: the list is painted, so
// Qt knows nothing of its rows. Its accessible interface is a table of one row
// per agenda row and the five columns as cells with the texts the grid model
// gives; the tick of a remanent row is a checkable cell whose toggle action
// does what a click does.

#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;

namespace agenda {

class TAgendaListView;

// Registers the interface factory with Qt, once for the program; before the
// first view is made, since Qt keeps the interface it first gave an object.
void InstallAgendaListAccessibility();
// Has the view's changes announced to the accessibility clients.
void AttachAgendaListAccessibility(TAgendaListView *view);

// Columns of the table: relative day, weekday, date, tick, label.
inline constexpr int kAgendaListColumns = 5;

// Where the announcements below go: by default to Qt's accessibility clients,
// while one is listening. Tests hear them without an accessibility bus;
// an empty function puts the default back.
using TAnnouncementSink = std::function<void(QAccessibleEvent *)>;
void SetAnnouncementSink(TAnnouncementSink sink);

// Tells the accessibility clients that the tick of the row changed.
void AnnounceTickChanged(TAgendaListView *view, int row);
// Tells them that the list was built again: every row may have changed.
void AnnounceListRebuilt(TAgendaListView *view);
// Tells them that the focus is on the row (the current row of a focused list).
void AnnounceCurrentRow(TAgendaListView *view, int row);

} // namespace agenda
