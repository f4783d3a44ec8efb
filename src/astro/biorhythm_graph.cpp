#include "astro/biorhythm_graph.h"

#include "core/common/date_utils.h"

#include <algorithm>

namespace agenda {

namespace {

// A day's width in pixels; never 0, however many days a narrow graph shows.
int dayWidth(int width, int n)
{
    return std::max(1, width / n);
}

// "Juin 2003": the first four letters of the month's name and the year.
QString monthCaption(TDateTime day)
{
    int y, m, d;
    day.decode(y, m, d);
    return MonthNames[static_cast<size_t>(m)].left(4) + QLatin1Char(' ') + QString::number(y);
}

constexpr int kMonday = 2;

} // namespace

TBioGraphView::TBioGraphView(int designWidth) : m_designWidth(designWidth > 0 ? designWidth : kBioDesignGraphWidth)
{}

int TBioGraphView::DayCount(int width) const
{
    return std::max(2, BioGraphDayCount(width, m_designWidth, m_zoom));
}

int TBioGraphView::BaseDayCount(int width) const
{
    return std::max(2, BioGraphDayCount(width, m_designWidth, 1.0));
}

void TBioGraphView::BeginPan(int x)
{
    m_drag = TBioDrag::Pan;
    m_dragX = x;
    m_dragOffset = m_offset;
}

void TBioGraphView::BeginZoom(int x, int width)
{
    m_drag = TBioDrag::Zoom;
    m_dragX = x;
    m_dragDays = DayCount(width);
}

bool TBioGraphView::DragTo(int x, int width)
{
    switch (m_drag) {
    case TBioDrag::None:
        return false;
    case TBioDrag::Pan: {
        const int offset = (x - m_dragX) / dayWidth(width, DayCount(width)) + m_dragOffset;
        if (offset == m_offset)
            return false;
        m_offset = offset;
        return true;
    }
    case TBioDrag::Zoom:
        return setZoomForDays(m_dragDays - (x - m_dragX) / dayWidth(width, m_dragDays) * 2, width);
    }
    return false;
}

bool TBioGraphView::setZoomForDays(int days, int width)
{
    const int before = DayCount(width);
    m_zoom = std::clamp(double(days) / BaseDayCount(width), kBioMinZoom, kBioMaxZoom);
    return DayCount(width) != before;
}

bool TBioGraphView::Reset()
{
    const bool changed = m_offset != 0 || m_zoom != 1.0;
    m_offset = 0;
    m_zoom = 1.0;
    m_wheel = 0;
    return changed;
}

bool TBioGraphView::Wheel(int delta, TDateTime today)
{
    // A turn the other way drops what was gathered towards the first.
    if ((delta > 0) != (m_wheel > 0))
        m_wheel = 0;
    m_wheel += delta;
    const int notches = m_wheel / kWheelNotch;
    if (notches == 0)
        return false;
    m_wheel -= notches * kWheelNotch;
    return MoveMonths(-notches, today);
}

bool TBioGraphView::MoveMonths(int months, TDateTime today)
{
    const TDateTime shown = DisplayedDay(today);
    const TDateTime moved = IncDate(0, months, 0, shown);
    return MoveDays(moved.dayNumber() - shown.dayNumber());
}

bool TBioGraphView::MoveDays(int days)
{
    if (days == 0)
        return false;
    m_offset -= days;
    return true;
}

bool TBioGraphView::ZoomBy(int pairs, int width)
{
    if (width <= 0)
        return false;
    // The zoom that shows exactly that many days at this width. A zoom taken
    // from the rounded base count rounds back to the same count at some
    // widths, and the keys stopped there.
    const int before = DayCount(width);
    const int days = before + 2 * pairs;
    m_zoom = std::clamp(double(days) * m_designWidth / (16.0 * width), kBioMinZoom, kBioMaxZoom);
    return DayCount(width) != before;
}

TBioAxes BioAxes(TDateTime today, const TBioGraphView &view, int n)
{
    TBioAxes axes;
    axes.dayCount = n;
    axes.days.resize(static_cast<size_t>(n) + 1);
    const double zoom = view.Zoom();
    for (int i = 1; i < n; ++i) {
        const TDateTime day = view.DayAt(today, n, i);
        if (i == 1)
            axes.firstMonth = monthCaption(day);
        if (i == n - 1)
            axes.lastMonth = monthCaption(day);
        if ((zoom < 1.5 || i % 2 == 0) && (zoom < 3 || i % 4 == 0)) {
            TBioDayMark &mark = axes.days[static_cast<size_t>(i)];
            mark.number = QString::number(day.day());
            mark.bold = day.weekday() == kMonday;
            mark.underline = day.dayNumber() == today.dayNumber();
        }
    }
    return axes;
}

std::vector<double> BioCurveValues(int period, int dayCount, int offset, int n)
{
    std::vector<double> values;
    values.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        values.push_back(BioValue(period, dayCount, i - n / 2 - offset));
    return values;
}

TBioGraph BioGraph(const TBioSubjects &subjects, TDateTime today, const TBioGraphView &view, int width,
                   bool otherSubject)
{
    TBioGraph graph;
    const int n = view.DayCount(width);
    graph.axes = BioAxes(today, view, n);
    const int active = subjects.active == 1 ? 1 : 0;
    auto addCurves = [&](int subject) {
        const int N = BioDayCount(today, subjects.births[static_cast<size_t>(subject)]);
        for (TBioCurve curve : {BioIntellectual, BioEmotional, BioPhysical}) {
            const int period = BioCurves[static_cast<size_t>(curve)].period;
            graph.curves.push_back({curve, subject == active, BioCurveValues(period, N, view.Offset(), n)});
            if (subject == active)
                graph.percents[static_cast<size_t>(curve)] = BioPercent(period, N, -view.Offset());
        }
    };
    if (subjects.dual && otherSubject)
        addCurves(1 - active);
    addCurves(active);
    return graph;
}

void WriteBioPanelText(TTextSink &sink, const TTextStyle &base, const TBioSubjects &subjects, TDateTime today,
                       int offset)
{
    if (subjects.dual) {
        WriteBioCompatibility(sink, base, subjects.births[0], subjects.births[1]);
        return;
    }
    const int active = subjects.active == 1 ? 1 : 0;
    const int N = BioDayCount(today, subjects.births[static_cast<size_t>(active)]);
    WriteBioComment(sink, base, N - offset, today.addDays(-offset));
}

TBioPrintout BioPrintout(const TBioSubjects &subjects, TDateTime today, const TBioGraphView &view, int width)
{
    const int active = subjects.active == 1 ? 1 : 0;
    TBioPrintout page;
    const size_t k = static_cast<size_t>(active);
    page.title = QStringLiteral("Biorythme de ") + subjects.names[k].trimmed() + QStringLiteral(" né(e) le ")
                 + DateText(QStringLiteral("/"), subjects.births[k]);
    page.graph = BioGraph(subjects, today, view, width, false);
    page.labels = {QStringLiteral("Intellectuel :"), QStringLiteral("Emotionnel :"), QStringLiteral("Physique :")};
    for (size_t curve = 0; curve < 3; ++curve)
        page.values[curve] = BioValueText(page.graph.percents[curve]);
    return page;
}

} // namespace agenda
