#pragma once

// The pictures of the agenda editor's small buttons, drawn rather than
// delivered, as the main window's are (draw/button_icons.h).

#include <QIcon>

class QPainter;

namespace agenda {

enum class TEditorIcon { LineUp, LineDown, EmptyComment, DeleteLine, Purge, EmptyFile };

// The picture in a kButtonIconSize square whose top left is the painter's
// origin.
void PaintEditorIcon(QPainter &painter, TEditorIcon which);
// The same picture on a transparent pixmap (needs a QGuiApplication).
QIcon EditorIcon(TEditorIcon which);

} // namespace agenda
