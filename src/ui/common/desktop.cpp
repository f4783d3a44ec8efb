#include "ui/common/desktop.h"

#include "core/common/file_utils.h"
#include "ui/common/program_style.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>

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

namespace {

QLocale french()
{
    return QLocale(QLocale::French, QLocale::France);
}

} // namespace

QString TQtFrenchTexts::translate(const char *context, const char *sourceText, const char *disambiguation, int n) const
{
    std::call_once(m_read, [this] {
        (void)m_texts.load(french(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        m_wasRead = true;
    });
    return m_texts.translate(context, sourceText, disambiguation, n);
}

bool TQtFrenchTexts::isEmpty() const
{
    return !m_wasRead || m_texts.isEmpty();
}

bool InstallQtFrench(TQtFrenchTexts &translator)
{
    // The files QTranslator would pick for French of France.
    const QDir folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!folder.exists(QStringLiteral("qtbase_fr_FR.qm")) && !folder.exists(QStringLiteral("qtbase_fr.qm")))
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
    QLocale::setDefault(french());
    QGuiApplication::setWindowIcon(ProgramIcon(ProgramDir() + QStringLiteral("pictures/agenda.svg")));
    InstallProgramStyle();
}

} // namespace agenda
