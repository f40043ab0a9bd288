// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "gui/MainWindow.h"
#include "support/FakeAudio.h"
#include "support/FakeSpeech.h"

namespace orv::test {

// The window over a fake engine and a fake sound output, started up, with a
// document to read in its folder (not yet chosen).
class ReadingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        pdf = temp.path(QStringLiteral("book.pdf"));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        file.close();
        Platform platform = temp.platform();
        platform.audio = &audio;
        form = std::make_unique<MainWindow>(platform);
        form->startUp();
        temp.dialogs.messages.clear();
    }

    // The read button's caption as shown, without its mnemonic's "&".
    QString caption() const { return PlainCaption(form->controls().readButton->text()); }
    void click() { QTest::mouseClick(form->controls().readButton, Qt::LeftButton); }
    void showActive() {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QString status() const { return form->statusBar()->currentMessage(); }

    TempPlatform temp;
    FakeAudioOutput audio;
    QString pdf;
    std::unique_ptr<MainWindow> form;
};

}  // namespace orv::test
