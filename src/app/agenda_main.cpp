// The window program: one copy per user, started at log-on.

#include "core/file_utils.h"
#include "core/startup.h"
#include "platform/single_instance.h"
#include "platform/system_info.h"
#include "ui/main/form_agenda.h"

#include <QApplication>

using namespace agenda;

int main(int argc, char *argv[])
{
    // A second copy ends at once, before reading anything.
    platform::SingleInstanceLock instance(QString::fromLatin1(kInstanceName));
    if (!instance.acquired())
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Agenda"));
    QApplication::setApplicationDisplayName(QStringLiteral("Agenda"));

    const TStartup startup = ReadCommandLine(QApplication::arguments().mid(1), ProgramDir(),
                                             platform::UserName(), platform::ComputerName());
    Q_UNUSED(startup);

    TFormAgenda window;
    window.show();
    return QApplication::exec();
}
