#include "ui/main/small_widgets.h"

#include "astro/biorhythm.h"
#include "astro/sun_moon.h"
#include "core/common/file_utils.h"
#include "draw/biorhythm_curves.h"
#include "draw/moon.h"
#include "ui/common/accessible_role.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSvgRenderer>

namespace agenda {

TVerticalLabel::TVerticalLabel(Direction direction, QWidget *parent) : QWidget(parent), m_direction(direction)
{
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setFixedWidth(13);
    SetAccessibleRole(this, QAccessible::StaticText);
}

void TVerticalLabel::SetText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Painted, the text is given to screen readers as the strip's name
    // (without the blanks that place it on the strip).
    setAccessibleName(text.trimmed());
    update();
}

QSize TVerticalLabel::sizeHint() const
{
    return QSize(13, fontMetrics().horizontalAdvance(m_text) + 4);
}

void TVerticalLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintPlaceStrip(p, size(), m_text, font(), m_direction);
}

TMoonView::TMoonView(QWidget *parent) : QWidget(parent)
{
    // Before anything that makes Qt build the widget's accessible interface.
    SetAccessibleRole(this, QAccessible::Graphic);
    setObjectName(QStringLiteral("PaintBox1"));
    setFixedSize(32, 32);
    setToolTip(QStringLiteral("Aspect des phases de la Lune"));
    setAccessibleName(QStringLiteral("Lune"));
}

void TMoonView::SetPhase(double theta)
{
    if (theta == m_theta)
        return;
    m_theta = theta;
    // What the picture shows, in words.
    setAccessibleDescription(theta < 0 ? QString() : MoonPhaseName(theta));
    update();
}

void TMoonView::paintEvent(QPaintEvent *)
{
    if (m_theta < 0)
        return;
    QPainter p(this);
    PaintMoon(p, height(), m_theta);
    PaintMoonRim(p, height());
}

TSunPicture::TSunPicture(QWidget *parent) : QWidget(parent)
{
    SetAccessibleRole(this, QAccessible::Graphic);
    setFixedSize(20, 37);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Cliquer pour afficher le graphique d'ensoleillement"));
    setAccessibleName(QStringLiteral("Soleil"));
}

void TSunPicture::paintEvent(QPaintEvent *)
{
    // Rendered on the first paint, after the window is on screen: the second
    // place's picture is never rendered while that place is hidden.
    if (!m_rendered) {
        m_rendered = true;
        QSvgRenderer svg(ProgramDir() + QStringLiteral("pictures/soleil.svg"));
        if (svg.isValid()) {
            m_picture = QPixmap(size());
            m_picture.fill(Qt::transparent);
            QPainter p(&m_picture);
            svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size())));
        }
    }
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void TSunPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TSmallBioView::TSmallBioView(QWidget *parent) : QWidget(parent)
{
    SetAccessibleRole(this, QAccessible::Graphic);
    setObjectName(QStringLiteral("PaintBoxSmallBio"));
    setFixedSize(96, 29);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Biorythme du jour"));
}

void TSmallBioView::SetDayCount(int dayCount)
{
    const TBioPercents percents = BioPercents(dayCount);
    const QString hint = BioMiniatureHint(percents).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (hint != toolTip())
        setToolTip(hint);
    // The curves' values, which the picture alone shows.
    const QString spoken = BioMiniatureSpoken(percents);
    if (spoken != accessibleDescription())
        setAccessibleDescription(spoken);
    if (m_painted && dayCount == m_dayCount)
        return;
    m_dayCount = dayCount;
    m_painted = true;
    update();
}

void TSmallBioView::paintEvent(QPaintEvent *)
{
    if (!m_painted)
        return;
    QPainter p(this);
    PaintSmallBio(p, size(), SmallBioCurves(m_dayCount));
}

void TSmallBioView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftClicked();
    else if (event->button() == Qt::RightButton)
        emit rightClicked();
}

void TSmallBioView::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button already chose the calendar panel: no menu.
    event->accept();
}

TElidedLabel::TElidedLabel(QWidget *parent) : QLabel(parent)
{
    // The layout gives the label what is left beside its neighbours; its text
    // decides nothing.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetFullText(const QString &text)
{
    m_fullText = text;
    elide();
}

void TElidedLabel::SetHint(const QString &hint)
{
    m_hint = hint;
    elide();
}

QSize TElidedLabel::minimumSizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height());
}

void TElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void TElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void TElidedLabel::elide()
{
    const QFontMetrics metrics(font());
    const int room = contentsRect().width() - 2 * margin();
    QString shown = m_fullText;
    if (metrics.horizontalAdvance(shown) > room) {
        const QString ellipsis = QStringLiteral("…");
        qsizetype keep = m_fullText.size();
        do {
            --keep;
            // Never half of a surrogate pair.
            if (keep > 0 && m_fullText[keep - 1].isHighSurrogate())
                --keep;
            QString kept = m_fullText.left(keep);
            while (!kept.isEmpty() && kept.back().isSpace())
                kept.chop(1);
            shown = kept + ellipsis;
        } while (keep > 0 && metrics.horizontalAdvance(shown) > room);
    }
    if (text() != shown)
        setText(shown);
    setToolTip(shown == m_fullText ? m_hint : m_fullText);
}

TBlinkingLabel::TBlinkingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("RzLabel1"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    f.setBold(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    setPalette(pal);
    m_timer.setInterval(400);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_lit = !m_lit;
        update();
    });
    hide();
}

void TBlinkingLabel::SetBlinking(bool on)
{
    if (on) {
        m_lit = true;
        show();
        m_timer.start();
    } else {
        m_timer.stop();
        hide();
    }
}

void TBlinkingLabel::paintEvent(QPaintEvent *event)
{
    if (m_lit)
        QLabel::paintEvent(event);
}

} // namespace agenda
