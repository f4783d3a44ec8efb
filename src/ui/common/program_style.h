#pragma once

// The widgets' style, as Qt chose it, with one change: Fusion draws a group
// box's frame from a picture of Qt's (fusion_groupbox.png) that it loads
// without naming its format, and Qt's image reader then loads every image
// plugin installed (JPEG with libjpeg, GIF, ICO, SVG) to ask each whether it
// reads PNG, on the window's first paint. TProgramStyle draws the same frame
// from the same picture's pixels, taken out of Qt at build time
// (tools/stylepicture): no plugin, and not even the PNG library, is needed.

#include <QPixmap>
#include <QProxyStyle>

namespace agenda {

class TProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over base, which it owns.
    explicit TProgramStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    // The frame's picture, made on the first frame drawn; null when the Qt
    // of the build had none, and Fusion draws the frame itself.
    const QPixmap &groupBoxFrame() const;

    mutable QPixmap m_groupBoxFrame;
    mutable bool m_read = false;
};

// Puts TProgramStyle over the application's style when that is Fusion (the
// style on a desktop that names none, and on Qt's offscreen platform); any
// other style is left as it is. Called once the application exists, before
// the first window; a second call changes nothing.
void InstallProgramStyle();

} // namespace agenda
