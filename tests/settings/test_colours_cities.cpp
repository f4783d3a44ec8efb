// Stored colours to drawable ones, level classes and their fonts, the city table
// and the place label.

#include "settings/cities.h"
#include "settings/display_colours.h"
#include "settings/params.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace agenda;
using platform::TPaletteGroup;
using platform::TPaletteRole;

namespace {

TEST(DisplayColor, PlainColoursPassAndSystemColoursResolve)
{
    EXPECT_EQ(DisplayColor(255), 255u);
    EXPECT_EQ(DisplayColor(0x02123456), 0x123456u) << "no stray high byte in a plain colour";
    EXPECT_EQ(DisplayColor(0xFF00000F), RGBColor(192, 192, 192)) << "button face, new form";
    EXPECT_EQ(DisplayColor(0x8000000F), RGBColor(192, 192, 192)) << "button face, old form";
    EXPECT_EQ(DisplayColor(0x80000018), RGBColor(255, 255, 225)) << "tooltip background";
    EXPECT_EQ(DisplayColor(0xFF000019), 0u) << "index 25 is not a system colour";
    EXPECT_EQ(DisplayColor(0xFF0000FF), 0u);
}

TEST(DisplayColor, ThePaletteLookupWins)
{
    std::vector<std::pair<TPaletteRole, TPaletteGroup>> asked;
    const TColourLookup lookup = [&](TPaletteRole role, TPaletteGroup group) -> std::optional<TColor> {
        asked.emplace_back(role, group);
        if (role == TPaletteRole::ToolTipBase)
            return std::nullopt;
        return 0xFF123456;
    };
    EXPECT_EQ(DisplayColor(0xFF00000F, lookup), 0x123456u);
    EXPECT_EQ(DisplayColor(0xFF000011, lookup), 0x123456u);
    EXPECT_EQ(DisplayColor(0x80000018, lookup), RGBColor(255, 255, 225)) << "the classic value when none is given";
    EXPECT_EQ(DisplayColor(0x00ABCDEF, lookup), 0xABCDEFu);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::make_pair(TPaletteRole::Button, TPaletteGroup::Active));
    EXPECT_EQ(asked[1], std::make_pair(TPaletteRole::Text, TPaletteGroup::Disabled)) << "GrayText";
}

TEST(TintPanelColour, ButtonFaceLightenedWithoutSpillingIntoTheNextChannel)
{
    EXPECT_EQ(TintPanelColour(), RGBColor(208, 208, 208));
    const TColourLookup light = [](TPaletteRole, TPaletteGroup) -> std::optional<TColor> {
        return RGBColor(250, 100, 240);
    };
    EXPECT_EQ(TintPanelColour(light), RGBColor(255, 116, 255));
}

TEST(LevelFont, LevelsShareTheStyleOfTheirClass)
{
    TParams p;
    for (int i = 0; i < 4; ++i)
        p.Colors.AColor[static_cast<size_t>(i)] = {static_cast<TColor>(i + 1), i == 3, QStringLiteral("F%1").arg(i)};
    const std::pair<int, int> classes[] = {{-5, 0}, {0, 0}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {99, 3}};
    for (const auto &[level, cls] : classes) {
        EXPECT_EQ(LevelClass(level), cls) << level;
        EXPECT_EQ(LevelFont(p, level).Name, QStringLiteral("F%1").arg(cls)) << level;
    }
    EXPECT_TRUE(LevelFont(p, 7).Bold);
    EXPECT_EQ(LevelFont(p, 7).Color, 4u);
}

struct CityCase {
    const char *name;
    double latitude;
    double longitude;
    int row;
    const char *label;
};

class CityTest : public testing::TestWithParam<CityCase> {};

TEST_P(CityTest, FindsAndLabels)
{
    const CityCase &c = GetParam();
    EXPECT_EQ(FindCity(c.latitude, c.longitude), c.row);
    EXPECT_EQ(PlaceLabel(c.latitude, c.longitude), QString::fromUtf8(c.label));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CityTest,
    testing::Values(CityCase{"DefaultPlaceIsParis", 48.867, 2.333, 23, "Paris"},
                    CityCase{"WithinAThousandth", 48.8669, 2.3334, 23, "Paris"},
                    CityCase{"JustOutside", 48.867, 2.335, 0, "lon:2.335  lat:48.867"},
                    // Typed a thousandth away: in binary the difference comes out
                    // a hair below 0.001, and still must not match.
                    CityCase{"ExactlyAThousandthEast", 48.867, 2.334, 0, "lon:2.334  lat:48.867"},
                    CityCase{"ExactlyAThousandthSouth", 48.866, 2.333, 0, "lon:2.333  lat:48.866"},
                    CityCase{"ExactlyAThousandthWest", 45.5, -73.601, 0, "lon:-73.601  lat:45.500"},
                    CityCase{"NoRow", 48.85, 2.35, 0, "lon:2.350  lat:48.850"},
                    CityCase{"FirstRow", 52.4, 9.733, 1, "Hanovre"},
                    CityCase{"WestIsNegative", 45.5, -73.6, 2, "Montréal"},
                    CityCase{"LastRow", 48.733, 2.45, 30, "Villeneuve-Saint-Georges"},
                    CityCase{"SwappedCoordinatesAreAnotherPlace", 2.333, 48.867, 0, "lon:48.867  lat:2.333"},
                    CityCase{"NegativeLabel", -33.9, -0.75, 0, "lon:-0.750  lat:-33.900"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AgendaOptions, TakeTheirValuesFromTheRecord)
{
    TParams p;
    p.LastCheck = TDateTime(45000);
    p.ForecastDay = 33;
    p.Recall = 4;
    p.ShowIsraelites = true;
    p.General.DataPath = QStringLiteral("/d/");
    p.General.MediaUseData = true;
    p.Colors.UsePeriodColor = false;
    p.Colors.GColor = {1, 2, 3, 4};
    const TAgendaOptions o = AgendaOptionsFrom(p);
    EXPECT_EQ(o.LastCheck, TDateTime(45000));
    EXPECT_EQ(o.ForecastDay, 33);
    EXPECT_EQ(o.Recall, 4);
    EXPECT_FALSE(o.CalendarMode);
    EXPECT_FALSE(o.ShowMusulmanes);
    EXPECT_TRUE(o.ShowIsraelites);
    EXPECT_EQ(o.DataPath, QStringLiteral("/d/"));
    EXPECT_TRUE(o.MediaUseData);
    EXPECT_FALSE(o.UsePeriodColor);
    EXPECT_EQ(o.GColor, (std::array<TColor, 4>{1, 2, 3, 4}));
}

} // namespace
