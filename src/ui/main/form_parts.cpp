#include "ui/main/form_parts.h"

#include "ui/dialogs/form_about.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/dialogs/form_version.h"
#include "ui/main/window_services.h"

#include <memory>

namespace agenda {

TFormAgendaParts DefaultFormParts()
{
    // The secondary windows, the biorhythm, astrology and calendar panels and
    // the sunshine graph are set here as they arrive.
    TFormAgendaParts parts;
    parts.windows.preferences = ShowPreferences;
    parts.windows.about = [](QWidget *parent, TDateTime previousRun) { TFormAbout(previousRun, parent).exec(); };
    // The update chime has a player of its own, loaded only if it plays.
    parts.windows.versionHistory = [player = std::make_shared<TQtSoundPlayer>()](QWidget *parent) {
        TFormVersion(true, player.get(), parent).exec();
    };
    return parts;
}

} // namespace agenda
