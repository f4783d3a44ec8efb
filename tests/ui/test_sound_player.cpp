// The window's sound player over the real sound plugin of the program folder.
// Nothing here listens: a machine without a sound device (CI) must run these
// as well as one with, so they check what the player says and that nothing
// crashes or stays stuck, not what comes out of a loudspeaker.

#include "support/test_support.h"
#include "ui/main/window_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace agenda;

namespace {

const QString kPlugin = QStringLiteral(AGENDA_PROGRAM_DIR "/lib/agenda_sound.so");
const QString kLevel1 = QStringLiteral(AGENDA_PROGRAM_DIR "/media/Level1.WAV");

bool Mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// A sound ends, or fails for want of a device, and frees the player for the
// next one; a player still busy after this long would silence every later sound.
bool BecomesIdle(const TQtSoundPlayer &player)
{
    for (int waited = 0; waited < 15000 && player.Busy(); waited += 50)
        QTest::qWait(50);
    return !player.Busy();
}

TEST(SoundPlayer, LoadsThePluginOnTheFirstSoundAndPlaysADeliveredWav)
{
    ASSERT_TRUE(QFile::exists(kLevel1));
    TQtSoundPlayer player(kPlugin);
    EXPECT_EQ(player.Support(), TQtSoundPlayer::TSupport::NotLoaded) << "nothing is loaded before a sound plays";
    EXPECT_FALSE(player.Busy());

    player.PlayIfIdle(kLevel1);
    ASSERT_EQ(player.Support(), TQtSoundPlayer::TSupport::Loaded);
    EXPECT_TRUE(Mapped("libQt6Multimedia")) << "the plugin brought the sound libraries";
    EXPECT_TRUE(BecomesIdle(player));

    // The same sound again, then another: the channel is reused.
    player.PlayIfIdle(kLevel1);
    EXPECT_TRUE(BecomesIdle(player));
    player.PlayIfIdle(QStringLiteral(AGENDA_PROGRAM_DIR "/media/Level0.WAV"));
    EXPECT_TRUE(BecomesIdle(player));
    EXPECT_EQ(player.Support(), TQtSoundPlayer::TSupport::Loaded);
}

TEST(SoundPlayer, AMissingOrDamagedSoundFileStaysSilentAndTheNextOnePlays)
{
    test::TempFolder dir;
    TQtSoundPlayer player(kPlugin);
    player.PlayIfIdle(dir.file(QStringLiteral("Level9.WAV")));
    EXPECT_TRUE(BecomesIdle(player));
    player.PlayIfIdle(dir.write(QStringLiteral("Level2.WAV"), "RIFF\x04\0\0\0WAVE"));
    EXPECT_TRUE(BecomesIdle(player));
    player.PlayIfIdle(kLevel1);
    EXPECT_EQ(player.Support(), TQtSoundPlayer::TSupport::Loaded);
    EXPECT_TRUE(BecomesIdle(player));
}

// What stands at the plugin's place, or the path the player is given.
enum class TPluginPlace { Nothing, Folder, NotALibrary, AnotherQtPlugin, OnlyAVariantOfTheName, RelativePath };

struct UnusablePluginCase {
    const char *name;
    TPluginPlace place;
};

class UnusableSoundPlugin : public testing::TestWithParam<UnusablePluginCase> {};

TEST_P(UnusableSoundPlugin, LeavesTheSoundsOff)
{
    test::TempFolder dir;
    QString path = dir.file(QStringLiteral("lib/agenda_sound.so"));
    const QString oldCurrent = QDir::currentPath();
    switch (GetParam().place) {
    case TPluginPlace::Nothing:
        break;
    case TPluginPlace::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    case TPluginPlace::NotALibrary:
        dir.write(QStringLiteral("lib/agenda_sound.so"), "\x7f"
                                                         "ELF but not really");
        break;
    case TPluginPlace::AnotherQtPlugin:
        // Loaded already: the tests run on it.
        path = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqoffscreen.so");
        ASSERT_TRUE(QFile::exists(path));
        break;
    case TPluginPlace::OnlyAVariantOfTheName:
        // The real plugin, under a name a library loader would also try.
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("lib"))));
        ASSERT_TRUE(QFile::copy(kPlugin, dir.file(QStringLiteral("lib/libagenda_sound.so"))));
        break;
    case TPluginPlace::RelativePath:
        // The real plugin can be reached from the current folder and through
        // Qt's plugin folders (as QT_PLUGIN_PATH would make it): a relative
        // path is refused all the same, never looked up.
        path = QStringLiteral("lib/agenda_sound.so");
        ASSERT_TRUE(QDir::setCurrent(QStringLiteral(AGENDA_PROGRAM_DIR)));
        QCoreApplication::addLibraryPath(QStringLiteral(AGENDA_PROGRAM_DIR));
        ASSERT_TRUE(QFile::exists(path));
        break;
    }
    TQtSoundPlayer player(path);
    player.PlayIfIdle(kLevel1);
    player.PlayIfIdle(kLevel1);
    QDir::setCurrent(oldCurrent);
    QCoreApplication::removeLibraryPath(QStringLiteral(AGENDA_PROGRAM_DIR));
    EXPECT_EQ(player.Support(), TQtSoundPlayer::TSupport::Unavailable);
    EXPECT_FALSE(player.Busy());
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnusableSoundPlugin,
    testing::Values(UnusablePluginCase{"Missing", TPluginPlace::Nothing},
                    UnusablePluginCase{"AFolder", TPluginPlace::Folder},
                    UnusablePluginCase{"NotALibrary", TPluginPlace::NotALibrary},
                    UnusablePluginCase{"AnotherQtPlugin", TPluginPlace::AnotherQtPlugin},
                    UnusablePluginCase{"OnlyAVariantOfTheName", TPluginPlace::OnlyAVariantOfTheName},
                    UnusablePluginCase{"RelativePath", TPluginPlace::RelativePath}),
    [](const testing::TestParamInfo<UnusablePluginCase> &info) { return std::string(info.param.name); });

} // namespace
