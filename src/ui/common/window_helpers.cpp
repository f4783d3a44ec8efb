#include "ui/common/window_helpers.h"

#include "astro/rtf_reader.h"
#include "core/common/file_utils.h"
#include "core/common/messages.h"
#include "core/common/text_file.h"
#include "settings/display_colours.h"
#include "settings/preferences.h"
#include "ui/common/desktop.h"
#include "ui/common/qt_colours.h"
#include "ui/common/rich_edit_sink.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QTextEdit>
#include <QToolButton>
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
    const QString chosen =
        QFileDialog::getExistingDirectory(parent, title, BrowseStartFolder(folder), QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

QString LinkNotOpenedText(const QUrl &address)
{
    const QString shown = address.isLocalFile() ? address.toLocalFile() : address.toString();
    return QStringLiteral("Aucun navigateur ni aucun programme n'a pu ouvrir ") + shown
           + QStringLiteral(". Installez un navigateur Web, ou ouvrez cette adresse vous-même.");
}

QString LinkFileMissingText(const QString &path)
{
    return QStringLiteral("Le fichier ") + path + QStringLiteral(" est introuvable.");
}

bool OpenWebAddress(const QUrl &address)
{
    if (webOpener()) {
        webOpener()(address);
        return true;
    }
    if (address.isLocalFile() && !QFileInfo::exists(address.toLocalFile())) {
        ShowWarning(LinkFileMissingText(address.toLocalFile()));
        return false;
    }
    bool opened = false;
    {
        // Qt says on standard error that it found no browser; the box says it
        // to the user instead.
        const QtMessageHandler before =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        opened = QDesktopServices::openUrl(address);
        qInstallMessageHandler(before);
    }
    if (!opened)
        ShowWarning(LinkNotOpenedText(address));
    return opened;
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
