#pragma once

// What agenda-cli and its picture plugin share. Painting takes Qt Gui, which
// agenda-cli never links: it runs where there is no display stack, and starts
// with Qt Core alone. The plugin agenda_picture (lib/agenda_picture.so in the
// program folder) links the painting code with Qt Gui and Qt Svg, and
// agenda-cli loads it, by its path beside the executable, only when asked for
// a picture (chart --svg, --png).

#include "astro/chart.h"

#include <QString>
#include <QtPlugin>

namespace agenda {

enum class TPictureFormat { Svg, Png };

class TChartPicturePlugin {
public:
    virtual ~TChartPicturePlugin() = default;
    // Writes the wheel of chart, size × size pixels on white, to path (SVG or
    // PNG), titled title. Returns why it could not (a French clause), or an
    // empty text once the file is written.
    virtual QString WriteWheel(const TThemeAstral &chart, const QString &title, TPictureFormat format, int size,
                               const QString &path) = 0;
};

// The plugin's place in the program folder.
inline const QString kChartPicturePluginFile = QStringLiteral("lib/agenda_picture.so");

} // namespace agenda

#define AGENDA_CHART_PICTURE_PLUGIN_IID "agenda.ChartPicturePlugin/1.0"
Q_DECLARE_INTERFACE(agenda::TChartPicturePlugin, AGENDA_CHART_PICTURE_PLUGIN_IID)
