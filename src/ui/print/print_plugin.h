#pragma once

// What the window and its print plugin share. Qt Print Support (the printers,
// the print dialog, and through them the printing system's client) is needed
// only once something is printed: the window links none of it. The plugin
// agenda_print (lib/agenda_print.so in the program folder) links it, and the
// window loads it, by its path in the program folder, for the first printout
// (PrintPages, ui/common/printer_setup.h).

#include <QString>
#include <QtPlugin>

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace agenda {

// The printer a printout asks for.
struct TPrintJob {
    // The document's name in the printer's queue, the title of a PDF.
    QString docName;
    // The print dialog's title; empty for Qt's own.
    QString dialogTitle;
    // Dots per inch; 0 for the printer's own at high resolution.
    int resolution = 0;
};

enum class TPrintOutcome {
    Printed,
    // The set-up was cancelled: nothing printed.
    Cancelled,
    // The printer could not be opened, or said it failed.
    Failed,
    // There is no print plugin to print with.
    Unavailable,
};

// Sets a printer up; false when the user cancelled.
using TPrinterSetUp = std::function<bool(QPrinter &printer)>;
// Paints the printout's pages; false when the device could not be opened.
using TPaintPages = std::function<bool(QPagedPaintDevice &device)>;

class TPrintPlugin {
public:
    virtual ~TPrintPlugin() = default;
    // A printer for job, set up by setUp, or by Qt's print dialog over parent
    // when setUp is empty, then painted by paint.
    virtual TPrintOutcome Print(const TPrintJob &job, QWidget *parent, const TPrinterSetUp &setUp,
                                const TPaintPages &paint) = 0;
};

// The plugin's place in the program folder's plugin folder.
inline const QString kPrintPluginFile = QStringLiteral("agenda_print.so");

} // namespace agenda

#define AGENDA_PRINT_PLUGIN_IID "agenda.PrintPlugin/1.0"
Q_DECLARE_INTERFACE(agenda::TPrintPlugin, AGENDA_PRINT_PLUGIN_IID)
