#include "settings/startup_sequence.h"

#include "core/clock.h"
#include "core/startup.h"

namespace agenda {

bool EndsOnceADay(const TParams &params, bool lastCheckStored, TDateTime today,
                  const std::function<bool()> &shiftHeld)
{
    if (params.ForceStart || !params.General.RunOnce || !lastCheckStored)
        return false;
    if (params.LastCheck.dayNumber() != today.dayNumber())
        return false;
    return !(shiftHeld && shiftHeld());
}

TStartResult StartUp(TParams &params, const TStartRequest &request)
{
    const TStartup startup =
        ReadCommandLine(request.arguments, request.programDir, request.userName, request.computerName,
                        UserIniPlaceFor(request.programDir));
    params.RootKey = startup.RootKey;
    params.IniFileName = startup.IniFileName;
    params.ForceStart = startup.ForceStart;

    TStartResult result;
    result.environment.storePath = TRegistryStore::PathFor(params.RootKey, request.programDir);
    result.environment.userName = request.userName;
    result.environment.computerName = request.computerName;
    result.environment.display = request.display;

    const TLoadReport report = LoadSettings(params, result.environment);
    if (EndsOnceADay(params, report.lastCheckStored, TClock::Today(), request.shiftHeld))
        result.decision = TStartDecision::EndSilently;
    return result;
}

} // namespace agenda
