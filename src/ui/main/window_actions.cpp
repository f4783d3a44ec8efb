#include "ui/main/window_actions.h"

#include "draw/button_icons.h"

#include <QAction>
#include <QWidget>

namespace agenda {

namespace {

QAction *makeAction(QWidget &window, const QString &name, const QKeySequence &key, const QString &text,
                    const QString &hint)
{
    auto *a = new QAction(text, &window);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    if (!hint.isEmpty())
        a->setToolTip(hint);
    window.addAction(a);
    return a;
}

} // namespace

TFormActions::TFormActions(QWidget &window)
    : ActionWizard(makeAction(window, QStringLiteral("ActionWizard"), QKeySequence(Qt::CTRL | Qt::Key_W),
                              QStringLiteral("Assistant"),
                              QStringLiteral("Ajoute un événement par l'assistant (Ctrl-W)"))),
      ActionAgenda(makeAction(window, QStringLiteral("ActionAgenda"), QKeySequence(Qt::CTRL | Qt::Key_N),
                              QStringLiteral("Agenda"),
                              QStringLiteral("Accès à la modification des fichiers Agenda (Ctrl-N)"))),
      ActionConfig(makeAction(window, QStringLiteral("ActionConfig"), QKeySequence(Qt::CTRL | Qt::Key_P),
                              QStringLiteral("Préférences"),
                              QStringLiteral("Accès aux préférences et configuration (Ctrl-P)"))),
      ActionRechercher(makeAction(window, QStringLiteral("ActionRechercher"), QKeySequence(Qt::CTRL | Qt::Key_F),
                                  QStringLiteral("Rechercher"),
                                  QStringLiteral("Recherche un événement dans les fichiers AGENDA (Ctrl-F)"))),
      ActionGoEphemeride(makeAction(window, QStringLiteral("ActionGoEphemeride"), QKeySequence(Qt::Key_F5),
                                    QStringLiteral("Ephéméride"),
                                    QStringLiteral("Cliquez pour afficher l'éphéméride..."))),
      ActionGoBio(makeAction(window, QStringLiteral("ActionGoBio"), QKeySequence(Qt::Key_F6), QString(), QString())),
      ActionGoAstro(makeAction(window, QStringLiteral("ActionGoAstro"), QKeySequence(Qt::Key_F7),
                               QStringLiteral("Astrologie"),
                               QStringLiteral("Cliquez pour afficher le thème astral..."))),
      ActionGoCalendar(makeAction(window, QStringLiteral("ActionGoCalendar"), QKeySequence(Qt::Key_F8),
                                  QStringLiteral("Calendrier"),
                                  QStringLiteral("Cliquez pour afficher le calendrier..."))),
      ActionOK(new QAction(&window))
{
    ActionWizard->setIcon(ButtonIcon(TButtonIcon::Wizard));
    ActionAgenda->setIcon(ButtonIcon(TButtonIcon::AgendaEditor));
    ActionConfig->setIcon(ButtonIcon(TButtonIcon::Preferences));
    ActionRechercher->setIcon(ButtonIcon(TButtonIcon::Search));

    ActionOK->setObjectName(QStringLiteral("ActionOK"));
    ActionOK->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)});
    ActionOK->setShortcutContext(Qt::WindowShortcut);
    window.addAction(ActionOK);
}

void TFormActions::SetEnabled(bool on, const TSecondaryWindows &windows)
{
    m_on = on;
    ActionWizard->setEnabled(on && windows.wizard && windows.agendaEditor);
    ActionAgenda->setEnabled(on && static_cast<bool>(windows.agendaEditor));
    ActionConfig->setEnabled(on && static_cast<bool>(windows.preferences));
    ActionRechercher->setEnabled(on && static_cast<bool>(windows.search));
    for (QAction *a : {ActionGoEphemeride, ActionGoBio, ActionGoAstro, ActionGoCalendar})
        a->setEnabled(on);
}

} // namespace agenda
