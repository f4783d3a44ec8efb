#include "ui/main/spoken_notice.h"

#include "ui/common/accessible_role.h"

namespace agenda {

TSpokenNotice::TSpokenNotice(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SpokenNotice"));
    SetAccessibleRole(this, QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void TSpokenNotice::Say(const QString &text)
{
    // Shown again, or it says nothing: a screen reader speaks it as it appears.
    hide();
    setAccessibleName(text);
    show();
}

} // namespace agenda
