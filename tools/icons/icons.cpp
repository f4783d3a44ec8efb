// agenda-icons SVG FOLDER SIZE...: draws the SVG at each size, square and
// centred, into FOLDER/<size>x<size>/apps/agenda.png.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fputs("usage: agenda-icons SVG FOLDER SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "agenda-icons: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QSizeF drawing = svg.viewBoxF().size();
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0 || size > 1024) {
            std::fprintf(stderr, "agenda-icons: bad size %s\n", qPrintable(args.at(i)));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // The drawing keeps its proportions inside the square.
            QSizeF fitted = drawing.isEmpty() ? QSizeF(size, size) : drawing.scaled(size, size, Qt::KeepAspectRatio);
            svg.render(&painter, QRectF(QPointF((size - fitted.width()) / 2, (size - fitted.height()) / 2), fitted));
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/agenda.png"), "PNG")) {
            std::fprintf(stderr, "agenda-icons: cannot write %s/agenda.png\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
