#include "ui/common/accessible_events.h"

#include <QAccessible>

namespace agenda {
namespace {

TAccessibleEventSink &Sink()
{
    static TAccessibleEventSink sink;
    return sink;
}

} // namespace

void SendAccessibleEvent(QAccessibleEvent *event)
{
    if (Sink())
        Sink()(event);
    else
        QAccessible::updateAccessibility(event);
}

void SetAccessibleEventSink(TAccessibleEventSink sink)
{
    Sink() = std::move(sink);
}

} // namespace agenda
