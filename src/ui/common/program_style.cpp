#include "ui/common/program_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace agenda {

namespace {

const QString kFusion = QStringLiteral("fusion");
const QString kGroupBoxFrame = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
// Fusion's room above the frame, besides the title's.
constexpr int kGroupBoxTopMargin = 3;
// The picture's corners and edges, which the frame keeps unstretched.
constexpr int kGroupBoxFrameBorder = 6;

bool isFusion(const QStyle *style)
{
    return style && style->name().compare(kFusion, Qt::CaseInsensitive) == 0;
}

} // namespace

TProgramStyle::TProgramStyle(QStyle *base) : QProxyStyle(base)
{}

const QPixmap &TProgramStyle::groupBoxFrame() const
{
    if (!m_read) {
        m_read = true;
        // Named and with no guessing, the format is read by Qt's own PNG
        // reader: no plugin is asked.
        QImageReader reader(kGroupBoxFrame, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            m_groupBoxFrame = QPixmap::fromImage(image);
    }
    return m_groupBoxFrame;
}

void TProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    if (element != PE_FrameGroupBox || !option || !isFusion(baseStyle()) || groupBoxFrame().isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // As Fusion places it: below the title, or only the margin above a box
    // with neither a title nor a check box.
    int top = kGroupBoxTopMargin;
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    const int border = kGroupBoxFrameBorder;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(border, border, border, border),
                      groupBoxFrame());
}

void InstallProgramStyle()
{
    QStyle *current = QApplication::style();
    if (qobject_cast<TProgramStyle *>(current) || !isFusion(current))
        return;
    QApplication::setStyle(new TProgramStyle(QStyleFactory::create(kFusion)));
}

} // namespace agenda
