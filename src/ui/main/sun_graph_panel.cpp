#include "ui/main/sun_graph_panel.h"

#include "core/common/clock.h"
#include "draw/chart_icons.h"
#include "draw/sunshine_graph.h"
#include "settings/cities.h"
#include "ui/main/panel_host.h"
#include "ui/main/vertical_label.h"

#include <QGridLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

TSunGraphView::TSunGraphView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBoxSunGraph"));
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TSunGraphView::SetPicture(const TSunGraphPicture *picture)
{
    m_picture = picture;
    update();
}

void TSunGraphView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_picture)
        PaintSunGraph(p, size(), *m_picture, font());
    else
        p.fillRect(rect(), QColor::fromRgb(kSunGraphBackground));
}

TSunGraphPanel::TSunGraphPanel(TPanelHost &host, QWidget *parent, TZoneOfDay zoneOfDay)
    : TAgendaOverlay(parent),
      m_host(host),
      m_zoneOfDay(zoneOfDay ? std::move(zoneOfDay) : TZoneOfDay(LocalZoneAtNoon))
{
    setObjectName(QStringLiteral("RzPanelSunGraph"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(kSunGraphBackground));
    setPalette(pal);

    PaintBoxSunGraph = new TSunGraphView(this);
    RzLabelSunVille = new TVerticalLabel(TStripDirection::BottomToTop, this);
    RzLabelSunVille->setObjectName(QStringLiteral("RzLabelSunVille"));
    RzLabelSunVille->setFixedWidth(16);
    SpeedButtonCloseSunGraph = new QToolButton(this);
    SpeedButtonCloseSunGraph->setObjectName(QStringLiteral("SpeedButtonCloseSunGraph"));
    SpeedButtonCloseSunGraph->setFixedSize(13, 11);
    SpeedButtonCloseSunGraph->setIconSize(QSize(13, 11));
    SpeedButtonCloseSunGraph->setIcon(ChartIcon(TChartIcon::Close, QSize(13, 11)));
    SpeedButtonCloseSunGraph->setAutoRaise(true);
    SpeedButtonCloseSunGraph->setToolTip(QStringLiteral("Fermer le graphique d'ensoleillement"));
    SpeedButtonCloseSunGraph->setAccessibleName(QStringLiteral("Fermer le graphique d'ensoleillement"));
    SpeedButtonCloseSunGraph->setFocusPolicy(Qt::StrongFocus);
    connect(SpeedButtonCloseSunGraph, &QToolButton::clicked, this, &TSunGraphPanel::SpeedButtonCloseSunGraphClick);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    grid->addWidget(PaintBoxSunGraph, 0, 0, 2, 1);
    grid->addWidget(RzLabelSunVille, 0, 1, Qt::AlignHCenter);
    grid->addWidget(SpeedButtonCloseSunGraph, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(0, 1);
    m_now = TClock::Now();
}

void TSunGraphPanel::SunPictureClicked(int place)
{
    ToggleSunGraph(place == 2 ? 1 : 0);
}

void TSunGraphPanel::ToggleSunGraph(int place)
{
    const bool swap = m_toggle.Toggle(place);
    if (swap)
        emit showRequested(m_toggle.Shown());
    refresh();
}

void TSunGraphPanel::SettingsApplied(TDateTime today)
{
    (void)today;
    m_now = TClock::Now();
    refresh();
}

void TSunGraphPanel::NewMinute(TDateTime now)
{
    m_now = now;
    refresh();
}

const TSunGraphPicture &TSunGraphPanel::Picture()
{
    const TParams &p = m_host.Params();
    const int place = m_toggle.Place() == 1 ? 1 : 0;
    TKey key;
    key.day = m_now.dayNumber();
    key.place = place;
    key.latitude = place ? p.Latitude2 : p.Latitude1;
    key.longitude = place ? p.Longitude2 : p.Longitude1;
    key.other = p.ShowVille2;
    if (key.other) {
        key.otherLatitude = place ? p.Latitude1 : p.Latitude2;
        key.otherLongitude = place ? p.Longitude1 : p.Longitude2;
    }
    if (m_key != key) {
        m_key = key;
        const TDateTime today = m_now.datePart();
        m_days = SunGraphDays(key.latitude, key.longitude, today, m_zoneOfDay);
        m_otherDays =
            key.other ? SunGraphDays(key.otherLatitude, key.otherLongitude, today, m_zoneOfDay) : TSunGraphDays{};
    }
    m_picture.place = &m_days;
    m_picture.other = key.other ? &m_otherDays : nullptr;
    m_picture.todayIndex = kSunGraphDaysBefore;
    m_picture.timeOfDay = m_now.timeOfDay();
    return m_picture;
}

void TSunGraphPanel::refresh()
{
    // Only a shown graph costs anything: its days are worked out once a day.
    if (!m_toggle.Shown())
        return;
    const TParams &p = m_host.Params();
    const bool second = m_toggle.Place() == 1;
    RzLabelSunVille->SetText(
        QLatin1Char(' ') + (second ? PlaceLabel(p.Latitude2, p.Longitude2) : PlaceLabel(p.Latitude1, p.Longitude1)));
    PaintBoxSunGraph->SetPicture(&Picture());
}

} // namespace agenda
