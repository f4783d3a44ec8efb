#pragma once

#include "settings/params.h"
#include "settings/settings_file.h"

#include <QMainWindow>
#include <QTimer>

namespace agenda {

// The main window. For now it carries the caption, its place on the screen and
// the countdown; the panels, the clock and the agenda list come with their own
// pieces. Closing it stores its geometry in the settings and saves them, once.
class TFormAgenda : public QMainWindow {
    Q_OBJECT
public:
    TFormAgenda(TParams &params, TSettingsEnvironment environment, QWidget *parent = nullptr);

    // Puts the window where the settings say, shows it and starts the countdown
    // of TimeToClose (0: the user closes it).
    void Start();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TParams &m_params;
    TSettingsEnvironment m_environment;
    QTimer m_closeTimer;
    bool m_saved = false;
};

} // namespace agenda
