// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSlider;

namespace orv {

// The controls a reading looks at: the document's path, the box it shows
// the sentence heard in (and whose cursor or selection says what to read),
// and the voice, volume and rate it starts with.
struct ReadingControls {
    QLineEdit* pathEdit = nullptr;
    QPlainTextEdit* textBox = nullptr;
    QComboBox* voiceList = nullptr;
    QSlider* volumeSlider = nullptr;
    QSlider* rateSlider = nullptr;
};

}  // namespace orv
