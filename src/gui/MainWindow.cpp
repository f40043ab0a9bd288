// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "document/PdfText.h"
#include "document/TextTidy.h"
#include "export/SaveAudio.h"
#include "gui/ReadingPlace.h"
#include "gui/Splash.h"
#include "gui/Startup.h"
#include "speech/Voice.h"

namespace orv {

MainWindow::MainWindow(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), settings_(platform.settingsFile) {
    setObjectName(QStringLiteral("Form1"));
    buildControls();
    place_ = std::make_unique<ReadingPlace>(textEdit);
    extraction_ = new PdfTextJob(dialogs(), platform_.programFolder, this);
    connect(extraction_, &PdfTextJob::finished, this,
            [this](const PdfText& pdf) { documentTextCame(pdf); });
    heardRelay_ = std::make_shared<HeardRelay>(
        this, [this](int voice, const HeardMark& mark) { heard(voice, mark); });
    connectControls();
    setUpKeys();
    // A PDF dropped anywhere on the window opens.
    setAcceptDrops(true);
}

MainWindow::~MainWindow() {
    // A save still under way ends first: its encoders and files go.
    saveSession_.reset();
    // What a voice still tells no longer reaches the window.
    heardRelay_->close();
    // Voices stop their sound before the window and the application go.
    readingVoice.reset();
    voiceLister.reset();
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
    pdfFrame = Named(new QGroupBox(QStringLiteral("PDF File")), "Frame3");
    pdfPathEdit = Named(new QLineEdit, "Text1", QStringLiteral("PDF file path"));
    pdfPathEdit->setPlaceholderText(QStringLiteral("Choose a PDF document to read"));
    choosePdfButton = Button("PushButton1", QStringLiteral("Select PDF &File..."),
                             QStringLiteral("Choose the PDF document to read (Ctrl+O)"));
    tidyCheck = new QCheckBox(QStringLiteral("S&kip page headers, footers and numbers"));
    tidyCheck->setObjectName(QStringLiteral("TidyCheck"));
    tidyCheck->setToolTip(
        QStringLiteral("Leaves out running headers, footers and page numbers and joins words "
                       "broken at line ends, for the text box, reading and saving"));
    tidyCheck->setAccessibleDescription(tidyCheck->toolTip());
    auto* pdfColumn = new QVBoxLayout(pdfFrame);
    // Tight, so the window still fits a small screen with the box below.
    pdfColumn->setSpacing(0);
    auto* pdfRow = new QHBoxLayout;
    pdfRow->addWidget(pdfPathEdit, 1);
    pdfRow->addWidget(choosePdfButton);
    pdfColumn->addLayout(pdfRow);
    pdfColumn->addWidget(tidyCheck);
    column->addWidget(pdfFrame);

    // The text.
    textFrame = Named(new QGroupBox(QStringLiteral("Text To Read")), "Frame5");
    textEdit = Named(new QPlainTextEdit, "Text2", QStringLiteral("Text to read"));
    textEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Room for whole books: the plain-text box lays out lazily.
    textEdit->setMaximumBlockCount(0);
    // Tab leaves the box, so the keyboard reaches the controls after it.
    textEdit->setTabChangesFocus(true);
    loadTextButton = Button("PushButton4", QStringLiteral("&Load Text From Text File"),
                            QStringLiteral("Load the text from a text file"));
    saveTextButton = Button("PushButton5", QStringLiteral("Save &Text To Text File"),
                            QStringLiteral("Save the text to a text file (Ctrl+S)"));
    clearButton = Button("PushButton6", QStringLiteral("&Clear Text"),
                         QStringLiteral("Clear the text and the PDF file path"));
    samplesButton = Button("PushButton7", QStringLiteral("Load Sample/&Example File"),
                           QStringLiteral("Load the sample documents"));
    helpButton = Button("PushButton3", QStringLiteral("&Help"),
                        QStringLiteral("What this program can and cannot read (F1)"));
    auto* textColumn = new QVBoxLayout(textFrame);
    textColumn->addWidget(textEdit, 1);
    auto* textButtons = new QHBoxLayout;
    for (QPushButton* b : {loadTextButton, saveTextButton, clearButton, samplesButton}) {
        textButtons->addWidget(b);
    }
    textButtons->addStretch(1);
    textButtons->addWidget(helpButton);
    textColumn->addLayout(textButtons);
    column->addWidget(textFrame, 1);

    // How it is spoken.
    auto* voiceRow = new QHBoxLayout;
    voiceFrame = Named(new QGroupBox(QStringLiteral("Voice Used")), "Frame2");
    voiceList = Named(new QComboBox, "Combo1", QStringLiteral("Voice"));
    voiceList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    voiceList->setMinimumContentsLength(18);
    (new QVBoxLayout(voiceFrame))->addWidget(voiceList);
    voiceRow->addWidget(voiceFrame, 2);

    auto sliderFrame = [](QGroupBox* frame, QLabel* low, QSlider* slider, QLabel* high,
                          QLabel* value) {
        auto* grid = new QGridLayout(frame);
        grid->addWidget(low, 0, 0);
        grid->addWidget(slider, 0, 1);
        grid->addWidget(high, 0, 2);
        grid->addWidget(value, 1, 0, 1, 3, Qt::AlignHCenter);
        grid->setColumnStretch(1, 1);
    };
    volumeFrame = Named(new QGroupBox(QStringLiteral("Volume Control")), "Frame1");
    volumeSlider = Named(new QSlider(Qt::Horizontal), "Slider1", QStringLiteral("Volume"));
    volumeSlider->setRange(kVolumeRange.low, kVolumeRange.high);
    volumeSlider->setSingleStep(1);
    volumeSlider->setPageStep(5);
    volumeSlider->setTickPosition(QSlider::TicksBelow);
    volumeSlider->setTickInterval(10);
    volumeSlider->setValue(0);
    volumeMinLabel = Label("Label2", QStringLiteral("Min."), QStringLiteral("Minimum volume"));
    volumeMaxLabel = Label("Label3", QStringLiteral("Max."), QStringLiteral("Maximum volume"));
    // The value labels speak what they show, number and all.
    volumeLabel = Label("lblVolume", QStringLiteral("Volume Level = "));
    sliderFrame(volumeFrame, volumeMinLabel, volumeSlider, volumeMaxLabel, volumeLabel);
    voiceRow->addWidget(volumeFrame, 2);

    rateFrame = Named(new QGroupBox(QStringLiteral("Speed of Speech")), "Frame4");
    rateSlider = Named(new QSlider(Qt::Horizontal), "Slider2", QStringLiteral("Speech rate"));
    rateSlider->setRange(kRateRange.low, kRateRange.high);
    rateSlider->setSingleStep(1);
    rateSlider->setPageStep(5);
    rateSlider->setTickPosition(QSlider::TicksBelow);
    rateSlider->setTickInterval(5);
    rateSlider->setValue(0);
    rateSlowLabel = Label("Label6", QStringLiteral("Slow"));
    rateFastLabel = Label("Label5", QStringLiteral("Fast"));
    rateLabel = Label("lblSpeed", QStringLiteral("Speech Rate = "));
    sliderFrame(rateFrame, rateSlowLabel, rateSlider, rateFastLabel, rateLabel);
    voiceRow->addWidget(rateFrame, 2);
    column->addLayout(voiceRow);

    // Where audio goes.
    outputFrame = Named(new QGroupBox(QStringLiteral("Save MP3 File(s) To This Folder")), "Frame6");
    outputFolderEdit = Named(new QLineEdit, "Text3", QStringLiteral("Output folder for MP3 files"));
    browseButton = Button("PushButton9", QStringLiteral("&Browse..."),
                          QStringLiteral("Choose the folder for the MP3 files"));
    saveMp3Button = Button("PushButton8", QStringLiteral("Save &Audio As MP3"),
                           QStringLiteral("Save the document as MP3 audio (Ctrl+Shift+S)"));
    auto* outRow = new QHBoxLayout(outputFrame);
    outRow->addWidget(outputFolderEdit, 1);
    outRow->addWidget(browseButton);
    outRow->addWidget(saveMp3Button);
    column->addWidget(outputFrame);

    readButton = Button(
        "PushButton2", QLatin1String(readCaption::Start),
        QStringLiteral("Start reading the text, or only the selected part of it; pause and "
                       "resume the reading (F5 or Ctrl+R). Escape pauses. F6 and Shift+F6 go "
                       "to the next and the previous sentence."));
    readButton->setMinimumHeight(40);
    QFont big = readButton->font();
    big.setPointSize(12);
    big.setBold(true);
    readButton->setFont(big);
    column->addWidget(readButton);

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
             volumeFrame, voiceFrame, pdfFrame, rateFrame, textFrame, pdfPathEdit,
             textEdit->viewport(), choosePdfButton, readButton, helpButton, loadTextButton,
             saveTextButton, clearButton, samplesButton, saveMp3Button, browseButton}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        pointerZones_.insert(w == textEdit->viewport() ? textEdit : w);
    }
    pointerZones_.insert(central);
}

void MainWindow::connectControls() {
    connect(pdfPathEdit, &QLineEdit::textChanged, this, [this] { pdfPathChanged(); });
    connect(outputFolderEdit, &QLineEdit::textChanged, this, [this] { outputFolderChanged(); });
    connect(voiceList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { voiceChosen(); });
    connect(volumeSlider, &QSlider::valueChanged, this, [this] { volumeChanged(); });
    connect(rateSlider, &QSlider::valueChanged, this, [this] { rateChanged(); });
    connect(textEdit, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    connect(tidyCheck, &QCheckBox::toggled, this, [this] { tidyChanged(); });
    connect(choosePdfButton, &QPushButton::clicked, this, [this] { choosePdf(); });
    connect(readButton, &QPushButton::clicked, this, [this] { toggleReading(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { showHelp(); });
    connect(loadTextButton, &QPushButton::clicked, this, [this] { loadTextFile(); });
    connect(saveTextButton, &QPushButton::clicked, this, [this] { saveTextFile(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { clearText(); });
    connect(samplesButton, &QPushButton::clicked, this, [this] { loadSamples(); });
    connect(saveMp3Button, &QPushButton::clicked, this, [this] { saveAsMp3(); });
    connect(browseButton, &QPushButton::clicked, this, [this] { chooseOutputFolder(); });
    connect(statusBar(), &QStatusBar::messageChanged, this,
            [this](const QString& text) { announceStatus(text); });
    // Files dropped on the text box or the folder box are the window's to
    // open, not text to insert.
    outputFolderEdit->installEventFilter(this);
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
    return voiceList->currentIndex();
}

void MainWindow::setVoiceIndex(int index) {
    if (index < -1 || index >= voiceList->count()) {
        throw Failure(QLatin1String(errors::kInvalidPropertyValue));
    }
    voiceList->setCurrentIndex(index);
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
    if (watched == outputFolderEdit) return false;  // watched for dropped files only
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
    if (under == readButton) {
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
    s.run(116, [&] { voiceLister = std::make_unique<Voice>(platform_.speech, platform_.audio); });

    // A combo box selects its first entry by itself when filled; the list
    // starts with nothing selected, so restoring fires the click handler.
    std::optional<VoiceList> voices;
    s.run(118, [&] {
        if (!voiceLister) throw Failure(QLatin1String(errors::kObjectNotSet));
        voices = voiceLister->voices();
    });
    {
        const QSignalBlocker blocker(voiceList);
        if (voices) {
            for (const VoiceInfo& voice : *voices) {
                s.run(120, [&] { voiceList->addItem(voice.description(), voice.identifier); });
            }
        }
        voiceList->setCurrentIndex(-1);
    }

    const RememberedChoices remembered(settings_);
    double storedVoice = 0;
    const QString storedId = remembered.voiceId();
    const int byId = storedId.isEmpty() ? -1 : voiceList->findData(storedId);
    if (byId >= 0) {
        s.run(124, [&] { setVoiceIndex(byId); });
    } else if (s.test(122, [&] {
                   storedVoice = remembered.voiceIndex();
                   return storedVoice < voiceList->count();
               })) {
        s.run(124, [&] { setVoiceIndex(LenientWholeNumber(QString::number(storedVoice))); });
    }
    s.run(126, [&] { setSliderValue(volumeSlider, remembered.volume()); });
    s.run(128, [&] { setSliderValue(rateSlider, remembered.rate()); });
    s.run(130, [&] {
        volumeLabel->setText(QStringLiteral("Volume Level = ") +
                             QString::number(volumeSlider->value()));
    });
    s.run(132, [&] {
        rateLabel->setText(QStringLiteral("Speech Rate = ") + QString::number(rateSlider->value()));
    });
    s.run(134, [&] {
        outputFolderEdit->setText(remembered.outputFolder(DesktopFolder(*platform_.desktop)));
    });
    {
        // Restoring the box is not a change of the user's: the document is
        // read once, below.
        const QSignalBlocker blocker(tidyCheck);
        tidyCheck->setChecked(remembered.tidyText());
    }
    s.run(136,
          [&] { pdfPathEdit->setText(documentToOpen_ ? *documentToOpen_ : remembered.pdfPath()); });
    if (s.test(138, [&] { return FileExists(pdfPathEdit->text()); })) {
        // The window shows at once; the text follows.
        s.run(140, [&] { setMousePointer(pointer::Hourglass); });
        s.run(142, [&] {
            showDocumentText(pdfPathEdit->text(), {locators::startUp, 142, 144, {}});
        });
    } else {
        s.run(146, [&] { textEdit->setPlainText(QString()); });
    }
    // The document's text is on its way to the box, where reading starts.
    if (isTakingOutText()) {
        textEdit->setFocus(Qt::OtherFocusReason);
    } else {
        focusFirstControl();
    }
    startingUp_ = false;
    emit startedUp();
}

void MainWindow::showDocumentText(const QString& pdfPath, TextRequest request) {
    // A newer document takes the place of one still being read.
    extraction_->stop();
    textRequest_ = std::move(request);
    showStatus(QStringLiteral("Taking out the text of %1\u2026").arg(FileNameOf(pdfPath)),
               Announce::No);
    extraction_->start(pdfPath);
}

bool MainWindow::isTakingOutText() const {
    return extraction_->running();
}

void MainWindow::documentTextCame(const PdfText& pdf) {
    // Stopped: a newer document or the window's end took its place.
    if (pdf.stopped || closing_ || !textRequest_.locator) return;
    const TextRequest request = std::exchange(textRequest_, TextRequest());
    Statements s(dialogs(), QLatin1String(request.locator), &closing_);
    s.run(request.showLine, [&] {
        textEdit->setPlainText(tidyCheck->isChecked() ? TidyText(pdf.text) : pdf.text);
        if (!pdf.problem.isEmpty()) throw Failure::fromProblem(pdf.problem);
    });
    if (pdf.problem.isEmpty()) {
        showStatus(QStringLiteral("The text of %1 is ready").arg(FileNameOf(pdf.document)));
    }
    s.run(request.pointerLine, [&] { setMousePointer(pointer::Default); });
    if (request.then) request.then();
}

void MainWindow::releaseVoices() {
    if (voicesReleased_) return;
    voicesReleased_ = true;
    readingVoice.reset();
    voiceLister.reset();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (saving_) {
        // The save stops at its next step and closes the window then; its
        // files are cleaned up first.
        closeAfterSave_ = true;
        event->ignore();
        return;
    }
    closing_ = true;
    extraction_->stop();
    releaseVoices();
    rememberWindowSize();
    event->accept();
    QMainWindow::closeEvent(event);
}

}  // namespace orv
