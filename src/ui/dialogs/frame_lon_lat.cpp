#include "ui/dialogs/frame_lon_lat.h"

#include "ui/common/desktop.h"
#include "ui/common/spoken_choice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace agenda {

TFrameLonLat::TFrameLonLat(QWidget *parent) : QFrame(parent)
{
    Label26 = new QLabel(QStringLiteral("Long. naissance :"), this);
    Label26->setObjectName(QStringLiteral("Label26"));
    Label27 = new QLabel(QStringLiteral("Lat. de naissance :"), this);
    Label27->setObjectName(QStringLiteral("Label27"));
    Label28 = new QLabel(QStringLiteral("Ville de naissance :"), this);
    Label28->setObjectName(QStringLiteral("Label28"));

    RzMaskEditLong = new QLineEdit(this);
    RzMaskEditLong->setObjectName(QStringLiteral("RzMaskEditLong"));
    RzMaskEditLat = new QLineEdit(this);
    RzMaskEditLat->setObjectName(QStringLiteral("RzMaskEditLat"));
    for (QLineEdit *e : {RzMaskEditLong, RzMaskEditLat}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setMaxLength(32);
        connect(e, &QLineEdit::textChanged, this, &TFrameLonLat::RzMaskEditChange);
    }
    ComboBoxVille = new QComboBox(this);
    ComboBoxVille->setObjectName(QStringLiteral("ComboBoxVille"));
    ComboBoxVille->setCursor(Qt::PointingHandCursor);
    ComboBoxVille->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBoxVille->setMinimumContentsLength(14);
    connect(ComboBoxVille, &QComboBox::activated, this, &TFrameLonLat::ComboBoxVilleClick);
    SpeakChosenEntry(ComboBoxVille);

    Label26->setBuddy(RzMaskEditLong);
    Label27->setBuddy(RzMaskEditLat);
    Label28->setBuddy(ComboBoxVille);

    // The captions above their fields, left to right.
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(1);
    m_grid->addWidget(Label26, 0, 0);
    m_grid->addWidget(Label27, 0, 1);
    m_grid->addWidget(Label28, 0, 2);
    m_grid->addWidget(RzMaskEditLong, 1, 0);
    m_grid->addWidget(RzMaskEditLat, 1, 1);
    m_grid->addWidget(ComboBoxVille, 1, 2);
    m_grid->setColumnStretch(0, 2);
    m_grid->setColumnStretch(1, 2);
    m_grid->setColumnStretch(2, 3);
    SetCaptions(Label26->text(), Label27->text(), Label28->text());
}

void TFrameLonLat::SetCaptions(const QString &longitude, const QString &latitude, const QString &city,
                               const QString &whose)
{
    Label26->setText(longitude);
    Label27->setText(latitude);
    Label28->setText(city);
    // The captions end with " :"; the screen reader's names do not.
    auto name = [&whose](const QString &caption) {
        QString n = caption;
        if (n.endsWith(QLatin1Char(':')))
            n.chop(1);
        n.remove(QLatin1Char('&'));
        n = n.trimmed();
        return whose.isEmpty() ? n : n + QLatin1Char(' ') + whose;
    };
    RzMaskEditLong->setAccessibleName(name(longitude));
    RzMaskEditLat->setAccessibleName(name(latitude));
    ComboBoxVille->setAccessibleName(name(city));
}

void TFrameLonLat::PutCaptionsBeside()
{
    for (QWidget *w : {static_cast<QWidget *>(Label26), static_cast<QWidget *>(Label27),
                       static_cast<QWidget *>(Label28), static_cast<QWidget *>(RzMaskEditLong),
                       static_cast<QWidget *>(RzMaskEditLat), static_cast<QWidget *>(ComboBoxVille)})
        m_grid->removeWidget(w);
    m_grid->addWidget(Label26, 0, 0);
    m_grid->addWidget(RzMaskEditLong, 0, 1);
    m_grid->addWidget(Label27, 1, 0);
    m_grid->addWidget(RzMaskEditLat, 1, 1);
    m_grid->addWidget(Label28, 0, 2);
    m_grid->addWidget(ComboBoxVille, 1, 2);
    m_grid->setVerticalSpacing(3);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 2);
    m_grid->setColumnStretch(2, 3);
}

QChar TFrameLonLat::decimalPoint() const
{
    return UserDecimalPoint();
}

void TFrameLonLat::InitCities()
{
    m_writing = false;
    ComboBoxVille->clear();
    ComboBoxVille->addItems(CityListEntries());
    SyncCity();
}

void TFrameLonLat::SyncCity()
{
    if (const auto entry = CityEntryFor(Texts(), decimalPoint()))
        ComboBoxVille->setCurrentIndex(*entry);
}

TPlaceTexts TFrameLonLat::Texts() const
{
    return {RzMaskEditLong->text(), RzMaskEditLat->text()};
}

void TFrameLonLat::SetTexts(const TPlaceTexts &texts)
{
    RzMaskEditLong->setText(texts.longitude);
    RzMaskEditLat->setText(texts.latitude);
}

void TFrameLonLat::RzMaskEditChange()
{
    if (!m_writing)
        SyncCity();
}

void TFrameLonLat::ComboBoxVilleClick(int index)
{
    const auto texts = CityTexts(index, decimalPoint());
    if (!texts)
        return; // "Inconnue" changes nothing
    m_writing = true;
    SetTexts(*texts);
    m_writing = false;
    SyncCity();
}

} // namespace agenda
