#pragma once

// The printer set-up dialog every printout of the program goes through before
// it prints: Qt's print dialog in the window, a handler of their own in the
// tests (which print to a PDF file, or cancel), as they answer the message
// boxes in advance.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace agenda {

// What a printout that could not start says ("Avertissement").
inline const QString kPrintFailedText = QStringLiteral("L'impression n'a pas pu être lancée.");

// Sets up printer; false when the user cancelled (nothing is printed then).
using TPrinterSetupHandler = std::function<bool(QPrinter &printer)>;

// Shows the printer set-up dialog over parent, or asks the installed handler.
bool SetUpPrinter(QPrinter &printer, QWidget *parent);

// Installs the handler asked instead of the dialog; an empty one gives back
// the dialog.
void SetPrinterSetupHandler(TPrinterSetupHandler handler);

} // namespace agenda
