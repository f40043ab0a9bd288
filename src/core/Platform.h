// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace orv {

class SpeechEngine;
class AudioOutput;

// The state the shared file dialog keeps between commands: each command sets
// only some of these, the rest stay as the last command left them.
struct FileDialogState {
    QString fileName;
    QString title;
    QString filter;  // "Name (*.ext)|*.ext|..." entries separated by '|'
};

// Every box and dialog the program shows goes through here, so tests can
// answer them and the command line can print them.
class Dialogs {
public:
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Warning };
    enum class Answer { Ok, Yes, No };

    virtual ~Dialogs() = default;
    // Texts may hold CR LF and lone CR; a real box shows both as line breaks.
    virtual Answer message(const QString& text, const QString& title, Buttons buttons,
                           Icon icon) = 0;
    // The chosen path, or "" when the user cancelled. Saving replaces an
    // existing file without asking: the text commands say so themselves.
    virtual QString openFile(const FileDialogState& state) = 0;
    virtual QString saveFile(const FileDialogState& state) = 0;
    // A file-system folder without trailing separator (except "/"), or "".
    virtual QString browseForFolder(const QString& title) = 0;
};

// The desktop the program runs on.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    // The user's desktop folder without trailing separator, or "" when the
    // platform cannot tell.
    virtual QString desktopFolder() = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from low to high, both included.
    virtual int between(int low, int high) = 0;
};

// The user's desktop folder with a trailing "/". Throws Failure when the
// platform cannot tell where it is.
QString DesktopFolder(Desktop& desktop);

// The platform services the window and its commands use. main() fills it
// with the real ones; tests fill it with fakes or real parts as they need.
struct Platform {
    Dialogs* dialogs = nullptr;
    Desktop* desktop = nullptr;
    SpeechEngine* speech = nullptr;
    AudioOutput* audio = nullptr;
    RandomSource* random = nullptr;
    QString programFolder;       // without trailing "/"
    QString settingsFile;        // the INI file that holds the settings
    QString placesFile;          // the file that keeps the listener's places; "" keeps none
    double splashSeconds = 4.0;  // how long the splash window stays
    // The helper tools' time limits are multiplied by this (tests shorten
    // them to see a hanging tool ended).
    double toolTimeScale = 1.0;
};

}  // namespace orv
