#pragma once

// A path in a label too narrow for it: the middle of the path gives way to an
// ellipsis, so its start (the disk, the first folders) and its end (the last
// folder, the file) stay readable.

#include <QString>

class QLabel;

namespace agenda {

// The label shows path on one line, shortened to the label's width; the whole
// path is then its tooltip. Call it again when the label's width changes.
void ShortenPathInLabel(QLabel &label, const QString &path);

} // namespace agenda
