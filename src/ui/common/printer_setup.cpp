#include "ui/common/printer_setup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace agenda {

namespace {

TPrinterSetupHandler &installed()
{
    static TPrinterSetupHandler handler;
    return handler;
}

} // namespace

bool SetUpPrinter(QPrinter &printer, QWidget *parent)
{
    if (const TPrinterSetupHandler &handler = installed())
        return handler(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrinterSetupHandler(TPrinterSetupHandler handler)
{
    installed() = std::move(handler);
}

} // namespace agenda
