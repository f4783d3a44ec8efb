#pragma once

// Small controls of the main window: the vertical place strips, the Moon, the
// sun pictures, the biorhythm miniature, the blinking "Working..." label and
// the greeting that gives way to the miniature.
// Each repaints only when what it shows changes; what they draw is painted by
// src/draw, so that a test renders it into an image without a widget.

#include "draw/place_strip.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace agenda {

// A navy strip with white Verdana text written along it: bottom to top, or top
// to bottom (RzLabelVille, RzLabelVille2).
class TVerticalLabel : public QWidget {
    Q_OBJECT
public:
    using Direction = TStripDirection;
    TVerticalLabel(Direction direction, QWidget *parent = nullptr);
    void SetText(const QString &text);
    QString Text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Direction m_direction;
    QString m_text;
};

// The 32 × 32 Moon (PaintBox1).
class TMoonView : public QWidget {
    Q_OBJECT
public:
    explicit TMoonView(QWidget *parent = nullptr);
    void SetPhase(double theta);
    double Phase() const { return m_theta; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_theta = -1;
};

// A small sun (Image1, Image2): the delivered pictures/soleil.svg, drawn once.
class TSunPicture : public QWidget {
    Q_OBJECT
public:
    explicit TSunPicture(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_rendered = false;
};

// The header's biorhythm miniature (PaintBoxSmallBio) for a day count.
class TSmallBioView : public QWidget {
    Q_OBJECT
public:
    explicit TSmallBioView(QWidget *parent = nullptr);
    void SetDayCount(int dayCount);
    int DayCount() const { return m_dayCount; }

signals:
    void leftClicked();
    void rightClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int m_dayCount = 0;
    bool m_painted = false;
};

// A one-line label that never asks for more room than it is given: a text too
// long for its width is cut with "…" and the whole text goes into the tooltip,
// again whenever the width changes (LabelUserWhite, beside the miniature).
class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget *parent = nullptr);
    void SetFullText(const QString &text);
    QString FullText() const { return m_fullText; }
    // The tooltip while the whole text shows.
    void SetHint(const QString &hint);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString m_fullText;
    QString m_hint;
};

// "Working..." (RzLabel1): 16-pixel bold Arial in red, blinking while shown.
class TBlinkingLabel : public QLabel {
    Q_OBJECT
public:
    explicit TBlinkingLabel(const QString &text, QWidget *parent = nullptr);
    // Shows and starts blinking, or stops and hides.
    void SetBlinking(bool on);
    bool Blinking() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    bool m_lit = true;
};

} // namespace agenda
