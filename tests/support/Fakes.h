#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <deque>
#include <functional>
#include <ostream>

#include "core/Platform.h"
#include "speech/SpeechEngine.h"

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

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
    explicit FakeRandom(int initial = 50) : value(initial) {}
    int between(int low, int high) override {
        lastLow = low;
        lastHigh = high;
        return value;
    }
    int value;
    int lastLow = 0;
    int lastHigh = 0;
};

// A speech engine with a fixed voice list. Each character becomes
// samplesPerChar samples of a square wave scaled by the volume, so tests can
// tell speech from silence without espeak-ng.
class FakeSpeechEngine : public SpeechEngine {
public:
    FakeSpeechEngine();
    QVector<VoiceInfo> voices() override { return voiceList; }
    void synthesize(const QString& text, const SynthesisParams& params,
                    const PcmSink& sink) override;

    QVector<VoiceInfo> voiceList;
    QStringList spoken;
    QVector<SynthesisParams> spokenWith;
    int samplesPerChar = 64;
    // Runs on the speaking thread before each text is synthesized.
    std::function<void()> beforeSynthesis;
};

// A program folder and a settings file of the test's own.
class TempPlatform {
public:
    TempPlatform();
    Platform platform();
    QString settingsFile() const { return dir.path() + QStringLiteral("/config/Pellucor.conf"); }
    QString programFolder() const { return dir.path() + QStringLiteral("/program"); }
    // Reads the settings file the way the program stores it.
    QString stored(const QString& key) const;
    bool hasStored(const QString& key) const;
    // Stores a value as an earlier run of the program would have.
    void store(const QString& key, const QString& value);

    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    FakeRandom random;
    FakeSpeechEngine speech;
};

}  // namespace orv::test
