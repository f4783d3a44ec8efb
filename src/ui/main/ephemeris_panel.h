#pragma once

// The ephemeris panel (EphGroupBox "Ephéméride"): the saints and ephemerides of
// the day, and one or two columns with the Sun's times of a place; the first
// column also carries the Moon. The window's clock says when (a new day, a new
// hour); the panel works the texts out and shows them.
//
// Controls by object name (the tests find them so):
//   RzPanelVille1, RzPanelVille2   the columns of places 1 and 2
//   RzLabelVille, RzLabelVille2    their navy place strips
//   Image1, Image2                 their sun pictures; a click shows the sunshine graph
//   PaintBox1                      the Moon, in place 1's column

#include "astro/sun_moon.h"
#include "settings/params.h"

#include <QStringList>

#include <QFrame>
#include <QGroupBox>

class QLabel;
class QTextEdit;

namespace agenda {

class TMoonView;
class TSunPicture;
class TVerticalLabel;

// One place's column (RzPanelVille1, RzPanelVille2).
class TSunColumn : public QFrame {
    Q_OBJECT
public:
    // place 1 has the Moon and its strip on the right; place 2 no Moon and the
    // strip on the left. suffix names the controls ("" or "2").
    TSunColumn(int place, QWidget *parent = nullptr);

    void SetTexts(const TSunTexts &texts, const QString &placeLabel);
    TMoonView *Moon() const { return m_moon; }
    TSunPicture *Picture() const { return m_picture; }

private:
    QLabel *m_dayLength;
    QLabel *m_change;
    QLabel *m_sunrise;
    QLabel *m_sunset;
    TSunPicture *m_picture;
    TMoonView *m_moon = nullptr;
    TVerticalLabel *m_strip;
};

class TEphemerisPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TEphemerisPanel(QWidget *parent = nullptr);

    QTextEdit *RichEditFetes() const { return m_fetes; }
    TSunColumn *Column(int place) const { return place == 2 ? m_ville2 : m_ville1; }
    TMoonView *Moon() const;
    // Shows or hides the second place's column; the saints' text takes the room.
    void ShowSecondPlace(bool show);
    // Gives the tint to the two columns.
    void SetTint(const QColor &colour);

    // A new day: the Sun's times of place 1, and of place 2 when the settings
    // show it.
    void ShowSunTimes(const TParams &params, int day, int month, int year);
    // A new day: the saints and ephemerides of the program folder's files.
    // Returns what the files said of themselves (missing, refused), for the
    // agenda list to report.
    QStringList ShowSaintsAndEphemerides(int day, int month);
    // A new hour: the Moon of the day.
    void ShowMoonPhase(int day, int month, int year);

signals:
    // A click on the sun picture of place 1 or 2.
    void sunPictureClicked(int place);

private:
    QTextEdit *m_fetes;
    TSunColumn *m_ville1;
    TSunColumn *m_ville2;
};

} // namespace agenda
