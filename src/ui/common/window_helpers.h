#pragma once

// What the secondary windows share beyond the message boxes: the folder
// chooser, the user's web browser, the tinted panels of a window, and the
// rich-text documents delivered beside the program.

#include "core/common/colour.h"

#include <QString>

#include <functional>

class QIcon;
class QTextEdit;
class QToolButton;
class QUrl;
class QWidget;

namespace agenda {

// The folder chooser, modal over parent, folders only, titled title. It opens
// at folder when that folder exists (elsewhere at the user's home folder).
// When the user chooses one, folder receives its path and the result is true;
// otherwise folder is left as it was.
bool BrowseForFolder(QWidget *parent, const QString &title, QString &folder);

// Opens a web address in the user's browser, or a local file with the
// desktop's program for it. When none can open it (no browser installed, a
// file that is not there), a warning box says so, in French, and the result is
// false; nothing goes to standard error. Tests install an opener of their own
// to see the address instead (nullptr restores the desktop's).
bool OpenWebAddress(const QUrl &address);
void SetWebAddressOpener(std::function<void(const QUrl &)> opener);
// The warnings of OpenWebAddress.
QString LinkNotOpenedText(const QUrl &address);
QString LinkFileMissingText(const QString &path);

// A window's small picture button (25 × 25, flat until hovered), named and
// hinted for the mouse and for screen readers, and a Tab stop.
QToolButton *SmallPictureButton(const char *name, const QString &hint, const QIcon &icon, QWidget *parent);

// The property that marks a panel or a label for SetTaggedColour: one number
// per group of controls that take the same colour, found by
// window->findChildren with tag == n.
inline constexpr const char *kTagProperty = "tag";
void SetTag(QWidget *widget, int tag);
// Every panel or label of the window whose tag is tag gets the colour (a
// plain colour), lightened for the display (LightenForDisplay).
void SetTaggedColour(QWidget *window, int tag, TColor colour);
// The tinted panels of a dialog: tag 1, the button face lightened by 16 on
// each channel, as the main window's.
void TintPanels(QWidget *window);

// Shows the RTF document at path in the box (replacing what it held); a file
// that is not RTF shows as plain text. False when the file cannot be read,
// with the system's reason in error; the box is then left empty.
bool ShowRtfFile(QTextEdit *edit, const QString &path, QString *error = nullptr);

} // namespace agenda
