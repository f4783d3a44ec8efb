// The main of the test executables that need no window: a QCoreApplication, so
// that processes, event loops and applicationDirPath work as in the programs.

#include "support/test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    agenda::test::PinEnvironment();
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
