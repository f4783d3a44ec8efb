#pragma once

// A desktop of its own for a test: an X server (Xvfb) on a free display with a
// window manager (openbox) managing it, as a user's session stacks, places and
// decorates windows. The programs a test starts on it are real X clients; what
// the window manager made of their windows is read back with the standard X
// tools (xprop, xwininfo) and the keyboard is driven with xdotool.
//
// Everything is started by the constructor and stopped by the destructor.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace agenda::test {

class TDesktopSession {
public:
    // width × height pixels, 24 bits.
    explicit TDesktopSession(int width = 1280, int height = 1024);
    ~TDesktopSession();
    TDesktopSession(const TDesktopSession &) = delete;
    TDesktopSession &operator=(const TDesktopSession &) = delete;

    // False, with the reason in Error(), when the server or the window manager
    // did not start.
    bool Ready() const { return m_ready; }
    QString Error() const { return m_error; }
    // ":N"
    QString Display() const { return m_display; }
    // The environment of a client of this desktop: DISPLAY set, Qt on xcb.
    QProcessEnvironment Environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // Runs an X tool on this display; its standard output, or nothing when it
    // failed.
    std::optional<QString> Tool(const QString &program, const QStringList &arguments, int timeoutMs = 10000) const;

    // The managed windows, bottom first, as the window manager stacks them
    // (_NET_CLIENT_LIST_STACKING).
    QList<quint32> Stacking() const;
    // The managed windows of one process (_NET_WM_PID).
    QList<quint32> WindowsOf(qint64 pid) const;
    // One property as xprop prints it after "NAME(TYPE) = ", or nothing.
    std::optional<QString> Property(quint32 window, const QString &name) const;
    QString Title(quint32 window) const;
    // The window's client area on the root window, and with its frame.
    QRect Geometry(quint32 window) const;
    QRect FrameGeometry(quint32 window) const;
    // The window that has the keyboard focus (_NET_ACTIVE_WINDOW), or 0.
    quint32 ActiveWindow() const;

    // Gives the window the focus, then the keys (xdotool names: "Return",
    // "alt+f", "Escape").
    bool Keys(quint32 window, const QStringList &keys) const;
    // Writes a PNG of the whole screen, for a developer's look (ImageMagick's
    // import, which the suite itself does not need).
    bool Screenshot(const QString &path) const;

    // Polls condition every 50 ms until it holds or timeoutMs have passed.
    static bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 15000);
    // The first managed window of pid whose title holds title (empty: any).
    quint32 WaitForWindow(qint64 pid, const QString &title = {}, int timeoutMs = 15000) const;

private:
    bool start(int width, int height);

    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_manager;
    QString m_display;
    QString m_error;
    QString m_home;
    bool m_ready = false;
};

} // namespace agenda::test
