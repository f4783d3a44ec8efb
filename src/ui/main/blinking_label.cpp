#include "ui/main/blinking_label.h"

namespace agenda {

TBlinkingLabel::TBlinkingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("RzLabel1"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    f.setBold(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    setPalette(pal);
    m_timer.setInterval(400);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_lit = !m_lit;
        update();
    });
    hide();
}

void TBlinkingLabel::SetBlinking(bool on)
{
    if (on) {
        m_lit = true;
        show();
        m_timer.start();
    } else {
        m_timer.stop();
        hide();
    }
}

void TBlinkingLabel::paintEvent(QPaintEvent *event)
{
    if (m_lit)
        QLabel::paintEvent(event);
}

} // namespace agenda
