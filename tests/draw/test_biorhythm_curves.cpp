// Biorhythm curves rendered into images: the miniature of a day count,
// curves painted from the values they are given, the panel's graph with its
// axes and pens, and the printed page.

#include "draw/biorhythm_curves.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace agenda {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);

QImage miniature(std::span<const TCurvePoints> curves)
{
    QImage image(96, 29, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    PaintSmallBio(p, image.size(), curves);
    return image;
}

TEST(SmallBio, CurvesPassThroughTodayAtTheirValue)
{
    // Six days lived: today the intellectual curve is at 90% (y = 14 - 12), the
    // emotional and physical ones at 97% and 99% (y = 14 - 13; physical is drawn
    // last).
    const QImage image = miniature(SmallBioCurves(6));
    EXPECT_EQ(image.pixel(48, 2), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(48, 1), qRgb(255, 0, 0));
    // The axis and the ticks in white.
    EXPECT_EQ(image.pixel(3, 14), kWhite);
    EXPECT_EQ(image.pixel(6, 12), kWhite) << "a tick every sixteenth of the width";
    EXPECT_EQ(image.pixel(3, 12), qRgb(0, 0, 0));
}

TEST(SmallBio, PaintsTheValuesItIsGiven)
{
    // Three values spread over the width: +1 at the left edge (y = 14 - 14), 0
    // at today over the axes, -1 at the right edge (y = 14 + 14). The second
    // curve, at 0.5 (y = 14 - 7), is on top where they cross.
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb yellow = qRgb(255, 255, 0);
    const std::vector<TCurvePoints> curves{{QColor(blue), {1.0, 0.0, -1.0}}, {QColor(yellow), {0.5, 0.5, 0.5}}};
    const QImage image = miniature(curves);
    EXPECT_EQ(image.pixel(0, 0), blue);
    EXPECT_EQ(image.pixel(48, 14), blue);
    EXPECT_EQ(image.pixel(72, 21), blue) << "half way down to -1";
    EXPECT_EQ(image.pixel(24, 7), yellow);
    EXPECT_EQ(image.pixel(90, 7), yellow);
    EXPECT_EQ(image.pixel(20, 14), kWhite) << "the axis under the curves";
}

// The graph at the design width: 339 × 138, 16 days.
constexpr int kW = 339;
constexpr int kH = 138;
constexpr int kMiddle = kH / 2;

QImage blank(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(BioGraphPainting, CurvePixelsLieWhereTheFormulaSays)
{
    // 100 days lived, three days back: y = 69 - INT(v(i - 8 - 3) × 69) at
    // x = 339 × i div 16.
    for (const TBioCurve curve : {BioIntellectual, BioEmotional, BioPhysical}) {
        const TBioCurveInfo &info = BioCurves[static_cast<size_t>(curve)];
        const QRgb colour = qRgb(RedOf(info.colour), GreenOf(info.colour), BlueOf(info.colour));
        const TBioCurveLine line{curve, true, BioCurveValues(info.period, 100, 3, 16)};
        QImage image = blank(kW, kH, Qt::black);
        QPainter p(&image);
        DrawBioCurve(p, image.rect(), line, TBioPaintMode{});
        p.end();
        for (int i = 0; i < 16; ++i) {
            const int x = kW * i / 16;
            const int y = kMiddle - static_cast<int>(BioValue(info.period, 100, i - 8 - 3) * kMiddle);
            EXPECT_EQ(image.pixel(x, std::min(y, kH - 1)), colour) << info.period << " day " << i;
            // Across the point's column the curve is no thicker than its pen
            // where the curve is steepest.
            for (int row = 0; row < kH; ++row) {
                if (std::abs(row - y) > 4) {
                    ASSERT_EQ(image.pixel(x, row), qRgb(0, 0, 0)) << info.period << " day " << i << " row " << row;
                }
            }
        }
    }
}

TEST(BioGraphPainting, AxesOnScreenAndOnPaper)
{
    TBioAxes axes;
    axes.dayCount = 16;
    axes.days.resize(17);
    const int tick = kW * 3 / 16; // day 3
    QImage screen = blank(kW, kH, Qt::black);
    QPainter p(&screen);
    DrawBioAxes(p, screen.rect(), axes, false);
    p.end();
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(screen.pixel(5, kMiddle), white) << "the axis";
    EXPECT_EQ(screen.pixel(5, kMiddle + 1), qRgb(0, 0, 0)) << "one pixel wide";
    EXPECT_EQ(screen.pixel(kW / 2, 3), white) << "the displayed day's line";
    EXPECT_EQ(screen.pixel(tick, kMiddle - 2), white);
    EXPECT_EQ(screen.pixel(tick, kMiddle + 2), white);
    EXPECT_EQ(screen.pixel(tick, kMiddle - 3), qRgb(0, 0, 0)) << "a short tick";
    EXPECT_EQ(screen.pixel(tick + 1, kMiddle - 2), qRgb(0, 0, 0));

    QImage paper = blank(kW, kH, Qt::white);
    p.begin(&paper);
    DrawBioAxes(p, paper.rect(), axes, true);
    p.end();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(paper.pixel(5, kMiddle), black);
    EXPECT_TRUE(paper.pixel(5, kMiddle - 1) == black || paper.pixel(5, kMiddle + 1) == black) << "two pixels wide";
    EXPECT_EQ(paper.pixel(tick, kMiddle - 11), black);
    EXPECT_EQ(paper.pixel(tick, kMiddle + 12), black);
    EXPECT_EQ(paper.pixel(tick, kMiddle - 15), white) << "a long tick, not more";
}

// The dark pixels of the band under the axis where the day numbers are.
std::map<int, int> inkByColumn(const TBioAxes &axes)
{
    QImage image = blank(kW, kH, Qt::white);
    QPainter p(&image);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    DrawBioAxes(p, image.rect(), axes, false);
    p.end();
    std::map<int, int> ink;
    for (int y = kMiddle + 6; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink[x];
    return ink;
}

TEST(BioGraphPainting, DayNumbersCentredUnderTheirTicks)
{
    TBioAxes axes;
    axes.dayCount = 16;
    axes.days.resize(17);
    axes.days[4].number = QStringLiteral("88");
    const int x = kW * 4 / 16;
    const std::map<int, int> plain = inkByColumn(axes);
    ASSERT_FALSE(plain.empty());
    EXPECT_LE(std::abs(plain.begin()->first + plain.rbegin()->first - 2 * x), 2) << "centred on day 4's tick";
    EXPECT_LT(plain.rbegin()->first - plain.begin()->first, kW / 16) << "within a day's width";

    auto total = [](const std::map<int, int> &ink) {
        int n = 0;
        for (const auto &[column, count] : ink)
            n += count;
        return n;
    };
    axes.days[4].bold = true;
    EXPECT_GT(total(inkByColumn(axes)), total(plain) * 11 / 10) << "a Monday in bold";
    axes.days[4].bold = false;
    axes.days[4].underline = true;
    EXPECT_GT(total(inkByColumn(axes)), total(plain)) << "today underlined";
}

struct PenCase {
    const char *name;
    TBioCurve curve;
    bool active;
    TBioPaintMode mode;
    int width;
    Qt::PenStyle style;
    QList<qreal> dashes; // the pattern of a custom style
};
class BioPen : public testing::TestWithParam<PenCase> {};

TEST_P(BioPen, WidthAndStyleByPlace)
{
    const PenCase &c = GetParam();
    const QPen pen = BioCurvePen(c.curve, c.active, c.mode);
    EXPECT_EQ(pen.width(), c.width);
    EXPECT_EQ(pen.style(), c.style);
    if (c.style == Qt::CustomDashLine) {
        EXPECT_EQ(pen.dashPattern(), c.dashes);
    }
    const TColor colour = BioCurves[static_cast<size_t>(c.curve)].colour;
    EXPECT_EQ(pen.color(), QColor(RedOf(colour), GreenOf(colour), BlueOf(colour))) << "the curve's colour everywhere";
}

constexpr TBioPaintMode kScreen{false, false};
constexpr TBioPaintMode kColourPrint{true, true};
constexpr TBioPaintMode kBlackAndWhite{true, false};
const QList<qreal> kDashes{kBioDash, kBioGap};
const QList<qreal> kDashDot{kBioDash, kBioGap, kBioDot, kBioGap};
const QList<qreal> kDots{kBioDot, kBioGap};

INSTANTIATE_TEST_SUITE_P(
    Pens, BioPen,
    testing::Values(
        PenCase{"ScreenActive", BioEmotional, true, kScreen, 2, Qt::SolidLine, {}},
        PenCase{"ScreenOther", BioEmotional, false, kScreen, 1, Qt::DotLine, {}},
        PenCase{"ColourPrintActive", BioPhysical, true, kColourPrint, 5, Qt::SolidLine, {}},
        PenCase{"ColourPrintOther", BioPhysical, false, kColourPrint, 1, Qt::DotLine, {}},
        PenCase{"BlackAndWhiteIntellectual", BioIntellectual, true, kBlackAndWhite, 1, Qt::CustomDashLine, kDashes},
        PenCase{"BlackAndWhiteEmotional", BioEmotional, true, kBlackAndWhite, 1, Qt::CustomDashLine, kDashDot},
        PenCase{"BlackAndWhitePhysical", BioPhysical, true, kBlackAndWhite, 1, Qt::CustomDashLine, kDots},
        PenCase{"BlackAndWhiteOther", BioPhysical, false, kBlackAndWhite, 1, Qt::CustomDashLine, kDots}),
    [](const testing::TestParamInfo<PenCase> &i) { return std::string(i.param.name); });

// The printed page at 150 dots per inch, on a page of A5's proportions.
class BioPrintPage : public testing::Test {
protected:
    static constexpr QSize kPage{874, 1240};

    QImage print(bool colourPrint)
    {
        QImage image = blank(kPage.width(), kPage.height(), Qt::white);
        image.setDotsPerMeterX(5906);
        image.setDotsPerMeterY(5906);
        TBioSubjects s;
        s.births = {TDateTime::fromYmd(2024, 3, 12).addDays(-100), TDateTime()};
        s.names = {QStringLiteral("Paul"), QString()};
        page = BioPrintout(s, TDateTime::fromYmd(2024, 3, 12), TBioGraphView(), kBioDesignGraphWidth);
        QPainter p(&image);
        p.setFont(QFont(QStringLiteral("DejaVu Sans")));
        PaintBioPrintout(p, kPage, page, colourPrint);
        QFont text = p.font();
        text.setPointSize(kBioPrintTextPoints);
        const QFontMetrics metrics(text, &image);
        th = metrics.height();
        q = metrics.horizontalAdvance(QStringLiteral("Intellectuel :   "));
        return image;
    }
    // The colours along curve k's pen sample, left to right.
    std::vector<QRgb> sample(const QImage &image, int k) const
    {
        std::vector<QRgb> line;
        const int y = 7 * (kPage.height() / 20) + k * th + th / 2;
        for (int x = 3 * q + 10; x < 5 * q + 10; ++x)
            line.push_back(image.pixel(x, y));
        return line;
    }

    TBioPrintout page;
    int th = 0;
    int q = 0;
};

TEST_F(BioPrintPage, ColourSamplesAreSolidAndTheGraphSitsBetweenUAnd6U)
{
    const QImage image = print(true);
    for (int k = 0; k < 3; ++k) {
        const TColor c = BioCurves[static_cast<size_t>(k)].colour;
        for (QRgb pixel : sample(image, k))
            ASSERT_EQ(pixel, qRgb(RedOf(c), GreenOf(c), BlueOf(c))) << "curve " << k;
    }
    const int u = kPage.height() / 20;
    const int axis = u + 5 * u / 2;
    EXPECT_EQ(image.pixel(kPage.width() / 4 + 3, axis), qRgb(0, 0, 0)) << "the axis across the page";
    // The title, in bold at the top left, above the graph.
    int ink = 0;
    for (int y = 10; y < u; ++y)
        for (int x = 10; x < kPage.width() / 2; ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 200);
}

TEST_F(BioPrintPage, BlackAndWhiteCurvesCanBeToldApart)
{
    const QImage image = print(false);
    // Each sample is broken into dashes or dots; their lengths tell them apart.
    std::vector<std::vector<int>> runs(3);
    for (int k = 0; k < 3; ++k) {
        const TColor c = BioCurves[static_cast<size_t>(k)].colour;
        const QRgb ink = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
        int run = 0;
        for (QRgb pixel : sample(image, k)) {
            if (pixel == ink) {
                ++run;
            } else {
                if (run > 0)
                    runs[static_cast<size_t>(k)].push_back(run);
                run = 0;
                ASSERT_EQ(pixel, qRgb(255, 255, 255)) << "curve " << k << ": only ink and paper";
            }
        }
        ASSERT_GE(runs[static_cast<size_t>(k)].size(), 3u) << "curve " << k << " is broken up";
    }
    auto longest = [&](int k) { return *std::ranges::max_element(runs[static_cast<size_t>(k)]); };
    auto shortest = [&](int k) { return *std::ranges::min_element(runs[static_cast<size_t>(k)]); };
    // Intellectual: dashes only; physical: dots only; emotional: both.
    const int dash = static_cast<int>(kBioDash);
    const int dot = static_cast<int>(kBioDot);
    EXPECT_GE(shortest(BioIntellectual), dash - 1);
    EXPECT_LE(longest(BioPhysical), dot + 1);
    EXPECT_GE(longest(BioEmotional), dash - 1);
    EXPECT_LE(shortest(BioEmotional), dot + 1);
}

} // namespace
} // namespace agenda
