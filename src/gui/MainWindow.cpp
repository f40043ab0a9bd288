// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <algorithm>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "document/BookLoader.h"
#include "gui/BookModel.h"
#include "gui/BookNavigator.h"
#include "gui/ReadingController.h"
#include "gui/SavingController.h"
#include "gui/SleepControl.h"
#include "gui/Splash.h"
#include "gui/Startup.h"
#include "gui/TextBoxBinding.h"
#include "gui/WhereAmI.h"
#include "speech/Voice.h"
#include "speech/VoiceChoice.h"
#include "speech/VoiceTexts.h"

namespace orv {

MainWindow::MainWindow(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), settings_(platform.settingsFile) {
    setObjectName(QStringLiteral("Form1"));
    buildControls();
    makeWorkers();
    connectControls();
    setUpKeys();
    // A PDF dropped anywhere on the window opens.
    setAcceptDrops(true);
}

void MainWindow::makeWorkers() {
    bookModel_ = new BookModel(this);
    boxBinding_ = new TextBoxBinding(ui_.textEdit, *bookModel_, this);
    const ReadingControls controls{ui_.pdfPathEdit, ui_.textEdit, ui_.voiceList, ui_.volumeSlider,
                                   ui_.rateSlider};
    reading_ = std::make_unique<ReadingController>(*this, *bookModel_, controls,
                                                   [this] { return voiceLister_.get(); });
    // The button shows where the reading stands.
    connect(&reading_->session(), &ReadingSession::stateChanged, this,
            [this](ReadingSession::State state) {
                ui_.readButton->setText(ReadingSession::Caption(state));
            });
    saving_ = std::make_unique<SavingController>(*this, *this);
    book_ = std::make_unique<BookNavigator>(*this, *bookModel_, *reading_, ui_.textEdit,
                                            ui_.chapterList);
    // Without a reading, the times are those of the voice and rate chosen.
    const auto chosen = [this] {
        PaceVoice pace{QString(), ui_.rateSlider->value()};
        // No voice chosen reads with the list's first.
        const int index = std::max(0, ui_.voiceList->currentIndex());
        if (voiceLister_) {
            const VoiceList voices = voiceLister_->voices();
            if (index < voices.count()) pace.voice = voices.at(index).identifier;
        }
        return pace;
    };
    where_ = new WhereAmI(*bookModel_, *reading_, ui_.textEdit, chosen, nullptr, this);
    // While the status bar still says where the reading was, it follows the
    // reading into the next chapter, unannounced: the listener asked once.
    connect(where_, &WhereAmI::chapterEntered, this, [this] {
        if (!where_->lastReport().isEmpty() &&
            statusBar()->currentMessage().startsWith(where_->lastReport())) {
            showStatus(whereReport(), Announce::No);
        }
    });
    sleep_ = std::make_unique<SleepControl>(*this, *bookModel_, *reading_, ui_.sleepList);
    loader_ = new BookLoader(platform_.programFolder, this);
    connect(loader_, &BookLoader::textCame, this,
            [this](const QString& text) { documentPagesCame(text); });
    connect(loader_, &BookLoader::loaded, this, [this](const Book& book) { bookLoaded(book); });
    connect(loader_, &BookLoader::failed, this,
            [this](const BookFailure& failure) { bookFailed(failure); });
}

MainWindow::~MainWindow() {
    // The box goes with the window's widgets: its last changes are no edits.
    delete std::exchange(boxBinding_, nullptr);
    // A save still under way ends first: its encoders and files go.
    saving_.reset();
    book_.reset();
    delete std::exchange(where_, nullptr);
    sleep_.reset();
    // Voices stop their sound before the window and the application go.
    reading_.reset();
    voiceLister_.reset();
}

void MainWindow::connectControls() {
    connect(ui_.pdfPathEdit, &QLineEdit::textChanged, this, [this] { pdfPathChanged(); });
    connect(ui_.outputFolderEdit, &QLineEdit::textChanged, this, [this] { outputFolderChanged(); });
    connect(ui_.voiceList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { voiceChosen(); });
    connect(ui_.volumeSlider, &QSlider::valueChanged, this, [this] { volumeChanged(); });
    connect(ui_.rateSlider, &QSlider::valueChanged, this, [this] { rateChanged(); });
    connect(ui_.tidyCheck, &QCheckBox::toggled, this, [this] { tidyChanged(); });
    connect(ui_.notesList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { notesChosen(); });
    connect(ui_.chapterFilesCheck, &QCheckBox::toggled, this, [this] { chapterFilesChanged(); });
    connect(ui_.saveFormatList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { saveFormatChosen(); });
    connect(ui_.choosePdfButton, &QPushButton::clicked, this, [this] { choosePdf(); });
    connect(ui_.readButton, &QPushButton::clicked, this, [this] { toggleReading(); });
    connect(ui_.helpButton, &QPushButton::clicked, this, [this] { showHelp(); });
    connect(ui_.loadTextButton, &QPushButton::clicked, this, [this] { loadTextFile(); });
    connect(ui_.saveTextButton, &QPushButton::clicked, this, [this] { saveTextFile(); });
    connect(ui_.clearButton, &QPushButton::clicked, this, [this] { clearText(); });
    connect(ui_.samplesButton, &QPushButton::clicked, this, [this] { loadSamples(); });
    connect(ui_.saveMp3Button, &QPushButton::clicked, this, [this] { saveAsMp3(); });
    connect(ui_.browseButton, &QPushButton::clicked, this, [this] { chooseOutputFolder(); });
    connect(ui_.pronunciationsButton, &QPushButton::clicked, this,
            [this] { editPronunciations(); });
    connect(statusBar(), &QStatusBar::messageChanged, this,
            [this](const QString& text) { announceStatus(text); });
    // Files dropped on the text box or the folder box are the window's to
    // open, not text to insert.
    ui_.outputFolderEdit->installEventFilter(this);
    ui_.textEdit->installEventFilter(this);
}

void MainWindow::setMousePointer(int code) {
    mousePointer_ = code;
    if (code == pointer::Hourglass) {
        setCursor(Qt::WaitCursor);
    } else if (code == pointer::Custom && handCursor_) {
        setCursor(*handCursor_);
    } else {
        unsetCursor();
    }
}

int MainWindow::voiceIndex() const {
    return ui_.voiceList->currentIndex();
}

void MainWindow::setVoiceIndex(int index) {
    if (index < -1 || index >= ui_.voiceList->count()) {
        throw Failure(errors::ErrorText(errors::kInvalidPropertyValue));
    }
    ui_.voiceList->setCurrentIndex(index);
}

void MainWindow::setSliderValue(QSlider* slider, int value) {
    if (value < slider->minimum() || value > slider->maximum()) {
        throw Failure(errors::ErrorText(errors::kInvalidPropertyValue));
    }
    slider->setValue(value);
}

void MainWindow::loadHandCursor(const QString& path) {
    handCursor_ = LoadCursorFile(path);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (takeDroppedFiles(watched, event)) return true;
    if (watched == ui_.textEdit) {
        // The box would take Ctrl+Home (and the Page keys with Ctrl) for a
        // move of its cursor alone; the window's keys move the reading too
        // and say where it went.
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->modifiers() == Qt::ControlModifier &&
               (key->key() == Qt::Key_Home || key->key() == Qt::Key_PageUp ||
                key->key() == Qt::Key_PageDown);
    }
    if (watched == ui_.outputFolderEdit) return false;  // watched for dropped files only
    if (event->type() == QEvent::Enter) {
        // Enter goes to the outer widgets first and the entered control last.
        onMouseMove(watched);
    } else if (event->type() == QEvent::MouseMove) {
        // A move the button ignores travels on to its frame; only the control
        // under the pointer decides, as each control's own handler would.
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        onMouseMove(under ? under : watched);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onMouseMove(QObject* target) {
    auto* under = qobject_cast<QWidget*>(target);
    while (under && !pointerZones_.contains(under)) under = under->parentWidget();
    if (!under) return;
    if (under == ui_.readButton) {
        // The read button always shows the hand: that is what ends the
        // hourglass a start of reading leaves.
        setMousePointer(pointer::Custom);
    } else if (qobject_cast<QPushButton*>(under)) {
        if (mousePointer_ != pointer::Hourglass) setMousePointer(pointer::Custom);
    } else if (mousePointer_ != pointer::Hourglass) {
        setMousePointer(pointer::Default);
    }
}

void MainWindow::startUp() {
    Statements s(dialogs(), QLatin1String(locators::startUp), &closing_);
    const QString cursorFile = platform_.programFolder + QStringLiteral("/HAND-M.CUR");

    s.run(100, [&] {
        restoreWindowSize();
        CenterForm(this);
    });
    s.run(102, [&] { ApplySkin(*this); });
    if (s.test(104, [&] { return FileExists(cursorFile); })) {
        s.run(106, [&] { loadHandCursor(cursorFile); });
    }
    s.run(108, [&] {
        if (platform_.desktop && platform_.random) {
            ShowHomePageAtRandom(*platform_.desktop, *platform_.random);
        }
    });
    bool splashShown = false;
    s.run(110, [&] {
        if (!splash_) splash_ = new Splash(platform_, this);
        splashShown = splash_->showForAWhile();
    });
    startingUp_ = true;
    // The rest once the splash is gone; the event loop runs meanwhile.
    if (splashShown) {
        connect(splash_, &Splash::done, this, &MainWindow::finishStartUp, Qt::SingleShotConnection);
    } else {
        finishStartUp();
    }
}

void MainWindow::finishStartUp() {
    Statements s(dialogs(), QLatin1String(locators::startUp), &closing_);
    s.run(112, [&] { setWindowTitle(QLatin1String(kProductTitle)); });
    s.run(114, [&] { setWindowIcon(ApplicationIcon()); });
    s.run(116, [&] { voiceLister_ = std::make_unique<Voice>(platform_.speech, platform_.audio); });
    const RememberedChoices remembered(settings_);
    restoreVoice(s, remembered);
    loadPronunciations();
    restoreChoices(s, remembered);
    openStartDocument(s, remembered);
    // The document's text is on its way to the box, where reading starts.
    if (isTakingOutText()) {
        ui_.textEdit->setFocus(Qt::OtherFocusReason);
    } else {
        focusFirstControl();
    }
    startingUp_ = false;
    emit startedUp();
}

void MainWindow::restoreVoice(Statements& s, const RememberedChoices& remembered) {
    // A combo box selects its first entry by itself when filled; the list
    // starts with nothing selected, so restoring fires the click handler.
    std::optional<VoiceList> voices;
    s.run(118, [&] {
        if (!voiceLister_) throw Failure(errors::ErrorText(errors::kObjectNotSet));
        voices = voiceLister_->voices();
    });
    {
        const QSignalBlocker blocker(ui_.voiceList);
        if (voices) {
            for (const VoiceInfo& voice : *voices) {
                s.run(120, [&] {
                    ui_.voiceList->addItem(voice.description(), voice.identifier);
                    if (voice.canSave) return;
                    // Said beside the entry, before anyone tries to save with it.
                    const int added = ui_.voiceList->count() - 1;
                    const QString hint =
                        QCoreApplication::translate("Orvalen", voiceText::AloudOnly);
                    ui_.voiceList->setItemData(added, hint, Qt::ToolTipRole);
                    ui_.voiceList->setItemData(added, hint, Qt::AccessibleDescriptionRole);
                });
            }
        }
        ui_.voiceList->setCurrentIndex(-1);
    }

    if (!voices) return;
    const QString storedId = remembered.voiceId();
    if (!storedId.isEmpty() || !remembered.voiceIndexStored()) {
        const int chosen = RememberedVoice(*voices, storedId, std::nullopt);
        if (chosen >= 0) s.run(124, [&] { setVoiceIndex(chosen); });
        return;
    }
    // A position stored before the identifier was: it counts espeak-ng's
    // voices alone, and one below -1 is refused as it always was.
    int espeakVoices = 0;
    for (const VoiceInfo& voice : *voices)
        espeakVoices += voice.engine == QLatin1String(engines::kEspeak) ? 1 : 0;
    double storedVoice = 0;
    if (s.test(122, [&] {
            storedVoice = remembered.voiceIndex();
            return storedVoice < espeakVoices;
        })) {
        s.run(124, [&] {
            const int index = LenientWholeNumber(QString::number(storedVoice));
            setVoiceIndex(index < 0 ? index : RememberedVoice(*voices, QString(), index));
        });
    }
}

void MainWindow::restoreChoices(Statements& s, const RememberedChoices& remembered) {
    s.run(126, [&] { setSliderValue(ui_.volumeSlider, remembered.volume()); });
    s.run(128, [&] { setSliderValue(ui_.rateSlider, remembered.rate()); });
    s.run(130, [&] {
        ui_.volumeLabel->setText(tr("Volume Level = ") +
                                 QString::number(ui_.volumeSlider->value()));
    });
    s.run(132, [&] {
        ui_.rateLabel->setText(tr("Speech Rate = ") + QString::number(ui_.rateSlider->value()));
    });
    s.run(134, [&] {
        ui_.outputFolderEdit->setText(remembered.outputFolder(DesktopFolder(*platform_.desktop)));
    });
    {
        // Restoring the box is not a change of the user's: the document is
        // read once, below.
        const QSignalBlocker blocker(ui_.tidyCheck);
        ui_.tidyCheck->setChecked(remembered.tidyText());
        const QSignalBlocker notesBlocker(ui_.notesList);
        ui_.notesList->setCurrentIndex(qMax(
            0, ui_.notesList->findData(NotesSetting(NotesChoiceFromSetting(remembered.notes())))));
        const QSignalBlocker chapterBlocker(ui_.chapterFilesCheck);
        ui_.chapterFilesCheck->setChecked(remembered.chapterFiles());
        // A format this version does not know saves MP3.
        const QSignalBlocker formatBlocker(ui_.saveFormatList);
        const AudioFormat format = FormatNamed(remembered.saveFormat()).value_or(AudioFormat::Mp3);
        ui_.saveFormatList->setCurrentIndex(
            qMax(0, ui_.saveFormatList->findData(FormatName(format))));
    }
}

void MainWindow::openStartDocument(Statements& s, const RememberedChoices& remembered) {
    s.run(136, [&] {
        ui_.pdfPathEdit->setText(documentToOpen_ ? *documentToOpen_ : remembered.pdfPath());
    });
    if (s.test(138, [&] { return FileExists(ui_.pdfPathEdit->text()); })) {
        // The window shows at once; the text follows.
        s.run(140, [&] { setMousePointer(pointer::Hourglass); });
        s.run(142, [&] {
            // A remembered document that fails is said, not put in a box
            // that would greet every start until the path is cleared; one
            // given to open now is the user's own choice, as a chosen one.
            TextRequest request{locators::startUp, 142, 144, {}};
            request.failed = documentToOpen_ ? Failed::InBox : Failed::InStatus;
            showDocumentText(ui_.pdfPathEdit->text(), std::move(request));
        });
    } else {
        s.run(146, [&] {
            book_->noBook();
            bookModel_->setText(QString());
        });
        if (!ui_.pdfPathEdit->text().isEmpty()) {
            showStatus(QCoreApplication::translate("Orvalen", documentStatus::Missing)
                           .arg(ui_.pdfPathEdit->text()));
        }
    }
}

void MainWindow::showDocumentText(const QString& pdfPath, TextRequest request) {
    // A newer document takes the place of one still being read, and of a
    // reading of the text before.
    loader_->stop();
    reading_->stop();
    textRequest_ = std::move(request);
    pagesShown_ = false;
    const DocumentKind kind = BookLoader::KindOf(pdfPath);
    LoadOptions options;
    options.tidy = ui_.tidyCheck->isChecked();
    options.notes = notesChoice();
    options.toolTimeScale = platform_.toolTimeScale;
    // Tidy text waits for the whole document: which lines are running
    // heads, and how a broken word is written, the whole tells.
    wholeFirst_ = options.tidy && TidyingApplies(kind);
    offerTidyFor(kind);
    book_->opening(pdfPath, kind);
    showStatus(tr("Taking out the text of %1\u2026").arg(FileNameOf(pdfPath)), Announce::No);
    loader_->start(pdfPath, options);
}

bool MainWindow::isTakingOutText() const {
    return loader_->running();
}

void MainWindow::documentPagesCame(const QString& text) {
    if (closing_ || !textRequest_.locator || wholeFirst_) return;
    if (!pagesShown_) {
        pagesShown_ = true;
        bookModel_->setText(text);
        setMousePointer(pointer::Default);
        return;
    }
    // The pages go on at the end; a reading that runs to the end goes on
    // into them.
    bookModel_->appendText(text);
}

void MainWindow::bookLoaded(const Book& book) {
    if (closing_ || !textRequest_.locator) return;
    const TextRequest request = std::exchange(textRequest_, TextRequest());
    // A statement of the load that failed without failing the book (a
    // temporary folder that would not go) has its own box, first.
    if (book.unexpected) ReportError(dialogs(), *book.unexpected);
    Statements s(dialogs(), QLatin1String(request.locator), &closing_);
    s.run(request.showLine, [&] {
        // The box may hold the whole text already, page by page.
        const bool shown = pagesShown_ && !wholeFirst_ && !book.text.isEmpty();
        bookModel_->setBook(book, shown);
    });
    showStatus(tr("The text of %1 is ready").arg(FileNameOf(book.path)));
    book_->bookShown();
    s.run(request.pointerLine, [&] { setMousePointer(pointer::Default); });
    if (request.then) request.then();
}

void MainWindow::bookFailed(const BookFailure& failure) {
    // Stopped: a newer document or the window's end took its place.
    if (failure.stopped || closing_ || !textRequest_.locator) return;
    const TextRequest request = std::exchange(textRequest_, TextRequest());
    // A statement of the load that failed on the way has its own box.
    if (failure.unexpected) ReportError(dialogs(), *failure.unexpected);
    Statements s(dialogs(), QLatin1String(request.locator), &closing_);
    s.run(request.showLine, [&] {
        bookModel_->setText(QString());
        book_->noBook();
        if (request.failed == Failed::InBox) throw Failure::fromProblem(failure.problem);
    });
    // The status bar says what happened, not the work that ended; the box,
    // when there is one, is what a screen reader says.
    showStatus(Failure::fromProblem(failure.problem).description(),
               request.failed == Failed::InBox ? Announce::No : Announce::Yes);
    s.run(request.pointerLine, [&] { setMousePointer(pointer::Default); });
    if (request.then) request.then();
}

void MainWindow::toggleReading() {
    reading_->toggle();
}

void MainWindow::nextSentence() {
    reading_->nextSentence();
}

void MainWindow::previousSentence() {
    reading_->previousSentence();
}

QString MainWindow::whereReport() {
    const QString report = where_->report();
    const QString sleep = sleep_->left();
    return sleep.isEmpty() ? report : report + u' ' + sleep + u'.';
}

void MainWindow::sayWhere() {
    showStatus(whereReport());
}

void MainWindow::textChanged() {
    reading_->textChanged();
}

void MainWindow::voiceChosen() {
    RunUnreportedHandler(dialogs(), locators::voiceChosen, [&] {
        settings().write(QLatin1String(keys::VoiceIndex), QString::number(voiceIndex()));
        settings().write(QLatin1String(keys::VoiceId), ui_.voiceList->currentData().toString());
    });
    // Another language may have a list of its own (start-up reads it once
    // the voice is restored).
    if (!startingUp_ && takeVoiceLanguage()) usePronunciations();
    // Screen readers do not say a closed list's new choice by themselves.
    if (reading_ && reading_->voiceChanged()) {
        showStatus(QCoreApplication::translate("Orvalen", voiceText::ChosenFromNextSentence)
                       .arg(ui_.voiceList->currentText()));
    } else if (ui_.voiceList->hasFocus()) {
        showStatus(QCoreApplication::translate("Orvalen", voiceText::Chosen)
                       .arg(ui_.voiceList->currentText()));
    }
}

void MainWindow::volumeChanged() {
    RunUnreportedHandler(dialogs(), locators::volumeChanged, [&] {
        ui_.volumeLabel->setText(tr("Volume Level = ") +
                                 QString::number(ui_.volumeSlider->value()));
        settings().write(QLatin1String(keys::Volume), QString::number(ui_.volumeSlider->value()));
    });
    // The slider says its value itself; the reading plays at it at once.
    if (reading_) reading_->volumeChanged();
}

void MainWindow::rateChanged() {
    RunUnreportedHandler(dialogs(), locators::rateChanged, [&] {
        ui_.rateLabel->setText(tr("Speech Rate = ") + QString::number(ui_.rateSlider->value()));
        settings().write(QLatin1String(keys::Rate), QString::number(ui_.rateSlider->value()));
    });
    if (reading_ && reading_->rateChanged()) {
        showStatus(tr("Rate %1, from the next sentence").arg(ui_.rateSlider->value()),
                   Announce::No);
    }
}

void MainWindow::releaseVoices() {
    if (voicesReleased_) return;
    voicesReleased_ = true;
    reading_->release();
    voiceLister_.reset();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (saving_->closeRequested()) {
        event->ignore();
        return;
    }
    closing_ = true;
    book_->keepPlace();
    loader_->stop();
    releaseVoices();
    rememberWindowSize();
    event->accept();
    QMainWindow::closeEvent(event);
}

QString MainWindow::HelpBeyond() const {
    const auto line = [](const char* text) { return tr(text) + QStringLiteral("\r\n"); };
    QString help = QStringLiteral("\r\n\r\n") + tr("Keys:") + QStringLiteral("\r\n");
    for (const char* key :
         {QT_TR_NOOP("Ctrl+O: choose a document (Select PDF File...)"),
          QT_TR_NOOP(
              "F5 or Ctrl+R: start, pause or resume the reading; with text selected, only the "
              "selection is read"),
          QT_TR_NOOP("Escape: pause the reading; while a save runs, stop the save"),
          QT_TR_NOOP("F6, Shift+F6: the next or the previous sentence, playing or paused"),
          QT_TR_NOOP("Ctrl+Page Down, Ctrl+Page Up: the next chapter; the start of this chapter, "
                     "or the one "
                     "before"),
          QT_TR_NOOP("Ctrl+Home: the top of the text"),
          QT_TR_NOOP("Ctrl+I: where the reading is, and the time heard and left of the chapter and "
                     "the book"),
          QT_TR_NOOP(
              "Ctrl+T: the sleep timer's next choice (Off, 15 to 90 minutes, end of chapter)"),
          QT_TR_NOOP("Ctrl+S: save the text to a text file"),
          QT_TR_NOOP(
              "Ctrl+Shift+S: save the document as audio (MP3, M4B or Opus, as \"Save as\" says)"),
          QT_TR_NOOP("F1: this help"),
          QT_TR_NOOP("Tab, Shift+Tab: the next or the previous control"),
          QT_TR_NOOP("Alt and an underlined letter: press that button, tick that box or go to that "
                     "list")}) {
        help += QStringLiteral("*") + line(key);
    }
    const QString nl = QStringLiteral("\r\n");
    help += nl + tr("It reads:") + nl +
            tr("*%1 documents, chosen or dropped on the window (all but PDF and plain text "
               "through pandoc, where it is installed).")
                .arg(QCoreApplication::translate("Orvalen", documentText::Kinds)) +
            nl;
    help += nl + tr("It saves:") + nl +
            tr("*the document as audio files in the folder of \"Save MP3 File(s) To This "
               "Folder\", in the format of \"Save as\": MP3, one file for each 100,000 "
               "characters; M4B audiobook (through ffmpeg) or Opus (through opusenc), one file "
               "for the whole book; or, for each, one file for each chapter. Each is tagged with "
               "its title, author and chapter marks.") +
            nl + tr("*the text, as a text file.") + nl;
    help += nl + tr("It keeps:") + nl +
            tr("*your choices, in %1.").arg(QDir::toNativeSeparators(platform_.settingsFile)) + nl;
    if (!platform_.placesFile.isEmpty()) {
        help += tr("*the place last heard in each document, in %1.")
                    .arg(QDir::toNativeSeparators(platform_.placesFile)) +
                nl;
    }
    if (!platform_.pronunciationsFile.isEmpty()) {
        help += tr("*your pronunciation list (Pronunciations\u2026), in %1.")
                    .arg(QDir::toNativeSeparators(platform_.pronunciationsFile)) +
                nl;
    }
    help += tr("*the window's size.");
    return help;
}

}  // namespace orv
