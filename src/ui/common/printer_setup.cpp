#include "ui/common/printer_setup.h"

#include "core/common/messages.h"
#include "ui/common/plugins.h"

namespace agenda {

namespace {

TPrinterSetupHandler &installed()
{
    static TPrinterSetupHandler handler;
    return handler;
}

TPrintPlugin *printPlugin()
{
    const QString folder = PluginFolder();
    if (folder.isEmpty())
        return nullptr;
    return qobject_cast<TPrintPlugin *>(LoadPlugin(folder + QLatin1Char('/') + kPrintPluginFile));
}

} // namespace

TPrintOutcome PrintPages(const TPrintJob &job, QWidget *parent, const TPaintPages &paint,
                         const TPrinterSetupHandler &setUp)
{
    TPrintPlugin *plugin = printPlugin();
    if (!plugin) {
        ShowWarning(kPrintFailedText);
        return TPrintOutcome::Unavailable;
    }
    return plugin->Print(job, parent, setUp ? setUp : installed(), paint);
}

void SetPrinterSetupHandler(TPrinterSetupHandler handler)
{
    installed() = std::move(handler);
}

} // namespace agenda
