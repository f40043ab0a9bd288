#pragma once

#include <QCursor>
#include <QMainWindow>
#include <QSet>
#include <memory>
#include <optional>

#include "app/Platform.h"
#include "app/Settings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace orv {

class SpVoice;
class Splash;

// Mouse pointer codes of the window.
namespace pointer {
inline constexpr int Default = 0;
inline constexpr int Hourglass = 11;
inline constexpr int Custom = 99;
}  // namespace pointer

// The main window. It owns the controls and the two voice objects; each
// control's event runs a handler named after the control and the event. The
// handlers' bodies live with their subsystems.
class Form1 : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(int mousePointer READ mousePointer WRITE setMousePointer)

public:
    explicit Form1(const Platform& platform, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up: places and skins the window, lists the voices and restores
    // every control from the settings.
    void Form_Load();
    // The window is asked to close: releases the reading voice.
    void Form_QueryUnload();
    void Form_Unload();

    // Change handlers.
    void Text1_Change();
    void Text3_Change();
    void Combo1_Click();
    void Slider1_Change();
    void Slider2_Change();

    // Audio export (src/export/).
    void PushButton8_Click();  // save the document as MP3 files
    void PushButton9_Click();  // choose the output folder
    bool isSaving() const { return saving_; }

    // Document import: choosing the PDF and the text commands
    // (src/import/PdfText.cpp, src/import/TextCommands.cpp).
    void PushButton1_Click();  // select a PDF and show its text
    void PushButton3_Click();  // help
    void PushButton4_Click();  // load text from a text file
    void PushButton5_Click();  // save the text to a text file
    void PushButton6_Click();  // clear the text and the PDF path
    void PushButton7_Click();  // load the sample documents
    static QString HelpText();
    static QString SamplesQuestion();
    void wireImport();  // connects the buttons above

    // Splash window and the document named on the command line.
    // The splash window, made by start-up when it first shows it.
    Splash* splash() const { return splash_; }
    // A document to open at start-up in place of the one remembered.
    void setDocumentToOpen(const QString& path) { documentToOpen_ = path; }

    // Reading aloud (src/speech/ReadAloud.cpp).
    void PushButton2_Click();
    void Text2_Change();
    void wireSpeech();

    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int code);
    bool hasCustomCursor() const { return handCursor_.has_value(); }

    // The selected voice, -1 when none; setting it throws Failure for an
    // index outside -1..count-1.
    int comboListIndex() const;
    void setComboListIndex(int index);
    // Throws Failure for a value outside the slider's range.
    static void setSliderValue(QSlider* slider, int value);

    const Platform& platform() const { return platform_; }
    SettingsStore& settings() { return settings_; }
    Dialogs& dialogs() const { return *platform_.dialogs; }

    // Controls, named as the program's handlers name them.
    QGroupBox* Frame1 = nullptr;  // "Volume Control"
    QGroupBox* Frame2 = nullptr;  // "Voice Used"
    QGroupBox* Frame3 = nullptr;  // "PDF File"
    QGroupBox* Frame4 = nullptr;  // "Speed of Speech"
    QGroupBox* Frame5 = nullptr;  // "Text To Read"
    QGroupBox* Frame6 = nullptr;  // "Save MP3 File(s) To This Folder"
    QLineEdit* Text1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* PushButton5 = nullptr;
    QPushButton* PushButton6 = nullptr;
    QPushButton* PushButton7 = nullptr;
    QPushButton* PushButton8 = nullptr;
    QPushButton* PushButton9 = nullptr;
    QComboBox* Combo1 = nullptr;
    QSlider* Slider1 = nullptr;
    QSlider* Slider2 = nullptr;
    QLabel* lblVolume = nullptr;
    QLabel* lblSpeed = nullptr;
    QLabel* Label2 = nullptr;  // "Min."
    QLabel* Label3 = nullptr;  // "Max."
    QLabel* Label5 = nullptr;  // "Fast"
    QLabel* Label6 = nullptr;  // "Slow"

    // The shared file dialog's remembered state.
    FileDialogState CommonDialog1;

    // The voice object that lists the installed voices, created at start-up.
    std::unique_ptr<SpVoice> EnumVoice;
    // The voice object that speaks; empty until a reading starts.
    std::unique_ptr<SpVoice> Voice;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void wireHandlers();
    void wireExport();
    void loadHandCursor(const QString& path);
    void onMouseMove(QObject* watched);

    Platform platform_;
    SettingsStore settings_;
    int mousePointer_ = pointer::Default;
    std::optional<QCursor> handCursor_;
    QSet<QWidget*> pointerZones_;  // controls with a pointer rule of their own
    bool unloaded_ = false;
    bool saving_ = false;          // a save is under way
    bool closeAfterSave_ = false;  // the window was asked to close during it
    Splash* splash_ = nullptr;
    std::optional<QString> documentToOpen_;
};

}  // namespace orv
