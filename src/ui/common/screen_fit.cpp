#include "ui/common/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace agenda {

namespace {

// Before any window of the program was framed: room for a title bar and
// borders of the usual window managers (Qt guesses 40 × 10 in all for its
// dialogs). Larger than most frames: a window then opens a little further
// from the screen's edge than it needs to, never past it.
constexpr TFrameMargins kFrameAllowance{5, 30, 5, 10};

std::optional<TFrameMargins> &learnedFrame()
{
    static std::optional<TFrameMargins> frame;
    return frame;
}

TFrameMargins toFrame(const QMargins &m)
{
    return {m.left(), m.top(), m.right(), m.bottom()};
}

// The frame the window has: once the window manager framed it, or at once on
// a platform that draws the frames itself.
std::optional<TFrameMargins> ownFrame(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    if (!handle || !handle->handle())
        return std::nullopt;
    const QMargins m = handle->frameMargins();
    if (m.isNull())
        return std::nullopt;
    return toFrame(m);
}

// Qt's platforms without a window manager: a window's frame, if any, is
// known as soon as the window exists; there is nothing to guess.
bool windowManaged()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")
           && platform != QLatin1String("minimalegl");
}

TWindowRect toRect(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// The windows a person moves and that must stay reachable: not menus, tips or
// windows inside others.
bool watched(const QWidget &w)
{
    if (!w.isWindow() || w.testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    const Qt::WindowType type = w.windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool)
        return false;
    return !(w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The screen a window is on: the one under the centre of its frame, else its own.
TWindowRect areaOf(const QWidget &window, TFrameMargins frame)
{
    if (window.testAttribute(Qt::WA_Moved)) {
        const QPoint centre =
            window.pos()
            + QPoint((window.width() + frame.left + frame.right) / 2, (window.height() + frame.top + frame.bottom) / 2);
        if (const QScreen *s = QGuiApplication::screenAt(centre))
            return toRect(s->availableGeometry());
    }
    if (const QScreen *s = window.screen())
        return toRect(s->availableGeometry());
    return AvailableAreaAt(window.pos());
}

void applyFit(QWidget &window, TFrameMargins frame, bool movable)
{
    const TWindowRect now{window.x(), window.y(), window.width(), window.height()};
    const TWindowRect fitted = FitIntoArea(now, frame, areaOf(window, frame));
    if (fitted.width != now.width || fitted.height != now.height) {
        const QSize minimum = window.minimumSize();
        if (minimum.width() > fitted.width || minimum.height() > fitted.height)
            window.setMinimumSize(std::min(minimum.width(), fitted.width), std::min(minimum.height(), fitted.height));
        window.resize(fitted.width, fitted.height);
    }
    if (movable && (fitted.left != now.left || fitted.top != now.top))
        window.move(fitted.left, fitted.top);
}

// Fits each top-level window as it is shown, then once more with its real
// frame when it is first exposed (mapped by the window manager, which framed
// it by then).
class TScreenFitWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watchedObject, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto *w = qobject_cast<QWidget *>(watchedObject);
            if (w && watched(*w)) {
                FitOnScreen(*w);
                if (std::find(m_mapping.cbegin(), m_mapping.cend(), w) == m_mapping.cend())
                    m_mapping.emplace_back(w);
            }
        } else if (event->type() == QEvent::Expose && !m_mapping.empty()) {
            if (auto *handle = qobject_cast<QWindow *>(watchedObject); handle && handle->isExposed())
                exposed(handle);
        }
        return false;
    }

private:
    void exposed(QWindow *handle)
    {
        for (auto it = m_mapping.begin(); it != m_mapping.end();) {
            QWidget *w = *it;
            if (!w) {
                it = m_mapping.erase(it);
                continue;
            }
            if (w->windowHandle() != handle) {
                ++it;
                continue;
            }
            it = m_mapping.erase(it);
            const std::optional<TFrameMargins> frame = ownFrame(*w);
            if (frame)
                learnedFrame() = *frame;
            if (watched(*w))
                applyFit(*w, frame.value_or(TFrameMargins{}), true);
        }
    }

    // Shown, not yet exposed.
    std::vector<QPointer<QWidget>> m_mapping;
};

} // namespace

void KeepWindowsOnScreen()
{
    static QPointer<TScreenFitWatch> watch;
    QCoreApplication *app = QCoreApplication::instance();
    if (watch || !app)
        return;
    watch = new TScreenFitWatch(app);
    app->installEventFilter(watch);
}

TFrameMargins ExpectedFrame(const QWidget &window)
{
    if (const auto own = ownFrame(window))
        return *own;
    if (!windowManaged())
        return {};
    return learnedFrame().value_or(kFrameAllowance);
}

TWindowRect AvailableAreaAt(const QPoint &point)
{
    const QScreen *s = QGuiApplication::screenAt(point);
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? toRect(s->availableGeometry()) : TWindowRect{};
}

void FitOnScreen(QWidget &window)
{
    applyFit(window, ExpectedFrame(window), window.testAttribute(Qt::WA_Moved));
}

} // namespace agenda
