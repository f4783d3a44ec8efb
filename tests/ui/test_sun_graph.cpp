// The sunshine graph in the real window: the sun pictures of the ephemeris
// panel put it in the agenda list's place and take it away, the second place's
// picture changes its place, the close button gives the list back, and the
// clock moves its present-time line and, on a new day, its days.

#include "window_fixture.h"

#include "ui/main/agenda_list_view.h"
#include "ui/main/sun_graph_panel.h"
#include "ui/main/vertical_label.h"

#include <QTest>
#include <QToolButton>

namespace agenda::test {
namespace {

class SunGraph : public WindowTest {
protected:
    SunGraph()
    {
        params.Latitude1 = 48.867;
        params.Longitude1 = 2.333;
        params.Latitude2 = 45.767;
        params.Longitude2 = 4.833;
        params.ShowVille2 = true;
        params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
    }
    TFormAgenda &openGraph()
    {
        TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
        w.show();
        graph = child<TSunGraphPanel>("RzPanelSunGraph");
        return w;
    }
    void clickSun(int place) { QTest::mouseClick(child<QWidget>(place == 2 ? "Image2" : "Image1"), Qt::LeftButton); }
    QString placeStrip() const { return child<TVerticalLabel>("RzLabelSunVille")->Text(); }

    TSunGraphPanel *graph = nullptr;
};

TEST_F(SunGraph, ThePicturesShowAndHideTheGraphInTheListsPlace)
{
    TFormAgenda &w = openGraph();
    ASSERT_TRUE(graph);
    EXPECT_FALSE(w.AgendaArea().OverlayShown());

    clickSun(1);
    EXPECT_TRUE(w.AgendaArea().OverlayShown());
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(placeStrip(), QStringLiteral(" Paris"));
    EXPECT_EQ(graph->size(), w.AgendaArea().List()->size()) << "the area's size";

    clickSun(1);
    EXPECT_FALSE(w.AgendaArea().OverlayShown());
    // The second picture now only changes the place; a second click shows it.
    clickSun(2);
    EXPECT_FALSE(w.AgendaArea().OverlayShown());
    EXPECT_EQ(graph->Place(), 1);
    clickSun(2);
    EXPECT_TRUE(w.AgendaArea().OverlayShown());
    EXPECT_EQ(placeStrip(), QStringLiteral(" Lyon"));
    // While shown, the first picture changes the place at once.
    clickSun(1);
    EXPECT_TRUE(w.AgendaArea().OverlayShown());
    EXPECT_EQ(placeStrip(), QStringLiteral(" Paris"));
}

TEST_F(SunGraph, TheCloseButtonGivesBackTheListAndForgetsThePlace)
{
    TFormAgenda &w = openGraph();
    clickSun(2);
    ASSERT_TRUE(w.AgendaArea().OverlayShown());
    auto *close = child<QToolButton>("SpeedButtonCloseSunGraph");
    EXPECT_EQ(close->size(), QSize(13, 11));
    close->click();
    EXPECT_FALSE(w.AgendaArea().OverlayShown());
    EXPECT_EQ(graph->Place(), -1);
    clickSun(1);
    EXPECT_TRUE(w.AgendaArea().OverlayShown()) << "a first click again";
}

TEST_F(SunGraph, TheClockMovesThePresentTimeAndTheDays)
{
    TFormAgenda &w = openGraph();
    clickSun(1);
    EXPECT_EQ(graph->Picture().place->first, kToday.addDays(-100));
    EXPECT_NEAR(graph->Picture().timeOfDay, at(10, 15, 30).timeOfDay(), 1e-9);
    EXPECT_EQ(graph->Picture().other->first, kToday.addDays(-100)) << "the second place's dots";

    TClock::SetFixed(at(10, 16, 0));
    w.Timer1Timer();
    EXPECT_NEAR(graph->Picture().timeOfDay, at(10, 16, 0).timeOfDay(), 1e-9);

    const TDateTime tomorrow(kToday.serial() + 1 + 1 / 1440.0);
    TClock::SetFixed(tomorrow);
    w.Timer1Timer();
    EXPECT_EQ(graph->Picture().place->first, kToday.addDays(-99));

    params.ShowVille2 = false;
    w.ApplySettings();
    EXPECT_EQ(graph->Picture().other, nullptr);
}

} // namespace
} // namespace agenda::test
