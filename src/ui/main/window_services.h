#pragma once

// The window's side of the agenda engine: the level sounds played with
// QSoundEffect, and today's actions (the "CE JOUR" box, the "Working..." label
// around a command, the command itself).

#include "core/agenda_grid.h"
#include "core/agenda_refresh.h"

#include <QSoundEffect>

#include <functional>
#include <memory>

namespace agenda {

// Starts a sound without waiting; a sound that finds the previous one still
// loading or playing is skipped. Missing or unplayable files stay silent.
class TQtSoundPlayer : public TLevelSoundPlayer {
public:
    void PlayIfIdle(const QString &path) override;
    void ProcessPendingEvents() override;
    bool Busy() const;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

class TWindowTodayActions : public TTodayActions {
public:
    explicit TWindowTodayActions(std::function<void(bool)> setWorking) : m_setWorking(std::move(setWorking)) {}
    void SetWorking(bool working) override
    {
        if (m_setWorking)
            m_setWorking(working);
    }

private:
    std::function<void(bool)> m_setWorking;
};

} // namespace agenda
