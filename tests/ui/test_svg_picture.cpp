// The delivered pictures of the main window (the sun of each place, the sign
// of the Sun) are rendered at the pixel density of the screen they are on,
// not at one device pixel per pixel and then blown up, blurred, by a HiDPI
// screen. tests/CMakeLists.txt runs these again on a screen of twice the
// density (QT_SCALE_FACTOR=2).

#include "core/common/file_utils.h"
#include "ui/main/astro_panel.h"
#include "ui/main/sun_picture.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace agenda {
namespace {

struct PictureCase {
    const char *name;
    std::function<std::unique_ptr<TSvgPicture>()> make;
};

class SvgPicture : public testing::TestWithParam<PictureCase> {
protected:
    SvgPicture() { SetProgramDir(QStringLiteral(AGENDA_PROGRAM_DIR "/")); }
    ~SvgPicture() override { SetProgramDir(QString()); }
};

TEST_P(SvgPicture, RenderedAtTheScreensPixelRatio)
{
    const std::unique_ptr<TSvgPicture> picture = GetParam().make();
    EXPECT_TRUE(picture->Picture().isNull()) << "rendered before it was shown";
    picture->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picture.get()));
    picture->repaint();

    const qreal ratio = picture->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()) << "the screen is not scaled";
    }
    const QPixmap &shown = picture->Picture();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    EXPECT_EQ(shown.width(), picture->width() * ratio);
    EXPECT_EQ(shown.height(), picture->height() * ratio);
    // Drawn, not left empty: the middle of each picture is opaque.
    const QImage image = shown.toImage();
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(Delivered, SvgPicture,
                         testing::Values(PictureCase{"Sun", [] { return std::make_unique<TSunPicture>(); }},
                                         PictureCase{"SignOfLeo", [] { return std::make_unique<TSignPicture>(5); }}),
                         [](const testing::TestParamInfo<PictureCase> &i) { return std::string(i.param.name); });

// A picture file that is missing shows nothing.
TEST(SvgPictureMissing, ShowsNothing)
{
    TSvgPicture picture(QStringLiteral("pictures/absent.svg"), QSize(20, 20));
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    picture.repaint();
    EXPECT_TRUE(picture.Picture().isNull());
}

} // namespace
} // namespace agenda
