#include "ui/common/shorten_path.h"

#include <QFontMetrics>
#include <QLabel>

namespace agenda {

void ShortenPathInLabel(QLabel &label, const QString &path)
{
    const int room = label.contentsRect().width() - 2 * label.margin();
    const QString shown = label.fontMetrics().elidedText(path, Qt::ElideMiddle, std::max(room, 0));
    label.setWordWrap(false);
    label.setTextFormat(Qt::PlainText);
    label.setText(shown);
    label.setToolTip(shown == path ? QString() : path);
}

} // namespace agenda
