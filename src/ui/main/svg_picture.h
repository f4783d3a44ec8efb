#pragma once

// A delivered picture of the program folder's pictures/ (an SVG file) shown at
// the widget's size: the sun pictures of the ephemeris panel and the sign
// pictures of the astrology panel.

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace agenda {

// Renders file (relative to the program folder) on its first paint, after the
// window is on screen, so that a picture that stays hidden is never rendered;
// the rendering is kept, at the screen's pixel density (sharp on a HiDPI
// screen), and made again only when the widget moves to a screen of another
// density. A file that is missing or no picture shows nothing.
class TSvgPicture : public QWidget {
    Q_OBJECT
public:
    TSvgPicture(QString file, QSize size, QWidget *parent = nullptr);
    // What the last paint showed: null before the first paint or when the
    // file is no picture.
    const QPixmap &Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_file;
    QPixmap m_picture;
    bool m_rendered = false;
};

} // namespace agenda
