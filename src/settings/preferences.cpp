#include "settings/preferences.h"

#include "core/common/file_utils.h"
#include "platform/system_colours.h"
#include "settings/cities.h"
#include "settings/display_colours.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace agenda {

// ---------------------------------------------------------------------------
// Coordinates

QString CoordinateText(double degrees, QChar decimalPoint)
{
    if (!std::isfinite(degrees))
        degrees = 0.0;
    QString text = QString::number(degrees, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        // Tiny or huge values: the same digits written out, as nobody types an
        // exponent (and ReadCoordinate refuses one).
        text = QString::number(degrees, 'f', 15);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

std::optional<double> ReadCoordinate(QStringView text, QChar decimalPoint)
{
    const QStringView t = text.trimmed();
    QString plain;
    plain.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        plain += t[i++];
    int digits = 0;
    bool separator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            plain += c;
            ++digits;
        } else if ((c == decimalPoint || c == u'.') && !separator) {
            plain += QLatin1Char('.');
            separator = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QStringList CityListEntries()
{
    QStringList entries{QStringLiteral("Inconnue")};
    for (const TVille &v : Villes())
        entries << v.Pays + QStringLiteral(", ") + v.Ville;
    return entries;
}

std::optional<int> CityEntryFor(const TPlaceTexts &texts, QChar decimalPoint)
{
    if (texts.longitude.isEmpty() || texts.latitude.isEmpty())
        return std::nullopt;
    const auto lon = ReadCoordinate(texts.longitude, decimalPoint);
    const auto lat = ReadCoordinate(texts.latitude, decimalPoint);
    if (!lon || !lat)
        return 0;
    return FindCity(*lat, *lon);
}

std::optional<TPlaceTexts> CityTexts(int entry, QChar decimalPoint)
{
    const auto &villes = Villes();
    if (entry < 1 || entry > static_cast<int>(villes.size()))
        return std::nullopt;
    const TVille &v = villes[static_cast<size_t>(entry - 1)];
    return TPlaceTexts{CoordinateText(v.Longitude, decimalPoint), CoordinateText(v.Latitude, decimalPoint)};
}

// ---------------------------------------------------------------------------
// Single controls

QString ScopeText(TRootKey rootKey)
{
    return rootKey == TRootKey::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                             : QStringLiteral("HKEY_CURRENT_USER");
}

TSoundJBox SoundJBoxAfter(bool soundTicked, bool soundJTicked)
{
    return {soundTicked, soundTicked && soundJTicked};
}

QString DataPathText(const QString &typed)
{
    return AddBackslash(typed);
}

QString BrowseStartFolder(const QString &typed)
{
    return !typed.isEmpty() && DirectoryExists(typed) ? typed : QDir::homePath();
}

std::vector<TColourChoice> ColourChoices(TColor defaultColour)
{
    std::vector<TColourChoice> choices{{QStringLiteral("Défaut"), defaultColour, false}};
    static const struct {
        const char *name;
        TColor colour;
    } kNamed[] = {
        {"Noir", RGBColor(0, 0, 0)},
        {"Marron", RGBColor(128, 0, 0)},
        {"Vert", RGBColor(0, 128, 0)},
        {"Vert olive", RGBColor(128, 128, 0)},
        {"Bleu marine", RGBColor(0, 0, 128)},
        {"Pourpre", RGBColor(128, 0, 128)},
        {"Sarcelle", RGBColor(0, 128, 128)},
        {"Gris", RGBColor(128, 128, 128)},
        {"Gris clair", RGBColor(192, 192, 192)},
        {"Rouge", RGBColor(255, 0, 0)},
        {"Vert citron", RGBColor(0, 255, 0)},
        {"Jaune", RGBColor(255, 255, 0)},
        {"Bleu", RGBColor(0, 0, 255)},
        {"Fuchsia", RGBColor(255, 0, 255)},
        {"Eau", RGBColor(0, 255, 255)},
        {"Blanc", RGBColor(255, 255, 255)},
    };
    for (const auto &n : kNamed)
        choices.push_back({QString::fromUtf8(n.name), n.colour, false});
    // The system colours the lists have always offered: indices 0 to 24.
    for (const platform::TSystemColour &s : platform::SystemColours())
        if (s.index <= 24)
            choices.push_back({QString::fromLatin1(s.name), 0xFF000000u | static_cast<TColor>(s.index), false});
    choices.push_back({kCustomColourName, RGBColor(255, 255, 255), true});
    return choices;
}

int ColourChoiceIndex(const std::vector<TColourChoice> &choices, TColor stored)
{
    // Older files wrote system colours as 0x80000000 + index: the same colour.
    const TColor wanted = IsSystemColor(stored) ? 0xFF000000u | static_cast<TColor>(SystemColorIndex(stored)) : stored;
    int custom = -1;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].custom)
            custom = static_cast<int>(i);
        else if (choices[i].colour == wanted)
            return static_cast<int>(i);
    }
    return custom;
}

THighContrastColours HighContrastColours()
{
    const TColor lightGrey = RGBColor(0xEE, 0xEE, 0xEE);
    return {{TColor(0), TColor(0), RGBColor(0x00, 0x00, 0x99), RGBColor(0x99, 0x00, 0x00)},
            {kWhite, lightGrey, kWhite, lightGrey}};
}

bool AdoptHighContrast(TColorTabParam &colours)
{
    const THighContrastColours high = HighContrastColours();
    bool changed = false;
    auto adopt = [&changed](TColor &colour, TColor defaultColour, TColor highColour) {
        if (colour == defaultColour && colour != highColour) {
            colour = highColour;
            changed = true;
        }
    };
    for (size_t i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        adopt(colours.AColor[i].Color, ColourKeyDefault(QStringLiteral("AColor_Color") + n), high.text[i]);
        adopt(colours.GColor[i], ColourKeyDefault(QStringLiteral("GColor_Color") + n), high.grid[i]);
    }
    return changed;
}

TColor ColourKeyDefault(const QString &key)
{
    const auto &keys = SettingKeys();
    auto find = [&](const QString &name) {
        return std::find_if(keys.begin(), keys.end(), [&](const TSettingKey &k) { return k.key == name; });
    };
    auto it = find(key);
    if (it == keys.end())
        return 0;
    // The odd weeks' colours default to the even weeks' ones.
    if (it->fileDefault.rule == TDefaultRule::GColorOf0)
        it = find(QStringLiteral("GColor_Color0"));
    else if (it->fileDefault.rule == TDefaultRule::GColorOf1)
        it = find(QStringLiteral("GColor_Color1"));
    if (const TColor *c = std::get_if<TColor>(&it->fileDefault.value))
        return *c;
    return 0;
}

// ---------------------------------------------------------------------------
// The controls

namespace {

using K = TControlKind;
using P = TPreferenceTab;

std::vector<TPreferenceControl> makeControls()
{
    auto c = [](const char *control, const char *key, K kind, P tab, int min = 0, int max = 0, const char *what = "") {
        return TPreferenceControl{QString::fromLatin1(control), QString::fromLatin1(key), kind, tab, min, max,
                                  QString::fromUtf8(what)};
    };
    std::vector<TPreferenceControl> v = {
        c("FrameVille1/RzMaskEditLong", "Longitude1", K::Longitude, P::Ephemeride, 0, 0, "Longitude de la ville 1"),
        c("FrameVille1/RzMaskEditLat", "Latitude1", K::Latitude, P::Ephemeride, 0, 0, "Latitude de la ville 1"),
        c("FrameVille2/RzMaskEditLong", "Longitude2", K::Longitude, P::Ephemeride, 0, 0, "Longitude de la ville 2"),
        c("FrameVille2/RzMaskEditLat", "Latitude2", K::Latitude, P::Ephemeride, 0, 0, "Latitude de la ville 2"),
        c("CheckBoxShowVille2", "ShowVille2", K::Check, P::Ephemeride),
        c("EditNom", "NomComplet1", K::Edit, P::AstroBio),
        c("EditNom2", "NomComplet2", K::Edit, P::AstroBio),
        c("DateTimePickerNaiss", "DateNaiss1", K::Date, P::AstroBio),
        c("RzTimePickerNaiss", "HeureNaiss1", K::Time, P::AstroBio),
        c("DateTimePickerNaiss2", "DateNaiss2", K::Date, P::AstroBio),
        c("RzTimePickerNaiss2", "HeureNaiss2", K::Time, P::AstroBio),
        c("FrameSujet1/RzMaskEditLong", "LieuNaissLongitude1", K::Longitude, P::AstroBio, 0, 0,
          "Longitude de naissance du sujet 1"),
        c("FrameSujet1/RzMaskEditLat", "LieuNaissLatitude1", K::Latitude, P::AstroBio, 0, 0,
          "Latitude de naissance du sujet 1"),
        c("FrameSujet2/RzMaskEditLong", "LieuNaissLongitude2", K::Longitude, P::AstroBio, 0, 0,
          "Longitude de naissance du sujet 2"),
        c("FrameSujet2/RzMaskEditLat", "LieuNaissLatitude2", K::Latitude, P::AstroBio, 0, 0,
          "Latitude de naissance du sujet 2"),
        c("CheckBoxDualBio", "DualBio", K::Check, P::AstroBio),
        c("CheckBoxRunOnce", "RunOnce", K::Check, P::General),
        c("RzSpinEdit1", "TimeToClose", K::Spin, P::General, 0, 10000),
        c("EditDataPath", "DataPath", K::DataPath, P::General),
        c("RzSpinEditForCast", "ForecastDay", K::Spin, P::Agenda, 1, 99),
        c("RzSpinEditRecall", "Recall", K::Spin, P::Agenda, 0, 99),
        c("CheckBoxSound", "Sound", K::Check, P::Agenda),
        c("CheckBoxSoundJ", "SoundAtJ", K::Check, P::Agenda),
    };
    for (int i = 0; i < 4; ++i) {
        const QByteArray n = QByteArray::number(i);
        v.push_back(c(("RzColorComboBox" + n).constData(), ("AColor_Color" + n).constData(), K::Colour, P::Couleurs));
        v.push_back(c(("CheckBoxGras" + n).constData(), ("AColor_Bold" + n).constData(), K::Check, P::Couleurs));
        v.push_back(c(("RzFontComboBox" + n).constData(), ("AColor_FN" + n).constData(), K::Font, P::Couleurs));
    }
    for (int i = 0; i < 4; ++i) {
        const QByteArray n = QByteArray::number(i);
        v.push_back(c(("RzColorComboBoxG" + n).constData(), ("GColor_Color" + n).constData(), K::Colour, P::Couleurs));
    }
    const std::vector<TPreferenceControl> rest = {
        c("ComboBoxModule", "StartingPanel", K::StartPanel, P::General),
        c("CheckBoxMediaUseData", "MediaUseData", K::Check, P::General),
        c("CheckBoxKeepWindowPos", "KeepWindowPos", K::Check, P::General),
        c("CheckBoxKeepWindowSize", "KeepWindowSize", K::Check, P::General),
        c("CheckBoxStayOnTop", "StayOnTop", K::Check, P::General),
        c("CheckBoxUsePeriodColor", "UsePeriodColor", K::Check, P::Couleurs),
        c("CheckBoxColorPrint", "ColorPrint", K::Check, P::AstroBio),
        c("CheckBoxPreciseChart", "PreciseChart", K::Check, P::AstroBio),
        c("CheckBoxGridHLine", "GridHLine", K::Check, P::Couleurs),
        c("CheckBoxCalendarMode", "CalendarMode", K::Check, P::Agenda),
        c("CheckBoxLevel10", "ForceLevelMode", K::Check, P::Agenda),
        c("CheckBoxKillRemanent", "KillRemanent", K::Check, P::Agenda),
        c("CheckBoxLegales", "ShowFetesLegales", K::Check, P::Agenda),
        c("CheckBoxChretiennes", "ShowChretiennes", K::Check, P::Agenda),
        c("CheckBoxMusulmanes", "ShowMusulmanes", K::Check, P::Agenda),
        c("CheckBoxIsraelites", "ShowIsraelites", K::Check, P::Agenda),
        c("CheckBoxUseSujet2", "ActiveSujet", K::ActiveSubject, P::AstroBio),
    };
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

const TSettingKey &keyNamed(const QString &name)
{
    const auto &keys = SettingKeys();
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const TSettingKey &k) { return k.key == name; });
    Q_ASSERT(it != keys.end());
    return *it;
}

template <typename T>
T valueAs(const TSettingValue &v, T fallback = T())
{
    if (const T *p = std::get_if<T>(&v))
        return *p;
    return fallback;
}

int indexOf(const QString &control)
{
    const auto &controls = PreferenceControls();
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].control == control)
            return static_cast<int>(i);
    return -1;
}

bool isCoordinate(TControlKind kind)
{
    return kind == K::Longitude || kind == K::Latitude;
}

} // namespace

const std::vector<TPreferenceControl> &PreferenceControls()
{
    static const std::vector<TPreferenceControl> controls = makeControls();
    return controls;
}

void TPreferences::Open(TDateTime now)
{
    for (TSujet &s : m_params.AstroBio.Sujet) {
        // A birth time of 0 is midnight as well as "not entered": it is
        // replaced only for a subject that has no birth date either, so that a
        // person born at midnight keeps the time.
        if (s.DateNaiss.isZero()) {
            s.DateNaiss = now.datePart();
            if (s.HeureNaiss.isZero())
                s.HeureNaiss = TDateTime(now.timeOfDay());
        }
    }

    const auto &controls = PreferenceControls();
    m_values.assign(controls.size(), TSettingValue());
    for (size_t i = 0; i < controls.size(); ++i) {
        const TPreferenceControl &c = controls[i];
        const TSettingValue stored = GetSetting(keyNamed(c.key), m_params);
        TSettingValue &v = m_values[i];
        switch (c.kind) {
        case K::Longitude:
        case K::Latitude:
            v = CoordinateText(valueAs<double>(stored), m_point);
            break;
        case K::StartPanel: {
            const int panel = valueAs<int>(stored);
            v = panel >= 0 && panel < 4 ? panel : -1;
            break;
        }
        case K::ActiveSubject:
            v = valueAs<int>(stored) == 1;
            break;
        case K::Date:
            v = valueAs<TDateTime>(stored).datePart();
            break;
        case K::Time:
            v = TDateTime(valueAs<TDateTime>(stored).timeOfDay());
            break;
        case K::Spin:
            v = std::clamp(valueAs<int>(stored), c.min, c.max);
            break;
        default:
            v = stored;
            break;
        }
    }
}

const TSettingValue &TPreferences::Value(const QString &control) const
{
    static const TSettingValue kNone;
    const int i = indexOf(control);
    return i >= 0 && i < static_cast<int>(m_values.size()) ? m_values[static_cast<size_t>(i)] : kNone;
}

void TPreferences::SetValue(const QString &control, const TSettingValue &value)
{
    const int i = indexOf(control);
    if (i >= 0 && i < static_cast<int>(m_values.size()))
        m_values[static_cast<size_t>(i)] = value;
}

std::optional<TPreferenceRefusal> TPreferences::Store()
{
    const auto &controls = PreferenceControls();
    if (m_values.size() != controls.size())
        return std::nullopt; // never opened: nothing to store

    // Nothing is stored unless every coordinate can be: "Annuler" after a
    // refusal then leaves the settings as they were.
    std::vector<double> coordinates(controls.size(), 0.0);
    for (size_t i = 0; i < controls.size(); ++i) {
        const TPreferenceControl &c = controls[i];
        if (!isCoordinate(c.kind))
            continue;
        const QString text = valueAs<QString>(m_values[i]);
        const auto degrees = ReadCoordinate(text, m_point);
        const double limit = c.kind == K::Latitude ? 90.0 : 180.0;
        if (!degrees)
            return TPreferenceRefusal{c.control, c.tab,
                                      c.what + QStringLiteral(" : « ") + text
                                          + QStringLiteral(" » n'est pas une valeur à virgule flottante correcte.")};
        if (std::fabs(*degrees) > limit)
            return TPreferenceRefusal{c.control, c.tab,
                                      c.what + QStringLiteral(" : « ") + text
                                          + QStringLiteral(" » doit être comprise entre -") + QString::number(limit)
                                          + QStringLiteral(" et ") + QString::number(limit)
                                          + QStringLiteral(" degrés.")};
        coordinates[i] = *degrees;
    }

    for (size_t i = 0; i < controls.size(); ++i) {
        const TPreferenceControl &c = controls[i];
        const TSettingKey &key = keyNamed(c.key);
        const TSettingValue &v = m_values[i];
        switch (c.kind) {
        case K::Longitude:
        case K::Latitude:
            SetSetting(key, m_params, coordinates[i]);
            break;
        case K::StartPanel:
            if (const int panel = valueAs<int>(v, -1); panel >= 0)
                SetSetting(key, m_params, panel);
            break;
        case K::ActiveSubject:
            SetSetting(key, m_params, valueAs<bool>(v) ? 1 : 0);
            break;
        case K::DataPath:
            SetSetting(key, m_params, DataPathText(valueAs<QString>(v)));
            break;
        case K::Spin:
            SetSetting(key, m_params, std::clamp(valueAs<int>(v), c.min, c.max));
            break;
        case K::Date:
            SetSetting(key, m_params, valueAs<TDateTime>(v).datePart());
            break;
        case K::Time:
            SetSetting(key, m_params, TDateTime(valueAs<TDateTime>(v).timeOfDay()));
            break;
        default:
            SetSetting(key, m_params, v);
            break;
        }
    }
    return std::nullopt;
}

} // namespace agenda
