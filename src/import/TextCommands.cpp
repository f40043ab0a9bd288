// The commands that load, save, clear and fetch the document text, and the
// help box.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "app/ErrorReport.h"
#include "app/Form1.h"
#include "app/Locators.h"
#include "app/Startup.h"
#include "import/PdfText.h"
#include "util/FileUtil.h"

namespace orv {

namespace {

// The filter alternates descriptions and patterns, split by '|'. Both the open and the save
// command use it.
const QString kTextFilter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");

}  // namespace

QString Form1::HelpText() {
    return QStringLiteral("This program will:\r\r") +
           QStringLiteral("*extract text from a PDF.\r\r") +
           QStringLiteral("This program will not:\r\r") +
           QStringLiteral(
               "*extract an image representing text from a PDF (text within an image within a "
               "PDF).\r\n\r\n") +
           QStringLiteral("This program will not:\r\r") +
           QStringLiteral("*handle password protected PDF files.");
}

// This question is asked once the samples command has run through the sample folder.
QString Form1::SamplesQuestion() {
    return QStringLiteral(
        "Would you like this software to open the folder where these sample files are stored "
        "(so that you can view them before working with them)?");
}

// Each step goes through s.run with its own number, rising by two; s.test does the same for a
// condition that decides whether the command goes on.
void Form1::PushButton3_Click() {
    Statements s(dialogs(), QLatin1String(locators::PushButton3_Click));
    s.run(100, [&] {
        dialogs().message(HelpText(), QLatin1String(kProductTitle), Dialogs::Buttons::Ok,
                          Dialogs::Icon::None);
    });
}

// Loads a chosen text file into Text2. The file name is cleared first, so an empty name after the
// dialog ends the command before the pointer changes.
void Form1::PushButton4_Click() {
    Statements s(dialogs(), QLatin1String(locators::PushButton4_Click));
    s.run(100, [&] { CommonDialog1.fileName = QString(); });
    // The title stays as the last command left it.
    s.run(102, [&] { CommonDialog1.filter = kTextFilter; });
    s.run(104, [&] { CommonDialog1.fileName = dialogs().openFile(CommonDialog1); });
    if (s.test(106, [&] { return CommonDialog1.fileName.isEmpty(); })) return;
    s.run(108, [&] { setMousePointer(pointer::Hourglass); });
    s.run(110, [&] { Text2->setPlainText(ReadTextFile(CommonDialog1.fileName)); });
    // The default pointer is set back only after the text is in the box.
    s.run(112, [&] { setMousePointer(pointer::Default); });
}

// Writes the contents of Text2 to a file chosen in a save dialog. The title and filter are set
// each time, so they do not depend on the last command.
void Form1::PushButton5_Click() {
    Statements s(dialogs(), QLatin1String(locators::PushButton5_Click));
    s.run(100, [&] { CommonDialog1.fileName = QString(); });
    // No overwrite prompt: an existing file is replaced.
    s.run(102, [&] {
        CommonDialog1.flags = dialogflags::ReadOnly | dialogflags::AllowMultiSelect |
                              dialogflags::Explorer | dialogflags::LongNames;
    });
    s.run(104, [&] { CommonDialog1.title = QStringLiteral("Save"); });
    s.run(106, [&] { CommonDialog1.filter = kTextFilter; });
    s.run(108, [&] { CommonDialog1.fileName = dialogs().saveFile(CommonDialog1); });
    if (s.test(110, [&] { return CommonDialog1.fileName.isEmpty(); })) return;
    s.run(112, [&] { setMousePointer(pointer::Hourglass); });
    // The name is used as given: no extension is added.
    s.run(114, [&] { WriteTextFile(Text2->toPlainText(), CommonDialog1.fileName); });
    s.run(116, [&] { setMousePointer(pointer::Default); });
}

// Empties both boxes: the extracted text first, then the document path.
void Form1::PushButton6_Click() {
    Statements s(dialogs(), QLatin1String(locators::PushButton6_Click));
    s.run(100, [&] { Text2->setPlainText(QString()); });
    s.run(102, [&] { Text1->setText(QString()); });
}

void Form1::PushButton7_Click() {
    Statements s(dialogs(), QLatin1String(locators::PushButton7_Click));
    // The sample folder lies under the program's folder.
    const QString samples = platform().programFolder + QStringLiteral("/Samples");
    NameArray files;
    s.run(100, [&] { files = ListFolderFiles(samples, QStringLiteral("*.*")); });
    // Every file goes through the extraction, whatever its extension; the
    // last one stays in the boxes.
    for (int i = 1; i <= files.upperBound(); ++i) {
        s.run(102, [&] { Text1->setText(samples + QLatin1Char('/') + files.at(i)); });
        s.run(104, [&] { setMousePointer(pointer::Hourglass); });
        s.run(106, [&] {
            Text2->setPlainText(GetPDFText(dialogs(), platform().programFolder, Text1->text()));
        });
        s.run(108, [&] { setMousePointer(pointer::Default); });
    }
    // The answer starts as No, so the folder opens only when the dialog really returns Yes.
    Dialogs::Answer answer = Dialogs::Answer::No;
    s.run(110, [&] {
        answer = dialogs().message(SamplesQuestion(), QLatin1String(kProductTitle),
                                   Dialogs::Buttons::YesNo, Dialogs::Icon::None);
    });
    if (answer != Dialogs::Answer::Yes) return;
    s.run(112, [&] {
        // With no desktop service, this step throws the object-not-set failure instead of using a
        // null pointer.
        if (!platform().desktop) throw Failure(QLatin1String(errors::kObjectNotSet));
        platform().desktop->openUrl(QUrl::fromLocalFile(samples + QLatin1Char('/')));
    });
}

// Each button's clicked signal goes to its handler. The form is the context object, so the
// connections end when the form is destroyed.
void Form1::wireImport() {
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Click(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Click(); });
    connect(PushButton5, &QPushButton::clicked, this, [this] { PushButton5_Click(); });
    connect(PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Click(); });
    connect(PushButton7, &QPushButton::clicked, this, [this] { PushButton7_Click(); });
}

}  // namespace orv
