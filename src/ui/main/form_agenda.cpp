#include "ui/main/form_agenda.h"

#include "core/startup.h"

#include <QCloseEvent>

namespace agenda {

TFormAgenda::TFormAgenda(TParams &params, TSettingsEnvironment environment, QWidget *parent)
    : QMainWindow(parent), m_params(params), m_environment(std::move(environment))
{
    setObjectName(QStringLiteral("FormAgenda"));
    setWindowTitle(QStringLiteral("Agenda ") + CurrentVersion());
    resize(466, 410);
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
}

void TFormAgenda::Start()
{
    if (m_params.General.KeepWindowPos)
        move(m_params.left, m_params.top);
    if (m_params.General.KeepWindowSize && m_params.width > 0 && m_params.height > 0)
        resize(m_params.width, m_params.height);
    if (m_params.General.StayOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    if (m_params.General.TimeToClose > 0)
        m_closeTimer.start(std::chrono::seconds(m_params.General.TimeToClose));
}

void TFormAgenda::closeEvent(QCloseEvent *event)
{
    if (!m_saved) {
        m_saved = true;
        m_closeTimer.stop();
        m_params.top = y();
        m_params.left = x();
        m_params.width = width();
        m_params.height = height();
        SaveSettings(m_params, m_environment);
    }
    event->accept();
}

} // namespace agenda
