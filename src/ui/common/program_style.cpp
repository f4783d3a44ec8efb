#include "ui/common/program_style.h"

#include "fusion_group_box.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace agenda {

namespace {

const QString kFusion = QStringLiteral("fusion");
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
        namespace picture = fusion_group_box;
        if (picture::kWidth > 0 && picture::kHeight > 0) {
            const QImage image(reinterpret_cast<const uchar *>(picture::kPixels), picture::kWidth, picture::kHeight,
                               QImage::Format_ARGB32);
            m_groupBoxFrame = QPixmap::fromImage(image);
        }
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
