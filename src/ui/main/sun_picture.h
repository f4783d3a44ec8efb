#pragma once

// The small sun beside each place's sunrise and sunset (Image1, Image2): the
// delivered pictures/soleil.svg; a click on it shows the sunshine graph. Tab
// reaches it and Space or Enter does what a click does, so that a screen
// reader reads it as a button whose press shows the graph.

#include "ui/main/svg_picture.h"

namespace agenda {

class TSunPicture : public TSvgPicture {
    Q_OBJECT
public:
    explicit TSunPicture(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace agenda
