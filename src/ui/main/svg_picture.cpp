#include "ui/main/svg_picture.h"

#include "core/common/file_utils.h"
#include "ui/common/accessible_role.h"

#include <QPainter>
#include <QSvgRenderer>

#include <utility>

namespace agenda {

namespace {

// The SVG file at path, size device-independent pixels at ratio device pixels
// each, on a transparent ground; null when the file is no picture.
QPixmap rendered(const QString &path, QSize size, qreal ratio)
{
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return QPixmap();
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return picture;
}

} // namespace

TSvgPicture::TSvgPicture(QString file, QSize size, QWidget *parent) : QWidget(parent), m_file(std::move(file))
{
    SetAccessibleRole(this, QAccessible::Graphic);
    setFixedSize(size);
}

void TSvgPicture::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (!m_rendered || (!m_picture.isNull() && m_picture.devicePixelRatio() != ratio)) {
        m_rendered = true;
        m_picture = rendered(ProgramDir() + m_file, size(), ratio);
    }
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

} // namespace agenda
