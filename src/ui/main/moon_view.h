#pragma once

// The Moon of the ephemeris panel's first place (PaintBox1), painted by
// draw/moon.h.

#include <QWidget>

namespace agenda {

// The 32 × 32 Moon in the phase theta; nothing before the first phase. It
// repaints only when the phase changes.
class TMoonView : public QWidget {
    Q_OBJECT
public:
    explicit TMoonView(QWidget *parent = nullptr);
    void SetPhase(double theta);
    double Phase() const { return m_theta; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_theta = -1;
};

} // namespace agenda
