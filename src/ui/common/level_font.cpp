#include "ui/common/level_font.h"

#include <QApplication>

namespace agenda {

QFont GridFont()
{
    return QFont(QStringLiteral("MS Sans Serif"), 8);
}

QFont ApplyLevelFont(const QFont &font, const TLevelFont &level)
{
    QFont f = font;
    if (!level.Name.isEmpty())
        f.setFamilies({level.Name});
    if (level.Bold) {
        f.setBold(true);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
    }
    return f;
}

void InstallFontSubstitutes()
{
    // Liberation Sans has Arial's widths; the small "MS Sans Serif" the windows
    // are laid out in is closer to it than to the wider DejaVu Sans fontconfig
    // picks.
    const QString sansSerif = QStringLiteral("MS Sans Serif");
    if (QFont::substitutes(sansSerif).isEmpty())
        QFont::insertSubstitutions(
            sansSerif, {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    const QString arial = QStringLiteral("Arial");
    if (QFont::substitutes(arial).isEmpty())
        QFont::insertSubstitutions(arial, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    const QString verdana = QStringLiteral("Verdana");
    if (QFont::substitutes(verdana).isEmpty())
        QFont::insertSubstitutions(verdana, {QStringLiteral("DejaVu Sans")});
}

void InstallProgramFont()
{
    InstallFontSubstitutes();
    // Without a class name this also drops the desktop's fonts for menus and
    // message boxes.
    QApplication::setFont(GridFont());
}

} // namespace agenda
