#pragma once

// The biorhythm panel (BioGroupBox "Biorythme"): the three curves of the
// active subject around the displayed day (PaintBox3, growing with the
// window), with dual mode the other subject's too, the displayed day's values
// ("87% Bien"), the comment or forecast of that day or the compatibility of the
// two subjects (RichEdit1), and the print button (SpeedButton4).
//
// The mouse moves the days (drag), zooms (Ctrl+drag), comes back to today
// (double click), switches dual mode (right button) and the active subject
// (Ctrl+right button); the wheel anywhere on the window moves a month. What
// each of these changes is TBioGraphView's (astro/biorhythm_graph.h); what is
// painted, src/draw/biorhythm_curves.h.
//
// Controls by object name (the tests find them so):
//   PaintBox3                   the graph
//   Label10, Label11, Label9    the captions "Intellectuel :", "Emotionel :", "Physique :"
//   Label12, Label13, Label14   their values, in the same order
//   RichEdit1                   the comment, the forecast or the compatibility
//   SpeedButton4                prints the graph

#include "astro/biorhythm_graph.h"
#include "ui/main/main_panel.h"

#include <functional>
#include <optional>

class QLabel;
class QPagedPaintDevice;
class QPrinter;
class QTextEdit;
class QToolButton;

namespace agenda {

class TPanelHost;
class TBioPaintBox;

class TBioPanel : public TMainPanel {
    Q_OBJECT
public:
    explicit TBioPanel(TPanelHost &host, QWidget *parent = nullptr);

    void SettingsApplied(TDateTime today) override;
    void NewDay(TDateTime today) override;
    void SubjectChanged() override;
    bool WindowWheel(int delta) override;

    const TBioGraphView &View() const { return m_view; }
    QWidget *Graph() const;

    // Sets the printer up before a printout instead of the program's set-up
    // (Qt's print dialog titled "Impression du biorythme"), when a test gives
    // one. False stops the printout.
    using TPrinterSetup = std::function<bool(QPrinter &printer, QWidget *parent)>;
    void SetPrinterSetup(TPrinterSetup setup) { m_printerSetup = std::move(setup); }
    // The print button: the printer's set-up, then the page; a warning when
    // the printer could not be opened.
    void SpeedButton4Click();
    // The page on a printer already set up; false when it could not be opened.
    bool PrintOn(QPagedPaintDevice &device);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TBioPaintBox;

    // PaintBox3's events.
    void PaintBox3Paint(QPainter &painter);
    void PaintBox3MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x);
    void PaintBox3MouseMove(int x);
    void PaintBox3MouseUp(Qt::MouseButton button);
    void PaintBox3DblClick();
    bool PaintBox3Key(int key);

    TBioSubjects subjects() const;
    // The value labels and the comment box for the displayed day, and a
    // repaint of the graph.
    void refresh();

    TPanelHost &m_host;
    TBioGraphView m_view;
    TPrinterSetup m_printerSetup;

    TBioPaintBox *PaintBox3;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label11;
    QLabel *Label12;
    QLabel *Label13;
    QLabel *Label14;
    QTextEdit *RichEdit1;
    QToolButton *SpeedButton4;

    // What the comment box was last written for: it is written again only
    // when that changes, not on every step of a zoom.
    struct TTextKey {
        TDateTime today;
        int offset = 0;
        TBioSubjects subjects;
        friend bool operator==(const TTextKey &, const TTextKey &) = default;
    };
    std::optional<TTextKey> m_textKey;
};

} // namespace agenda
