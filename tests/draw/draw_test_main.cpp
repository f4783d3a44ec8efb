// The main of the painting tests: a QGuiApplication on Qt's offscreen platform,
// which text and pixmaps need, and no widget at all.

#include "support/test_support.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    agenda::test::PinEnvironment();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
