// The main window's start-up with its own windows first: the preferences
// asking for a birth date, then the version history after an update. The
// window is shown once, after both.

#include "window_fixture.h"

#include "modal_helper.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/dialogs/form_version.h"

#include <QEvent>

namespace agenda::test {
namespace {

// Counts the main window's showings.
class ShowCounter : public QObject {
public:
    ShowCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~ShowCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TFormAgenda *>(watched))
            ++shown;
        return false;
    }
};

using WindowStart = WindowTest;

TEST_F(WindowStart, ShownOnceAfterThePreferencesAndTheVersionHistory)
{
    params.AstroBio.Sujet[0].DateNaiss = TDateTime();
    params.Version = QStringLiteral("0.9");
    params.General.KeepWindowPos = true;
    params.left = 40;
    params.top = 30;
    ShowCounter counter;
    // OK takes the birth date the preferences offer, and calls for the
    // settings to be applied.
    WhenShown<TFormParametre>([](TFormParametre &w) { w.accept(); });
    bool shownBehind = true;
    int showingsBefore = -1;
    WhenShown<TFormVersion>([&](TFormVersion &w) {
        shownBehind = window->isVisible();
        showingsBefore = counter.shown;
        w.accept();
    });
    open(at(10, 15, 30), DefaultFormParts());
    EXPECT_FALSE(shownBehind) << "the version history opens over a hidden window";
    EXPECT_EQ(showingsBefore, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(counter.shown, 1);
    EXPECT_EQ(window->pos(), QPoint(40, 30));
}

} // namespace
} // namespace agenda::test
