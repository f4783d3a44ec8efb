// The print plugin: Qt's printers and print dialog.

#include "ui/print/print_plugin.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrinter>

namespace agenda {

class TQtPrintPlugin : public QObject, public TPrintPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AGENDA_PRINT_PLUGIN_IID)
    Q_INTERFACES(agenda::TPrintPlugin)
public:
    TPrintOutcome Print(const TPrintJob &job, QWidget *parent, const TPrinterSetUp &setUp,
                        const TPaintPages &paint) override
    {
        QPrinter printer(QPrinter::HighResolution);
        if (job.resolution > 0)
            printer.setResolution(job.resolution);
        printer.setDocName(job.docName);
        if (!(setUp ? setUp(printer) : runDialog(printer, parent, job.dialogTitle)))
            return TPrintOutcome::Cancelled;
        if (!paint || !paint(printer) || printer.printerState() == QPrinter::Error)
            return TPrintOutcome::Failed;
        return TPrintOutcome::Printed;
    }

private:
    static bool runDialog(QPrinter &printer, QWidget *parent, const QString &title)
    {
        QPrintDialog dialog(&printer, parent);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace agenda

#include "qt_print_plugin.moc"
