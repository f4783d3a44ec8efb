#pragma once

// The header's greeting beside the biorhythm miniature (LabelUserWhite).

#include <QLabel>
#include <QString>

namespace agenda {

// A one-line label that never asks for more room than it is given: a text too
// long for its width is cut with "…" and the whole text goes into the tooltip,
// again whenever the width changes.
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

} // namespace agenda
