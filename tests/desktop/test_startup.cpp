// Start-up as the user sees it on a desktop: the settings of a program folder
// whose ini/ cannot be written.

#include "desktop/desktop_program.h"

#include "platform/system_info.h"

#include <QFile>
#include <QFileInfo>

using namespace agenda;
using namespace agenda::test;

namespace {

using StartUpOnTheDesktop = DesktopProgram;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The user's settings file is in ini/, which was made read-only (by a
// read-only mount, which stops root too). The first start reads it and says,
// in one box, where the settings go from now on; its window closes by itself
// and saves them there. The next start opens without a word.
TEST_F(StartUpOnTheDesktop, AReadOnlyIniIsReadAndTheFirstStartSaysWhereTheSettingsGo)
{
    SeedSettings("TimeToClose=2\r\n");
    const QByteArray seeded = readAll(SettingsFile());
    const QString copy = dir.file(QStringLiteral("config/Velquor/Agenda/agenda_")) + platform::UserName().trimmed()
                         + QStringLiteral(".ini");
    const ReadOnlyFolder readOnly(ProgramFolder() + QStringLiteral("ini"));
    if (!readOnly.Active())
        GTEST_SKIP() << readOnly.Error().toStdString();

    StartProgram();
    const quint32 box = WaitForWindow(QStringLiteral("Information"));
    ASSERT_NE(box, 0u) << "the box saying where the settings go";
    EXPECT_EQ(readAll(copy), seeded) << "copied before the window opens";
    ASSERT_TRUE(desktop->Keys(box, {QStringLiteral("Return")}));
    EXPECT_NE(WaitForWindow(QStringLiteral("Agenda")), 0u) << "then the main window";
    ASSERT_EQ(WaitForEnd(), 0);
    const QByteArray saved = readAll(copy);
    EXPECT_TRUE(saved.contains("\r\nForecastDay=")) << "every key saved on closing: " << saved.toStdString();
    EXPECT_TRUE(saved.contains("TimeToClose=2"));
    EXPECT_TRUE(saved.contains("NomComplet1=Claire")) << "the user's own settings, not a first run's";
    EXPECT_EQ(readAll(SettingsFile()), seeded);

    // A box would be there before the window, and would hold the start.
    StartProgram();
    ASSERT_NE(WaitForWindow(QStringLiteral("Agenda")), 0u);
    for (const quint32 w : desktop->WindowsOf(agenda->processId()))
        EXPECT_FALSE(desktop->Title(w).contains(QStringLiteral("Information"))) << "no box the second time";
    EXPECT_EQ(WaitForEnd(), 0) << "the window closed by itself";
}

} // namespace
