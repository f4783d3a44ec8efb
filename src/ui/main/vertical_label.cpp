#include "ui/main/vertical_label.h"

#include "ui/common/accessible_role.h"

#include <QPainter>

namespace agenda {

TVerticalLabel::TVerticalLabel(Direction direction, QWidget *parent) : QWidget(parent), m_direction(direction)
{
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setFixedWidth(13);
    SetAccessibleRole(this, QAccessible::StaticText);
}

void TVerticalLabel::SetText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Painted, the text is given to screen readers as the strip's name
    // (without the blanks that place it on the strip).
    setAccessibleName(text.trimmed());
    update();
}

QSize TVerticalLabel::sizeHint() const
{
    return QSize(13, fontMetrics().horizontalAdvance(m_text) + 4);
}

void TVerticalLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintPlaceStrip(p, size(), m_text, font(), m_direction);
}

} // namespace agenda
