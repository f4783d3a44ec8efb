#include "ui/common/link_label.h"

#include "ui/common/button_like.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace agenda {

TLinkLabel::TLinkLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    // The keyboard is the label's own: Qt's would keep Tab to walk the text.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // First, so that a box the window's own handler opens gives the focus
    // back to the button.
    connect(this, &QLabel::linkActivated, this, &TLinkLabel::FocusDefaultButton);
}

void TLinkLabel::SetLink(const QString &address, const QString &text, const QString &colour, const QString &hint)
{
    m_address = address;
    setText(QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline\">%3</a>")
                .arg(address.toHtmlEscaped(), colour, text.toHtmlEscaped()));
    setToolTip(hint);
}

bool TLinkLabel::focusNextPrevChild(bool next)
{
    // Past QLabel's own, which walks the links first and keeps the focus.
    return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
}

void TLinkLabel::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_address.isEmpty()) {
        emit linkActivated(m_address);
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    PaintFocusFrame(painter, this, contentsRect());
}

void TLinkLabel::FocusDefaultButton()
{
    for (QPushButton *button : window()->findChildren<QPushButton *>())
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
}

} // namespace agenda
