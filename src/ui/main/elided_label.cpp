#include "ui/main/elided_label.h"

#include <QEvent>
#include <QResizeEvent>

namespace agenda {

TElidedLabel::TElidedLabel(QWidget *parent) : QLabel(parent)
{
    // The layout gives the label what is left beside its neighbours; its text
    // decides nothing.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetFullText(const QString &text)
{
    m_fullText = text;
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
