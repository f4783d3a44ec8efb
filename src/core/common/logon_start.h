#pragma once

// The preferences' "Démarrer AGENDA à l'ouverture de session": the box shows
// whether the user's log-on entry ($XDG_CONFIG_HOME/autostart/agenda.desktop)
// is there, and "OK" writes or removes it as agenda --install-autostart and
// --remove-autostart do. Nothing else holds the choice, so an entry written or
// removed by hand, or by another copy of the program, is what the box shows
// next time.

#include <QString>

#include <optional>

namespace agenda {

inline const QString kLogonStartCaption = QStringLiteral("Démarrer AGENDA à l'ouverture de session");

// Whether the box is ticked on opening: the entry exists.
bool LogonStartEnabled();

// Makes the entry's presence what wanted says: written when it is missing
// (starting the installed launcher of the program folder, or exe itself, with
// /A), removed when it is there; an entry already as wanted is left untouched,
// with whatever the user put in it. Nothing on success, else the message to
// show.
std::optional<QString> ApplyLogonStart(bool wanted, const QString &programDir, const QString &exe);

} // namespace agenda
