#include "ui/main/form_agenda.h"

#include "core/startup.h"

namespace agenda {

TFormAgenda::TFormAgenda(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormAgenda"));
    setWindowTitle(QStringLiteral("Agenda ") + CurrentVersion());
    resize(466, 410);
}

} // namespace agenda
