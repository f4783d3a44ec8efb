#include "ui/main/elided_label.h"

#include "ui/common/accessible_role.h"
#include "ui/common/button_like.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

namespace agenda {

TElidedLabel::TElidedLabel(QWidget *parent) : QLabel(parent)
{
    // The layout gives the label what is left beside its neighbours; its text
    // decides nothing.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The role before any text: a label's text makes Qt build its interface.
    SetAccessibleRole(this, QAccessible::PushButton);
    // Tab only: a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void TElidedLabel::keyPressEvent(QKeyEvent *event)
{
    if (IsActivationKey(event)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TElidedLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    PaintFocusFrame(painter, this, contentsRect());
}

void TElidedLabel::SetFullText(const QString &text)
{
    m_fullText = text;
    setAccessibleName(text);
    elide();
}

void TElidedLabel::SetHint(const QString &hint)
{
    m_hint = hint;
    elide();
}

QSize TElidedLabel::minimumSizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height());
}

void TElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void TElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void TElidedLabel::elide()
{
    const QFontMetrics metrics(font());
    const int room = contentsRect().width() - 2 * margin();
    QString shown = m_fullText;
    if (metrics.horizontalAdvance(shown) > room) {
        const QString ellipsis = QStringLiteral("…");
        qsizetype keep = m_fullText.size();
        do {
            --keep;
            // Never half of a surrogate pair.
            if (keep > 0 && m_fullText[keep - 1].isHighSurrogate())
                --keep;
            QString kept = m_fullText.left(keep);
            while (!kept.isEmpty() && kept.back().isSpace())
                kept.chop(1);
            shown = kept + ellipsis;
        } while (keep > 0 && metrics.horizontalAdvance(shown) > room);
    }
    if (text() != shown)
        setText(shown);
    setToolTip(shown == m_fullText ? m_hint : m_fullText);
}

} // namespace agenda
