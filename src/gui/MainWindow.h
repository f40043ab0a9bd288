// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QMainWindow>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

#include "core/Platform.h"
#include "core/Settings.h"
#include "gui/WindowControls.h"

namespace orv {

class Voice;
class Splash;
class Statements;
class ReadingController;
class BookNavigator;
class PdfTextJob;
class SavingController;
struct HeardMark;
struct PdfText;

// Mouse pointer codes of the window.
namespace pointer {
inline constexpr int Default = 0;
inline constexpr int Hourglass = 11;
inline constexpr int Custom = 99;
}  // namespace pointer

// The read button's captions; "&" marks the letter that presses it with Alt.
namespace readCaption {
inline constexpr char Start[] = "Start &Reading";
inline constexpr char Pause[] = "&Pause";
inline constexpr char Resume[] = "&Resume";
}  // namespace readCaption

// What the status bar says about a reading.
namespace readingStatus {
inline constexpr char Reading[] = "Reading\u2026";
inline constexpr char Paused[] = "Paused";
// A paused reading moved to another sentence: "Paused at: <its opening>".
inline constexpr char PausedAt[] = "Paused at: %1";
inline constexpr char Finished[] = "Finished reading";
// Another text, Clear Text or Escape after an edit ended a reading.
inline constexpr char Stopped[] = "Stopped reading";
inline constexpr char NoDocument[] =
    "Choose a document first: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text";
// A jump to a chapter landed: "Chapter: <its title>".
inline constexpr char Chapter[] = "Chapter: %1";
inline constexpr char LastChapter[] = "This is the last chapter";
inline constexpr char NoChapters[] = "This text has no chapters";
inline constexpr char Top[] = "Top of the text";
// The document was opened at the place last heard in it.
inline constexpr char ContinuingAt[] = "Continuing at: %1";
inline constexpr char ContinuingInChapter[] = "Continuing at: %1 (%2)";
inline constexpr char PlaceNotKept[] = "The place in the document could not be kept: %1";
}  // namespace readingStatus

// What the status bar says about the document.
namespace documentStatus {
// The document to open at start-up is not there.
inline constexpr char Missing[] = "The document %1 was not found";
}  // namespace documentStatus

// What the window says of the document it reads, of every kind it reads.
namespace documentText {
inline constexpr char Kinds[] = "PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text";
inline constexpr char PathName[] = "Document file path";
inline constexpr char PathDescription[] = "The document to read: %1";
inline constexpr char Placeholder[] = "Choose a document to read: %1";
inline constexpr char ChooseDescription[] = "Choose the document to read: %1 (Ctrl+O)";
inline constexpr char ClearDescription[] = "Clear the text and the document file path";
inline constexpr char HelpDescription[] =
    "What this program reads, saves and keeps, and its keys (F1)";
}  // namespace documentText

// What the window says of a save.
namespace savingText {
inline constexpr char ProgressName[] = "Save progress";
// On the bar: its share done, and the time left once there is an estimate.
inline constexpr char BarDone[] = "%p% done";
inline constexpr char BarDoneAndLeft[] = "%p% done, %1";
inline constexpr char TakingOut[] = "Saving %1: taking out the text";
// "Saving book.pdf: part 2 of 5, 40% done, about 3 minutes left".
inline constexpr char Part[] = "Saving %1: part %2 of %3, %4% done";
inline constexpr char Stopping[] = "Stopping the save...";
// The status that stays after a save: how many files went where.
inline constexpr char Saved[] = "Saved %1 in %2";
inline constexpr char Stopped[] = "Saving was stopped; %1 kept";
inline constexpr char StoppedIn[] = "Saving was stopped; %1 kept in %2";
inline constexpr char NothingSaved[] = "Nothing was saved";
inline constexpr char OneFile[] = "1 MP3 file";
inline constexpr char Files[] = "%1 MP3 files";
inline constexpr char NoFiles[] = "no MP3 files";
// The window is closed while a save runs.
inline constexpr char CloseQuestion[] = "A save is under way. Stop it and close?";
inline constexpr char CloseKeeps[] = "Finished and kept: %1.";
inline constexpr char CloseKeepsMore[] = "Finished and kept: %1, and %2 more.";
inline constexpr char CloseKeepsNone[] = "No MP3 file is finished yet.";
}  // namespace savingText

// A caption as it is shown and spoken: without the "&" of its mnemonic.
QString PlainCaption(const QString& caption);

// The main window. It owns its controls and the voice that lists the
// voices; beside it work the reading (ReadingController) and the save
// (SavingController), and jobs below it take the document's text out. The
// commands live by concern: DocumentCommands.cpp (the PDF and the text),
// SavingCommands.cpp (the save's controls and the output folder),
// MainWindow.cpp (start-up and the voice controls), and WindowHabits.cpp
// (the keys, the status line, dropped files and the window's size).
class MainWindow : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(int mousePointer READ mousePointer WRITE setMousePointer)
    // Beside the window, working on its controls and its state.
    friend class ReadingController;
    friend class SavingController;
    friend class BookNavigator;

public:
    explicit MainWindow(const Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Places and skins the window, shows the splash, lists the voices,
    // restores every control from the settings and opens the document.
    // Returns at once: with a splash, what follows it comes once the splash
    // is gone; startedUp() says when all is done.
    void startUp();
    bool isStartingUp() const { return startingUp_; }
    // The window goes: the voices stop.
    void releaseVoices();

    // What a change of each control stores.
    void pdfPathChanged();
    void outputFolderChanged();
    void voiceChosen();
    void volumeChanged();
    void rateChanged();
    void textChanged();
    // Stores the choice and shows the document's text the new way.
    void tidyChanged();
    void chapterFilesChanged();

    // The commands of the buttons.
    void choosePdf();
    void toggleReading();
    void showHelp();
    void loadTextFile();
    void saveTextFile();
    void clearText();
    void loadSamples();
    void saveAsMp3();
    void chooseOutputFolder();
    bool isSaving() const;
    // The document's text is being taken out; the box gets it when it comes.
    bool isTakingOutText() const;
    // Stops the save under way (the Cancel button, Escape); its finished
    // MP3 files stay.
    void stopSaving();

    // Move a reading, playing or paused, to the next or the previous
    // sentence of the text it reads.
    void nextSentence();
    void previousSentence();
    // Opens a PDF as the PDF button does with the file it was given, and
    // loads a text file as "Load Text From Text File" does.
    void openPdf(const QString& path);
    void loadTextFrom(const QString& path);
    // Says something in the status bar; a screen reader hears it at once
    // when announced, and finds it in the status bar either way.
    enum class Announce { Yes, No };
    void showStatus(const QString& text, Announce announce = Announce::Yes);

    static QString HelpText();
    // What follows the help text: the keys, and what the program reads,
    // saves and keeps (and where).
    QString HelpBeyond() const;
    static QString SamplesQuestion();

    // The splash window, made by start-up when it first shows it.
    Splash* splash() const { return splash_; }
    // A document to open at start-up in place of the one remembered.
    void setDocumentToOpen(const QString& path) { documentToOpen_ = path; }

    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int code);
    bool hasCustomCursor() const { return handCursor_.has_value(); }

    // The selected voice, -1 when none; setting it throws Failure for an
    // index outside -1..count-1.
    int voiceIndex() const;
    void setVoiceIndex(int index);
    // Throws Failure for a value outside the slider's range.
    static void setSliderValue(QSlider* slider, int value);

    const Platform& platform() const { return platform_; }
    // The controls, for what looks at them from outside (tests, tools).
    const WindowControls& controls() const { return ui_; }
    SettingsStore& settings() { return settings_; }
    Dialogs& dialogs() const { return *platform_.dialogs; }

    // The file dialog's state, kept from one command to the next.
    FileDialogState fileDialog;

    // Lists the installed voices; made at start-up.
    Voice* voiceLister() const { return voiceLister_.get(); }
    // The reading beside the window.
    ReadingController& reading() { return *reading_; }
    // The chapters of the text in the box, and the moves between them.
    BookNavigator& book() { return *book_; }

signals:
    // Start-up is done: the window may show.
    void startedUp();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void buildSaveControls();
    void connectControls();
    void setUpKeys();
    void focusFirstControl();
    void buildAnnouncer();
    void announceStatus(const QString& text);
    // Handles a drag or drop of files onto a control; true when it did.
    bool takeDroppedFiles(QObject* target, QEvent* event);
    void restoreWindowSize();
    void rememberWindowSize();
    void loadHandCursor(const QString& path);
    // A document that cannot be read is reported in a box, or, when the
    // user did not ask for it just now, in the status bar.
    enum class Failed { InBox, InStatus };
    // Starts taking out the document's text, which goes into the text box
    // when it comes. The command that asked (its locator) shows the
    // hourglass meanwhile and numbers the steps that end it: showLine puts
    // the text in the box (a document that could not be read is reported
    // there), pointerLine brings the pointer back. then runs afterwards,
    // unless a newer extraction took the place of this one.
    struct TextRequest {
        const char* locator = nullptr;
        int showLine = 0;
        int pointerLine = 0;
        std::function<void()> then;
        Failed failed = Failed::InBox;
    };
    void showDocumentText(const QString& pdfPath, TextRequest request);
    void documentTextCame(const PdfText& pdf);
    // The next pages of the document came: the box shows them at once.
    void documentPagesCame(const QString& text);
    // Takes out the text of the samples one after the other, then asks
    // whether to open their folder.
    void loadNextSample(QStringList files);
    // The tidy box is for paged documents: it is offered unless the
    // document at path is known to be of another kind, and then says why.
    void offerTidyFor(const QString& path);
    void onMouseMove(QObject* watched);
    // Start-up after the splash: the voices, the controls, the document.
    void finishStartUp();

    Platform platform_;
    SettingsStore settings_;
    WindowControls ui_;
    bool announceNextStatus_ = true;
    int mousePointer_ = pointer::Default;
    std::optional<QCursor> handCursor_;
    QSet<QWidget*> pointerZones_;  // controls with a pointer rule of their own
    bool voicesReleased_ = false;
    bool closing_ = false;     // the window was closed: commands stop
    bool startingUp_ = false;  // the splash shows; start-up goes on after it
    Splash* splash_ = nullptr;
    std::optional<QString> documentToOpen_;
    std::unique_ptr<Voice> voiceLister_;
    std::unique_ptr<ReadingController> reading_;
    PdfTextJob* extraction_ = nullptr;  // takes out the document's text
    std::unique_ptr<SavingController> saving_;
    std::unique_ptr<BookNavigator> book_;
    TextRequest textRequest_;      // of the extraction under way
    bool pagesShown_ = false;      // the box shows its first pages
    bool wholeFirst_ = false;      // the box waits for the whole text
    bool appendingPages_ = false;  // its next pages go in: no edit
    QString tidyTip_;              // the tidy box's tip while it is offered
};

}  // namespace orv
