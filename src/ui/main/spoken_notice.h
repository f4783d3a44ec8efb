#pragma once

// A word for the screen reader where nothing takes the focus, such as the
// panel the F5 to F8 keys bring up: Qt 6.4 has no announcement event, and
// Orca speaks a notification when it is shown. The widget is one transparent
// pixel that paints nothing.

#include <QWidget>

namespace agenda {

class TSpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit TSpokenNotice(QWidget *parent);
    // Shows the notice again with the text as its name.
    void Say(const QString &text);
};

} // namespace agenda
