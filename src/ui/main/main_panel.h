#pragma once

// The panels of the main window that come with their own pieces (biorhythm,
// astrology, calendar) plug in here: each is a group box that the window shows
// in the panel area and calls from its clock and its settings. A panel
// overrides only the calls it needs; the defaults do nothing. What a panel may
// ask of the window goes through the TPanelHost it is built with
// (ui/main/panel_host.h); its factory is set in DefaultFormParts().

#include "core/common/date_time.h"

#include <QGroupBox>

namespace agenda {

class TMainPanel : public QGroupBox {
    Q_OBJECT
public:
    TMainPanel(const QString &title, const QString &name, QWidget *parent = nullptr) : QGroupBox(title, parent)
    {
        setObjectName(name);
    }

    // ApplySettings, before the panel is chosen: the calendar returns to today.
    virtual void SettingsApplied(TDateTime today) { (void)today; }
    // Every tick, first thing after the clock label: the calendar's clock hands
    // and its second month.
    virtual void EverySecond(TDateTime now) { (void)now; }
    // A new minute: the astrology chart of the present moment.
    virtual void NewMinute(TDateTime now) { (void)now; }
    // A new day, after the window has counted the days lived (BioDayCount): the
    // biorhythm drawings. The biorhythm panel alone hears it; the others follow
    // the day from their other calls.
    virtual void NewDay(TDateTime today) { (void)today; }
    // The active subject changed (a click on the greeting).
    virtual void SubjectChanged() {}
    // The mouse wheel anywhere on the window while this panel is shown; true when
    // it was used.
    virtual bool WindowWheel(int delta)
    {
        (void)delta;
        return false;
    }
};

} // namespace agenda
