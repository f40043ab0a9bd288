// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls and their places: the document, the text with its
// chapters, how it is spoken, where audio goes, and the read button.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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

#include "core/Settings.h"
#include "export/AudioFormat.h"
#include "gui/MainWindow.h"

namespace orv {

namespace {

// A control with a caption of its own speaks that caption; one without (an
// edit box, a slider) is named here. Longer explanations go to the
// description, which a screen reader reads after the name.
template <typename T>
T* Named(T* widget, const char* name, const QString& accessibleName = QString()) {
    // Always sets the object name, and sets the accessible name only when one is given, leaving a
    // captioned control to be named by its caption.
    widget->setObjectName(QLatin1String(name));
    if (!accessibleName.isEmpty()) widget->setAccessibleName(accessibleName);
    return widget;
}

// Every button made here gets its description as both tooltip and accessible description, a
// 10-point Arial font and mouse tracking, so mouse moves reach it with no mouse button held.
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

// A label's description may be empty; its name comes from its caption.
QLabel* Label(const char* name, const QString& caption, const QString& description = QString()) {
    auto* label = Named(new QLabel(caption), name);
    label->setAccessibleDescription(description);
    return label;
}

}  // namespace

// Drops the mnemonic marks from a caption: "Save &Text" becomes "Save Text", "A && B" becomes "A &
// B", and a lone "&" at the very end is dropped. At an "&" the index steps past it and the
// character after it is appended, which for "&&" is the second "&".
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

// Stacks the five groups top to bottom in one column; only the text group gets a stretch factor,
// so it alone takes the window's spare height.
void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* column = new QVBoxLayout(central);
    column->addWidget(buildDocumentControls());
    column->addWidget(buildTextControls(), 1);
    column->addLayout(buildVoiceControls());
    column->addWidget(buildOutputControls());
    column->addWidget(buildReadButton());

    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // These come after the central widget and the status bar are in place; buildAnnouncer parents
    // its widget to statusBar().
    buildSaveControls();
    buildAnnouncer();
    resize(760, 640);
    // This must come last: it reads the frames and buttons made above, and any still null would be
    // dereferenced.
    trackPointer(central);
}

QWidget* MainWindow::buildDocumentControls() {
    ui_.pdfFrame = Named(new QGroupBox(tr("PDF File")), "Frame3");
    // The documentText strings are translated in the "Orvalen" context rather than with tr, and
    // the translated list of kinds fills the %1 of the path's description, of its placeholder and
    // of the choose button's description.
    const QString kinds = QCoreApplication::translate("Orvalen", documentText::Kinds);
    ui_.pdfPathEdit = Named(new QLineEdit, "Text1",
                            QCoreApplication::translate("Orvalen", documentText::PathName));
    ui_.pdfPathEdit->setAccessibleDescription(
        QCoreApplication::translate("Orvalen", documentText::PathDescription).arg(kinds));
    ui_.pdfPathEdit->setPlaceholderText(
        QCoreApplication::translate("Orvalen", documentText::Placeholder).arg(kinds));
    ui_.choosePdfButton =
        Button("PushButton1", tr("Select PDF &File..."),
               QCoreApplication::translate("Orvalen", documentText::ChooseDescription).arg(kinds));
    // The check box speaks its own caption, so it gets its object name directly rather than
    // through Named, and its tooltip doubles as its description.
    ui_.tidyCheck = new QCheckBox(tr("S&kip page headers, footers and numbers"));
    ui_.tidyCheck->setObjectName(QStringLiteral("TidyCheck"));
    ui_.tidyCheck->setToolTip(
        tr("Leaves out running headers, footers and page numbers and joins words "
           "broken at line ends, for the text box, reading and saving"));
    ui_.tidyCheck->setAccessibleDescription(ui_.tidyCheck->toolTip());
    auto* pdfColumn = new QVBoxLayout(ui_.pdfFrame);
    // Tight, so the window still fits a small screen with the box below.
    pdfColumn->setSpacing(0);
    auto* pdfRow = new QHBoxLayout;
    // The path box takes the row's spare width; the button keeps its size.
    pdfRow->addWidget(ui_.pdfPathEdit, 1);
    pdfRow->addWidget(ui_.choosePdfButton);
    pdfColumn->addLayout(pdfRow);
    pdfColumn->addWidget(ui_.tidyCheck);
    return ui_.pdfFrame;
}

QWidget* MainWindow::buildTextControls() {
    ui_.textFrame = Named(new QGroupBox(tr("Text To Read")), "Frame5");
    ui_.textEdit = Named(new QPlainTextEdit, "Text2", tr("Text to read"));
    ui_.textEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Room for whole books: the plain-text box lays out lazily.
    ui_.textEdit->setMaximumBlockCount(0);
    // Tab leaves the box, so the keyboard reaches the controls after it.
    ui_.textEdit->setTabChangesFocus(true);
    ui_.loadTextButton = Button("PushButton4", tr("&Load Text From Text File"),
                                tr("Load the text from a text file"));
    ui_.saveTextButton = Button("PushButton5", tr("Save &Text To Text File"),
                                tr("Save the text to a text file (Ctrl+S)"));
    ui_.clearButton =
        Button("PushButton6", tr("&Clear Text"),
               QCoreApplication::translate("Orvalen", documentText::ClearDescription));
    ui_.samplesButton =
        Button("PushButton7", tr("Load Sample/&Example File"), tr("Load the sample documents"));
    ui_.helpButton = Button("PushButton3", tr("&Help"),
                            QCoreApplication::translate("Orvalen", documentText::HelpDescription));
    // On a small screen the box gives up height first, down to a few lines,
    // so the controls below it stay on the screen.
    ui_.textEdit->setMinimumHeight(40);
    auto* textColumn = new QVBoxLayout(ui_.textFrame);
    textColumn->setSpacing(4);
    textColumn->addWidget(ui_.textEdit, 1);
    // The chapters, under the text they lead into.
    ui_.chapterList = Named(new QComboBox, "ChapterList", tr("Chapter"));
    ui_.chapterList->setToolTip(
        tr("Go to a chapter of the document (Ctrl+Page Down and Ctrl+Page Up for the "
           "next and the previous one, Ctrl+Home for the top)"));
    ui_.chapterList->setAccessibleDescription(ui_.chapterList->toolTip());
    // The width hint comes from 20 characters rather than from the longest chapter title, so a
    // long title does not widen the window.
    ui_.chapterList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui_.chapterList->setMinimumContentsLength(20);
    ui_.chapterList->setEnabled(false);
    // Every letter of its caption already presses a button with Alt; the
    // list is reached with Tab, and its keys work from anywhere.
    ui_.chapterLabel = new QLabel(tr("Chapter"));
    // The label has no "&" of its own, but setBuddy still ties it to the list as its label.
    ui_.chapterLabel->setBuddy(ui_.chapterList);
    auto* chapterRow = new QHBoxLayout;
    chapterRow->addWidget(ui_.chapterLabel);
    chapterRow->addWidget(ui_.chapterList, 1);
    chapterRow->addSpacing(12);
    // This must run before the button row below: it makes pronunciationsButton, which that row
    // adds, and called later it would leave the row adding a null widget.
    buildListeningControls(chapterRow);
    textColumn->addLayout(chapterRow);
    auto* textButtons = new QHBoxLayout;
    for (QPushButton* b :
         {ui_.loadTextButton, ui_.saveTextButton, ui_.clearButton, ui_.samplesButton}) {
        textButtons->addWidget(b);
    }
    // The stretch pushes the pronunciations and help buttons to the row's right end.
    textButtons->addStretch(1);
    textButtons->addWidget(ui_.pronunciationsButton);
    textButtons->addWidget(ui_.helpButton);
    textColumn->addLayout(textButtons);
    return ui_.textFrame;
}

QLayout* MainWindow::buildVoiceControls() {
    auto* voiceRow = new QHBoxLayout;
    ui_.voiceFrame = Named(new QGroupBox(tr("Voice Used")), "Frame2");
    ui_.voiceList = Named(new QComboBox, "Combo1", tr("Voice"));
    ui_.voiceList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui_.voiceList->setMinimumContentsLength(18);
    (new QVBoxLayout(ui_.voiceFrame))->addWidget(ui_.voiceList);
    // The voice, volume and rate groups each get stretch factor 2, so they share the row's width
    // equally.
    voiceRow->addWidget(ui_.voiceFrame, 2);

    // Each slider group is a grid: the low-end label, the slider and the high-end label in row 0,
    // and the value label centred under all three in row 1; column 1 stretches so the slider takes
    // the width.
    auto sliderFrame = [](QGroupBox* frame, QLabel* low, QSlider* slider, QLabel* high,
                          QLabel* value) {
        auto* grid = new QGridLayout(frame);
        grid->addWidget(low, 0, 0);
        grid->addWidget(slider, 0, 1);
        grid->addWidget(high, 0, 2);
        grid->addWidget(value, 1, 0, 1, 3, Qt::AlignHCenter);
        grid->setColumnStretch(1, 1);
    };
    ui_.volumeFrame = Named(new QGroupBox(tr("Volume Control")), "Frame1");
    ui_.volumeSlider = Named(new QSlider(Qt::Horizontal), "Slider1", tr("Volume"));
    ui_.volumeSlider->setRange(kVolumeRange.low, kVolumeRange.high);
    ui_.volumeSlider->setSingleStep(1);
    // Page Up and Page Down move 5 steps; the arrow keys move one.
    ui_.volumeSlider->setPageStep(5);
    ui_.volumeSlider->setTickPosition(QSlider::TicksBelow);
    ui_.volumeSlider->setTickInterval(10);
    // QSlider keeps its value within its range, so 0 becomes the nearer end when kVolumeRange does
    // not hold it.
    ui_.volumeSlider->setValue(0);
    ui_.volumeMinLabel = Label("Label2", tr("Min."), tr("Minimum volume"));
    ui_.volumeMaxLabel = Label("Label3", tr("Max."), tr("Maximum volume"));
    // The value labels speak what they show, number and all.
    ui_.volumeLabel = Label("lblVolume", tr("Volume Level = "));
    sliderFrame(ui_.volumeFrame, ui_.volumeMinLabel, ui_.volumeSlider, ui_.volumeMaxLabel,
                ui_.volumeLabel);
    voiceRow->addWidget(ui_.volumeFrame, 2);

    ui_.rateFrame = Named(new QGroupBox(tr("Speed of Speech")), "Frame4");
    ui_.rateSlider = Named(new QSlider(Qt::Horizontal), "Slider2", tr("Speech rate"));
    ui_.rateSlider->setRange(kRateRange.low, kRateRange.high);
    ui_.rateSlider->setSingleStep(1);
    ui_.rateSlider->setPageStep(5);
    ui_.rateSlider->setTickPosition(QSlider::TicksBelow);
    // The rate ticks come every 5 steps, the volume's every 10.
    ui_.rateSlider->setTickInterval(5);
    ui_.rateSlider->setValue(0);
    // Slow goes first, at the slider's low end, and Fast last, as sliderFrame places them.
    ui_.rateSlowLabel = Label("Label6", tr("Slow"));
    ui_.rateFastLabel = Label("Label5", tr("Fast"));
    ui_.rateLabel = Label("lblSpeed", tr("Speech Rate = "));
    sliderFrame(ui_.rateFrame, ui_.rateSlowLabel, ui_.rateSlider, ui_.rateFastLabel, ui_.rateLabel);
    voiceRow->addWidget(ui_.rateFrame, 2);
    return voiceRow;
}

void MainWindow::buildListeningControls(QHBoxLayout* row) {
    ui_.notesList = Named(new QComboBox, "NotesChoice", tr("Notes"));
    ui_.notesLabel = Label("NotesLabel", tr("Rea&d notes:"));
    ui_.notesLabel->setBuddy(ui_.notesList);
    // Each notes choice carries its NotesSetting as item data; index 1, "At chapter end", is the
    // one shown first.
    ui_.notesList->addItem(tr("Skip notes"), NotesSetting(NotesChoice::Skip));
    ui_.notesList->addItem(tr("At chapter end"), NotesSetting(NotesChoice::ChapterEnd));
    ui_.notesList->addItem(tr("Where they stand"), NotesSetting(NotesChoice::InPlace));
    ui_.notesList->setCurrentIndex(1);
    ui_.notesList->setToolTip(
        tr("Whether a document's notes are read: not at all, at the end of their "
           "chapter, or where the text refers to them"));
    ui_.notesList->setAccessibleDescription(ui_.notesList->toolTip());
    // The sleep list gets no items here.
    ui_.sleepList = Named(new QComboBox, "SleepTimer", tr("Sleep timer"));
    ui_.sleepLabel = Label("SleepLabel", tr("Sleep t&imer:"));
    ui_.sleepLabel->setBuddy(ui_.sleepList);
    ui_.pronunciationsButton = Button("PronunciationsButton", tr("Pron&unciations\u2026"),
                                      tr("How words are to be said: the pronunciation list"));
    row->addWidget(ui_.notesLabel);
    row->addWidget(ui_.notesList);
    row->addSpacing(12);
    row->addWidget(ui_.sleepLabel);
    row->addWidget(ui_.sleepList);
}

QWidget* MainWindow::buildOutputControls() {
    ui_.outputFrame = Named(new QGroupBox(tr("Save MP3 File(s) To This Folder")), "Frame6");
    ui_.outputFolderEdit = Named(new QLineEdit, "Text3", tr("Output folder for the audio files"));
    ui_.browseButton =
        Button("PushButton9", tr("&Browse..."), tr("Choose the folder for the audio files"));
    // The button keeps the caption users know; the list beside it says
    // what it saves.
    ui_.saveMp3Button =
        Button("PushButton8", tr("Save &Audio As MP3"),
               tr("Save the document as audio, in the format chosen beside this button "
                  "(Ctrl+Shift+S)"));
    auto* outRow = new QHBoxLayout(ui_.outputFrame);
    outRow->addWidget(ui_.outputFolderEdit, 1);
    outRow->addWidget(ui_.browseButton);
    ui_.chapterFilesCheck = new QCheckBox(tr("&One file per chapter"));
    ui_.chapterFilesCheck->setObjectName(QStringLiteral("ChapterFilesCheck"));
    ui_.chapterFilesCheck->setToolTip(
        tr("Save a document with an outline as one file for each of its chapters, "
           "named after them; otherwise MP3 in pieces of 100,000 characters, M4B "
           "and Opus as one file for the whole book"));
    ui_.chapterFilesCheck->setAccessibleDescription(ui_.chapterFilesCheck->toolTip());
    outRow->addWidget(ui_.chapterFilesCheck);
    ui_.saveFormatList = Named(new QComboBox, "SaveFormat", tr("Save as"));
    // Each format's caption goes through translate as Latin-1 bytes, so FormatCaption must stay
    // within Latin-1 for the text to match its translation; the item data is FormatName of the
    // format.
    for (AudioFormat format : {AudioFormat::Mp3, AudioFormat::M4b, AudioFormat::Opus}) {
        ui_.saveFormatList->addItem(
            QCoreApplication::translate("Orvalen", FormatCaption(format).toLatin1().constData()),
            FormatName(format));
    }
    ui_.saveFormatList->setToolTip(
        tr("The kind of audio file a save writes: MP3, for every player; M4B "
           "audiobook, AAC sound with chapter marks that audiobook players "
           "follow (needs ffmpeg); Opus, small files of good sound (needs opusenc, "
           "of opus-tools)"));
    ui_.saveFormatList->setAccessibleDescription(ui_.saveFormatList->toolTip());
    ui_.saveFormatLabel = Label("SaveFormatLabel", tr("&Save as:"));
    ui_.saveFormatLabel->setBuddy(ui_.saveFormatList);
    // Label, then list, then the save button, so the list sits beside the button it sets.
    outRow->addWidget(ui_.saveFormatLabel);
    outRow->addWidget(ui_.saveFormatList);
    outRow->addWidget(ui_.saveMp3Button);
    return ui_.outputFrame;
}

QWidget* MainWindow::buildReadButton() {
    // The caption comes from readCaption::Start in the "Orvalen" context.
    ui_.readButton =
        Button("PushButton2", QCoreApplication::translate("Orvalen", readCaption::Start),
               tr("Start reading the text, or only the selected part of it; pause and "
                  "resume the reading (F5 or Ctrl+R). Escape pauses. F6 and Shift+F6 go "
                  "to the next and the previous sentence."));
    ui_.readButton->setMinimumHeight(40);
    // This starts from the button's 10-point Arial, so the family stays and only the size and
    // weight change: 12 points, bold.
    QFont big = ui_.readButton->font();
    big.setPointSize(12);
    big.setBold(true);
    ui_.readButton->setFont(big);
    return ui_.readButton;
}

// Installs this window as the event filter of the central widget and of each control listed, turns
// on their mouse tracking so moves arrive with no mouse button held, and records each one in
// pointerZones_.
void MainWindow::trackPointer(QWidget* central) {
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
        // The text box takes its mouse events on its viewport, so the filter goes on the viewport
        // while the zone records the text box itself.
        pointerZones_.insert(w == ui_.textEdit->viewport() ? ui_.textEdit : w);
    }
    // The central widget is a zone too, besides the controls inside it.
    pointerZones_.insert(central);
}

}  // namespace orv
