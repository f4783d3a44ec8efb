// The program's boxes and secondary windows as the window manager stacks
// them: each is transient for the window that opened it and lies above it,
// even above the main window that stays on top (StayOnTop=1, the default),
// and every one of them carries the program's icon.

#include "desktop/desktop_program.h"

#include "core/common/startup.h"

#include <QDate>
#include <QRegularExpression>

#include <ostream>

using namespace agenda;
using namespace agenda::test;

namespace {

// The program's icon in the sizes it draws; the window manager gives a window
// without one its own 48 × 48 picture.
const QList<int> kIconSides{16, 32, 48, 64, 128};

class DialogStacking : public DesktopProgram {
protected:
    // The window w is transient for (WM_TRANSIENT_FOR), 0 for none.
    quint32 transientFor(quint32 w) const
    {
        static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
        const QRegularExpressionMatch m =
            id.match(desktop->Property(w, QStringLiteral("WM_TRANSIENT_FOR")).value_or(QString()));
        return m.hasMatch() ? m.captured().toUInt(nullptr, 16) : 0;
    }
    // The sides of the icons the window carries (_NET_WM_ICON).
    QList<int> iconSides(quint32 w) const
    {
        static const QRegularExpression icon(QStringLiteral("Icon \\((\\d+) x \\d+\\)"));
        QList<int> sides;
        auto it = icon.globalMatch(desktop->Property(w, QStringLiteral("_NET_WM_ICON")).value_or(QString()));
        while (it.hasNext())
            sides << it.next().captured(1).toInt();
        std::sort(sides.begin(), sides.end());
        return sides;
    }
    // Whether a lies above b, both being on the screen.
    bool above(quint32 a, quint32 b) const
    {
        const QList<quint32> stacking = desktop->Stacking();
        return stacking.contains(b) && stacking.indexOf(a) > stacking.indexOf(b);
    }
    // The program's window titled exactly title, once it is mapped.
    quint32 waitForTitle(const QString &title) const
    {
        quint32 found = 0;
        TDesktopSession::WaitFor([&] {
            for (quint32 w : desktop->WindowsOf(agenda->processId()))
                if (desktop->Title(w) == title) {
                    found = w;
                    return true;
                }
            return false;
        });
        return found;
    }
    quint32 waitForMainWindow() const { return WaitForWindow(QStringLiteral("Agenda ") + CurrentVersion()); }
    bool onTop(quint32 w) const
    {
        return desktop->Property(w, QStringLiteral("_NET_WM_STATE"))
            .value_or(QString())
            .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
    }
};

// The refresh of a day with a D event shows its box while the main window
// stays on top: the box is the one the user sees and types into.
TEST_F(DialogStacking, TheDayDialogLiesAboveTheMainWindowThatStaysOnTop)
{
    SeedSettings("TimeToClose=0\r\n");
    const QDate today = QDate::currentDate();
    Write(DataFolder() + QStringLiteral("Agenda.txt"),
          "\"" + today.toString(QStringLiteral("dd")).toLatin1() + "\",\""
              + today.toString(QStringLiteral("MM")).toLatin1()
              + "\",\"????\",\"???\",\"???\",\"0\",\"D\",\"\",\"Dialogue du jour\",\"??\",\"??\",\"????\"\r\n");
    StartProgram();
    const quint32 main = waitForMainWindow();
    const quint32 box = waitForTitle(QStringLiteral("Agenda"));
    ASSERT_NE(main, 0u);
    ASSERT_NE(box, 0u) << "the CE JOUR box";
    EXPECT_TRUE(onTop(main));
    EXPECT_EQ(transientFor(box), main);
    EXPECT_TRUE(TDesktopSession::WaitFor([&] { return above(box, main); }, 5000)) << "the box lies above";
    EXPECT_TRUE(TDesktopSession::WaitFor([&] { return desktop->ActiveWindow() == box; }, 5000));
    EXPECT_EQ(iconSides(main), kIconSides);
    EXPECT_EQ(iconSides(box), kIconSides);

    ASSERT_TRUE(desktop->Keys(box, {QStringLiteral("Return")}));
    EXPECT_TRUE(TDesktopSession::WaitFor([&] { return !desktop->Stacking().contains(box); }, 5000));
    ASSERT_TRUE(desktop->Keys(main, {QStringLiteral("Escape")}));
    EXPECT_EQ(WaitForEnd(), 0);
}

struct SecondaryCase {
    const char *name;
    const char *keys; // on the main window; none: opened by the start-up
    const char *title;
};

// Failures name the row.
void PrintTo(const SecondaryCase &c, std::ostream *os)
{
    *os << c.name;
}

class SecondaryWindowStacking : public DialogStacking, public testing::WithParamInterface<SecondaryCase> {};

// Each belongs to the main window, and lies above it when it stays on the
// screen (the wizard, the version history); the others hide it meanwhile.
TEST_P(SecondaryWindowStacking, BelongsToTheMainWindow)
{
    SeedSettings("TimeToClose=0\r\n");
    const bool atStart = !*GetParam().keys;
    if (atStart)
        Write(StoreFile(), "[Agenda]\r\nLastCheck=01/01/2020\r\nVersion=0.9.0\r\n");
    StartProgram();
    quint32 main = 0;
    if (!atStart) {
        main = waitForMainWindow();
        ASSERT_NE(main, 0u);
        ASSERT_TRUE(desktop->Keys(main, {QString::fromLatin1(GetParam().keys)}));
    }
    const quint32 window = waitForTitle(QString::fromUtf8(GetParam().title));
    ASSERT_NE(window, 0u) << GetParam().title;
    const quint32 owner = transientFor(window);
    // At start-up the main window is not on the screen yet.
    EXPECT_EQ(desktop->Title(owner), QStringLiteral("Agenda ") + CurrentVersion());
    if (main) {
        EXPECT_EQ(owner, main);
    }
    if (desktop->Stacking().contains(owner)) {
        EXPECT_TRUE(onTop(owner));
        EXPECT_TRUE(TDesktopSession::WaitFor([&] { return above(window, owner); }, 5000)) << "it lies above";
    }
    EXPECT_EQ(iconSides(window), kIconSides);
}

INSTANTIATE_TEST_SUITE_P(Windows, SecondaryWindowStacking,
                         testing::Values(SecondaryCase{"Preferences", "ctrl+p", "Configuration d'AGENDA"},
                                         SecondaryCase{"Editor", "ctrl+n", "Configuration des événements"},
                                         SecondaryCase{"Wizard", "ctrl+w", "Assistant Ajout d'un événement"},
                                         SecondaryCase{"Search", "ctrl+f", "Recherche d'un événement"},
                                         SecondaryCase{"VersionHistory", "", "Historique des versions"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
