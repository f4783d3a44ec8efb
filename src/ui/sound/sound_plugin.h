#pragma once

// What the window and its sound plugin share. Playing a sound takes Qt
// Multimedia, and with it Qt Network, the sound server's client and a chain of
// codec libraries: megabytes of mappings and milliseconds of start-up that a
// window with sounds off would pay for nothing. So the window links none of it;
// the plugin agenda_sound (lib/agenda_sound.so in the program folder) links it,
// and the window loads the plugin, by its path in the program folder, when the
// first sound plays (TQtSoundPlayer, ui/main/window_services.h).

#include <QString>
#include <QtPlugin>

#include <memory>

namespace agenda {

// One sound at a time, started without waiting for it.
class TSoundChannel {
public:
    virtual ~TSoundChannel() = default;
    // Starts the file (a .WAV). A missing or unplayable file stays silent.
    virtual void Play(const QString &path) = 0;
    // True while the sound loads or plays.
    virtual bool Busy() const = 0;
};

class TSoundPlugin {
public:
    virtual ~TSoundPlugin() = default;
    virtual std::unique_ptr<TSoundChannel> NewChannel() = 0;
};

// The plugin's place in the program folder.
inline const QString kSoundPluginFile = QStringLiteral("lib/agenda_sound.so");

} // namespace agenda

#define AGENDA_SOUND_PLUGIN_IID "agenda.SoundPlugin/1.0"
Q_DECLARE_INTERFACE(agenda::TSoundPlugin, AGENDA_SOUND_PLUGIN_IID)
