#pragma once

// The tick mark in front of a remanent row of the agenda list.

#include <QPoint>

class QPainter;

namespace agenda {

// The 10 × 10 tick image of a remanent row at topLeft: an empty box, or ticked
// once the user has acknowledged the event.
inline constexpr int kRemanentMarkSize = 10;
void DrawRemanentMark(QPainter &painter, QPoint topLeft, bool acknowledged);

} // namespace agenda
