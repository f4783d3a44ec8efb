#pragma once

// The two bars of the main window: the tinted status line under the header
// (the day and the time) and the bottom bar (OK, the closing countdown,
// "Working..." and the buttons of the secondary windows).
//
// Controls by object name (the tests find them so):
//   RzLabel1      the blinking "Working..." while an event's command runs
//   SpeedButton3  opens the about window

#include <QFrame>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace agenda {

class TBlinkingLabel;
class TFormActions;

class TStatusLine : public QFrame {
    Q_OBJECT
public:
    explicit TStatusLine(QWidget *parent = nullptr);

    // A new day: the long date, the day of the year and the week number.
    void ShowDay(int day, int month, int year);
    // Every tick: "16:30:23*".
    void ShowClock(const QString &text);
    // While a command with "W" is waited for, kWaitingText in the day's place;
    // the clock stays.
    void ShowWaiting(bool waiting);
    void SetTint(const QColor &colour);

private:
    QWidget *m_dayFields;
    QLabel *LabelAttente;
    QLabel *LabelJMA;
    QLabel *LabelJour;
    QLabel *LabelSemaine;
    QLabel *LabelHMS;
};

class TBottomBar : public QWidget {
    Q_OBJECT
public:
    // about: whether there is an about window to open.
    TBottomBar(bool about, QWidget *parent = nullptr);

    // The buttons of the windows with an action show that action.
    void SetActions(const TFormActions &actions);
    // "Manuelle", or the seconds left ("5 s").
    void SetCloseText(const QString &text);
    // "Working..." blinks while an event's command runs.
    void SetWorking(bool working);

signals:
    void okClicked();
    void aboutClicked();

private:
    QPushButton *BitBtnOK;
    QLabel *LabelFermeture;
    TBlinkingLabel *RzLabel1;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButtonConfig;
    QToolButton *SpeedButtonChercheEvenement;
    QToolButton *SpeedButtonAgenda;
    QToolButton *SpeedButtonWizard;
};

} // namespace agenda
