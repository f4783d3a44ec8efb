#include "settings/startup_sequence.h"

#include "core/common/clock.h"
#include "core/common/startup.h"

namespace agenda {

bool EndsOnceADay(const TParams &params, bool lastCheckStored, TDateTime today, const std::function<bool()> &shiftHeld)
{
    if (params.ForceStart || !params.General.RunOnce || !lastCheckStored)
        return false;
    if (params.LastCheck.dayNumber() != today.dayNumber())
        return false;
    return !(shiftHeld && shiftHeld());
}

TStartResult StartUp(TParams &params, const TStartRequest &request)
{
    const TStartup startup = ReadCommandLine(request.arguments, request.programDir, request.userName,
                                             request.computerName, UserIniPlaceFor(request.programDir));
    params.RootKey = startup.RootKey;
    params.IniFileName = startup.IniFileName;
    params.ForceStart = startup.ForceStart;

    TStartResult result;
    TSettingsEnvironment &env = result.environment;
    env.storePath = TRegistryStore::PathFor(params.RootKey, request.programDir);
    env.userName = request.userName;
    env.computerName = request.computerName;
    env.display = request.display;
    const QString source = UserIniToRead(startup, request.programDir, request.userName);
    if (source != params.IniFileName)
        env.iniSource = source;

    const TLoadReport report = LoadSettings(params, env);
    if (EndsOnceADay(params, report.lastCheckStored, TClock::Today(), request.shiftHeld)) {
        result.decision = TStartDecision::EndSilently;
        return result;
    }
    // Said by a start that goes on: one that ends silently writes nothing.
    if (!env.iniSource.isEmpty() && MoveSettingsToIniFile(params, env))
        env.iniSource.clear();
    return result;
}

} // namespace agenda
