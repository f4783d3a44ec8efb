#pragma once

// The agenda grid's row builder as the refresh and the remanent store call it.

#include "core/common/date_time.h"

#include <QString>

namespace agenda {

class TAgEvent;

class TRowBuilder {
public:
    virtual ~TRowBuilder() = default;
    // Applies the level rule for an event (or none) listed on date, seen from
    // reference (today): adds a row when it is visible and returns the label
    // with its bracket expressions expanded, or an empty text when no row was
    // added. An empty level text counts as 99.
    virtual QString AddAgendaRow(const TAgEvent *event, TDateTime reference, TDateTime date, const QString &levelText,
                                 const QString &label, const QString &flags) = 0;
};

} // namespace agenda
