#include "ui/main/window_services.h"

#include <QCoreApplication>
#include <QUrl>

namespace agenda {

bool TQtSoundPlayer::Busy() const
{
    return m_effect && (m_effect->isPlaying() || m_effect->status() == QSoundEffect::Loading);
}

void TQtSoundPlayer::PlayIfIdle(const QString &path)
{
    if (Busy())
        return;
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    const QUrl source = QUrl::fromLocalFile(path);
    if (m_effect->source() != source)
        m_effect->setSource(source);
    m_effect->play();
}

void TQtSoundPlayer::ProcessPendingEvents()
{
    QCoreApplication::processEvents();
}

} // namespace agenda
