#include "ui/common/desktop.h"

#include "core/common/file_utils.h"
#include "ui/common/program_style.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QTranslator>

#include <algorithm>

namespace agenda {

unsigned long long ColourCount()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int depth = screen ? std::clamp(screen->depth(), 1, 62) : 1;
    return 1ull << depth;
}

TDisplayInfo PrimaryDisplayInfo()
{
    TDisplayInfo d;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        d.screenWidth = screen->size().width();
        d.screenHeight = screen->size().height();
        d.colourCount = ColourCount();
    }
    return d;
}

bool InstallQtFrench(QTranslator &translator)
{
    if (!translator.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

namespace {

std::optional<QChar> g_decimalPoint;

} // namespace

QChar UserDecimalPoint()
{
    if (g_decimalPoint)
        return *g_decimalPoint;
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

void SetUserDecimalPoint(std::optional<QChar> point)
{
    g_decimalPoint = point;
}

QIcon ProgramIcon(const QString &path)
{
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return QIcon();
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void InstallProgramDefaults()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QGuiApplication::setWindowIcon(ProgramIcon(ProgramDir() + QStringLiteral("pictures/agenda.svg")));
    InstallProgramStyle();
}

} // namespace agenda
