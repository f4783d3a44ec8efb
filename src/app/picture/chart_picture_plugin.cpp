// The picture plugin of agenda-cli: the chart wheel as an SVG or PNG file,
// through the same painting code as the window and its printouts.

#include "app/picture/chart_picture_plugin.h"

#include "core/common/file_utils.h"
#include "draw/chart_wheel.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cerrno>

namespace agenda {

namespace {

void paintWheel(QPainter &painter, int size, const TThemeAstral &chart)
{
    // The wheel writes no text, but an SVG names the painter's font in its
    // groups: without a GUI application that font has no size at all.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.fillRect(QRect(0, 0, size, size), Qt::white);
    SetWheelMapping(painter, QSize(size, size));
    DrawChartWheel(painter, false, false, chart);
}

QByteArray svgOf(const TThemeAstral &chart, const QString &title, int size)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setResolution(96);
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("Thème astral dessiné par Agenda"));
    QPainter painter(&svg);
    paintWheel(painter, size, chart);
    painter.end();
    return buffer.data();
}

QByteArray pngOf(const TThemeAstral &chart, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintWheel(painter, size, chart);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

} // namespace

class TChartPictureWriter : public QObject, public TChartPicturePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AGENDA_CHART_PICTURE_PLUGIN_IID)
    Q_INTERFACES(agenda::TChartPicturePlugin)
public:
    QString WriteWheel(const TThemeAstral &chart, const QString &title, TPictureFormat format, int size,
                       const QString &path) override
    {
        const QByteArray bytes = format == TPictureFormat::Svg ? svgOf(chart, title, size) : pngOf(chart, size);
        if (bytes.isEmpty())
            return QStringLiteral("l'image n'a pas pu être dessinée");
        // Written whole or not at all.
        QSaveFile file(path);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return FileErrorText(file, errno);
        return QString();
    }
};

} // namespace agenda

#include "chart_picture_plugin.moc"
