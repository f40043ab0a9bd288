// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QWidget;

namespace orv {

// The main window's controls. The window makes and owns them; what works
// beside it (the reading and the save) reaches them here.
struct WindowControls {
    QGroupBox* pdfFrame = nullptr;
    QGroupBox* textFrame = nullptr;
    QGroupBox* voiceFrame = nullptr;
    QGroupBox* volumeFrame = nullptr;
    QGroupBox* rateFrame = nullptr;
    QGroupBox* outputFrame = nullptr;
    QLineEdit* pdfPathEdit = nullptr;
    QCheckBox* tidyCheck = nullptr;
    QPlainTextEdit* textEdit = nullptr;
    QLabel* chapterLabel = nullptr;
    QComboBox* chapterList = nullptr;  // the chapters of the text, under it
    QCheckBox* chapterFilesCheck = nullptr;
    QLabel* saveFormatLabel = nullptr;
    QComboBox* saveFormatList = nullptr;  // MP3, M4B or Opus, beside the save button
    QLineEdit* outputFolderEdit = nullptr;
    QPushButton* choosePdfButton = nullptr;
    QPushButton* readButton = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* loadTextButton = nullptr;
    QPushButton* saveTextButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* samplesButton = nullptr;
    QPushButton* saveMp3Button = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* cancelSaveButton = nullptr;  // in the status bar, shown while saving
    QProgressBar* saveProgress = nullptr;     // beside it, while saving
    // A notification without size that appears with each announced status:
    // a screen reader speaks a notification as it appears, wherever the
    // focus is, and a status bar's changes only when asked.
    QWidget* announcer = nullptr;
    QComboBox* voiceList = nullptr;
    QSlider* volumeSlider = nullptr;
    QSlider* rateSlider = nullptr;
    QLabel* volumeLabel = nullptr;
    QLabel* rateLabel = nullptr;
    QLabel* volumeMinLabel = nullptr;
    QLabel* volumeMaxLabel = nullptr;
    QLabel* rateFastLabel = nullptr;
    QLabel* rateSlowLabel = nullptr;
    // How a listener hears the text: notes, the sleep timer, pronunciations.
    QLabel* notesLabel = nullptr;
    QComboBox* notesList = nullptr;  // skip notes, read them at the chapter's end or in place
    QLabel* sleepLabel = nullptr;
    QComboBox* sleepList = nullptr;  // off, 15 to 90 minutes, or the end of the chapter
    QPushButton* pronunciationsButton = nullptr;
};

}  // namespace orv
