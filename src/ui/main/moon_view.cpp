#include "ui/main/moon_view.h"

#include "astro/sun_moon.h"
#include "draw/moon.h"
#include "ui/common/accessible_role.h"

#include <QPainter>

namespace agenda {

TMoonView::TMoonView(QWidget *parent) : QWidget(parent)
{
    // Before anything that makes Qt build the widget's accessible interface.
    SetAccessibleRole(this, QAccessible::Graphic);
    setObjectName(QStringLiteral("PaintBox1"));
    setFixedSize(32, 32);
    setToolTip(QStringLiteral("Aspect des phases de la Lune"));
    setAccessibleName(QStringLiteral("Lune"));
}

void TMoonView::SetPhase(double theta)
{
    if (theta == m_theta)
        return;
    m_theta = theta;
    // What the picture shows, in words.
    setAccessibleDescription(theta < 0 ? QString() : MoonPhaseName(theta));
    update();
}

void TMoonView::paintEvent(QPaintEvent *)
{
    if (m_theta < 0)
        return;
    QPainter p(this);
    PaintMoon(p, height(), m_theta);
    PaintMoonRim(p, height());
}

} // namespace agenda
