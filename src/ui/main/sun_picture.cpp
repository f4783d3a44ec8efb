#include "ui/main/sun_picture.h"

#include "ui/common/accessible_role.h"
#include "ui/common/button_like.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace agenda {

TSunPicture::TSunPicture(QWidget *parent) : TSvgPicture(QStringLiteral("pictures/soleil.svg"), QSize(20, 37), parent)
{
    SetAccessibleRole(this, QAccessible::PushButton);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Cliquer pour afficher le graphique d'ensoleillement"));
    setAccessibleName(QStringLiteral("Soleil"));
    // Tab only: a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void TSunPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsClickRelease(this, event))
        emit clicked();
}

void TSunPicture::keyPressEvent(QKeyEvent *event)
{
    if (IsActivationKey(event)) {
        emit clicked();
        return;
    }
    TSvgPicture::keyPressEvent(event);
}

void TSunPicture::paintEvent(QPaintEvent *event)
{
    TSvgPicture::paintEvent(event);
    QPainter painter(this);
    PaintFocusFrame(painter, this, rect());
}

} // namespace agenda
