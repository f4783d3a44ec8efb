// The window program as a window manager sees it: mapped, managed, closed by
// its keys.

#include "desktop/desktop_program.h"

using namespace agenda;
using namespace agenda::test;

namespace {

using WindowManager = DesktopProgram;

TEST_F(WindowManager, TheWindowIsManagedAndEscapeClosesIt)
{
    SeedSettings("TimeToClose=0\r\n");
    StartProgram();
    const quint32 window = WaitForWindow();
    ASSERT_NE(window, 0u) << "the main window was mapped";
    EXPECT_TRUE(desktop->Stacking().contains(window));
    ASSERT_TRUE(desktop->Keys(window, {QStringLiteral("Escape")}));
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
