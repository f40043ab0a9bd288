// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <deque>

#include "core/Platform.h"
#include "support/Printing.h"

namespace orv::test {

// Records every box and dialog; answers from queues the test fills.
class FakeDialogs : public Dialogs {
public:
    struct Message {
        QString text;
        QString title;
        Buttons buttons;
        Icon icon;
    };

    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    QString openFile(const FileDialogState& state) override;
    QString saveFile(const FileDialogState& state) override;
    QString browseForFolder(const QString& title) override;

    // The error reports among the messages.
    QVector<Message> errors() const;
    // The text of the last message, "" when there was none.
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

    QVector<Message> messages;
    std::deque<Answer> answers;         // for Yes/No boxes; "No" when empty
    std::deque<QString> fileAnswers;    // for open/save dialogs; "" (cancel) when empty
    std::deque<QString> folderAnswers;  // for the folder browser; "" when empty
    QVector<FileDialogState> fileDialogs;
    QStringList folderTitles;
};

class FakeDesktop : public Desktop {
public:
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QString desktopFolder() override { return desktop; }

    QVector<QUrl> opened;
    QString desktop = QStringLiteral("/home/reader/Desktop");
};

class FakeRandom : public RandomSource {
public:
    int between(int low, int high) override {
        lastLow = low;
        lastHigh = high;
        return value;
    }
    int value = 50;
    int lastLow = 0;
    int lastHigh = 0;
};

// A program folder and a settings file of the test's own, with fake dialogs
// and desktop. The splash stays 0.4 seconds instead of 4.
class TempProgram {
public:
    TempProgram();
    Platform platform();
    QString settingsFile() const { return dir.path() + QStringLiteral("/config/Pellucor.conf"); }
    QString programFolder() const { return dir.path() + QStringLiteral("/program"); }
    QString pronunciationsFile() const {
        return dir.path() + QStringLiteral("/config/orvalen/pronunciations.txt");
    }
    // A path in the test's own folder.
    QString path(const QString& name) const { return dir.filePath(name); }
    // Reads the settings file the way the program stores it.
    QString stored(const QString& key) const;
    bool hasStored(const QString& key) const;
    // Stores a value as an earlier run of the program would have.
    void store(const QString& key, const QString& value);

    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    FakeRandom random;
};

}  // namespace orv::test
