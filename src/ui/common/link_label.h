#pragma once

// A label that shows one link, opened by a click or by Enter while the label
// has the focus (framed then, as a button's). Tab and Shift+Tab leave it in
// one press (a plain label walks its text for several), and once the link is
// opened the focus goes to the window's default button: Enter then presses
// that button instead of opening the link again. The window opens the link
// (linkActivated).

#include <QLabel>

namespace agenda {

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget *parent = nullptr);

    // The link, underlined in colour (a colour name), with hint as the
    // label's hint.
    void SetLink(const QString &address, const QString &text, const QString &colour, const QString &hint);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FocusDefaultButton();

    QString m_address;
};

} // namespace agenda
