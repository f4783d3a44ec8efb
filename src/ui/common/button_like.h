#pragma once

// What lets a control that is no button act as one (a label, a painted strip,
// a picture, a graph): the click and the keys that press it, and the focus
// frame it shows, since such a control shows none of its own.

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QRect;
class QWidget;

namespace agenda {

// The left button released over the widget: a click, as a button counts one.
bool IsClickRelease(const QWidget *widget, const QMouseEvent *event);

// Space, Return or Enter.
bool IsActivationKey(const QKeyEvent *event);

// The style's focus frame around rect, drawn with painter while widget has the
// focus; nothing otherwise.
void PaintFocusFrame(QPainter &painter, QWidget *widget, const QRect &rect);

} // namespace agenda
