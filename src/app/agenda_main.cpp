// The window program: one copy per user, started at log-on.

#include "core/file_utils.h"
#include "core/messages.h"
#include "platform/single_instance.h"
#include "platform/system_info.h"
#include "settings/startup_sequence.h"
#include "ui/main/form_agenda.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/qt_colours.h"
#include "ui/main/form_parts.h"
#include "ui/main/level_font.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QScreen>

#include <algorithm>

using namespace agenda;

namespace {

TDisplayInfo displayInfo()
{
    TDisplayInfo d;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        d.screenWidth = screen->size().width();
        d.screenHeight = screen->size().height();
        d.colourCount = ColourCount();
    }
    return d;
}

} // namespace

int main(int argc, char *argv[])
{
    // A second copy ends at once, before reading anything.
    platform::SingleInstanceLock instance(QString::fromLatin1(kInstanceName));
    if (!instance.acquired())
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Agenda"));
    // No display name: Qt would append " — Agenda" to every window title.

    // Qt's own texts (text boxes' context menus, file and print dialogs) in
    // French, like the rest of the program.
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    // Menus, message boxes and secondary windows in the window's small font,
    // not in the desktop's larger one.
    InstallProgramFont();
    TMessageBoxes boxes;
    SetMessageService(&boxes);

    TParams params;
    TStartRequest request;
    request.arguments = QApplication::arguments().mid(1);
    request.programDir = ProgramDir();
    request.userName = platform::UserName();
    request.computerName = platform::ComputerName();
    request.display = displayInfo();
    request.shiftHeld = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); };
    const TStartResult start = StartUp(params, request);

    int rc = 0;
    if (start.decision == TStartDecision::OpenMainWindow) {
        // The window ends the program when it closes, not when the last window
        // happens to be hidden behind a dialog.
        QApplication::setQuitOnLastWindowClosed(false);
        TFormAgenda window(params, start.environment, DefaultFormParts());
        window.SetEndsProgram(true);
        window.Start();
        rc = QApplication::exec();
    }
    SetMessageService(nullptr);
    return rc;
}
