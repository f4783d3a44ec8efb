#pragma once

// The large biorhythm graph's rules, without a widget: how many days it shows
// at a width and a zoom, where its centre lies after a drag, a double click or
// a turn of the wheel, which day numbers it writes, the values its curves pass
// through, which text its comment box holds and what its printout says. The
// panel (ui/main/biorhythm_panel.h) is a view over these; the painting is
// src/draw/biorhythm_curves.h.

#include "astro/biorhythm.h"
#include "astro/text_sink.h"
#include "core/common/date_time.h"

#include <QString>

#include <array>
#include <vector>

namespace agenda {

// The design width W0: the graph's width in the main window at its design
// size (485 × 457 inside), where 16 days are shown.
inline constexpr int kBioDesignGraphWidth = 339;
inline constexpr double kBioMinZoom = 0.3;
inline constexpr double kBioMaxZoom = 4.0;
// One notch of a wheel mouse; finer wheels and touch pads send parts of it.
inline constexpr int kWheelNotch = 120;

enum class TBioDrag { None, Pan, Zoom };

// The time axis as the user has moved it: how many days before today its
// centre lies, how much it is zoomed, and the drag in progress. Widths are the
// graph's current width in pixels.
class TBioGraphView {
public:
    explicit TBioGraphView(int designWidth = kBioDesignGraphWidth);

    // Days before today of the displayed day (positive: the past).
    int Offset() const { return m_offset; }
    double Zoom() const { return m_zoom; }
    TBioDrag Drag() const { return m_drag; }

    // n = 2 R(8 W / W0 × zoom) (R rounds halves to even), and the same with
    // zoom 1. At least 2, so that the centre is a day and a day has a width.
    int DayCount(int width) const;
    int BaseDayCount(int width) const;
    // today - offset.
    TDateTime DisplayedDay(TDateTime today) const { return today.addDays(-m_offset); }
    // Day i (0..n) of the graph: today - offset - n/2 + i.
    TDateTime DayAt(TDateTime today, int n, int i) const { return today.addDays(i - n / 2 - m_offset); }

    // Left button: a drag that moves the days (pan), or with Ctrl one that
    // zooms, from the mouse's x.
    void BeginPan(int x);
    void BeginZoom(int x, int width);
    // The mouse at x during a drag. Panning moves the centre one day into the
    // past per day width dragged to the right; zooming shows two days fewer per
    // day width dragged to the right, within the zoom's limits. True when what
    // is shown changed.
    bool DragTo(int x, int width);
    void EndDrag() { m_drag = TBioDrag::None; }

    // Double click: back to today at zoom 1. True when that changed something.
    bool Reset();
    // The wheel's delta: one month back for each notch turned away from the
    // user (positive), forward for each one towards him; the displayed day
    // keeps its day number, cut to the month's last day. Parts of a notch add
    // up. True when the displayed day moved.
    bool Wheel(int delta, TDateTime today);
    // months forward (negative: back) from the displayed day.
    bool MoveMonths(int months, TDateTime today);
    // days forward (negative: back).
    bool MoveDays(int days);
    // pairs more days shown (negative: fewer), within the zoom's limits, at
    // any width.
    bool ZoomBy(int pairs, int width);

private:
    bool setZoomForDays(int days, int width);

    int m_designWidth;
    int m_offset = 0;
    double m_zoom = 1.0;
    TBioDrag m_drag = TBioDrag::None;
    int m_dragX = 0;
    int m_dragOffset = 0;
    int m_dragDays = 0;
    int m_wheel = 0;
};

// The two subjects as the settings give them.
struct TBioSubjects {
    std::array<TDateTime, 2> births{};
    std::array<QString, 2> names;
    int active = 0; // 0 or 1
    bool dual = false;
    friend bool operator==(const TBioSubjects &, const TBioSubjects &) = default;
};

// One day mark of the axis.
struct TBioDayMark {
    QString number;         // the day of the month; empty where the zoom leaves it out
    bool bold = false;      // a Monday
    bool underline = false; // today
};

// What the axes write: a tick for each day i = 0..n, the month and year of
// days 1 and n - 1 ("Juin 2003"), the day numbers of days 1 to n - 1 that the
// zoom leaves (every second day from zoom 1.5, every fourth from zoom 3).
struct TBioAxes {
    int dayCount = 0;
    QString firstMonth;
    QString lastMonth;
    std::vector<TBioDayMark> days; // n + 1 marks
};
TBioAxes BioAxes(TDateTime today, const TBioGraphView &view, int n);

// One curve over days 0..n of the graph: v(i - n/2 - offset) of a subject.
struct TBioCurveLine {
    TBioCurve curve = BioIntellectual;
    bool active = true; // the active subject's (the other one's is drawn thinner)
    std::vector<double> values;
};
std::vector<double> BioCurveValues(int period, int dayCount, int offset, int n);

// Everything the graph shows at a width: the axes; with dual the other
// subject's three curves, then the active subject's (intellectual, emotional,
// physical, so physical is on top); the active subject's percentages of the
// displayed day, by TBioCurve.
struct TBioGraph {
    TBioAxes axes;
    std::vector<TBioCurveLine> curves;
    std::array<int, 3> percents{};
};
TBioGraph BioGraph(const TBioSubjects &subjects, TDateTime today, const TBioGraphView &view, int width,
                   bool otherSubject = true);

// The comment box: with dual the compatibility of the two subjects, otherwise
// the comment or forecast of the active subject's displayed day.
void WriteBioPanelText(TTextSink &sink, const TTextStyle &base, const TBioSubjects &subjects, TDateTime today,
                       int offset);

// The printed page: "Biorythme de <name> né(e) le dd/mm/yyyy", the active
// subject's graph, and a line per curve with its name and value text.
struct TBioPrintout {
    QString title;
    TBioGraph graph;
    std::array<QString, 3> labels; // "Intellectuel :", "Emotionnel :", "Physique :"
    std::array<QString, 3> values; // "87% Bien"
};
TBioPrintout BioPrintout(const TBioSubjects &subjects, TDateTime today, const TBioGraphView &view, int width);

} // namespace agenda
