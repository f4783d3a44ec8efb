#pragma once

// TFormAbout, "A propos...": the program's name and version, the day it last
// ran, its web page, and the version history behind "Version".
//
// Controls by object name (the tests find them so):
//   Panel1   the tinted frame around the note on the web page and its link
//   BitBtn1  "OK"
//   BitBtn2  "Version": the version history

#include "core/common/date_time.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace agenda {

class TLinkLabel;

// The program's web page: its manual page made into HTML, which the build
// puts into the program folder (agenda.html) and the install with it, so
// that it describes the copy that runs, with or without a network.
QString AgendaWebPage();
inline const QString kAuthorCredit = QStringLiteral("Planificateur de bureau, par l'équipe Agenda");

// "Dernier lancement le Mar 12/03/2024"; "Dernier lancement inconnu" when
// the day is not known (the settings store could not be read).
QString LastRunText(TDateTime previousRun);

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    // previousRun: the day of the last check before this run.
    explicit TFormAbout(TDateTime previousRun, QWidget *parent = nullptr);

private:
    void BitBtn2Click();
    void LabelWebClick();

    QLabel *LabelVersion = nullptr;
    QLabel *LabelLastRun = nullptr;
    TLinkLabel *LabelWeb = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
};

} // namespace agenda
