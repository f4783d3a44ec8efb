#pragma once

// Every printout of the program: a printer set up by Qt's print dialog in the
// window, by a handler of their own in the tests (which print to a PDF file,
// or cancel, as they answer the message boxes in advance), then painted. The
// printers and the dialog are the print plugin's (ui/print/print_plugin.h),
// loaded for the first printout: a window that prints nothing maps no part of
// Qt Print Support.

#include "ui/print/print_plugin.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace agenda {

// What a printout that could not start says ("Avertissement").
inline const QString kPrintFailedText = QStringLiteral("L'impression n'a pas pu être lancée.");

// Sets up printer; false when the user cancelled (nothing is printed then).
using TPrinterSetupHandler = std::function<bool(QPrinter &printer)>;

// Prints job: the printer set up by setUp when it is given, else by the
// installed handler, else by Qt's print dialog over parent; then its pages
// painted by paint. Without the print plugin it says kPrintFailedText itself
// and answers Unavailable; a Failed printout is the caller's to report.
TPrintOutcome PrintPages(const TPrintJob &job, QWidget *parent, const TPaintPages &paint,
                         const TPrinterSetupHandler &setUp = {});

// Installs the handler asked instead of the dialog; an empty one gives back
// the dialog.
void SetPrinterSetupHandler(TPrinterSetupHandler handler);

} // namespace agenda
