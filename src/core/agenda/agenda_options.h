#pragma once

// The settings that the agenda refresh, its rows and their sounds depend on. The
// settings record fills one of these; the refresh writes LastCheck back.

#include "core/common/colour.h"
#include "core/common/date_time.h"

#include <QString>

#include <array>

namespace agenda {

struct TAgendaOptions {
    TDateTime LastCheck;        // day of the last agenda check
    int ForecastDay = 15;       // days ahead scanned, 1-100
    int Recall = 7;             // missed days scanned again at most, 0-99
    bool CalendarMode = true;   // a day without events still gets a row
    bool ForceLevelMode = true; // list every hit of the window unless flagged N
    bool KillRemanent = false;  // hide ticked remanent rows
    bool Sound = true;
    bool SoundAtJ = false; // sounds only for the day itself
    bool ShowFetesLegales = true;
    bool ShowChretiennes = true;
    bool ShowMusulmanes = true;
    bool ShowIsraelites = true;
    QString DataPath;          // empty, or ending with "/" or ":"
    bool MediaUseData = false; // sounds from the data folder's media/
    bool UsePeriodColor = true;
    // Row backgrounds: 0/1 the pair of even weeks, 2/3 of odd weeks. System
    // colours stay in their 0xFF000000 + index form; the view resolves them.
    std::array<TColor, 4> GColor = {0xFF00000Fu, 0xFF00000Fu, 0xFF00000Fu, 0xFF00000Fu};
};

} // namespace agenda
