#include "settings/settings_keys.h"

#include "settings/display_colours.h"
#include "settings/params.h"
#include "settings/setting_values.h"

namespace agenda {

namespace {

using T = TSettingType;
using R = TDefaultRule;

TSettingDefault fixed(TSettingValue v)
{
    return {std::move(v), R::Fixed};
}

TSettingDefault rule(R r, TSettingValue placeholder)
{
    return {std::move(placeholder), r};
}

const QString kFont = QStringLiteral("MS Sans Serif");

#define MEMBER(expr) [](TParams &p) -> TSettingRef { return &p.expr; }

std::vector<TSettingKey> makeTable()
{
    const QString misc = QStringLiteral("Misc");
    const QString general = QStringLiteral("General");
    const QString agenda = QStringLiteral("Agenda");
    const QString ephemeride = QStringLiteral("Ephemeride");
    const QString astroBio = QStringLiteral("AstroBio");
    const QString color = QStringLiteral("Color");
    auto s = [](const char *text) { return QString::fromLatin1(text); };

    return {
        {misc, s("AstralIndex"), T::Integer, fixed(0), s("AstralIndex"), fixed(0), MEMBER(AstralIndex)},
        {misc, s("top"), T::Integer, fixed(0), s("top"), fixed(0), MEMBER(top)},
        {misc, s("left"), T::Integer, fixed(0), s("left"), fixed(0), MEMBER(left)},
        {misc, s("height"), T::Integer, rule(R::ScreenHeight, 0), s("height"), rule(R::ScreenHeight, 0),
         MEMBER(height)},
        {misc, s("width"), T::Integer, rule(R::ScreenWidth, 0), s("width"), rule(R::ScreenWidth, 0), MEMBER(width)},

        {general, s("TimeToClose"), T::Integer, fixed(0), s("TimeToClose"), fixed(0), MEMBER(General.TimeToClose)},
        {general, s("StartingPanel"), T::Integer, fixed(0), s("StartingPanel"), fixed(0),
         MEMBER(General.StartingPanel)},
        {general, s("RunOnce"), T::Boolean, fixed(false), s("RunOnce"), fixed(false), MEMBER(General.RunOnce)},
        {general, s("KeepWindowPos"), T::Boolean, fixed(false), s("KeepWindowPos"), fixed(false),
         MEMBER(General.KeepWindowPos)},
        {general, s("KeepWindowSize"), T::Boolean, fixed(true), s("KeepWindowSize"), fixed(false),
         MEMBER(General.KeepWindowSize)},
        {general, s("StayOnTop"), T::Boolean, fixed(true), s("StayOnTop"), fixed(true), MEMBER(General.StayOnTop)},
        {general, s("DataPath"), T::Text, fixed(QString()), s("DataPath"), fixed(QString()), MEMBER(General.DataPath)},
        {general, s("MediaUseData"), T::Boolean, fixed(false), s("MediaUseData"), fixed(false),
         MEMBER(General.MediaUseData)},

        {agenda, s("CalendarMode"), T::Boolean, fixed(true), s("CalendarMode"), fixed(true), MEMBER(CalendarMode)},
        {agenda, s("ForecastDay"), T::Integer, fixed(15), s("ForecastDay"), fixed(10), MEMBER(ForecastDay)},
        {agenda, s("Recall"), T::Integer, fixed(7), s("Recall"), fixed(7), MEMBER(Recall)},
        {agenda, s("Sound"), T::Boolean, fixed(true), s("Sound"), fixed(true), MEMBER(Sound)},
        {agenda, s("SoundAtJ"), T::Boolean, fixed(false), s("SoundAtJ"), fixed(false), MEMBER(SoundAtJ)},
        {agenda, s("ForceLevelMode"), T::Boolean, fixed(true), s("ForceLevelMode"), fixed(true),
         MEMBER(ForceLevelMode)},
        {agenda, s("KillRemanent"), T::Boolean, fixed(false), s("KillRemanent"), fixed(false), MEMBER(KillRemanent)},
        {agenda, s("ShowFetesLegales"), T::Boolean, fixed(true), s("ShowFetesLegales"), fixed(true),
         MEMBER(ShowFetesLegales)},
        {agenda, s("ShowChretiennes"), T::Boolean, fixed(true), s("ShowChretiennes"), fixed(true),
         MEMBER(ShowChretiennes)},
        {agenda, s("ShowMusulmanes"), T::Boolean, fixed(true), s("ShowMusulmanes"), fixed(false),
         MEMBER(ShowMusulmanes)},
        {agenda, s("ShowIsraelites"), T::Boolean, fixed(true), s("ShowIsraelites"), fixed(false),
         MEMBER(ShowIsraelites)},

        {ephemeride, s("Latitude1"), T::Float, fixed(48.867), s("Latitude"), fixed(48.867), MEMBER(Latitude1)},
        {ephemeride, s("Longitude1"), T::Float, fixed(2.333), s("Longitude"), fixed(2.333), MEMBER(Longitude1)},
        {ephemeride, s("Latitude2"), T::Float, fixed(48.867), s("Latitude2"), fixed(48.867), MEMBER(Latitude2)},
        {ephemeride, s("Longitude2"), T::Float, fixed(2.333), s("Longitude2"), fixed(2.333), MEMBER(Longitude2)},
        {ephemeride, s("ShowVille2"), T::Boolean, fixed(false), s("ShowVille2"), fixed(false), MEMBER(ShowVille2)},

        {astroBio, s("NomComplet1"), T::Text, fixed(QString()), s("NomComplet"), fixed(QString()),
         MEMBER(AstroBio.Sujet[0].NomComplet)},
        {astroBio, s("DateNaiss1"), T::DateTime, fixed(TDateTime()), s("DateNaiss"), fixed(TDateTime()),
         MEMBER(AstroBio.Sujet[0].DateNaiss)},
        {astroBio, s("HeureNaiss1"), T::DateTime, fixed(TDateTime()), s("HeureNaiss"), fixed(TDateTime()),
         MEMBER(AstroBio.Sujet[0].HeureNaiss)},
        {astroBio, s("LieuNaissLatitude1"), T::Float, fixed(48.867), s("LieuNaissLatitude"), fixed(48.867),
         MEMBER(AstroBio.Sujet[0].LieuNaissLatitude)},
        {astroBio, s("LieuNaissLongitude1"), T::Float, fixed(2.333), s("LieuNaissLongitude"), fixed(2.333),
         MEMBER(AstroBio.Sujet[0].LieuNaissLongitude)},
        {astroBio, s("NomComplet2"), T::Text, fixed(QString()), s("NomComplet2"), fixed(QString()),
         MEMBER(AstroBio.Sujet[1].NomComplet)},
        {astroBio, s("DateNaiss2"), T::DateTime, fixed(TDateTime()), s("DateNaiss2"), fixed(TDateTime()),
         MEMBER(AstroBio.Sujet[1].DateNaiss)},
        {astroBio, s("HeureNaiss2"), T::DateTime, fixed(TDateTime()), s("HeureNaiss2"), fixed(TDateTime()),
         MEMBER(AstroBio.Sujet[1].HeureNaiss)},
        {astroBio, s("LieuNaissLatitude2"), T::Float, fixed(48.867), s("LieuNaiss2Latitude"), fixed(48.867),
         MEMBER(AstroBio.Sujet[1].LieuNaissLatitude)},
        {astroBio, s("LieuNaissLongitude2"), T::Float, fixed(2.333), s("LieuNaiss2Longitude"), fixed(2.333),
         MEMBER(AstroBio.Sujet[1].LieuNaissLongitude)},
        {astroBio, s("DualBio"), T::Boolean, fixed(false), s("DualBio"), fixed(false), MEMBER(AstroBio.DualBio)},
        {astroBio, s("ColorPrint"), T::Boolean, fixed(false), s("ColorPrint"), fixed(false),
         MEMBER(AstroBio.ColorPrint)},
        {astroBio, s("PreciseChart"), T::Boolean, fixed(false), s("PreciseChart"), fixed(false),
         MEMBER(AstroBio.PreciseChart)},
        {astroBio, s("ActiveSujet"), T::Integer, fixed(0), s("ActiveSujet"), fixed(0), MEMBER(AstroBio.ActiveSujet)},
        {astroBio, s("ArchivePassword"), T::Text, fixed(s("vesko")), s("ArchivePassword"), fixed(s("vesko")),
         MEMBER(AstroBio.ArchivePassword)},

        // The three keys of one level class together, class 0 to 3.
        {color, s("AColor_Color0"), T::Colour, fixed(TColor(0)), s("AColor_Color0"), fixed(TColor(0)),
         MEMBER(Colors.AColor[0].Color)},
        {color, s("AColor_Bold0"), T::Boolean, fixed(false), s("AColor_Bold0"), fixed(false),
         MEMBER(Colors.AColor[0].Bold)},
        {color, s("AColor_FN0"), T::Text, fixed(kFont), s("AColor_FN0"), fixed(kFont), MEMBER(Colors.AColor[0].FN)},
        {color, s("AColor_Color1"), T::Colour, fixed(TColor(0)), s("AColor_Color1"), fixed(TColor(0)),
         MEMBER(Colors.AColor[1].Color)},
        {color, s("AColor_Bold1"), T::Boolean, fixed(false), s("AColor_Bold1"), fixed(false),
         MEMBER(Colors.AColor[1].Bold)},
        {color, s("AColor_FN1"), T::Text, fixed(kFont), s("AColor_FN1"), fixed(kFont), MEMBER(Colors.AColor[1].FN)},
        {color, s("AColor_Color2"), T::Colour, fixed(TColor(8388608)), s("AColor_Color2"), fixed(TColor(8388608)),
         MEMBER(Colors.AColor[2].Color)},
        {color, s("AColor_Bold2"), T::Boolean, fixed(false), s("AColor_Bold2"), fixed(false),
         MEMBER(Colors.AColor[2].Bold)},
        {color, s("AColor_FN2"), T::Text, fixed(kFont), s("AColor_FN2"), fixed(kFont), MEMBER(Colors.AColor[2].FN)},
        {color, s("AColor_Color3"), T::Colour, fixed(TColor(255)), s("AColor_Color3"), fixed(TColor(255)),
         MEMBER(Colors.AColor[3].Color)},
        {color, s("AColor_Bold3"), T::Boolean, fixed(false), s("AColor_Bold3"), fixed(false),
         MEMBER(Colors.AColor[3].Bold)},
        {color, s("AColor_FN3"), T::Text, fixed(kFont), s("AColor_FN3"), fixed(kFont), MEMBER(Colors.AColor[3].FN)},
        {color, s("GColor_Color0"), T::Colour, fixed(kBtnFace), s("GColor_Color0"), rule(R::ImportGColor0, TColor(0)),
         MEMBER(Colors.GColor[0])},
        {color, s("GColor_Color1"), T::Colour, fixed(kBtnFace), s("GColor_Color1"), rule(R::ImportGColor1, TColor(0)),
         MEMBER(Colors.GColor[1])},
        {color, s("GColor_Color2"), T::Colour, rule(R::GColorOf0, TColor(0)), s("GColor_Color2"),
         rule(R::ImportGColor2, TColor(0)), MEMBER(Colors.GColor[2])},
        {color, s("GColor_Color3"), T::Colour, rule(R::GColorOf1, TColor(0)), s("GColor_Color3"),
         rule(R::ImportGColor3, TColor(0)), MEMBER(Colors.GColor[3])},
        {color, s("UsePeriodColor"), T::Boolean, fixed(true), s("UsePeriodColor"), fixed(false),
         MEMBER(Colors.UsePeriodColor)},
        {color, s("GridHLine"), T::Boolean, fixed(false), s("GridHLine"), fixed(false), MEMBER(Colors.GridHLine)},
    };
}

#undef MEMBER

// Displays with fewer colours than this get plain button-face rows on a first
// run: the pale tints would dither.
constexpr unsigned long long kPaleColoursFrom = 10000;

} // namespace

const std::vector<TSettingKey> &SettingKeys()
{
    static const std::vector<TSettingKey> table = makeTable();
    return table;
}

TSettingValue ResolveDefault(const TSettingDefault &def, const TDisplayInfo &display, const TParams &sofar)
{
    const bool pale = display.colourCount >= kPaleColoursFrom;
    switch (def.rule) {
    case R::Fixed:
        return def.value;
    case R::ScreenHeight:
        return display.screenHeight;
    case R::ScreenWidth:
        return display.screenWidth;
    case R::GColorOf0:
        return sofar.Colors.GColor[0];
    case R::GColorOf1:
        return sofar.Colors.GColor[1];
    case R::ImportGColor0:
        return pale ? TColor(11662835) : kBtnFace;
    case R::ImportGColor1:
        return pale ? kInfoBkOld : kBtnFace;
    case R::ImportGColor2:
        return pale ? TColor(16710347) : sofar.Colors.GColor[0];
    case R::ImportGColor3:
        return pale ? TColor(16776168) : sofar.Colors.GColor[1];
    }
    return def.value;
}

TSettingValue GetSetting(const TSettingKey &key, const TParams &params)
{
    // The accessors hand out a pointer into the record; reading through it does
    // not change the record.
    const TSettingRef ref = key.member(const_cast<TParams &>(params));
    return std::visit([](auto *p) -> TSettingValue { return *p; }, ref);
}

void SetSetting(const TSettingKey &key, TParams &params, const TSettingValue &value)
{
    const TSettingRef ref = key.member(params);
    std::visit(
        [&](auto *p) {
            using V = std::remove_pointer_t<decltype(p)>;
            if (const V *v = std::get_if<V>(&value))
                *p = *v;
        },
        ref);
}

QString SettingValueText(const TSettingValue &value)
{
    struct Text {
        QString operator()(int v) const { return SettingIntText(v); }
        QString operator()(bool v) const { return SettingBoolText(v); }
        QString operator()(const QString &v) const { return v; }
        QString operator()(double v) const { return SettingFloatText(v); }
        QString operator()(TDateTime v) const { return SettingDateTimeText(v); }
        QString operator()(TColor v) const { return SettingColourText(v); }
    };
    return std::visit(Text{}, value);
}

std::optional<TSettingValue> ParseSettingValue(TSettingType type, QStringView text)
{
    auto wrap = [](const auto &v) -> std::optional<TSettingValue> {
        if (!v)
            return std::nullopt;
        return TSettingValue(*v);
    };
    switch (type) {
    case T::Integer:
        return wrap(ReadSettingInt(text));
    case T::Boolean:
        return wrap(ReadSettingBool(text));
    case T::Text:
        return TSettingValue(text.toString());
    case T::Float:
        return wrap(ReadSettingFloat(text));
    case T::DateTime:
        return wrap(ReadSettingDateTime(text));
    case T::Colour:
        return wrap(ReadSettingColour(text));
    }
    return std::nullopt;
}

} // namespace agenda
