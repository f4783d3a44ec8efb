// The main of the widget tests: a QApplication on Qt's offscreen platform, in
// the pinned zone and language.

#include "modal_helper.h"
#include "support/test_support.h"
#include "ui/common/plugins.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Runs before the result printer, so that a window waited for in vain shows
// among the failures of its own test.
class ModalWaitsEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo &) override { agenda::test::EndModalWaits(); }
};

} // namespace

int main(int argc, char *argv[])
{
    agenda::test::PinEnvironment();
    QApplication app(argc, argv);
    // Temporary folders are named after the application: no "_" in their paths,
    // which would make the agenda files read as shared ones.
    QApplication::setApplicationName(QStringLiteral("agenda-ui-tests"));
    // The tests run from their own folder: printing and the archive come from
    // the build's program folder, as the window takes them from its own.
    agenda::SetPluginFolder(QStringLiteral(AGENDA_PROGRAM_DIR "/lib"));
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners &listeners = testing::UnitTest::GetInstance()->listeners();
    testing::TestEventListener *printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new ModalWaitsEnd);
    if (printer)
        listeners.Append(printer);
    return RUN_ALL_TESTS();
}
