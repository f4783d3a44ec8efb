#pragma once

// The sunshine graph (RzPanelSunGraph) in the agenda list's place: the hours
// of daylight of one of the two places, from 100 days ago to 265 days ahead,
// opened by the sun pictures of the ephemeris panel, closed by its own button.
// Which place and when it shows are TSunGraphToggle's (astro/sunshine.h); the
// picture is painted by draw/sunshine_graph.h.

#include "astro/sunshine.h"
#include "draw/sunshine_graph.h"
#include "ui/main/agenda_area.h"

#include <optional>

class QToolButton;

namespace agenda {

class TPanelHost;
class TVerticalLabel;

// The graph's drawing (PaintBoxSunGraph).
class TSunGraphView : public QWidget {
    Q_OBJECT
public:
    explicit TSunGraphView(QWidget *parent = nullptr);
    void SetPicture(const TSunGraphPicture *picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TSunGraphPicture *m_picture = nullptr;
};

class TSunGraphPanel : public TAgendaOverlay {
    Q_OBJECT
public:
    // zoneOfDay gives the zone of each day's times: by default the system's
    // zone at local noon of that day.
    TSunGraphPanel(TPanelHost &host, QWidget *parent = nullptr, TZoneOfDay zoneOfDay = {});

    // place 1 or 2 of the ephemeris panel.
    void SunPictureClicked(int place) override;
    void SettingsApplied(TDateTime today) override;
    void NewMinute(TDateTime now) override;

    // 0 or 1 for a sun picture, -1 for the close button.
    void ToggleSunGraph(int place);
    void SpeedButtonCloseSunGraphClick() { ToggleSunGraph(-1); }

    int Place() const { return m_toggle.Place(); }
    bool GraphShown() const { return m_toggle.Shown(); }
    // The days the graph shows now (computed when first shown).
    const TSunGraphPicture &Picture();

private:
    void refresh();

    TPanelHost &m_host;
    TZoneOfDay m_zoneOfDay;
    TSunGraphToggle m_toggle;
    TDateTime m_now;
    // What the days were computed for, to compute them again only when it
    // changes: the day, the place, the coordinates, the second place.
    struct TKey {
        int day = 0;
        int place = -1;
        double latitude = 0, longitude = 0, otherLatitude = 0, otherLongitude = 0;
        bool other = false;
        bool operator==(const TKey &) const = default;
    };
    std::optional<TKey> m_key;
    TSunGraphDays m_days;
    TSunGraphDays m_otherDays;
    TSunGraphPicture m_picture;

    TSunGraphView *PaintBoxSunGraph;
    TVerticalLabel *RzLabelSunVille;
    QToolButton *SpeedButtonCloseSunGraph;
};

} // namespace agenda
