#pragma once

// The small sun beside each place's sunrise and sunset (Image1, Image2): the
// delivered pictures/soleil.svg; a click on it shows the sunshine graph.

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
};

} // namespace agenda
