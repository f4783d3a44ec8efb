// The window program: one copy per user, started at log-on.

#include "app/agenda_switches.h"
#include "core/common/file_utils.h"
#include "core/common/messages.h"
#include "platform/desktop_contrast.h"
#include "platform/single_instance.h"
#include "platform/system_info.h"
#include "settings/preferences.h"
#include "settings/startup_sequence.h"
#include "ui/common/desktop.h"
#include "ui/common/level_font.h"
#include "ui/common/message_boxes.h"
#include "ui/common/screen_fit.h"
#include "ui/common/session_end.h"
#include "ui/main/form_agenda.h"
#include "ui/main/form_parts.h"

#include <QApplication>
#include <QFileInfo>
#include <QThreadPool>

using namespace agenda;

namespace {

// Said when no guard at all could be taken. Without one, nothing tells this
// copy from a second one, and two copies undo each other's saves: it stops.
QString noInstanceGuardText(const QStringList &triedPaths)
{
    QStringList folders;
    for (const QString &path : triedPaths)
        folders << QFileInfo(path).path();
    folders.removeDuplicates();
    const QString where = folders.isEmpty() ? QString()
                                            : QStringLiteral(" (dossiers pleins ou protégés en écriture : ")
                                                  + folders.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("Agenda ne peut pas vérifier qu'il n'est pas déjà ouvert : aucun verrou n'a pu être posé")
           + where
           + QStringLiteral(". Pour éviter que deux copies ouvertes en même temps n'écrasent chacune les "
                            "enregistrements de l'autre, Agenda s'arrête. ")
           + (folders.isEmpty()
                  ? QStringLiteral("Vérifiez que le dossier temporaire existe, puis relancez Agenda.")
                  : QStringLiteral("Libérez de la place dans l'un de ces dossiers, puis relancez Agenda."));
}

} // namespace

int main(int argc, char *argv[])
{
    // A second copy ends at once, before reading anything. The program's own
    // ini/ folder is the last place for the lock file; the program folder is
    // read from the system since the application does not exist yet.
    const QString ownFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // --help and the log-on entry are done in the terminal, without a window.
    {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        if (const auto rc = RunTerminalSwitch(arguments, ownFolder + QLatin1Char('/'),
                                              QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()))
            return *rc;
    }
    platform::TSingleInstanceLock instance(QString::fromLatin1(kInstanceName),
                                           ownFolder.isEmpty() ? QStringList()
                                                               : QStringList{ownFolder + QStringLiteral("/ini")});
    if (instance.LockState() == platform::TSingleInstanceLock::TState::HeldElsewhere)
        return 0;

    QApplication app(argc, argv);
    // Qt's raster painting hands the rows of a large fill to the global thread
    // pool: one helper thread paints as well as the dozen a many-core machine
    // would start for the window's small surfaces, each with a stack and a
    // memory arena of its own.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    instance.AnswerProbes();
    QApplication::setApplicationName(QStringLiteral("Agenda"));
    // The desktop finds the window's menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("agenda"));
    // No display name: Qt would append " — Agenda" to every window title.

    // Qt's own texts (text boxes' context menus, file and print dialogs) in
    // French, like the rest of the program.
    TQtFrenchTexts qtFrench;
    InstallQtFrench(qtFrench);
    InstallProgramDefaults();

    // Menus, message boxes and secondary windows in the window's small font,
    // not in the desktop's larger one.
    InstallProgramFont();
    // Every window, message boxes included, inside the screen's available area.
    KeepWindowsOnScreen();
    TMessageBoxes boxes;
    SetMessageService(&boxes);

    if (instance.LockState() == platform::TSingleInstanceLock::TState::Unguarded) {
        ShowWarning(noInstanceGuardText(instance.TriedPaths()));
        SetMessageService(nullptr);
        return 1;
    }

    TParams params;
    TStartRequest request;
    request.arguments = QApplication::arguments().mid(1);
    request.programDir = ProgramDir();
    request.userName = platform::UserName();
    request.computerName = platform::ComputerName();
    request.display = PrimaryDisplayInfo();
    request.shiftHeld = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); };
    const TStartResult start = StartUp(params, request);

    int rc = 0;
    if (start.decision == TStartDecision::OpenMainWindow) {
        // A desktop in high contrast: the agenda's colours left at their
        // defaults become the high-contrast ones (and are saved as chosen).
        if (platform::DesktopAsksHighContrast())
            AdoptHighContrast(params.Colors);
        // The window ends the program when it closes, not when the last window
        // happens to be hidden behind a dialog.
        QApplication::setQuitOnLastWindowClosed(false);
        TFormAgenda window(params, start.environment, DefaultFormParts());
        window.SetEndsProgram(true);
        // SIGTERM, SIGHUP and the end of the session close it as a normal close does.
        TSessionEndWatch sessionEnd([&window] { window.EndSession(); });
        window.Start();
        rc = QApplication::exec();
    }
    SetMessageService(nullptr);
    return rc;
}
