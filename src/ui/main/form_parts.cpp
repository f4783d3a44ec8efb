#include "ui/main/form_parts.h"

namespace agenda {

TFormAgendaParts DefaultFormParts()
{
    // The secondary windows and the biorhythm, astrology and calendar panels are
    // set here as they arrive.
    return TFormAgendaParts{};
}

} // namespace agenda
