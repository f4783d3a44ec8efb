#include "ui/dialogs/font_combo_box.h"

#include "ui/common/spoken_choice.h"

#include <QFont>
#include <QFontDatabase>

namespace agenda {

TFontNameComboBox::TFontNameComboBox(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(16);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            addFamily(family);
    SpeakChosenEntry(this);
}

void TFontNameComboBox::addFamily(const QString &family, int at)
{
    if (at < 0)
        at = count();
    insertItem(at, family);
    // The list's samples: each name in its own font, at the list's size.
    QFont sample(family);
    sample.setPointSizeF(font().pointSizeF());
    setItemData(at, sample, Qt::FontRole);
}

void TFontNameComboBox::SetFontName(const QString &name)
{
    int index = findText(name, Qt::MatchExactly);
    if (index < 0 && !name.isEmpty()) {
        addFamily(name, 0);
        index = 0;
    }
    setCurrentIndex(index);
}

} // namespace agenda
