#pragma once

// The window's side of the agenda engine: the level sounds, and today's
// actions (the "CE JOUR" box, the "Working..." label around a command, the
// command itself).

#include "core/agenda/agenda_grid.h"
#include "core/agenda/agenda_refresh.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

namespace agenda {

class TSoundChannel;

// The sound plugin of the program folder (ui/sound/sound_plugin.h), by the
// folder's own path; empty without an application.
QString DefaultSoundPluginPath();

// Lets the window's pending events run, at most once every kEveryMs: often
// enough for the list to repaint and the keys to be taken while a long refresh
// runs, seldom enough not to slow it down (millions of rows each ask).
class TEventPump {
public:
    static constexpr int kEveryMs = 15;
    void Pump();

private:
    QElapsedTimer m_since;
};

// Starts a sound without waiting; a sound that finds the previous one still
// loading or playing is skipped. Missing or unplayable files stay silent.
//
// The sound support is a plugin, loaded from pluginPath when the first sound
// plays and never from anywhere else: a window that plays no sound maps none
// of it. A plugin that is missing or cannot be loaded leaves the sounds off.
class TQtSoundPlayer : public TLevelSoundPlayer {
public:
    enum class TSupport { NotLoaded, Loaded, Unavailable };

    explicit TQtSoundPlayer(QString pluginPath = DefaultSoundPluginPath());
    ~TQtSoundPlayer() override;
    TQtSoundPlayer(const TQtSoundPlayer &) = delete;
    TQtSoundPlayer &operator=(const TQtSoundPlayer &) = delete;

    void PlayIfIdle(const QString &path) override;
    void ProcessPendingEvents() override;
    bool Busy() const;
    // NotLoaded until the first sound; then whether the plugin could be loaded.
    TSupport Support() const { return m_support; }

private:
    QString m_pluginPath;
    TSupport m_support = TSupport::NotLoaded;
    std::unique_ptr<TSoundChannel> m_channel;
    TEventPump m_pump;
};

class TWindowTodayActions : public TTodayActions {
public:
    TWindowTodayActions(std::function<void(bool)> setWorking, std::function<void(bool)> setWaiting)
        : m_setWorking(std::move(setWorking)),
          m_setWaiting(std::move(setWaiting))
    {}
    void SetWorking(bool working) override
    {
        if (m_setWorking)
            m_setWorking(working);
    }
    void SetWaiting(bool waiting) override
    {
        if (m_setWaiting)
            m_setWaiting(waiting);
    }
    void BetweenSteps() override { m_pump.Pump(); }

private:
    std::function<void(bool)> m_setWorking;
    std::function<void(bool)> m_setWaiting;
    TEventPump m_pump;
};

} // namespace agenda
