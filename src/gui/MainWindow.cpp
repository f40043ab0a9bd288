// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainWindow.h"
#include "gui/BookNavigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "document/Chapters.h"
#include "document/PdfText.h"
#include "document/TextTidy.h"
#include "gui/ReadingController.h"
#include "gui/SavingController.h"
#include "gui/Splash.h"
#include "gui/Startup.h"
#include "speech/Voice.h"

namespace orv {

MainWindow::MainWindow(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), settings_(platform.settingsFile) {
    setObjectName(QStringLiteral("Form1"));
    buildControls();
    reading_ = std::make_unique<ReadingController>(*this, ui_);
    saving_ = std::make_unique<SavingController>(*this, ui_);
    book_ = std::make_unique<BookNavigator>(*this, ui_);
    extraction_ = new PdfTextJob(dialogs(), platform_.programFolder, this);
    connect(extraction_, &PdfTextJob::finished, this,
            [this](const PdfText& pdf) { documentTextCame(pdf); });
    connect(extraction_, &PdfTextJob::pagesCame, this,
            [this](const QString& text) { documentPagesCame(text); });
    connectControls();
    setUpKeys();
    // A PDF dropped anywhere on the window opens.
    setAcceptDrops(true);
}

MainWindow::~MainWindow() {
    // A save still under way ends first: its encoders and files go.
    saving_.reset();
    book_.reset();
    // Voices stop their sound before the window and the application go.
    reading_.reset();
    voiceLister_.reset();
}

namespace {

// A control with a caption of its own speaks that caption; one without (an
// edit box, a slider) is named here. Longer explanations go to the
// description, which a screen reader reads after the name.
template <typename T>
T* Named(T* widget, const char* name, const QString& accessibleName = QString()) {
    widget->setObjectName(QLatin1String(name));
    if (!accessibleName.isEmpty()) widget->setAccessibleName(accessibleName);
    return widget;
}

QPushButton* Button(const char* name, const QString& caption, const QString& description) {
    auto* button = Named(new QPushButton(caption), name);
    button->setAccessibleDescription(description);
    button->setToolTip(description);
    // Enter presses a focused button, as Space does.
    button->setAutoDefault(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    button->setFont(font);
    button->setMouseTracking(true);
    return button;
}

QLabel* Label(const char* name, const QString& caption, const QString& description = QString()) {
    auto* label = Named(new QLabel(caption), name);
    label->setAccessibleDescription(description);
    return label;
}

}  // namespace

QString PlainCaption(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" stands for one "&"; a lone one marks the mnemonic.
        if (caption.at(i) == u'&' && ++i >= caption.size()) break;
        plain.append(caption.at(i));
    }
    return plain;
}

void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* column = new QVBoxLayout(central);

    // The document.
    ui_.pdfFrame = Named(new QGroupBox(QStringLiteral("PDF File")), "Frame3");
    const QString kinds = QLatin1String(documentText::Kinds);
    ui_.pdfPathEdit = Named(new QLineEdit, "Text1", QLatin1String(documentText::PathName));
    ui_.pdfPathEdit->setAccessibleDescription(
        QLatin1String(documentText::PathDescription).arg(kinds));
    ui_.pdfPathEdit->setPlaceholderText(QLatin1String(documentText::Placeholder).arg(kinds));
    ui_.choosePdfButton = Button("PushButton1", QStringLiteral("Select PDF &File..."),
                                 QLatin1String(documentText::ChooseDescription).arg(kinds));
    ui_.tidyCheck = new QCheckBox(QStringLiteral("S&kip page headers, footers and numbers"));
    ui_.tidyCheck->setObjectName(QStringLiteral("TidyCheck"));
    ui_.tidyCheck->setToolTip(
        QStringLiteral("Leaves out running headers, footers and page numbers and joins words "
                       "broken at line ends, for the text box, reading and saving"));
    ui_.tidyCheck->setAccessibleDescription(ui_.tidyCheck->toolTip());
    auto* pdfColumn = new QVBoxLayout(ui_.pdfFrame);
    // Tight, so the window still fits a small screen with the box below.
    pdfColumn->setSpacing(0);
    auto* pdfRow = new QHBoxLayout;
    pdfRow->addWidget(ui_.pdfPathEdit, 1);
    pdfRow->addWidget(ui_.choosePdfButton);
    pdfColumn->addLayout(pdfRow);
    pdfColumn->addWidget(ui_.tidyCheck);
    column->addWidget(ui_.pdfFrame);

    // The text.
    ui_.textFrame = Named(new QGroupBox(QStringLiteral("Text To Read")), "Frame5");
    ui_.textEdit = Named(new QPlainTextEdit, "Text2", QStringLiteral("Text to read"));
    ui_.textEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Room for whole books: the plain-text box lays out lazily.
    ui_.textEdit->setMaximumBlockCount(0);
    // Tab leaves the box, so the keyboard reaches the controls after it.
    ui_.textEdit->setTabChangesFocus(true);
    ui_.loadTextButton = Button("PushButton4", QStringLiteral("&Load Text From Text File"),
                                QStringLiteral("Load the text from a text file"));
    ui_.saveTextButton = Button("PushButton5", QStringLiteral("Save &Text To Text File"),
                                QStringLiteral("Save the text to a text file (Ctrl+S)"));
    ui_.clearButton = Button("PushButton6", QStringLiteral("&Clear Text"),
                             QLatin1String(documentText::ClearDescription));
    ui_.samplesButton = Button("PushButton7", QStringLiteral("Load Sample/&Example File"),
                               QStringLiteral("Load the sample documents"));
    ui_.helpButton = Button("PushButton3", QStringLiteral("&Help"),
                            QLatin1String(documentText::HelpDescription));
    // On a small screen the box gives up height first, down to a few lines,
    // so the controls below it stay on the screen.
    ui_.textEdit->setMinimumHeight(40);
    auto* textColumn = new QVBoxLayout(ui_.textFrame);
    textColumn->setSpacing(4);
    textColumn->addWidget(ui_.textEdit, 1);
    // The chapters, under the text they lead into.
    ui_.chapterList = Named(new QComboBox, "ChapterList", QStringLiteral("Chapter"));
    ui_.chapterList->setToolTip(
        QStringLiteral("Go to a chapter of the document (Ctrl+Page Down and Ctrl+Page Up for the "
                       "next and the previous one, Ctrl+Home for the top)"));
    ui_.chapterList->setAccessibleDescription(ui_.chapterList->toolTip());
    ui_.chapterList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui_.chapterList->setMinimumContentsLength(20);
    ui_.chapterList->setEnabled(false);
    // Every letter of its caption already presses a button with Alt; the
    // list is reached with Tab, and its keys work from anywhere.
    ui_.chapterLabel = new QLabel(QStringLiteral("Chapter"));
    ui_.chapterLabel->setBuddy(ui_.chapterList);
    auto* chapterRow = new QHBoxLayout;
    chapterRow->addWidget(ui_.chapterLabel);
    chapterRow->addWidget(ui_.chapterList, 1);
    textColumn->addLayout(chapterRow);
    auto* textButtons = new QHBoxLayout;
    for (QPushButton* b :
         {ui_.loadTextButton, ui_.saveTextButton, ui_.clearButton, ui_.samplesButton}) {
        textButtons->addWidget(b);
    }
    textButtons->addStretch(1);
    textButtons->addWidget(ui_.helpButton);
    textColumn->addLayout(textButtons);
    column->addWidget(ui_.textFrame, 1);

    // How it is spoken.
    auto* voiceRow = new QHBoxLayout;
    ui_.voiceFrame = Named(new QGroupBox(QStringLiteral("Voice Used")), "Frame2");
    ui_.voiceList = Named(new QComboBox, "Combo1", QStringLiteral("Voice"));
    ui_.voiceList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui_.voiceList->setMinimumContentsLength(18);
    (new QVBoxLayout(ui_.voiceFrame))->addWidget(ui_.voiceList);
    voiceRow->addWidget(ui_.voiceFrame, 2);

    auto sliderFrame = [](QGroupBox* frame, QLabel* low, QSlider* slider, QLabel* high,
                          QLabel* value) {
        auto* grid = new QGridLayout(frame);
        grid->addWidget(low, 0, 0);
        grid->addWidget(slider, 0, 1);
        grid->addWidget(high, 0, 2);
        grid->addWidget(value, 1, 0, 1, 3, Qt::AlignHCenter);
        grid->setColumnStretch(1, 1);
    };
    ui_.volumeFrame = Named(new QGroupBox(QStringLiteral("Volume Control")), "Frame1");
    ui_.volumeSlider = Named(new QSlider(Qt::Horizontal), "Slider1", QStringLiteral("Volume"));
    ui_.volumeSlider->setRange(kVolumeRange.low, kVolumeRange.high);
    ui_.volumeSlider->setSingleStep(1);
    ui_.volumeSlider->setPageStep(5);
    ui_.volumeSlider->setTickPosition(QSlider::TicksBelow);
    ui_.volumeSlider->setTickInterval(10);
    ui_.volumeSlider->setValue(0);
    ui_.volumeMinLabel = Label("Label2", QStringLiteral("Min."), QStringLiteral("Minimum volume"));
    ui_.volumeMaxLabel = Label("Label3", QStringLiteral("Max."), QStringLiteral("Maximum volume"));
    // The value labels speak what they show, number and all.
    ui_.volumeLabel = Label("lblVolume", QStringLiteral("Volume Level = "));
    sliderFrame(ui_.volumeFrame, ui_.volumeMinLabel, ui_.volumeSlider, ui_.volumeMaxLabel,
                ui_.volumeLabel);
    voiceRow->addWidget(ui_.volumeFrame, 2);

    ui_.rateFrame = Named(new QGroupBox(QStringLiteral("Speed of Speech")), "Frame4");
    ui_.rateSlider = Named(new QSlider(Qt::Horizontal), "Slider2", QStringLiteral("Speech rate"));
    ui_.rateSlider->setRange(kRateRange.low, kRateRange.high);
    ui_.rateSlider->setSingleStep(1);
    ui_.rateSlider->setPageStep(5);
    ui_.rateSlider->setTickPosition(QSlider::TicksBelow);
    ui_.rateSlider->setTickInterval(5);
    ui_.rateSlider->setValue(0);
    ui_.rateSlowLabel = Label("Label6", QStringLiteral("Slow"));
    ui_.rateFastLabel = Label("Label5", QStringLiteral("Fast"));
    ui_.rateLabel = Label("lblSpeed", QStringLiteral("Speech Rate = "));
    sliderFrame(ui_.rateFrame, ui_.rateSlowLabel, ui_.rateSlider, ui_.rateFastLabel, ui_.rateLabel);
    voiceRow->addWidget(ui_.rateFrame, 2);
    column->addLayout(voiceRow);

    // Where audio goes.
    ui_.outputFrame =
        Named(new QGroupBox(QStringLiteral("Save MP3 File(s) To This Folder")), "Frame6");
    ui_.outputFolderEdit =
        Named(new QLineEdit, "Text3", QStringLiteral("Output folder for MP3 files"));
    ui_.browseButton = Button("PushButton9", QStringLiteral("&Browse..."),
                              QStringLiteral("Choose the folder for the MP3 files"));
    ui_.saveMp3Button = Button("PushButton8", QStringLiteral("Save &Audio As MP3"),
                               QStringLiteral("Save the document as MP3 audio (Ctrl+Shift+S)"));
    auto* outRow = new QHBoxLayout(ui_.outputFrame);
    outRow->addWidget(ui_.outputFolderEdit, 1);
    outRow->addWidget(ui_.browseButton);
    ui_.chapterFilesCheck = new QCheckBox(QStringLiteral("&One MP3 file per chapter"));
    ui_.chapterFilesCheck->setObjectName(QStringLiteral("ChapterFilesCheck"));
    ui_.chapterFilesCheck->setToolTip(
        QStringLiteral("Save a document with an outline as one MP3 file for each of its "
                       "chapters, named after them"));
    ui_.chapterFilesCheck->setAccessibleDescription(ui_.chapterFilesCheck->toolTip());
    outRow->addWidget(ui_.chapterFilesCheck);
    outRow->addWidget(ui_.saveMp3Button);
    column->addWidget(ui_.outputFrame);

    ui_.readButton = Button(
        "PushButton2", QLatin1String(readCaption::Start),
        QStringLiteral("Start reading the text, or only the selected part of it; pause and "
                       "resume the reading (F5 or Ctrl+R). Escape pauses. F6 and Shift+F6 go "
                       "to the next and the previous sentence."));
    ui_.readButton->setMinimumHeight(40);
    QFont big = ui_.readButton->font();
    big.setPointSize(12);
    big.setBold(true);
    ui_.readButton->setFont(big);
    column->addWidget(ui_.readButton);

    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    buildSaveControls();
    buildAnnouncer();
    resize(760, 640);

    // The pointer follows the mouse over these, as each control's own
    // mouse-move handler would.
    setMouseTracking(true);
    central->setMouseTracking(true);
    central->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui_.volumeFrame, ui_.voiceFrame, ui_.pdfFrame, ui_.rateFrame, ui_.textFrame,
             ui_.pdfPathEdit, ui_.textEdit->viewport(), ui_.choosePdfButton, ui_.readButton,
             ui_.helpButton, ui_.loadTextButton, ui_.saveTextButton, ui_.clearButton,
             ui_.samplesButton, ui_.saveMp3Button, ui_.browseButton}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        pointerZones_.insert(w == ui_.textEdit->viewport() ? ui_.textEdit : w);
    }
    pointerZones_.insert(central);
}

void MainWindow::connectControls() {
    connect(ui_.pdfPathEdit, &QLineEdit::textChanged, this, [this] { pdfPathChanged(); });
    connect(ui_.outputFolderEdit, &QLineEdit::textChanged, this, [this] { outputFolderChanged(); });
    connect(ui_.voiceList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { voiceChosen(); });
    connect(ui_.volumeSlider, &QSlider::valueChanged, this, [this] { volumeChanged(); });
    connect(ui_.rateSlider, &QSlider::valueChanged, this, [this] { rateChanged(); });
    connect(ui_.textEdit, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    connect(ui_.tidyCheck, &QCheckBox::toggled, this, [this] { tidyChanged(); });
    connect(ui_.chapterFilesCheck, &QCheckBox::toggled, this, [this] { chapterFilesChanged(); });
    connect(ui_.choosePdfButton, &QPushButton::clicked, this, [this] { choosePdf(); });
    connect(ui_.readButton, &QPushButton::clicked, this, [this] { toggleReading(); });
    connect(ui_.helpButton, &QPushButton::clicked, this, [this] { showHelp(); });
    connect(ui_.loadTextButton, &QPushButton::clicked, this, [this] { loadTextFile(); });
    connect(ui_.saveTextButton, &QPushButton::clicked, this, [this] { saveTextFile(); });
    connect(ui_.clearButton, &QPushButton::clicked, this, [this] { clearText(); });
    connect(ui_.samplesButton, &QPushButton::clicked, this, [this] { loadSamples(); });
    connect(ui_.saveMp3Button, &QPushButton::clicked, this, [this] { saveAsMp3(); });
    connect(ui_.browseButton, &QPushButton::clicked, this, [this] { chooseOutputFolder(); });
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
        throw Failure(QLatin1String(errors::kInvalidPropertyValue));
    }
    ui_.voiceList->setCurrentIndex(index);
}

void MainWindow::setSliderValue(QSlider* slider, int value) {
    if (value < slider->minimum() || value > slider->maximum()) {
        throw Failure(QLatin1String(errors::kInvalidPropertyValue));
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

    // A combo box selects its first entry by itself when filled; the list
    // starts with nothing selected, so restoring fires the click handler.
    std::optional<VoiceList> voices;
    s.run(118, [&] {
        if (!voiceLister_) throw Failure(QLatin1String(errors::kObjectNotSet));
        voices = voiceLister_->voices();
    });
    {
        const QSignalBlocker blocker(ui_.voiceList);
        if (voices) {
            for (const VoiceInfo& voice : *voices) {
                s.run(120, [&] { ui_.voiceList->addItem(voice.description(), voice.identifier); });
            }
        }
        ui_.voiceList->setCurrentIndex(-1);
    }

    const RememberedChoices remembered(settings_);
    double storedVoice = 0;
    const QString storedId = remembered.voiceId();
    const int byId = storedId.isEmpty() ? -1 : ui_.voiceList->findData(storedId);
    if (byId >= 0) {
        s.run(124, [&] { setVoiceIndex(byId); });
    } else if (s.test(122, [&] {
                   storedVoice = remembered.voiceIndex();
                   return storedVoice < ui_.voiceList->count();
               })) {
        s.run(124, [&] { setVoiceIndex(LenientWholeNumber(QString::number(storedVoice))); });
    }
    s.run(126, [&] { setSliderValue(ui_.volumeSlider, remembered.volume()); });
    s.run(128, [&] { setSliderValue(ui_.rateSlider, remembered.rate()); });
    s.run(130, [&] {
        ui_.volumeLabel->setText(QStringLiteral("Volume Level = ") +
                                 QString::number(ui_.volumeSlider->value()));
    });
    s.run(132, [&] {
        ui_.rateLabel->setText(QStringLiteral("Speech Rate = ") +
                               QString::number(ui_.rateSlider->value()));
    });
    s.run(134, [&] {
        ui_.outputFolderEdit->setText(remembered.outputFolder(DesktopFolder(*platform_.desktop)));
    });
    {
        // Restoring the box is not a change of the user's: the document is
        // read once, below.
        const QSignalBlocker blocker(ui_.tidyCheck);
        ui_.tidyCheck->setChecked(remembered.tidyText());
        const QSignalBlocker chapterBlocker(ui_.chapterFilesCheck);
        ui_.chapterFilesCheck->setChecked(remembered.chapterFiles());
    }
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
            ui_.textEdit->setPlainText(QString());
        });
        if (!ui_.pdfPathEdit->text().isEmpty()) {
            showStatus(QLatin1String(documentStatus::Missing).arg(ui_.pdfPathEdit->text()));
        }
    }
    // The document's text is on its way to the box, where reading starts.
    if (isTakingOutText()) {
        ui_.textEdit->setFocus(Qt::OtherFocusReason);
    } else {
        focusFirstControl();
    }
    startingUp_ = false;
    emit startedUp();
}

void MainWindow::showDocumentText(const QString& pdfPath, TextRequest request) {
    // A newer document takes the place of one still being read, and of a
    // reading of the text before.
    extraction_->stop();
    reading_->stop();
    textRequest_ = std::move(request);
    pagesShown_ = false;
    // Tidy text waits for the whole of a paged document: which lines are
    // running heads, and how a broken word is written, the whole tells.
    wholeFirst_ = ui_.tidyCheck->isChecked() && KindOfDocument(pdfPath) == DocumentKind::Pdf;
    offerTidyFor(pdfPath);
    book_->opening(pdfPath);
    showStatus(QStringLiteral("Taking out the text of %1\u2026").arg(FileNameOf(pdfPath)),
               Announce::No);
    extraction_->start(pdfPath);
}

bool MainWindow::isTakingOutText() const {
    return extraction_->running();
}

void MainWindow::documentPagesCame(const QString& text) {
    if (closing_ || !textRequest_.locator || wholeFirst_) return;
    if (!pagesShown_) {
        pagesShown_ = true;
        ui_.textEdit->setPlainText(text);
        setMousePointer(pointer::Default);
        return;
    }
    // The pages go on at the end, leaving the cursor, the view and a
    // reading where they are; the reading runs on into them.
    QTextDocument* document = ui_.textEdit->document();
    const int at = document->characterCount() - 1;
    appendingPages_ = true;
    // Pages are no edit to undo.
    document->setUndoRedoEnabled(false);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    document->setUndoRedoEnabled(true);
    appendingPages_ = false;
    reading_->textAppended(at, text);
}

void MainWindow::documentTextCame(const PdfText& pdf) {
    // Stopped: a newer document or the window's end took its place.
    if (pdf.stopped || closing_ || !textRequest_.locator) return;
    const TextRequest request = std::exchange(textRequest_, TextRequest());
    Statements s(dialogs(), QLatin1String(request.locator), &closing_);
    QList<qsizetype> pageStarts;
    QString shownText;  // what the box holds, unless it was typed in meanwhile
    s.run(request.showLine, [&] {
        // The box may hold the whole text already, page by page.
        const bool shown = pagesShown_ && !wholeFirst_ && pdf.ok() && !pdf.text.isEmpty();
        // Only a paged document has running heads and page numbers to tidy.
        BookText book =
            MakeBookText(pdf.text, {}, ui_.tidyCheck->isChecked() && pdf.kind == DocumentKind::Pdf);
        if (!shown) ui_.textEdit->setPlainText(book.text);
        pageStarts = std::move(book.pageStarts);
        if (ui_.textEdit->document()->characterCount() - 1 == book.text.size())
            shownText = std::move(book.text);
        if (!pdf.problem.isEmpty()) {
            book_->noBook();
            if (request.failed == Failed::InBox) throw Failure::fromProblem(pdf.problem);
        }
    });
    if (pdf.problem.isEmpty()) {
        showStatus(QStringLiteral("The text of %1 is ready").arg(FileNameOf(pdf.document)));
        book_->textShown(pageStarts, shownText, pdf.chapters);
    } else {
        // The status bar says what happened, not the work that ended; the
        // box, when there is one, is what a screen reader says.
        showStatus(Failure::fromProblem(pdf.problem).description(),
                   request.failed == Failed::InBox ? Announce::No : Announce::Yes);
    }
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

void MainWindow::textChanged() {
    if (appendingPages_) return;
    reading_->textChanged();
}

void MainWindow::voiceChosen() {
    RunUnreportedHandler(dialogs(), locators::voiceChosen, [&] {
        settings().write(QLatin1String(keys::VoiceIndex), QString::number(voiceIndex()));
        settings().write(QLatin1String(keys::VoiceId), ui_.voiceList->currentData().toString());
    });
    // Screen readers do not say a closed list's new choice by themselves.
    if (ui_.voiceList->hasFocus())
        showStatus(QStringLiteral("Voice: %1").arg(ui_.voiceList->currentText()));
}

void MainWindow::volumeChanged() {
    RunUnreportedHandler(dialogs(), locators::volumeChanged, [&] {
        ui_.volumeLabel->setText(QStringLiteral("Volume Level = ") +
                                 QString::number(ui_.volumeSlider->value()));
        settings().write(QLatin1String(keys::Volume), QString::number(ui_.volumeSlider->value()));
    });
}

void MainWindow::rateChanged() {
    RunUnreportedHandler(dialogs(), locators::rateChanged, [&] {
        ui_.rateLabel->setText(QStringLiteral("Speech Rate = ") +
                               QString::number(ui_.rateSlider->value()));
        settings().write(QLatin1String(keys::Rate), QString::number(ui_.rateSlider->value()));
    });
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
    extraction_->stop();
    releaseVoices();
    rememberWindowSize();
    event->accept();
    QMainWindow::closeEvent(event);
}

QString MainWindow::HelpBeyond() const {
    const auto line = [](const char* text) { return QLatin1String(text) + QStringLiteral("\r\n"); };
    QString help = QStringLiteral("\r\n\r\nKeys:\r\n");
    for (const char* key :
         {"Ctrl+O: choose a document (Select PDF File...)",
          "F5 or Ctrl+R: start, pause or resume the reading; with text selected, only the "
          "selection is read",
          "Escape: pause the reading; while a save runs, stop the save",
          "F6, Shift+F6: the next or the previous sentence, playing or paused",
          "Ctrl+Page Down, Ctrl+Page Up: the next chapter; the start of this chapter, or the one "
          "before",
          "Ctrl+Home: the top of the text", "Ctrl+S: save the text to a text file",
          "Ctrl+Shift+S: save the document as MP3", "F1: this help",
          "Tab, Shift+Tab: the next or the previous control",
          "Alt and an underlined letter: press that button or tick that box"}) {
        help += QStringLiteral("*") + line(key);
    }
    help += QStringLiteral(
                "\r\nIt reads:\r\n*%1 documents, chosen or dropped on the window "
                "(all but PDF and plain text through pandoc, where it is "
                "installed).\r\n")
                .arg(QLatin1String(documentText::Kinds));
    help += QStringLiteral(
        "\r\nIt saves:\r\n*the document as MP3 files in the folder of \"Save MP3 File(s) To This "
        "Folder\": one for each 100,000 characters, or one for each chapter; each is tagged with "
        "its title, author and chapter marks.\r\n*the text, as a text file.\r\n");
    help += QStringLiteral("\r\nIt keeps:\r\n*your choices, in %1.\r\n")
                .arg(QDir::toNativeSeparators(platform_.settingsFile));
    if (!platform_.placesFile.isEmpty()) {
        help += QStringLiteral("*the place last heard in each document, in %1.\r\n")
                    .arg(QDir::toNativeSeparators(platform_.placesFile));
    }
    help += QStringLiteral("*the window's size.");
    return help;
}

}  // namespace orv
