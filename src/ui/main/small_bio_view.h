#pragma once

// The header's biorhythm miniature (PaintBoxSmallBio), painted by
// draw/biorhythm_curves.h.

#include <QWidget>

namespace agenda {

// The miniature of the curves for a day count, with their values as its
// tooltip; it repaints only when the day count changes. The left button
// chooses the biorhythm panel, the right one the calendar panel.
class TSmallBioView : public QWidget {
    Q_OBJECT
public:
    explicit TSmallBioView(QWidget *parent = nullptr);
    void SetDayCount(int dayCount);
    int DayCount() const { return m_dayCount; }

signals:
    void leftClicked();
    void rightClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int m_dayCount = 0;
    bool m_painted = false;
};

} // namespace agenda
