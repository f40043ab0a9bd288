/*
 * Builds the main window's controls, keeps the mouse pointer matched to whatever is under it, and
 * restores and releases the window's state as it opens and closes. The constructor lays out the
 * controls, makes this window the event filter of the frames, buttons and text areas, and connects
 * each control's signal to its handler. Because the handlers are connected only after the controls
 * get their first values, they first fire when Form_Load restores saved settings. Form_Load runs
 * its steps through a Statements object, each under its own number. setMousePointer and
 * onMouseMove share the pointer state in mousePointer_. Closing releases the voices, or is put off
 * while a save runs.
 */
#include "app/Form1.h"

#include <QApplication>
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

#include "app/ErrorReport.h"
#include "app/Failure.h"
#include "app/Locators.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "import/PdfText.h"
#include "speech/SpVoice.h"

namespace orv {

// buildControls has to come before wireHandlers, which connects signals of the widgets it creates.
Form1::Form1(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), settings_(platform.settingsFile) {
    setObjectName(QStringLiteral("Form1"));
    buildControls();
    wireHandlers();
}

// Form_Unload may already have done this; both are reset again here regardless, with Voice before
// EnumVoice.
Form1::~Form1() {
    // Voices stop their sound before the window and the application go.
    Voice.reset();
    EnumVoice.reset();
}

namespace {

// Sets both the object name that code finds the control by and the name screen readers announce.
// It returns the same widget, so creating, naming and assigning fit one expression.
template <typename T>
T* Named(T* widget, const char* name, const QString& accessibleName) {
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

// Every button shares 10-point Arial and mouse tracking, so moves over it reach the event filter
// even with no mouse button held.
QPushButton* Button(const char* name, const QString& caption, const QString& accessibleName) {
    auto* button = Named(new QPushButton(caption), name, accessibleName);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    button->setFont(font);
    button->setMouseTracking(true);
    return button;
}

}  // namespace

void Form1::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* column = new QVBoxLayout(central);

    // The document.
    Frame3 = Named(new QGroupBox(QStringLiteral("PDF File")), "Frame3", QStringLiteral("PDF File"));
    Text1 = Named(new QLineEdit, "Text1", QStringLiteral("PDF file path"));
    Text1->setPlaceholderText(QStringLiteral("Choose a PDF document to read"));
    PushButton1 = Button("PushButton1", QStringLiteral("Select PDF File..."),
                         QStringLiteral("Select PDF file"));
    auto* pdfRow = new QHBoxLayout(Frame3);
    pdfRow->addWidget(Text1, 1);
    pdfRow->addWidget(PushButton1);
    column->addWidget(Frame3);

    // The text.
    Frame5 = Named(new QGroupBox(QStringLiteral("Text To Read")), "Frame5",
                   QStringLiteral("Text To Read"));
    Text2 = Named(new QPlainTextEdit, "Text2", QStringLiteral("Text to read"));
    Text2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Room for whole books: the plain-text box lays out lazily.
    Text2->setMaximumBlockCount(0);
    PushButton4 = Button("PushButton4", QStringLiteral("Load Text From Text File"),
                         QStringLiteral("Load text from text file"));
    PushButton5 = Button("PushButton5", QStringLiteral("Save Text To Text File"),
                         QStringLiteral("Save text to text file"));
    PushButton6 = Button("PushButton6", QStringLiteral("Clear Text"), QStringLiteral("Clear text"));
    PushButton7 = Button("PushButton7", QStringLiteral("Load Sample/Example File"),
                         QStringLiteral("Load sample or example file"));
    PushButton3 = Button("PushButton3", QStringLiteral("Help"), QStringLiteral("Help"));
    auto* textColumn = new QVBoxLayout(Frame5);
    textColumn->addWidget(Text2, 1);
    auto* textButtons = new QHBoxLayout;
    for (QPushButton* b : {PushButton4, PushButton5, PushButton6, PushButton7}) {
        textButtons->addWidget(b);
    }
    textButtons->addStretch(1);
    textButtons->addWidget(PushButton3);
    textColumn->addLayout(textButtons);
    // The text frame is the only item in the column with a stretch factor, so it takes all spare
    // height when the window grows.
    column->addWidget(Frame5, 1);

    // How it is spoken.
    auto* voiceRow = new QHBoxLayout;
    Frame2 =
        Named(new QGroupBox(QStringLiteral("Voice Used")), "Frame2", QStringLiteral("Voice Used"));
    Combo1 = Named(new QComboBox, "Combo1", QStringLiteral("Voice"));
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo1->setMinimumContentsLength(18);
    (new QVBoxLayout(Frame2))->addWidget(Combo1);
    // The voice, volume and speed frames each have stretch 2, so they share the row equally.
    voiceRow->addWidget(Frame2, 2);

    // Puts the low label, the slider and the high label on one row, with only the slider
    // stretching. The value label goes below them, centred across all three columns.
    auto sliderFrame = [](QGroupBox* frame, QLabel* low, QSlider* slider, QLabel* high,
                          QLabel* value) {
        auto* grid = new QGridLayout(frame);
        grid->addWidget(low, 0, 0);
        grid->addWidget(slider, 0, 1);
        grid->addWidget(high, 0, 2);
        grid->addWidget(value, 1, 0, 1, 3, Qt::AlignHCenter);
        grid->setColumnStretch(1, 1);
    };
    Frame1 = Named(new QGroupBox(QStringLiteral("Volume Control")), "Frame1",
                   QStringLiteral("Volume Control"));
    Slider1 = Named(new QSlider(Qt::Horizontal), "Slider1", QStringLiteral("Volume"));
    Slider1->setRange(0, 100);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(10);
    // valueChanged is not connected yet, so this starting value reaches no handler; Form_Load
    // later sets the saved one.
    Slider1->setValue(0);
    Label2 = Named(new QLabel(QStringLiteral("Min.")), "Label2", QStringLiteral("Minimum volume"));
    Label3 = Named(new QLabel(QStringLiteral("Max.")), "Label3", QStringLiteral("Maximum volume"));
    lblVolume = Named(new QLabel(QStringLiteral("Volume Level = ")), "lblVolume",
                      QStringLiteral("Volume level"));
    sliderFrame(Frame1, Label2, Slider1, Label3, lblVolume);
    voiceRow->addWidget(Frame1, 2);

    Frame4 = Named(new QGroupBox(QStringLiteral("Speed of Speech")), "Frame4",
                   QStringLiteral("Speed of Speech"));
    Slider2 = Named(new QSlider(Qt::Horizontal), "Slider2", QStringLiteral("Speech rate"));
    Slider2->setRange(-10, 10);
    Slider2->setSingleStep(1);
    Slider2->setPageStep(5);
    Slider2->setTickPosition(QSlider::TicksBelow);
    Slider2->setTickInterval(5);
    Slider2->setValue(0);
    Label6 = Named(new QLabel(QStringLiteral("Slow")), "Label6", QStringLiteral("Slow"));
    Label5 = Named(new QLabel(QStringLiteral("Fast")), "Label5", QStringLiteral("Fast"));
    lblSpeed = Named(new QLabel(QStringLiteral("Speech Rate = ")), "lblSpeed",
                     QStringLiteral("Speech rate"));
    sliderFrame(Frame4, Label6, Slider2, Label5, lblSpeed);
    voiceRow->addWidget(Frame4, 2);
    column->addLayout(voiceRow);

    // Where audio goes.
    Frame6 = Named(new QGroupBox(QStringLiteral("Save MP3 File(s) To This Folder")), "Frame6",
                   QStringLiteral("Save MP3 File(s) To This Folder"));
    Text3 = Named(new QLineEdit, "Text3", QStringLiteral("Output folder for MP3 files"));
    PushButton9 =
        Button("PushButton9", QStringLiteral("Browse..."), QStringLiteral("Choose output folder"));
    PushButton8 = Button("PushButton8", QStringLiteral("Save Audio As MP3"),
                         QStringLiteral("Save audio as MP3"));
    auto* outRow = new QHBoxLayout(Frame6);
    outRow->addWidget(Text3, 1);
    outRow->addWidget(PushButton9);
    outRow->addWidget(PushButton8);
    column->addWidget(Frame6);

    PushButton2 = Button("PushButton2", QStringLiteral("Start Reading"),
                         QStringLiteral("Start reading, pause or resume"));
    PushButton2->setMinimumHeight(40);
    QFont big = PushButton2->font();
    big.setPointSize(12);
    big.setBold(true);
    PushButton2->setFont(big);
    column->addWidget(PushButton2);

    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    resize(760, 640);

    // The pointer follows the mouse over these, as each control's own
    // mouse-move handler would.
    setMouseTracking(true);
    central->setMouseTracking(true);
    central->installEventFilter(this);
    // Each listed widget reports Enter and moves to eventFilter. For the text box the filter sits
    // on its viewport, which receives its mouse events, but the zone recorded is the box itself,
    // which onMouseMove reaches by walking up from the viewport.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Frame1, Frame2, Frame3, Frame4, Frame5, Text1, Text2->viewport(), PushButton1,
             PushButton2, PushButton3, PushButton4, PushButton5, PushButton6, PushButton7,
             PushButton8, PushButton9}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        pointerZones_.insert(w == Text2->viewport() ? Text2 : w);
    }
    // The central widget is the fallback zone. Controls with no zone of their own, such as the
    // sliders, the voice list and the folder box, resolve to it and get the default pointer.
    pointerZones_.insert(central);
}

void Form1::wireHandlers() {
    // The lambdas drop the signals' arguments; each handler reads the current state of its control
    // itself.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    connect(Combo1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { Combo1_Click(); });
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Change(); });
    connect(Slider2, &QSlider::valueChanged, this, [this] { Slider2_Change(); });
    wireExport();
    wireImport();
    wireSpeech();
}

// Custom shows the hand only when a cursor file was loaded. Without one, Custom behaves like every
// other code except Hourglass and returns to the inherited pointer. The code is recorded either
// way, so onMouseMove still sees Custom.
void Form1::setMousePointer(int code) {
    mousePointer_ = code;
    if (code == pointer::Hourglass) {
        setCursor(Qt::WaitCursor);
    } else if (code == pointer::Custom && handCursor_) {
        setCursor(*handCursor_);
    } else {
        unsetCursor();
    }
}

int Form1::comboListIndex() const {
    return Combo1->currentIndex();
}

// -1 is accepted and clears the selection. Anything below -1, or at or past the count, throws
// kInvalidPropertyValue: with 5 voices, 5 fails and 4 is the last index that works.
void Form1::setComboListIndex(int index) {
    if (index < -1 || index >= Combo1->count()) {
        throw Failure(QLatin1String(errors::kInvalidPropertyValue));
    }
    Combo1->setCurrentIndex(index);
}

// The slider's own range decides. Slider1 takes 0 to 100, so a stored 150 throws here instead of
// being clamped, as setValue alone would do.
void Form1::setSliderValue(QSlider* slider, int value) {
    if (value < slider->minimum() || value > slider->maximum()) {
        throw Failure(QLatin1String(errors::kInvalidPropertyValue));
    }
    slider->setValue(value);
}

void Form1::loadHandCursor(const QString& path) {
    handCursor_ = LoadCursorFile(path);
}

// The event always goes on to the base filter, so this only watches and never swallows it.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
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

// Walks up from the target to the nearest registered zone. When neither the widget nor any
// ancestor is a zone, the pointer stays as it is.
void Form1::onMouseMove(QObject* target) {
    auto* under = qobject_cast<QWidget*>(target);
    while (under && !pointerZones_.contains(under)) under = under->parentWidget();
    if (!under) return;
    if (under == PushButton2) {
        // The read button always shows the hand: that is what ends the
        // hourglass a start of reading leaves.
        setMousePointer(pointer::Custom);
    } else if (qobject_cast<QPushButton*>(under)) {
        if (mousePointer_ != pointer::Hourglass) setMousePointer(pointer::Custom);
    } else if (mousePointer_ != pointer::Hourglass) {
        setMousePointer(pointer::Default);
    }
}

// Each step runs through s under its own number. A step run with s.test returns the condition that
// decides whether the steps under it run.
void Form1::Form_Load() {
    Statements s(dialogs(), QLatin1String(locators::Form_Load));
    const QString cursorFile = platform_.programFolder + QStringLiteral("/HAND-M.CUR");

    s.run(100, [&] { CenterForm(this); });
    s.run(102, [&] { ApplySkin(*this); });
    // The hand cursor is loaded only when the file is in the program folder. Otherwise handCursor_
    // is left as it was, and Custom shows the default pointer.
    if (s.test(104, [&] { return FileExists(cursorFile); })) {
        s.run(106, [&] { loadHandCursor(cursorFile); });
    }
    s.run(108, [&] {
        // Both services must be present; with either one missing, this step does nothing.
        if (platform_.desktop && platform_.random) {
            ShowHomePageAtRandom(*platform_.desktop, *platform_.random);
        }
    });
    s.run(110, [&] {
        // The splash is created once, as a child of this window, and reused if Form_Load runs
        // again.
        if (!splash_) splash_ = new Splash(platform_, this);
        splash_->SplashShow();
    });
    s.run(112, [&] { setWindowTitle(QLatin1String(kProductTitle)); });
    s.run(114, [&] { setWindowIcon(ApplicationIcon()); });
    s.run(116, [&] { EnumVoice = std::make_unique<SpVoice>(platform_.speech, platform_.audio); });

    // A combo box selects its first entry by itself when filled; the list
    // starts with nothing selected, so restoring fires the click handler.
    std::optional<SpObjectTokens> tokens;
    s.run(118, [&] {
        // Throws when step 116 left no voice object, instead of dereferencing it. If the steps go
        // on, tokens stays empty and the list gets no entries.
        if (!EnumVoice) throw Failure(QLatin1String(errors::kObjectNotSet));
        tokens = EnumVoice->GetVoices(QString(), QString());
    });
    {
        // Blocked so that neither adding entries nor clearing the selection reaches Combo1_Click.
        // The blocker ends at the closing brace, before the restore.
        const QSignalBlocker blocker(Combo1);
        if (tokens) {
            for (const SpObjectToken& token : *tokens) {
                s.run(120, [&] { Combo1->addItem(token.GetDescription(0)); });
            }
        }
        Combo1->setCurrentIndex(-1);
    }

    double storedVoice = 0;
    // The stored index is used only when it is below the entry count. With 3 voices, a stored 2
    // selects the third, which moves the index from -1 and fires Combo1_Click; a stored 3 skips
    // the restore and leaves nothing selected. With no voices, even 0 is skipped. A negative value
    // passes here and is left to the range check in setComboListIndex.
    if (s.test(122, [&] {
            storedVoice =
                LenientNumber(settings_.read(QStringLiteral("Combo1"), QStringLiteral("0")));
            return storedVoice < Combo1->count();
        })) {
        s.run(124, [&] { setComboListIndex(LenientWholeNumber(QString::number(storedVoice))); });
    }
    s.run(126, [&] {
        // The stored value is read as text. If it equals the slider's current value, nothing
        // changes and no handler fires, which is why steps 130 and 132 write the labels directly.
        setSliderValue(Slider1, LenientWholeNumber(settings_.read(QStringLiteral("Volume Level"),
                                                                  QStringLiteral("50"))));
    });
    s.run(128, [&] {
        setSliderValue(Slider2, LenientWholeNumber(settings_.read(QStringLiteral("Speech Rate"),
                                                                  QStringLiteral("0"))));
    });
    s.run(130, [&] {
        lblVolume->setText(QStringLiteral("Volume Level = ") + QString::number(Slider1->value()));
    });
    s.run(132, [&] {
        lblSpeed->setText(QStringLiteral("Speech Rate = ") + QString::number(Slider2->value()));
    });
    s.run(134, [&] {
        // The default is worked out first, as it is an argument of the read.
        const QString desktopDefault = GetDesktopFolder(*platform_.desktop);
        // A saved folder wins; the desktop is used only when none is stored.
        Text3->setText(settings_.read(QStringLiteral("Text3"), desktopDefault));
    });
    s.run(136, [&] {
        // A document given to open takes precedence over the path saved last time. Setting the
        // text fires Text1_Change.
        Text1->setText(documentToOpen_ ? *documentToOpen_
                                       : settings_.read(QStringLiteral("Text1"), QString()));
    });
    // The text box is filled only when the path names an existing file; otherwise it is emptied,
    // so no earlier text survives.
    if (s.test(138, [&] { return FileExists(Text1->text()); })) {
        // The hourglass covers the extraction and is set back afterwards. Meanwhile, onMouseMove
        // replaces it only over the read button.
        s.run(140, [&] { setMousePointer(pointer::Hourglass); });
        s.run(142, [&] {
            Text2->setPlainText(GetPDFText(dialogs(), platform_.programFolder, Text1->text()));
        });
        s.run(144, [&] { setMousePointer(pointer::Default); });
    } else {
        s.run(146, [&] { Text2->setPlainText(QString()); });
    }
}

void Form1::Form_QueryUnload() {
    // Only the speaking voice is released here; the one that lists voices stays until Form_Unload.
    Voice.reset();
}

void Form1::Form_Unload() {
    // The flag makes any call after the first do nothing.
    if (unloaded_) return;
    unloaded_ = true;
    Voice.reset();
    EnumVoice.reset();
}

void Form1::closeEvent(QCloseEvent* event) {
    if (saving_) {
        // The save stops at its next step and closes the window then; its
        // files are cleaned up first.
        closeAfterSave_ = true;
        event->ignore();
        return;
    }
    // Both run only for a close that is accepted, the query first.
    Form_QueryUnload();
    Form_Unload();
    event->accept();
    QMainWindow::closeEvent(event);
}

}  // namespace orv
