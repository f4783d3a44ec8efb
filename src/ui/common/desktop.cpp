#include "ui/common/desktop.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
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

} // namespace agenda
