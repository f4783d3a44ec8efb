#pragma once

// The astrology panel (AstroGroupBox "Astrologie"): the chart of the present
// minute at one of the two places, or the birth chart of a subject, as a
// wheel, as a list of positions and as the picture of the Sun's sign. Its
// title strip cycles through the charts that exist; its buttons open the
// written interpretation and print the wheel. The clock recomputes the chart
// every minute whether the panel is shown or not.
//
// Which chart, its title and its texts are worked out by astro/chart_panel.h;
// the wheel is painted by draw/chart_wheel.h. The panel reaches the window
// through its TPanelHost only.
//
// Controls by object name (the tests find them so):
//   Label17       the list's title, "Planètes" or "Maisons"; a click switches
//   PaintBox4     the wheel
//   RzLabel2      the title strip at the right; a click shows the next chart
//   SpeedButton1  opens the interpretation window
//   SpeedButton2  prints the wheel

#include "astro/chart_panel.h"
#include "ui/common/click_label.h"
#include "ui/main/main_panel.h"
#include "ui/main/svg_picture.h"
#include "ui/main/vertical_label.h"

#include <QLabel>
#include <QWidget>

#include <array>

class QFrame;
class QPagedPaintDevice;
class QTextEdit;
class QToolButton;

namespace agenda {

class TPanelHost;

// One of the twelve sign pictures (SigneBel … SignePoi), 128 × 128, from the
// program folder's pictures/signe_*.svg.
class TSignPicture : public TSvgPicture {
    Q_OBJECT
public:
    TSignPicture(int sign, QWidget *parent = nullptr);
    int Sign() const { return m_sign; }

private:
    int m_sign;
};

// The wheel (PaintBox4) of a chart, over the tinted frame behind it.
class TChartWheelView : public QWidget {
    Q_OBJECT
public:
    explicit TChartWheelView(QWidget *parent = nullptr);
    void SetChart(const TThemeAstral *chart);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TThemeAstral *m_chart = nullptr;
};

// The navy title strip written bottom to top that acts as a button (RzLabel2).
class TTitleStrip : public TVerticalLabel {
    Q_OBJECT
public:
    explicit TTitleStrip(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

class TAstroPanel : public TMainPanel {
    Q_OBJECT
public:
    TAstroPanel(TPanelHost &host, QWidget *parent = nullptr);

    // The clock's new minute: the chart of the moment.
    void NewMinute(TDateTime now) override;
    // Recomputes the chart of AstralIndex at the present local moment now and
    // shows it.
    void ShowChart(TDateTime now);

    // Label17: planets or houses, then the chart of the present moment.
    void Label17Click();
    // RzLabel2: the next chart that exists, then shows it.
    void RzLabel2Click();
    // SpeedButton1: the interpretation window over the chart shown.
    void SpeedButton1Click();
    // SpeedButton2: the printer set-up, then the chart's page.
    void SpeedButton2Click();
    // The chart's page on a printer already set up: the header line and the
    // wheel; false when the printer could not be opened.
    bool PrintChart(QPagedPaintDevice &device);

    const TShownChart &Shown() const { return m_shown; }
    TChartListMode ListMode() const { return m_mode; }
    void SetTint(const QColor &colour);

protected:
    bool event(QEvent *event) override;

private:
    TChartSources sources() const;
    void showSignOf(int sign);
    // RichEditAstroPos's own font, set when the panel first shows.
    void setListFont();

    TPanelHost &m_host;
    TShownChart m_shown;
    TChartListMode m_mode = TChartListMode::Planets;
    bool m_listFontSet = false;

    std::array<TSignPicture *, 12> m_signs{};
    TClickLabel *Label17;
    QTextEdit *RichEditAstroPos;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QLabel *LabelGMT;
    QFrame *PanelAstro;
    TChartWheelView *PaintBox4;
    TTitleStrip *RzLabel2;
};

} // namespace agenda
