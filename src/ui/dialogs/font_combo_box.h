#pragma once

// The font lists of the preferences: the installed font families, each shown
// in its own font. A stored name that is not installed ("MS Sans Serif", drawn
// with its stand-in) stays in the list under its own name, so that "OK" gives
// it back unchanged unless the user picks another font.

#include <QComboBox>

namespace agenda {

class TFontNameComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TFontNameComboBox(QWidget *parent = nullptr);

    void SetFontName(const QString &name);
    QString FontName() const { return currentText(); }

private:
    void addFamily(const QString &family, int at = -1);
};

} // namespace agenda
