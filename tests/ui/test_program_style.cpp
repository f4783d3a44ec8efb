// The program's style: every group box drawn as Qt's Fusion draws it, without
// the image plugins that Fusion's own reading of its frame picture loads.

#include "ui/common/program_style.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace agenda::test {
namespace {

bool Mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

struct BoxCase {
    const char *name;
    const char *title;
    bool checkable;
    bool flat;
    int pointSize;
    QSize size;
};

class ProgramStyleBox : public testing::TestWithParam<BoxCase> {
protected:
    static QImage draw(QStyle *style, const BoxCase &c)
    {
        QGroupBox box(QString::fromUtf8(c.title));
        box.setStyle(style);
        box.setCheckable(c.checkable);
        box.setFlat(c.flat);
        QFont font = box.font();
        font.setPointSize(c.pointSize);
        box.setFont(font);
        box.resize(c.size);
        return box.grab().toImage();
    }
};

TEST_P(ProgramStyleBox, IsDrawnAsFusionDrawsIt)
{
    const BoxCase &c = GetParam();
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    ASSERT_TRUE(fusion);
    TProgramStyle ours(QStyleFactory::create(QStringLiteral("fusion")));
    const bool pluginsBefore = Mapped("imageformats/");
    const QImage drawn = draw(&ours, c);
    if (!pluginsBefore) {
        EXPECT_FALSE(Mapped("imageformats/")) << "no image plugin is loaded for the frame";
    }
    EXPECT_EQ(drawn, draw(fusion.get(), c));
}

INSTANTIATE_TEST_SUITE_P(Boxes, ProgramStyleBox,
                         testing::Values(BoxCase{"Titled", "Biorythme", false, false, 8, QSize(485, 164)},
                                         BoxCase{"Untitled", "", false, false, 8, QSize(300, 120)},
                                         BoxCase{"CheckableUntitled", "", true, false, 8, QSize(200, 90)},
                                         BoxCase{"CheckableTitled", "Ville 2", true, false, 8, QSize(200, 90)},
                                         BoxCase{"Flat", "Agenda", false, true, 8, QSize(250, 100)},
                                         BoxCase{"LargeFont", "Astrologie", false, false, 20, QSize(260, 140)},
                                         BoxCase{"Tiny", "x", false, false, 8, QSize(12, 30)}),
                         [](const testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

TEST(ProgramStyle, TakesFusionsPlaceOnceAndKeepsThePalette)
{
    QApplication::setStyle(QStringLiteral("fusion"));
    const QPalette palette = QApplication::palette();
    InstallProgramStyle();
    QStyle *installed = QApplication::style();
    EXPECT_TRUE(qobject_cast<TProgramStyle *>(installed));
    EXPECT_EQ(QApplication::palette(), palette);
    InstallProgramStyle();
    EXPECT_EQ(QApplication::style(), installed) << "a second call changes nothing";
}

TEST(ProgramStyle, LeavesAnotherStyleAlone)
{
    QApplication::setStyle(QStringLiteral("windows"));
    QStyle *windows = QApplication::style();
    InstallProgramStyle();
    EXPECT_EQ(QApplication::style(), windows);
    QApplication::setStyle(QStringLiteral("fusion"));
}

} // namespace
} // namespace agenda::test
