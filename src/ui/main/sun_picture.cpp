#include "ui/main/sun_picture.h"

#include "ui/common/button_like.h"

#include <QMouseEvent>

namespace agenda {

TSunPicture::TSunPicture(QWidget *parent) : TSvgPicture(QStringLiteral("pictures/soleil.svg"), QSize(20, 37), parent)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Cliquer pour afficher le graphique d'ensoleillement"));
    setAccessibleName(QStringLiteral("Soleil"));
}

void TSunPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsClickRelease(this, event))
        emit clicked();
}

} // namespace agenda
