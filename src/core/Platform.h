// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/Desktop.h"
#include "core/Dialogs.h"
#include "core/RandomSource.h"

namespace orv {

class SpeechEngine;
class AudioOutput;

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
    QString pronunciationsFile;  // the listener's pronunciation list; "" keeps none
    double splashSeconds = 4.0;  // how long the splash window stays
    // The helper tools' time limits are multiplied by this (tests shorten
    // them to see a hanging tool ended).
    double toolTimeScale = 1.0;
};

}  // namespace orv
