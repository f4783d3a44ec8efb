#include "ui/common/click_label.h"

#include "ui/common/accessible_role.h"
#include "ui/common/button_like.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace agenda {

TClickLabel::TClickLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    // The role before the text: a label's text makes Qt build its accessible
    // interface, as a label's, when a screen reader listens.
    SetAccessibleRole(this, QAccessible::PushButton);
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsClickRelease(this, event))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void TClickLabel::keyPressEvent(QKeyEvent *event)
{
    if (IsActivationKey(event)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TClickLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    PaintFocusFrame(painter, this, contentsRect());
}

} // namespace agenda
