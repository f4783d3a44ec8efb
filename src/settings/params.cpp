#include "settings/params.h"

namespace agenda {

int LevelClass(int level)
{
    if (level <= 0)
        return 0;
    if (level == 1)
        return 1;
    return level <= 4 ? 2 : 3;
}

TLevelFont LevelFont(const TParams &params, int level)
{
    const TAgendaTextStyle &s = params.Colors.AColor[static_cast<size_t>(LevelClass(level))];
    return {s.Color, s.FN, s.Bold};
}

TAgendaOptions AgendaOptionsFrom(const TParams &params)
{
    TAgendaOptions o;
    o.LastCheck = params.LastCheck;
    o.ForecastDay = params.ForecastDay;
    o.Recall = params.Recall;
    o.CalendarMode = params.CalendarMode;
    o.ForceLevelMode = params.ForceLevelMode;
    o.KillRemanent = params.KillRemanent;
    o.Sound = params.Sound;
    o.SoundAtJ = params.SoundAtJ;
    o.ShowFetesLegales = params.ShowFetesLegales;
    o.ShowChretiennes = params.ShowChretiennes;
    o.ShowMusulmanes = params.ShowMusulmanes;
    o.ShowIsraelites = params.ShowIsraelites;
    o.DataPath = params.General.DataPath;
    o.MediaUseData = params.General.MediaUseData;
    o.UsePeriodColor = params.Colors.UsePeriodColor;
    o.GColor = params.Colors.GColor;
    return o;
}

} // namespace agenda
