#pragma once

// The navy place strips of the main window (RzLabelVille, RzLabelVille2,
// RzLabelSunVille) and the base of the astrology panel's title strip: text
// written along a narrow strip, painted by draw/place_strip.h.

#include "draw/place_strip.h"

#include <QString>
#include <QWidget>

namespace agenda {

// A navy strip with white Verdana text written along it: bottom to top, or top
// to bottom. It repaints only when its text changes.
class TVerticalLabel : public QWidget {
    Q_OBJECT
public:
    using Direction = TStripDirection;
    TVerticalLabel(Direction direction, QWidget *parent = nullptr);
    void SetText(const QString &text);
    QString Text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Direction m_direction;
    QString m_text;
};

} // namespace agenda
