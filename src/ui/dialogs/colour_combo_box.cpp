#include "ui/dialogs/colour_combo_box.h"

#include "ui/common/qt_colours.h"
#include "ui/common/spoken_choice.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace agenda {

TColourComboBox::TColourComboBox(QWidget *parent) : QComboBox(parent)
{
    setIconSize(QSize(20, 11));
    setMaxVisibleItems(16);
    // As wide as the French names need; the longer English system names are
    // cut in the closed list only.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(11);
    SetDefaultColour(0);
    SpeakChosenEntry(this);
    connect(this, &QComboBox::activated, this, &TColourComboBox::entryActivated);
}

QIcon TColourComboBox::swatch(TColor stored) const
{
    QPixmap p(iconSize());
    p.fill(StoredColour(stored, palette()));
    QPainter painter(&p);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return QIcon(p);
}

void TColourComboBox::SetDefaultColour(TColor defaultColour)
{
    const TColor shown = count() > 0 ? Colour() : defaultColour;
    m_choices = ColourChoices(defaultColour);
    clear();
    for (const TColourChoice &c : m_choices)
        addItem(swatch(c.colour), c.name);
    SetColour(shown);
}

void TColourComboBox::SetColour(TColor stored)
{
    const int index = ColourChoiceIndex(m_choices, stored);
    if (index >= 0 && m_choices[static_cast<size_t>(index)].custom)
        setCustom(stored);
    setCurrentIndex(index);
    m_previous = index;
    m_stored = stored;
    m_storedIndex = index;
}

TColor TColourComboBox::Colour() const
{
    const int index = currentIndex();
    if (index >= 0 && index == m_storedIndex)
        return m_stored;
    if (index < 0 || index >= static_cast<int>(m_choices.size()))
        return 0;
    return m_choices[static_cast<size_t>(index)].colour;
}

void TColourComboBox::setCustom(TColor colour)
{
    const int index = static_cast<int>(m_choices.size()) - 1;
    m_choices.back().colour = colour;
    setItemIcon(index, swatch(colour));
}

void TColourComboBox::entryActivated(int index)
{
    if (index < 0 || index >= static_cast<int>(m_choices.size()))
        return;
    if (!m_choices[static_cast<size_t>(index)].custom) {
        m_previous = index;
        return;
    }
    // The dialog starts from the colour shown before, as drawn.
    const TColor before = m_choices[static_cast<size_t>(m_previous)].colour;
    const QColor chosen = QColorDialog::getColor(StoredColour(before, palette()), this);
    if (!chosen.isValid()) {
        setCurrentIndex(m_previous);
        return;
    }
    setCustom(FromQColor(chosen));
    if (index == m_storedIndex)
        m_storedIndex = -1;
    m_previous = index;
}

} // namespace agenda
