#pragma once

// The grey band at the top of the main window: the greeting (a click switches
// the active subject) and, in one place at its right end, the control that
// leads to the next panel: the biorhythm miniature beside the ephemeris, the
// buttons of the astrology, calendar and ephemeris panels beside the others.

#include <QWidget>

class QAction;
class QToolButton;

namespace agenda {

class TElidedLabel;
class TSmallBioView;
class TSpokenNotice;

class THeaderBand : public QWidget {
    Q_OBJECT
public:
    explicit THeaderBand(QWidget *parent = nullptr);

    void SetGreeting(const QString &text);
    TSmallBioView *Miniature() const { return PaintBoxSmallBio; }
    // The switch buttons show their actions' captions and hints.
    void SetSwitchActions(QAction *ephemeris, QAction *astrology, QAction *calendar);
    // The one control shown for a panel number: the miniature beside the
    // ephemeris (only when there is a birth date to draw), else the button to
    // the next panel.
    void ShowSwitchFor(int panel, bool miniature);

signals:
    // A plain left click on the greeting.
    void greetingClicked();
    void miniatureClicked();
    void miniatureRightClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TElidedLabel *LabelUserWhite;
    TSmallBioView *PaintBoxSmallBio;
    QToolButton *SpeedButtonEph;
    QToolButton *AstroSpeedButton;
    QToolButton *CalSpeedButton;
    // Says the new greeting when the user was changed from the keyboard.
    TSpokenNotice *m_notice;
};

} // namespace agenda
