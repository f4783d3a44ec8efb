#pragma once

// The events a window sends screen readers of its own accord (a list's new
// entry, a page shown, a count that changed). Tests read them through a sink:
// Qt's offscreen platform has no accessibility bus and drops every event.

#include <functional>

class QAccessibleEvent;

namespace agenda {

using TAccessibleEventSink = std::function<void(QAccessibleEvent *)>;

// Sends the event to the screen readers, or to the sink while one is set.
void SendAccessibleEvent(QAccessibleEvent *event);

// An empty sink gives the events back to the screen readers.
void SetAccessibleEventSink(TAccessibleEventSink sink);

} // namespace agenda
