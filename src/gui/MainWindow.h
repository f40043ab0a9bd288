// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBoxLayout>
#include <QCursor>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "core/Platform.h"
#include "core/Settings.h"
#include "document/Book.h"
#include "document/DocumentKind.h"
#include "export/AudioFormat.h"
#include "gui/MousePointer.h"
#include "gui/ReadingTexts.h"
#include "gui/SavingTexts.h"
#include "gui/SavingView.h"
#include "gui/WindowControls.h"
#include "gui/WindowHost.h"
#include "speech/Pronunciations.h"

namespace orv {

class BookLoader;
class BookModel;
class BookNavigator;
class PronunciationsDialog;
class ReadingController;
class SavingController;
class SleepControl;
class Splash;
class Statements;
class TextBoxBinding;
class Voice;
class WhereAmI;
struct Book;
struct BookFailure;

// What the status bar says about the document.
namespace documentStatus {
// The document to open at start-up is not there.
inline constexpr char Missing[] = QT_TRANSLATE_NOOP("Orvalen", "The document %1 was not found");
}  // namespace documentStatus

// What the window says of the document it reads, of every kind it reads.
namespace documentText {
// Translated where the window shows them (context "Orvalen").
inline constexpr char Kinds[] =
    QT_TRANSLATE_NOOP("Orvalen", "PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text");
inline constexpr char PathName[] = QT_TRANSLATE_NOOP("Orvalen", "Document file path");
inline constexpr char PathDescription[] = QT_TRANSLATE_NOOP("Orvalen", "The document to read: %1");
inline constexpr char Placeholder[] = QT_TRANSLATE_NOOP("Orvalen", "Choose a document to read: %1");
inline constexpr char ChooseDescription[] =
    QT_TRANSLATE_NOOP("Orvalen", "Choose the document to read: %1 (Ctrl+O)");
inline constexpr char ClearDescription[] =
    QT_TRANSLATE_NOOP("Orvalen", "Clear the text and the document file path");
inline constexpr char HelpDescription[] =
    QT_TRANSLATE_NOOP("Orvalen", "What this program reads, saves and keeps, and its keys (F1)");
}  // namespace documentText

// A caption as it is shown and spoken: without the "&" of its mnemonic.
QString PlainCaption(const QString& caption);

// The main window. It owns its controls and the voice that lists the
// voices. The book it shows lives in a model below the controls
// (BookModel), which the text box shows and edits; beside it work the
// reading (ReadingController), the chapters and the place (BookNavigator)
// and the save (SavingController), each through the window's small
// interfaces (WindowHost, SavingView); a BookLoader below loads the
// document, whatever its kind, into the book. The commands live by concern: DocumentCommands.cpp
// (the document and the text), SavingCommands.cpp (the save's controls and the output folder),
// MainWindow.cpp (start-up and the voice controls), WindowLayout.cpp (the
// controls and their places) and WindowHabits.cpp (the keys, the status
// line, dropped files and the window's size).
class MainWindow : public QMainWindow, public WindowHost, public SavingView {
    Q_OBJECT
    Q_PROPERTY(int mousePointer READ mousePointer WRITE setMousePointer)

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
    // The text changed: the read button starts a new reading (the book
    // model tells the reading of every edit by itself).
    void textChanged();
    // Stores the choice and shows the document's text the new way.
    void tidyChanged();
    void notesChosen();
    // The notes choice the list shows.
    NotesChoice notesChoice() const;
    void chapterFilesChanged();
    // Stores the format chosen for saves and says it.
    void saveFormatChosen();
    // The format the save button saves in.
    AudioFormat saveFormat() const;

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
    // The pronunciations button: the listener's list in its dialog, which
    // replaces the list readings and saves apply once it is kept.
    void editPronunciations();
    bool isSaving() const;
    // The document is being loaded; the box gets its text as it comes.
    bool isTakingOutText() const;
    // Stops the save under way (the Cancel button, Escape); its finished
    // files stay.
    void stopSaving();

    // Move a reading, playing or paused, to the next or the previous
    // sentence of the text it reads.
    void nextSentence();
    void previousSentence();
    // Says where the reading (or the cursor) is in the book, and the time
    // heard and left of the chapter and of the book, and what is left of a
    // sleep timer set (Ctrl+I).
    void sayWhere();
    QString whereReport();
    // Opens a PDF as the PDF button does with the file it was given, and
    // loads a text file as "Load Text From Text File" does.
    void openPdf(const QString& path);
    void loadTextFrom(const QString& path);
    // Says something in the status bar; a screen reader hears it at once
    // when announced, and finds it in the status bar either way.
    void showStatus(const QString& text, Announce announce = Announce::Yes) override;
    void clearStatus() override;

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
    void setMousePointer(int code) override;
    bool hasCustomCursor() const { return handCursor_.has_value(); }

    // The selected voice, -1 when none; setting it throws Failure for an
    // index outside -1..count-1.
    int voiceIndex() const;
    void setVoiceIndex(int index);
    // Throws Failure for a value outside the slider's range.
    static void setSliderValue(QSlider* slider, int value);

    const Platform& platform() const override { return platform_; }
    // The controls, for what looks at them from outside (tests, tools).
    const WindowControls& controls() const { return ui_; }
    SettingsStore& settings() { return settings_; }
    Dialogs& dialogs() const override { return *platform_.dialogs; }
    const bool* closing() const override { return &closing_; }

    // The file dialog's state, kept from one command to the next.
    FileDialogState fileDialog;

    // Lists the installed voices; made at start-up.
    Voice* voiceLister() const override { return voiceLister_.get(); }
    // The book the window shows: the document, its text, pages and chapters.
    BookModel& bookModel() { return *bookModel_; }
    // The reading beside the window.
    ReadingController& reading() { return *reading_; }
    // The chapters of the book, and the moves between them.
    BookNavigator& book() { return *book_; }
    // The sleep timer list and its timer.
    SleepControl& sleep() { return *sleep_; }
    // What readings and saves apply: the listener's entries, then those of
    // the chosen voice's language.
    const std::shared_ptr<const PronunciationList>& pronunciations() const {
        return pronunciations_;
    }
    // The pronunciations dialog while it is open, else null.
    PronunciationsDialog* pronunciationsDialog() const;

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
    // What a save takes from the controls, and the save's own controls.
    SaveAudioRequest saveRequest() const override;
    void showSaveControls(bool saving) override;
    QProgressBar* saveProgress() const override { return ui_.saveProgress; }
    void closeWindow() override { close(); }

    void buildControls();
    QWidget* buildDocumentControls();
    QWidget* buildTextControls();
    QLayout* buildVoiceControls();
    // Notes and the sleep timer, in the row of the chapters; makes the
    // pronunciations button too.
    void buildListeningControls(QHBoxLayout* row);
    QWidget* buildOutputControls();
    QWidget* buildReadButton();
    // The pointer follows the mouse over the controls.
    void trackPointer(QWidget* central);
    void buildSaveControls();
    void makeWorkers();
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
    // Starts loading the document, whose text goes into the text box as it
    // comes. The command that asked (its locator) shows the hourglass
    // meanwhile and numbers the steps that end it: showLine puts the book in
    // the box (a document that could not be read is reported there),
    // pointerLine brings the pointer back. then runs afterwards, unless a
    // newer load took the place of this one.
    struct TextRequest {
        const char* locator = nullptr;
        int showLine = 0;
        int pointerLine = 0;
        std::function<void()> then;
        Failed failed = Failed::InBox;
    };
    void showDocumentText(const QString& pdfPath, TextRequest request);
    void bookLoaded(const Book& book);
    void bookFailed(const BookFailure& failure);
    // The next pages of the document came: the box shows them at once.
    void documentPagesCame(const QString& text);
    // Takes out the text of the samples one after the other, then asks
    // whether to open their folder.
    void loadNextSample(QStringList files);
    // The tidy box is offered where tidying applies, and for a document of
    // no known kind; otherwise it says why not.
    void offerTidyFor(DocumentKind kind);
    void onMouseMove(QObject* watched);
    // Start-up after the splash: the voices, the controls, the document.
    void finishStartUp();
    // The voice list, with the voice chosen last selected.
    void restoreVoice(Statements& s, const RememberedChoices& remembered);
    // The sliders, the output folder and the boxes as they were left.
    void restoreChoices(Statements& s, const RememberedChoices& remembered);
    // The document given or remembered: its text comes, or the status bar
    // says it is missing.
    void openStartDocument(Statements& s, const RememberedChoices& remembered);
    // The listener's list and the voice language's, read at start-up.
    void loadPronunciations();
    // The entries of a list's file; a line left out, or a file that cannot
    // be read, is said once. Nothing when the file could not be read.
    std::optional<QVector<Pronunciation>> readPronunciations(const QString& path);
    // The language list of the chosen voice, read when the language
    // changed; true when that changed the entries.
    bool takeVoiceLanguage();
    QString voiceLanguage() const;
    // The lists as they stand go to the reading (and to later saves); true
    // when a reading under way takes them up at its next sentence.
    bool usePronunciations();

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
    BookModel* bookModel_ = nullptr;
    TextBoxBinding* boxBinding_ = nullptr;  // the box shows the model and edits it
    std::unique_ptr<ReadingController> reading_;
    BookLoader* loader_ = nullptr;  // loads the document into a book
    std::unique_ptr<SavingController> saving_;
    std::unique_ptr<BookNavigator> book_;
    // Where am I, and the time heard and left.
    WhereAmI* where_ = nullptr;
    std::unique_ptr<SleepControl> sleep_;
    TextRequest textRequest_;  // of the load under way
    bool pagesShown_ = false;  // the box shows its first pages
    bool wholeFirst_ = false;  // the box waits for the whole text
    QString tidyTip_;          // the tidy box's tip while it is offered
    QVector<Pronunciation> userPronunciations_;
    QVector<Pronunciation> languagePronunciations_;
    std::optional<QString> pronunciationsLanguage_;  // whose list languagePronunciations_ is
    std::shared_ptr<const PronunciationList> pronunciations_;
    QSet<QString> toldPronunciationProblems_;  // said once each
    QPointer<PronunciationsDialog> pronunciationsDialog_;
};

}  // namespace orv
