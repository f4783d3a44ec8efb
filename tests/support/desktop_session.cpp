#include "support/desktop_session.h"

#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace agenda::test {

namespace {

constexpr int kStartTimeoutMs = 15000;

QList<quint32> windowIds(const QString &text)
{
    QList<quint32> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(text); it.hasNext();) {
        bool ok = false;
        const quint32 id = it.next().captured().toUInt(&ok, 16);
        if (ok && id != 0)
            ids << id;
    }
    return ids;
}

QString hexId(quint32 window)
{
    return QStringLiteral("0x") + QString::number(window, 16);
}

void stop(std::unique_ptr<QProcess> &process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

} // namespace

TDesktopSession::TDesktopSession(int width, int height)
{
    m_ready = start(width, height);
}

TDesktopSession::~TDesktopSession()
{
    stop(m_manager);
    stop(m_server);
}

bool TDesktopSession::start(int width, int height)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        m_error = QStringLiteral("Xvfb or openbox is not installed (sh setup.sh test installs them)");
        return false;
    }
    // The server picks the first free display itself and writes its number on
    // standard output: tests running at the same time never collide. Under a
    // heavy load the server sometimes ends at once, failing to compile its
    // keymap; a new server is then tried, a few times.
    QByteArray number;
    for (int attempt = 0; attempt < 4 && !number.contains('\n'); ++attempt) {
        stop(m_server);
        m_server = std::make_unique<QProcess>();
        m_server->setProcessChannelMode(QProcess::SeparateChannels);
        m_server->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_server->waitForStarted(kStartTimeoutMs)) {
            m_error = QStringLiteral("Xvfb did not start");
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        number.clear();
        while (!number.contains('\n') && clock.elapsed() < kStartTimeoutMs && m_server->state() == QProcess::Running) {
            m_server->waitForReadyRead(100);
            number += m_server->readAllStandardOutput();
        }
        number += m_server->readAllStandardOutput();
        if (!number.contains('\n')) {
            m_error = QStringLiteral("Xvfb gave no display number: ")
                      + QString::fromLocal8Bit(m_server->readAllStandardError());
            if (m_server->state() == QProcess::Running)
                break; // it hangs: trying again would only wait as long
        }
    }
    if (!number.contains('\n'))
        return false;
    m_error.clear();
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    // The window manager with its default configuration, in a home of its own
    // so that nothing of the machine's user changes it.
    static QTemporaryDir home;
    m_home = home.path();
    m_manager = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/cache"));
    m_manager->setProcessEnvironment(env);
    m_manager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_manager->start(openbox, {QStringLiteral("--sm-disable")});
    if (!m_manager->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("openbox did not start");
        return false;
    }
    // The manager is at work once it announces itself on the root window.
    const bool managed = WaitFor(
        [this] {
            const auto check =
                Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            return check && check->contains(QLatin1String("window id"));
        },
        kStartTimeoutMs);
    if (!managed) {
        m_error = QStringLiteral("openbox did not take the display ") + m_display;
        return false;
    }
    return true;
}

QProcessEnvironment TDesktopSession::Environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_display);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return base;
}

std::optional<QString> TDesktopSession::Tool(const QString &program, const QStringList &arguments, int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (WaitForExitCode(p, timeoutMs) != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QList<quint32> TDesktopSession::Stacking() const
{
    const auto out =
        Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    return out ? windowIds(out->section(QLatin1Char('#'), 1)) : QList<quint32>();
}

QList<quint32> TDesktopSession::WindowsOf(qint64 pid) const
{
    QList<quint32> own;
    for (quint32 w : Stacking()) {
        const auto value = Property(w, QStringLiteral("_NET_WM_PID"));
        if (value && value->trimmed().toLongLong() == pid)
            own << w;
    }
    return own;
}

std::optional<QString> TDesktopSession::Property(quint32 window, const QString &name) const
{
    const auto out = Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), hexId(window), name});
    if (!out)
        return std::nullopt;
    const qsizetype eq = out->indexOf(QLatin1String(" = "));
    if (eq < 0) {
        // "NAME:  not found." or a window property without a value.
        const qsizetype colon = out->indexOf(QLatin1String(": "));
        if (colon >= 0 && !out->contains(QLatin1String("not found")) && !out->contains(QLatin1String("no such atom")))
            return out->mid(colon + 2).trimmed();
        return std::nullopt;
    }
    return out->mid(eq + 3).trimmed();
}

QString TDesktopSession::Title(quint32 window) const
{
    QString title = Property(window, QStringLiteral("_NET_WM_NAME")).value_or(QString());
    if (title.startsWith(QLatin1Char('"')) && title.endsWith(QLatin1Char('"')))
        title = title.mid(1, title.size() - 2);
    return title;
}

QRect TDesktopSession::Geometry(quint32 window) const
{
    const auto out = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hexId(window)});
    if (!out)
        return {};
    auto field = [&](const char *label) {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        const auto m = re.match(*out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

QRect TDesktopSession::FrameGeometry(quint32 window) const
{
    const QRect inside = Geometry(window);
    const auto extents = Property(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    if (!extents)
        return inside;
    const QStringList parts = extents->split(QLatin1Char(','));
    if (parts.size() != 4)
        return inside;
    const int left = parts[0].trimmed().toInt(), right = parts[1].trimmed().toInt();
    const int top = parts[2].trimmed().toInt(), bottom = parts[3].trimmed().toInt();
    return inside.adjusted(-left, -top, right, bottom);
}

quint32 TDesktopSession::ActiveWindow() const
{
    const auto out = Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    if (!out)
        return 0;
    const QList<quint32> ids = windowIds(out->section(QLatin1Char('#'), 1));
    return ids.isEmpty() ? 0 : ids.first();
}

bool TDesktopSession::Keys(quint32 window, const QStringList &keys) const
{
    // Qt takes no notice of some keys sent to a window that is not focused:
    // the focus first, then the keys to whatever holds it.
    if (!Tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), hexId(window)}))
        Tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), hexId(window)});
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
    arguments << keys;
    return Tool(QStringLiteral("xdotool"), arguments).has_value();
}

bool TDesktopSession::Screenshot(const QString &path) const
{
    return Tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}, 30000).has_value();
}

bool TDesktopSession::WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

quint32 TDesktopSession::WaitForWindow(qint64 pid, const QString &title, int timeoutMs) const
{
    quint32 found = 0;
    WaitFor(
        [&] {
            for (quint32 w : WindowsOf(pid))
                if (title.isEmpty() || Title(w).contains(title)) {
                    found = w;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

} // namespace agenda::test
