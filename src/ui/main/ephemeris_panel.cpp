#include "ui/main/ephemeris_panel.h"

#include "core/common/file_utils.h"
#include "core/window/ephemeris_day.h"
#include "platform/system_info.h"
#include "settings/cities.h"
#include "ui/common/rich_edit_sink.h"
#include "ui/main/moon_view.h"
#include "ui/main/sun_picture.h"
#include "ui/main/vertical_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace agenda {

namespace {

QLabel *label(const QString &name, const QString &text, const QString &hint, QWidget *parent, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setToolTip(hint);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

TSunColumn::TSunColumn(int place, QWidget *parent) : QFrame(parent)
{
    const QString suffix = place == 2 ? QStringLiteral("2") : QString();
    setObjectName(QStringLiteral("RzPanelVille") + QString::number(place));
    setFixedWidth(71);
    setAutoFillBackground(true);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_strip = new TVerticalLabel(
        place == 2 ? TVerticalLabel::Direction::TopToBottom : TVerticalLabel::Direction::BottomToTop, this);
    m_strip->setObjectName(QStringLiteral("RzLabelVille") + suffix);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(1, 1, 1, 1);
    content->setSpacing(0);
    content->addWidget(label(QString(), QStringLiteral("Soleil"), QString(), this, true));
    m_dayLength = label(QStringLiteral("LabelDurJour") + suffix, QString(), QStringLiteral("Durée du jour"), this);
    m_change = label(QStringLiteral("LabelAugmJour") + suffix, QString(),
                     QStringLiteral("Augmentation ou diminution de la durée du jour en minute"), this);
    content->addWidget(m_dayLength);
    content->addWidget(m_change);

    auto *sun = new QHBoxLayout;
    sun->setContentsMargins(2, 1, 0, 1);
    sun->setSpacing(3);
    m_picture = new TSunPicture(this);
    m_picture->setObjectName(QStringLiteral("Image") + QString::number(place));
    sun->addWidget(m_picture);
    auto *times = new QVBoxLayout;
    times->setSpacing(0);
    m_sunrise =
        label(QStringLiteral("LabelSunrise") + suffix, QString(), QStringLiteral("Heure de lever du Soleil"), this);
    m_sunset =
        label(QStringLiteral("LabelSunSet") + suffix, QString(), QStringLiteral("Heure de coucher du Soleil"), this);
    m_sunrise->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sunset->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    times->addWidget(m_sunrise);
    times->addStretch(1);
    times->addWidget(m_sunset);
    sun->addLayout(times, 1);
    content->addLayout(sun);

    if (place == 1) {
        content->addWidget(label(QString(), QStringLiteral("Lune"), QString(), this, true));
        m_moon = new TMoonView(this);
        content->addWidget(m_moon, 0, Qt::AlignHCenter);
    }
    content->addStretch(1);

    if (place == 2)
        row->addWidget(m_strip);
    row->addLayout(content, 1);
    if (place == 1)
        row->addWidget(m_strip);
}

void TSunColumn::SetTexts(const TSunTexts &texts, const QString &placeLabel)
{
    m_dayLength->setText(texts.dayLength);
    m_dayLength->setToolTip(texts.note.isEmpty() ? QStringLiteral("Durée du jour")
                                                 : QStringLiteral("Durée du jour\n") + texts.note);
    m_change->setText(texts.change);
    m_sunrise->setText(texts.sunrise);
    m_sunset->setText(texts.sunset);
    m_strip->SetText(QStringLiteral("  ") + placeLabel);
}

TEphemerisPanel::TEphemerisPanel(QWidget *parent) : QGroupBox(QStringLiteral("Ephéméride"), parent)
{
    setObjectName(QStringLiteral("EphGroupBox"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(3);

    auto *saints = new QVBoxLayout;
    saints->setSpacing(1);
    auto *title = new QLabel(QStringLiteral("Fête(s) :"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    saints->addWidget(title);
    m_fetes = new QTextEdit(this);
    m_fetes->setObjectName(QStringLiteral("RichEditFetes"));
    m_fetes->setAccessibleName(QStringLiteral("Fête(s)"));
    m_fetes->setReadOnly(true);
    m_fetes->setFrameShape(QFrame::NoFrame);
    m_fetes->setFocusPolicy(Qt::NoFocus);
    m_fetes->setTextInteractionFlags(Qt::NoTextInteraction);
    m_fetes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fetes->viewport()->setAutoFillBackground(false);
    m_fetes->setAutoFillBackground(false);
    m_fetes->document()->setDocumentMargin(1);
    saints->addWidget(m_fetes, 1);
    row->addLayout(saints, 1);

    m_ville2 = new TSunColumn(2, this);
    m_ville2->hide();
    m_ville1 = new TSunColumn(1, this);
    row->addWidget(m_ville2);
    row->addWidget(m_ville1);
    connect(m_ville1->Picture(), &TSunPicture::clicked, this, [this] { emit sunPictureClicked(1); });
    connect(m_ville2->Picture(), &TSunPicture::clicked, this, [this] { emit sunPictureClicked(2); });
}

TMoonView *TEphemerisPanel::Moon() const
{
    return m_ville1->Moon();
}

void TEphemerisPanel::ShowSecondPlace(bool show)
{
    if (m_ville2->isVisibleTo(this) != show)
        m_ville2->setVisible(show);
}

void TEphemerisPanel::SetTint(const QColor &colour)
{
    for (TSunColumn *c : {m_ville1, m_ville2}) {
        QPalette pal = c->palette();
        pal.setColor(QPalette::Window, colour);
        c->setPalette(pal);
    }
}

void TEphemerisPanel::ShowSunTimes(const TParams &params, int day, int month, int year)
{
    const TDateTime date = TDateTime::fromYmd(year, month, day);
    // The offset of the day itself, not of the moment the day changed: on the
    // nights summer time begins or ends the two differ.
    const double zone = ZoneOffsetHours(platform::LocalTimeZoneAtNoon(year, month, day).biasMinutes);
    m_ville1->SetTexts(SunTexts(ComputeDayLength(params.Latitude1, params.Longitude1, date, zone)),
                       PlaceLabel(params.Latitude1, params.Longitude1));
    if (params.ShowVille2)
        m_ville2->SetTexts(SunTexts(ComputeDayLength(params.Latitude2, params.Longitude2, date, zone)),
                           PlaceLabel(params.Latitude2, params.Longitude2));
    ShowSecondPlace(params.ShowVille2);
}

QStringList TEphemerisPanel::ShowSaintsAndEphemerides(int day, int month)
{
    const TSaintsAndEphemerides s = SaintsAndEphemerides(ProgramDir(), day, month);
    TRichEditSink sink(m_fetes);
    const TTextStyle plain{.family = QStringLiteral("MS Sans Serif"), .pointSize = 8};
    sink.Clear();
    sink.AppendRun(s.saints, plain);
    sink.EndLine();
    sink.AppendRun(QString(), plain);
    sink.EndLine();
    sink.AppendRun(s.ephemeris, plain);
    return s.fileMessages;
}

void TEphemerisPanel::ShowMoonPhase(int day, int month, int year)
{
    Moon()->SetPhase(ComputeMoonPhase(day, month, year));
}

} // namespace agenda
