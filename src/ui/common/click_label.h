#pragma once

// A label that acts as a button: a left click, or Space or Enter while it has
// the focus, emits clicked(). It takes the focus by Tab and shows it with the
// style's focus frame, since a label shows none of its own.

#include <QLabel>

namespace agenda {

class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(QWidget *parent = nullptr) : TClickLabel(QString(), parent) {}
    explicit TClickLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace agenda
