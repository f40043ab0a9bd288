// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every test program. ORVALEN_TEST_APPLICATION picks the
// application object the layer under test needs: 0 QCoreApplication,
// 1 QGuiApplication, 2 QApplication.

#include <gtest/gtest.h>

#include "core/StopSignal.h"

#if ORVALEN_TEST_APPLICATION == 2
#include <QApplication>
using TestApplication = QApplication;
#elif ORVALEN_TEST_APPLICATION == 1
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    // Windows, pictures and PDFs are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program and the tools the tests start speak English, whatever the
    // tester's language; a test wanting another sets it.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    // Started as the program is: tools' exit codes can be learnt.
    orv::ResetChildSignal();
    int status = 0;
    {
        TestApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    // The way the program itself ends.
    orv::EndProcess(status);
}
