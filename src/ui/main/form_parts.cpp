#include "ui/main/form_parts.h"

namespace agenda {

TFormAgendaParts DefaultFormParts()
{
    // The secondary windows, the biorhythm, astrology and calendar panels and
    // the sunshine graph are set here as they arrive.
    return TFormAgendaParts{};
}

} // namespace agenda
