#pragma once

// The interpretation window (TFormInterprete, "Interprétation du thème"): the
// written interpretation of the chart the astrology panel shows, under the
// chart's title, with a button that prints it. The astrology panel opens it
// modally, the main window's clock and actions stopped meanwhile.
//
// Controls by object name (the tests find them so):
//   RzLabel1      the chart's title, above the text
//   SpeedButton1  prints the interpretation
//   RichEdit3     the interpretation

#include "astro/chart.h"
#include "astro/script_archive.h"
#include "core/common/date_time.h"

#include <QDialog>

class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace agenda {

class TFormInterprete : public QDialog {
    Q_OBJECT
public:
    explicit TFormInterprete(QWidget *parent = nullptr);

    // Writes the report of chart into the text box, with the busy cursor
    // meanwhile, and sets the title label to title trimmed. When texts of the
    // archive could not be read, the window says which archive and why.
    void WriteReport(TScriptArchive &archive, const QString &title, const TThemeAstral &chart, TDateTime instantGmt);

    // The print button: the printer set-up, then the whole text with the
    // title as the document's title.
    void SpeedButton1Click();
    // The whole text on a printer already set up.
    void Print(QPagedPaintDevice &device);

    QTextEdit *Text() const { return RichEdit3; }
    QString Title() const;
    // What the window says of the archive's missing texts; empty when none.
    QString ArchiveNote() const;

private:
    QLabel *RzLabel1;
    QToolButton *SpeedButton1;
    QTextEdit *RichEdit3;
    QLabel *LabelArchive;
    QPushButton *BitBtnOK;
};

} // namespace agenda
