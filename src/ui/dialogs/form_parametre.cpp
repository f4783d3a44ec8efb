#include "ui/dialogs/form_parametre.h"

#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/logon_start.h"
#include "core/common/messages.h"
#include "ui/common/desktop.h"
#include "ui/common/field_label.h"
#include "ui/common/spoken_choice.h"
#include "ui/common/window_helpers.h"
#include "ui/dialogs/colour_combo_box.h"
#include "ui/dialogs/font_combo_box.h"
#include "ui/dialogs/form_rich_edit.h"
#include "ui/dialogs/frame_lon_lat.h"

#include "ui_form_parametre.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>

namespace agenda {

namespace {

// The window's design size: the inside size its layout is made for.
constexpr int kClientWidth = 459;
constexpr int kClientHeight = 342;

QDate toQDate(TDateTime d)
{
    int y, m, day;
    d.decode(y, m, day);
    return QDate(y, m, day);
}

QTime toQTime(TDateTime t)
{
    // To the second, as the settings file keeps it.
    const int seconds = std::clamp(static_cast<int>(std::lround(t.timeOfDay() * 86400.0)), 0, 86399);
    return QTime(0, 0).addSecs(seconds);
}

TDateTime fromQDate(const QDate &d)
{
    return d.isValid() ? TDateTime::fromYmd(d.year(), d.month(), d.day()) : TDateTime();
}

TDateTime fromQTime(const QTime &t)
{
    return t.isValid() ? TDateTime(t.msecsSinceStartOfDay() / 86400000.0) : TDateTime();
}

template <typename T>
T valueAs(const TSettingValue &v, T fallback = T())
{
    if (const T *p = std::get_if<T>(&v))
        return *p;
    return fallback;
}

} // namespace

TFormParametre::TFormParametre(TParams &params, QWidget *parent)
    : QDialog(parent),
      m_prefs(params, UserDecimalPoint()),
      m_ui(std::make_unique<Ui::TFormParametre>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FormParametre"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Creation: the tinted panels, the four entries of the starting panel.
    TintPanels(this);
    m_ui->ComboBoxModule->addItems({QStringLiteral("Ephéméride et agenda"), QStringLiteral("Biorythmes et agenda"),
                                    QStringLiteral("Astrologie"), QStringLiteral("Calendrier et agenda")});
    m_ui->ComboBoxModule->setAccessibleName(QStringLiteral("Module de départ"));
    SpeakChosenEntry(m_ui->ComboBoxModule);
    // Alt+letters that no two fields of a tab share; "D" is kept free on the
    // Général tab.
    m_ui->FrameVille1->SetCaptions(QStringLiteral("&Longitude Ville 1 (en dégrés) :"),
                                   QStringLiteral("L&atitude Ville 1 (en dégrés) :"), QStringLiteral("&Ville 1 :"));
    m_ui->FrameVille2->SetCaptions(QStringLiteral("Lon&gitude Ville 2 (en dégrés) :"),
                                   QStringLiteral("La&titude Ville 2 (en dégrés) :"), QStringLiteral("V&ille 2 :"));
    // The two subjects' fields have the same captions: their names say whose.
    m_ui->FrameSujet1->SetCaptions(QStringLiteral("&Long. naissance :"), QStringLiteral("L&at. de naissance :"),
                                   QStringLiteral("&Ville de naissance :"), QStringLiteral("sujet 1"));
    m_ui->FrameSujet2->SetCaptions(QStringLiteral("Lon&g. naissance :"), QStringLiteral("La&t. de naissance :"),
                                   QStringLiteral("V&ille de naissance :"), QStringLiteral("sujet 2"));
    m_ui->EditNom->setAccessibleName(QStringLiteral("Nom complet du sujet 1"));
    m_ui->EditNom2->setAccessibleName(QStringLiteral("Nom complet du sujet 2"));
    m_ui->PanelSujet1->setAccessibleName(QStringLiteral("Sujet 1"));
    m_ui->PanelSujet2->setAccessibleName(QStringLiteral("Sujet 2"));
    m_ui->PageControl1->setAccessibleName(QStringLiteral("Pages de la configuration"));
    // The font lists have no caption of their own: a screen reader would name
    // them by their group box.
    for (int i = 0; i < 4; ++i) {
        QWidget *fonts = findChild<QWidget *>(QStringLiteral("RzFontComboBox") + QString::number(i));
        LabelField(fonts, fonts->accessibleName());
    }
    m_ui->FrameVille1->PutCaptionsBeside();
    m_ui->FrameVille2->PutCaptionsBeside();
    m_ui->LayoutGrille->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        findChild<TColourComboBox *>(QStringLiteral("RzColorComboBox") + n)
            ->SetDefaultColour(ColourKeyDefault(QStringLiteral("AColor_Color") + n));
        findChild<TColourComboBox *>(QStringLiteral("RzColorComboBoxG") + n)
            ->SetDefaultColour(ColourKeyDefault(QStringLiteral("GColor_Color") + n));
    }
    m_ui->DateTimePickerNaiss->setMinimumDate(QDate(1, 1, 1));
    m_ui->DateTimePickerNaiss2->setMinimumDate(QDate(1, 1, 1));

    // The link, in the highlight colour and underlined.
    m_ui->LabelLienLonLat->SetLink(kGazetteerAddress, QStringLiteral("Accès au serveur de longitude / latitude"),
                                   palette().color(QPalette::Highlight).name(), kGazetteerAddress);
    connect(m_ui->LabelLienLonLat, &QLabel::linkActivated, this, &TFormParametre::LabelLienLonLatClick);

    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TFormParametre::accept);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &TFormParametre::reject);
    connect(m_ui->Browse, &QPushButton::clicked, this, &TFormParametre::BrowseClick);
    connect(m_ui->BitBtnGMT, &QPushButton::clicked, this, &TFormParametre::BitBtnGMTClick);
    connect(m_ui->BitBtnContrast, &QPushButton::clicked, this, &TFormParametre::BitBtnContrastClick);
    connect(m_ui->CheckBoxSound, &QCheckBox::clicked, this, &TFormParametre::CheckBoxSoundClick);

    // Dialog border; the design size unless the fonts need more.
    const QSize size = sizeHint().expandedTo(QSize(kClientWidth, kClientHeight));
    setFixedSize(size);
    if (const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    m_ui->PageControl1->setCurrentIndex(0);
}

TFormParametre::~TFormParametre() = default;

void TFormParametre::SetActivePage(int index)
{
    if (index >= 0 && index < m_ui->PageControl1->count())
        m_ui->PageControl1->setCurrentIndex(index);
}

int TFormParametre::ActivePage() const
{
    return m_ui->PageControl1->currentIndex();
}

void TFormParametre::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

QWidget *TFormParametre::control(const QString &name) const
{
    const int slash = name.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return findChild<QWidget *>(name);
    const auto *frame = findChild<TFrameLonLat *>(name.left(slash));
    if (!frame)
        return nullptr;
    return name.mid(slash + 1) == QLatin1String("RzMaskEditLong") ? frame->LongitudeEdit() : frame->LatitudeEdit();
}

void TFormParametre::FormShow()
{
    m_ui->LabelRKEY->setText(ScopeText(m_prefs.RootKey()));
    m_prefs.Open(TClock::Now());
    for (const TPreferenceControl &c : PreferenceControls())
        showValue(c);
    m_ui->CheckBoxLogonStart->setChecked(LogonStartEnabled());
    m_ui->CheckBoxSoundJ->setEnabled(m_ui->CheckBoxSound->isChecked());
    for (TFrameLonLat *frame : {m_ui->FrameVille1, m_ui->FrameVille2, m_ui->FrameSujet1, m_ui->FrameSujet2})
        frame->InitCities();
}

void TFormParametre::showValue(const TPreferenceControl &c)
{
    QWidget *w = control(c.control);
    const TSettingValue &v = m_prefs.Value(c.control);
    switch (c.kind) {
    case TControlKind::Check:
    case TControlKind::ActiveSubject:
        if (auto *box = qobject_cast<QCheckBox *>(w))
            box->setChecked(valueAs<bool>(v));
        break;
    case TControlKind::Spin:
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            spin->setValue(valueAs<int>(v));
        break;
    case TControlKind::Edit:
    case TControlKind::DataPath:
    case TControlKind::Longitude:
    case TControlKind::Latitude:
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(valueAs<QString>(v));
        break;
    case TControlKind::Colour:
        if (auto *list = qobject_cast<TColourComboBox *>(w))
            list->SetColour(valueAs<TColor>(v));
        break;
    case TControlKind::Font:
        if (auto *list = qobject_cast<TFontNameComboBox *>(w))
            list->SetFontName(valueAs<QString>(v));
        break;
    case TControlKind::Date:
        if (auto *date = qobject_cast<QDateEdit *>(w))
            date->setDate(toQDate(valueAs<TDateTime>(v)));
        break;
    case TControlKind::Time:
        if (auto *time = qobject_cast<QTimeEdit *>(w))
            time->setTime(toQTime(valueAs<TDateTime>(v)));
        break;
    case TControlKind::StartPanel:
        if (auto *list = qobject_cast<QComboBox *>(w))
            list->setCurrentIndex(valueAs<int>(v, -1));
        break;
    }
}

// What the control holds now; a control the form lacks keeps what opening gave.
TSettingValue TFormParametre::readValue(const TPreferenceControl &c) const
{
    QWidget *w = control(c.control);
    switch (c.kind) {
    case TControlKind::Check:
    case TControlKind::ActiveSubject:
        if (auto *box = qobject_cast<QCheckBox *>(w))
            return box->isChecked();
        break;
    case TControlKind::Spin:
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            return spin->value();
        break;
    case TControlKind::Edit:
    case TControlKind::DataPath:
    case TControlKind::Longitude:
    case TControlKind::Latitude:
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        break;
    case TControlKind::Colour:
        if (auto *list = qobject_cast<TColourComboBox *>(w))
            return list->Colour();
        break;
    case TControlKind::Font:
        if (auto *list = qobject_cast<TFontNameComboBox *>(w))
            return list->FontName();
        break;
    case TControlKind::Date:
        if (auto *date = qobject_cast<QDateEdit *>(w))
            return fromQDate(date->date());
        break;
    case TControlKind::Time:
        if (auto *time = qobject_cast<QTimeEdit *>(w))
            return fromQTime(time->time());
        break;
    case TControlKind::StartPanel:
        if (auto *list = qobject_cast<QComboBox *>(w))
            return list->currentIndex();
        break;
    }
    return m_prefs.Value(c.control);
}

void TFormParametre::accept()
{
    for (const TPreferenceControl &c : PreferenceControls())
        m_prefs.SetValue(c.control, readValue(c));
    if (const auto refusal = m_prefs.Store()) {
        ShowMessage(refusal->message);
        m_ui->PageControl1->setCurrentIndex(static_cast<int>(refusal->tab));
        if (auto *edit = qobject_cast<QLineEdit *>(control(refusal->control))) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    // The settings are taken either way; a log-on entry that could not be
    // changed is said, the box showing the truth next time.
    if (const auto failure = ApplyLogonStart(m_ui->CheckBoxLogonStart->isChecked(), ProgramDir(),
                                             QCoreApplication::applicationFilePath()))
        ShowMessage(*failure);
    QDialog::accept();
}

void TFormParametre::CheckBoxSoundClick(bool ticked)
{
    const TSoundJBox box = SoundJBoxAfter(ticked, m_ui->CheckBoxSoundJ->isChecked());
    m_ui->CheckBoxSoundJ->setEnabled(box.enabled);
    m_ui->CheckBoxSoundJ->setChecked(box.ticked);
}

void TFormParametre::BrowseClick()
{
    QString folder = m_ui->EditDataPath->text();
    if (BrowseForFolder(this, QStringLiteral("Parcourir..."), folder))
        m_ui->EditDataPath->setText(DataPathText(folder));
}

// The high-contrast colours in the lists; saved, as any choice, by OK.
void TFormParametre::BitBtnContrastClick()
{
    const THighContrastColours colours = HighContrastColours();
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        findChild<TColourComboBox *>(QStringLiteral("RzColorComboBox") + n)
            ->SetColour(colours.text[static_cast<size_t>(i)]);
        findChild<TColourComboBox *>(QStringLiteral("RzColorComboBoxG") + n)
            ->SetColour(colours.grid[static_cast<size_t>(i)]);
    }
}

void TFormParametre::BitBtnGMTClick()
{
    TFormRichEdit viewer(this);
    viewer.setWindowTitle(kTimeHelpCaption);
    QString error;
    if (!viewer.LoadFile(ProgramDir() + kTimeHelpDocument, &error))
        viewer.ShowLine(QStringLiteral("Impossible d'afficher ") + kTimeHelpDocument + QStringLiteral(" : ") + error);
    viewer.exec();
}

void TFormParametre::LabelLienLonLatClick()
{
    OpenWebAddress(QUrl(kGazetteerAddress));
}

bool ShowPreferences(QWidget *parent, TParams &params, int &page)
{
    TFormParametre form(params, parent);
    form.SetActivePage(page);
    if (form.exec() != QDialog::Accepted)
        return false;
    page = form.ActivePage();
    return true;
}

} // namespace agenda
