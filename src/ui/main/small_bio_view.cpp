#include "ui/main/small_bio_view.h"

#include "astro/biorhythm.h"
#include "draw/biorhythm_curves.h"
#include "ui/common/accessible_role.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace agenda {

TSmallBioView::TSmallBioView(QWidget *parent) : QWidget(parent)
{
    SetAccessibleRole(this, QAccessible::Graphic);
    setObjectName(QStringLiteral("PaintBoxSmallBio"));
    setFixedSize(96, 29);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Biorythme du jour"));
}

void TSmallBioView::SetDayCount(int dayCount)
{
    const TBioPercents percents = BioPercents(dayCount);
    const QString hint = BioMiniatureHint(percents).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (hint != toolTip())
        setToolTip(hint);
    // The curves' values, which the picture alone shows.
    const QString spoken = BioMiniatureSpoken(percents);
    if (spoken != accessibleDescription())
        setAccessibleDescription(spoken);
    if (m_painted && dayCount == m_dayCount)
        return;
    m_dayCount = dayCount;
    m_painted = true;
    update();
}

void TSmallBioView::paintEvent(QPaintEvent *)
{
    if (!m_painted)
        return;
    QPainter p(this);
    PaintSmallBio(p, size(), SmallBioCurves(m_dayCount));
}

void TSmallBioView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftClicked();
    else if (event->button() == Qt::RightButton)
        emit rightClicked();
}

void TSmallBioView::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button already chose the calendar panel: no menu.
    event->accept();
}

} // namespace agenda
