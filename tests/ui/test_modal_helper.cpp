// The widget tests' own way of answering modal windows: a window that does not
// show fails the test instead of leaving it hanging in another window's loop.

#include "modal_helper.h"

#include <QColorDialog>
#include <QDialog>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace agenda::test {
namespace {

TEST(ModalHelper, AnotherWindowInPlaceOfTheOneAwaitedFailsTheTestAndIsClosed)
{
    bool answered = false;
    WhenShown<QColorDialog>(
        [&](QColorDialog &d) {
            answered = true;
            d.reject();
        },
        100);
    QDialog other;
    other.setWindowTitle(QStringLiteral("Autre"));
    EXPECT_NONFATAL_FAILURE(other.exec(), "no QColorDialog showed within 100 ms; QDialog \"Autre\" is open instead");
    EXPECT_FALSE(answered);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST(ModalHelper, AWindowAwaitedInVainFailsItsTestAndIsDropped)
{
    bool answered = false;
    WhenShown<QDialog>([&](QDialog &d) {
        answered = true;
        d.reject();
    });
    EXPECT_NONFATAL_FAILURE(EndModalWaits(), "the QDialog window the test waited for did not open");
    // Dropped: a window of that type opened now is not answered by it.
    QDialog later;
    WhenShown<QDialog>([&](QDialog &d) { d.accept(); });
    EXPECT_EQ(later.exec(), QDialog::Accepted);
    EXPECT_FALSE(answered);
}

} // namespace
} // namespace agenda::test
