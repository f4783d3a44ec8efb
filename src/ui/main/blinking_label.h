#pragma once

// "Working..." (RzLabel1) on the main window's bottom bar while a refresh runs.

#include <QLabel>
#include <QString>
#include <QTimer>

namespace agenda {

// 16-pixel bold Arial in red, blinking while shown.
class TBlinkingLabel : public QLabel {
    Q_OBJECT
public:
    explicit TBlinkingLabel(const QString &text, QWidget *parent = nullptr);
    // Shows and starts blinking, or stops and hides.
    void SetBlinking(bool on);
    bool Blinking() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    bool m_lit = true;
};

} // namespace agenda
