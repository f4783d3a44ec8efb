#pragma once

// The pictures of the main window's flat buttons, drawn rather than delivered.

#include <QIcon>
#include <QSize>

#include <functional>

class QPainter;

namespace agenda {

enum class TButtonIcon { About, Preferences, Search, AgendaEditor, Wizard, Print };

// The picture in a kButtonIconSize square whose top left is the painter's
// origin, on what is already there.
inline constexpr int kButtonIconSize = 16;
void PaintButtonIcon(QPainter &painter, TButtonIcon which);

// The same picture on a transparent pixmap (needs a QGuiApplication).
QIcon ButtonIcon(TButtonIcon which);

// What paint draws from the origin, on a transparent pixmap of size, as an
// icon: the buttons' pictures all become icons this way.
QIcon PaintedIcon(QSize size, const std::function<void(QPainter &)> &paint);

} // namespace agenda
