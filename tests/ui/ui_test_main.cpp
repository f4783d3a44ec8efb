// The main of the widget tests: a QApplication on Qt's offscreen platform, in
// the pinned zone and language.

#include "support/test_support.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    agenda::test::PinEnvironment();
    QApplication app(argc, argv);
    // Temporary folders are named after the application: no "_" in their paths,
    // which would make the agenda files read as shared ones.
    QApplication::setApplicationName(QStringLiteral("agenda-ui-tests"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
