// Whether the desktop asks for high contrast: GNOME's accessibility key as
// gsettings prints it, or a GTK theme made for high contrast, named in
// GTK_THEME or in gtk-3.0's settings.ini.

#include "platform/desktop_contrast.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace agenda::platform {
namespace {

struct THintCase {
    const char *name;
    TContrastHints hints;
    bool asks;
};

class ContrastHints : public testing::TestWithParam<THintCase> {};

TEST_P(ContrastHints, AskForHighContrast)
{
    EXPECT_EQ(AsksHighContrast(GetParam().hints), GetParam().asks);
}

const THintCase kHintCases[] = {
    {"Nothing", {}, false},
    {"GnomeKeyOn", {QStringLiteral("true\n"), {}, {}}, true},
    {"GnomeKeyOff", {QStringLiteral("false\n"), QStringLiteral("Adwaita"), QStringLiteral("Adwaita")}, false},
    {"ThemeVariable", {{}, QStringLiteral("HighContrast"), {}}, true},
    {"ThemeVariableWithVariant", {{}, QStringLiteral("HighContrastInverse:dark"), {}}, true},
    {"ThemeVariableOther", {{}, QStringLiteral("Adwaita:dark"), {}}, false},
    {"SettingsTheme", {{}, {}, QStringLiteral("highcontrast")}, true},
    // Only the theme's name counts, not a variant that happens to say it.
    {"VariantOnly", {{}, QStringLiteral("Adwaita:HighContrast"), {}}, false},
};

INSTANTIATE_TEST_SUITE_P(Hints, ContrastHints, testing::ValuesIn(kHintCases),
                         [](const testing::TestParamInfo<THintCase> &info) { return std::string(info.param.name); });

TEST(ContrastHints, TheGtkSettingsFileIsRead)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("gtk-3.0")));
    QFile ini(config.path() + QStringLiteral("/gtk-3.0/settings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\ngtk-theme-name=HighContrast\ngtk-font-name=Cantarell 11\n");
    ini.close();
    EXPECT_EQ(ReadContrastHints(config.path()).gtkSettingsTheme, QStringLiteral("HighContrast"));
    EXPECT_TRUE(ReadContrastHints(config.path() + QStringLiteral("/none")).gtkSettingsTheme.isEmpty());
}

} // namespace
} // namespace agenda::platform
