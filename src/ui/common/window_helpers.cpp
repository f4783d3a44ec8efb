#include "ui/common/window_helpers.h"

#include "astro/rtf_reader.h"
#include "core/file_utils.h"
#include "core/text_file.h"
#include "settings/display_colours.h"
#include "settings/preferences.h"
#include "ui/common/desktop.h"
#include "ui/common/qt_colours.h"
#include "ui/common/rich_edit_sink.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QIcon>
#include <QToolButton>
#include <QTextEdit>
#include <QUrl>
#include <QWidget>

#include <cerrno>

namespace agenda {

namespace {

std::function<void(const QUrl &)> &webOpener()
{
    static std::function<void(const QUrl &)> opener;
    return opener;
}

void paintTagged(QWidget *window, int tag, const QColor &colour)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QVariant t = w->property(kTagProperty);
        if (!t.isValid() || t.toInt() != tag)
            continue;
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, colour);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

} // namespace

bool BrowseForFolder(QWidget *parent, const QString &title, QString &folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, BrowseStartFolder(folder),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

void OpenWebAddress(const QUrl &address)
{
    if (webOpener())
        webOpener()(address);
    else
        QDesktopServices::openUrl(address);
}

void SetWebAddressOpener(std::function<void(const QUrl &)> opener)
{
    webOpener() = std::move(opener);
}

void SetTag(QWidget *widget, int tag)
{
    widget->setProperty(kTagProperty, tag);
}

void SetTaggedColour(QWidget *window, int tag, TColor colour)
{
    paintTagged(window, tag, ToQColor(LightenForDisplay(colour, ColourCount())));
}

void TintPanels(QWidget *window)
{
    paintTagged(window, 1, ToQColor(TintPanelColour(PaletteLookup(window->palette()))));
}

bool ShowRtfFile(QTextEdit *edit, const QString &path, QString *error)
{
    edit->clear();
    const TFileBytes file = ReadFileBytes(path);
    if (file.status != TReadStatus::Ok) {
        if (error)
            *error = file.status == TReadStatus::Missing ? SystemErrorText(ENOENT) : file.error;
        return false;
    }
    TRichEditSink sink(edit);
    sink.Clear();
    ReadRtf(file.bytes, sink);
    edit->moveCursor(QTextCursor::Start);
    return true;
}

QToolButton *SmallPictureButton(const char *name, const QString &hint, const QIcon &icon, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setIcon(icon);
    b->setAutoRaise(true);
    b->setFixedSize(25, 25);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace agenda
