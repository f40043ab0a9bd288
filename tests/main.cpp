#include <gtest/gtest.h>

#include <QApplication>

#include "gui/Splash.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The splash waits 0.4 seconds instead of 4 in a test run.
    orv::Splash::setTestRun(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
