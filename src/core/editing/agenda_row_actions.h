#pragma once

// The agenda list's menu actions on the line of a listed event: deleting it
// from its file, and making it remanent or not. Both ask the user first (the
// message service's "&Oui"/"&Non") and save the file with its backup; the
// window then rebuilds everything (ApplySettings).

#include "core/agenda/remanent.h"

#include <QString>

#include <functional>

namespace agenda {

// Title of the two confirmations.
inline const QString kWarningTitle = QStringLiteral("Avertissement");

// Removes the first line of the event's file equal to its raw line, after
// confirmation, and once the file is saved forgets its remanent entries.
// shownText is the row's text, quoted in the messages. A line no longer in its
// file is reported ("L'événement ... n'a pas été trouvé."), and so is a save
// that fails ("L'erreur [...] s'est produit lors de la sauvegarde de ..."): the
// file and the store then stay as they were. So do they when the file cannot
// be read whole (its message is shown): a file read in part is never saved.
// The file is saved as it is at the time of the save (SaveLineChange): another
// program's change made while the question was shown is kept, and when it took
// the line away nothing is written ("Le fichier ... a été modifié par un autre
// programme ; l'événement n'a pas été supprimé."). beforeStoreChange runs once
// the user has said yes, before the file is saved and the store changes (the
// window lets go of the rows that point into the store). True when the file
// was changed.
bool DeleteAgendaEvent(const TAgEvent &event, const QString &shownText, TREventList &store,
                       const std::function<void()> &beforeStoreChange = {});

// Switches the flag R of the event's line, after confirmation, and rewrites the
// line keeping everything else as written (an Easter-relative start stays so);
// a line that is no longer remanent forgets its remanent entries once the file
// is saved. A line no longer in its file does nothing; a file that cannot be
// read whole is left alone with its message. Another program's change made
// meanwhile is kept as for a deletion ("... l'événement n'a pas été modifié."
// when it took the line away). True when the file was changed.
bool ToggleEventRemanence(const TAgEvent &event, const QString &shownText, TREventList &store,
                          const std::function<void()> &beforeStoreChange = {});

} // namespace agenda
