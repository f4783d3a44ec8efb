// The sound plugin: level sounds played with QSoundEffect.

#include "ui/sound/sound_plugin.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace agenda {

namespace {

class TEffectChannel : public TSoundChannel {
public:
    void Play(const QString &path) override
    {
        // Without a sound device QSoundEffect says it plays, for ever: every
        // later sound would be skipped, even once a device is there (the sound
        // server may start after the program, at log-on). So no device, no
        // sound, and each sound goes to the device of the moment.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        if (m_effect.audioDevice() != device)
            m_effect.setAudioDevice(device);
        const QUrl source = QUrl::fromLocalFile(path);
        if (m_effect.source() != source)
            m_effect.setSource(source);
        m_effect.play();
    }

    // A sound still loading counts as playing: the next one is not started
    // over it.
    bool Busy() const override { return m_effect.isPlaying() || m_effect.status() == QSoundEffect::Loading; }

private:
    QSoundEffect m_effect;
};

} // namespace

class TSoundEffectPlugin : public QObject, public TSoundPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AGENDA_SOUND_PLUGIN_IID)
    Q_INTERFACES(agenda::TSoundPlugin)
public:
    std::unique_ptr<TSoundChannel> NewChannel() override { return std::make_unique<TEffectChannel>(); }
};

} // namespace agenda

#include "sound_effect_plugin.moc"
