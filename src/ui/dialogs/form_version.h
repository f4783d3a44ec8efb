#pragma once

// TFormVersion, "Historique des versions": version.rtf of the program folder.
// Shown at start-up after an update, with its introduction and the update
// sound; from the about window, without either.
//
// Controls by object name (the tests find them so):
//   Label1     the introduction after an update
//   RichEdit1  the version history
//   BitBtn1    "OK"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

namespace agenda {

class TLevelSoundPlayer;

inline const QString kVersionDocument = QStringLiteral("version.rtf");

class TFormVersion : public QDialog {
    Q_OBJECT
public:
    // After an update: playSound set, and player plays media/Update.WAV of the
    // program folder when the window shows (a missing file stays silent).
    explicit TFormVersion(bool playSound, TLevelSoundPlayer *player = nullptr, QWidget *parent = nullptr);

    QTextEdit *RichEdit() const { return RichEdit1; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_playSound;
    TLevelSoundPlayer *m_player;
    QLabel *Label1 = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
};

} // namespace agenda
