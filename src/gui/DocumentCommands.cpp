// SPDX-License-Identifier: GPL-3.0-or-later
// The document and its text: choosing the PDF, loading, saving, clearing
// and fetching text, the samples and the help box.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "document/BookLoader.h"
#include "document/DocumentKind.h"
#include "gui/BookModel.h"
#include "gui/BookNavigator.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "gui/Startup.h"

namespace orv {

namespace {

// Made when a dialog opens, in the user's language; the patterns stay.
QString TextFilter() {
    // Filter text comes in description|pattern pairs, with each part ended by a bar. Only the
    // descriptions are translated, and they are built on each call.
    return QCoreApplication::translate("Orvalen", "Text Files (*.txt)") +
           QStringLiteral("|*.txt|") + QCoreApplication::translate("Orvalen", "All Files (*.*)") +
           QStringLiteral("|*.*|");
}
// Why the tidy box is not offered: "... this <kind> document ...".
const char kTidyNotForKind[] = QT_TRANSLATE_NOOP(
    "Orvalen",
    "Only for PDF documents: this %1 document has no page headers, footers or numbers to skip");

}  // namespace

QString MainWindow::HelpText() {
    // Paragraphs are separated by carriage returns, and showHelp appends HelpBeyond() after this
    // text.
    return tr("This program will:") + QStringLiteral("\r\r") + tr("*extract text from a PDF.") +
           QStringLiteral("\r\r") + tr("This program will not:") + QStringLiteral("\r\r") +
           tr("*extract an image representing text from a PDF (text within an image within a "
              "PDF).") +
           QStringLiteral("\r\n\r\n") + tr("This program will not:") + QStringLiteral("\r\r") +
           tr("*handle password protected PDF files.");
}

QString MainWindow::SamplesQuestion() {
    return tr(
        "Would you like this software to open the folder where these sample files are stored "
        "(so that you can view them before working with them)?");
}

void MainWindow::showHelp() {
    // A single step shows the text in a message box with the product's title and only an OK
    // button.
    Statements s(dialogs(), QLatin1String(locators::showHelp), &closing_);
    s.run(100, [&] {
        dialogs().message(HelpText() + HelpBeyond(), QLatin1String(kProductTitle),
                          Dialogs::Buttons::Ok, Dialogs::Icon::None);
    });
}

void MainWindow::loadTextFile() {
    Statements s(dialogs(), QLatin1String(locators::loadTextFile), &closing_);
    // The name is emptied first so that the dialog opens with no file preselected from an earlier
    // command.
    s.run(100, [&] { fileDialog.fileName = QString(); });
    // The title stays as the last command left it.
    s.run(102, [&] { fileDialog.filter = TextFilter(); });
    s.run(104, [&] { fileDialog.fileName = dialogs().openFile(fileDialog); });
    // An empty name means the dialog was cancelled: nothing is loaded and the box keeps its text.
    if (s.test(106, [&] { return fileDialog.fileName.isEmpty(); })) return;
    loadTextFrom(QString(fileDialog.fileName));
}

void MainWindow::loadTextFrom(const QString& path) {
    Statements s(dialogs(), QLatin1String(locators::loadTextFile), &closing_);
    s.run(108, [&] { setMousePointer(pointer::Hourglass); });
    // Another text takes the box: the reading of the one before ends.
    reading_->stop();
    // noBook runs before setText. It stores the place heard against the old text, which the model
    // still holds, and only then is that text replaced.
    s.run(110, [&] {
        book_->noBook();
        bookModel_->setText(ReadTextFile(path));
    });
    s.run(112, [&] { setMousePointer(pointer::Default); });
}

// The file written is the model's text, so the user's edits in the box are saved with it.
void MainWindow::saveTextFile() {
    Statements s(dialogs(), QLatin1String(locators::saveTextFile), &closing_);
    s.run(100, [&] { fileDialog.fileName = QString(); });
    s.run(104, [&] { fileDialog.title = tr("Save"); });
    s.run(106, [&] { fileDialog.filter = TextFilter(); });
    // No overwrite prompt: an existing file is replaced.
    s.run(108, [&] { fileDialog.fileName = dialogs().saveFile(fileDialog); });
    if (s.test(110, [&] { return fileDialog.fileName.isEmpty(); })) return;
    s.run(112, [&] { setMousePointer(pointer::Hourglass); });
    // The name is used as given: no extension is added.
    s.run(114, [&] { WriteTextFile(bookModel_->text(), fileDialog.fileName); });
    s.run(116, [&] { setMousePointer(pointer::Default); });
}

void MainWindow::clearText() {
    Statements s(dialogs(), QLatin1String(locators::clearText), &closing_);
    reading_->stop();
    // This follows the same order as loadTextFrom: the place in the old document is kept before
    // its text is emptied.
    s.run(100, [&] {
        book_->noBook();
        bookModel_->setText(QString());
    });
    s.run(102, [&] { ui_.pdfPathEdit->setText(QString()); });
    // Unknown counts as offered, so the tidy box is enabled again once the box is empty.
    offerTidyFor(DocumentKind::Unknown);
}

void MainWindow::loadSamples() {
    Statements s(dialogs(), QLatin1String(locators::loadSamples), &closing_);
    const QString samples = platform().programFolder + QStringLiteral("/Samples");
    QStringList files;
    s.run(100, [&] { files = ListFolderFiles(samples); });
    loadNextSample(files);
}

// This works through the list one file per call. The first file is taken off and shown, and the
// callback handed to showDocumentText calls this again with the rest. With files a, b and c, the
// calls show a, then b, then c, and the fourth call, with an empty list, asks about opening the
// folder.
void MainWindow::loadNextSample(QStringList files) {
    Statements s(dialogs(), QLatin1String(locators::loadSamples), &closing_);
    const QString samples = platform().programFolder + QStringLiteral("/Samples");
    // Every file goes through the extraction, whatever its extension, one
    // after the other; the last one stays in the boxes.
    if (!files.isEmpty()) {
        // takeFirst runs before the lambda below copies files, so the callback carries only the
        // files still to do.
        const QString file = files.takeFirst();
        s.run(102, [&] { ui_.pdfPathEdit->setText(samples + QLatin1Char('/') + file); });
        s.run(104, [&] { setMousePointer(pointer::Hourglass); });
        s.run(106, [&] {
            showDocumentText(ui_.pdfPathEdit->text(), {locators::loadSamples, 106, 108,
                                                       [this, files] { loadNextSample(files); }});
        });
        return;
    }
    // No is the default, so if step 110 sets no answer, the folder is not opened.
    Dialogs::Answer answer = Dialogs::Answer::No;
    s.run(110, [&] {
        answer = dialogs().message(SamplesQuestion(), QLatin1String(kProductTitle),
                                   Dialogs::Buttons::YesNo, Dialogs::Icon::None);
    });
    if (answer != Dialogs::Answer::Yes) return;
    s.run(112, [&] {
        // Without a desktop service this fails with the object-not-set error text instead of
        // calling through a null pointer.
        if (!platform().desktop) throw Failure(errors::ErrorText(errors::kObjectNotSet));
        platform().desktop->openUrl(QUrl::fromLocalFile(samples + QLatin1Char('/')));
    });
}

void MainWindow::tidyChanged() {
    // The choice is stored as "1" or "0" whatever follows, so it is saved even when no document is
    // open.
    RunUnreportedHandler(dialogs(), locators::tidyChanged, [&] {
        settings().write(QLatin1String(keys::TidyText),
                         ui_.tidyCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // Only a path naming a regular file is extracted again with the new choice; an empty or
    // missing path leaves the text as it is.
    if (KindOf(ui_.pdfPathEdit->text()) != FileKind::Regular) return;
    Statements s(dialogs(), QLatin1String(locators::tidyChanged), &closing_);
    s.run(100, [&] { setMousePointer(pointer::Hourglass); });
    s.run(102, [&] {
        showDocumentText(ui_.pdfPathEdit->text(), {locators::tidyChanged, 102, 104, {}});
    });
}

NotesChoice MainWindow::notesChoice() const {
    // The current item's data holds the setting string, which NotesChoiceFromSetting turns back
    // into the choice.
    return NotesChoiceFromSetting(ui_.notesList->currentData().toString());
}

void MainWindow::notesChosen() {
    RunUnreportedHandler(dialogs(), locators::notesChosen, [&] {
        settings().write(QLatin1String(keys::Notes), NotesSetting(notesChoice()));
    });
    // As with the tidy box, the document is extracted again only when the path names a regular
    // file. The status line is updated either way.
    if (KindOf(ui_.pdfPathEdit->text()) == FileKind::Regular) {
        Statements s(dialogs(), QLatin1String(locators::notesChosen), &closing_);
        s.run(100, [&] { setMousePointer(pointer::Hourglass); });
        s.run(102, [&] {
            showDocumentText(ui_.pdfPathEdit->text(), {locators::notesChosen, 102, 104, {}});
        });
    }
    // A closed list's new choice goes unsaid by screen readers.
    showStatus(tr("Notes: %1").arg(ui_.notesList->currentText()));
}

void MainWindow::offerTidyFor(DocumentKind kind) {
    // The tooltip is captured on the first call, before any is replaced, so a later document of a
    // tidyable kind gets the original back.
    if (tidyTip_.isNull()) tidyTip_ = ui_.tidyCheck->toolTip();
    // The choice itself stays as remembered, for the next PDF.
    const bool offered = TidyingApplies(kind) || kind == DocumentKind::Unknown;
    const QString tip =
        offered
            ? tidyTip_
            : QCoreApplication::translate("Orvalen", kTidyNotForKind).arg(DocumentKindName(kind));
    ui_.tidyCheck->setEnabled(offered);
    ui_.tidyCheck->setToolTip(tip);
    // The same reason goes to the accessible description, so a screen reader hears why the box is
    // disabled.
    ui_.tidyCheck->setAccessibleDescription(tip);
}

void MainWindow::chapterFilesChanged() {
    RunUnreportedHandler(dialogs(), locators::chapterFilesChanged, [&] {
        // The setting is saved as "1" or "0". Unlike the tidy and notes choices, a change here
        // does not extract anything again.
        settings().write(QLatin1String(keys::ChapterFiles), ui_.chapterFilesCheck->isChecked()
                                                                ? QStringLiteral("1")
                                                                : QStringLiteral("0"));
    });
}

void MainWindow::pdfPathChanged() {
    RunUnreportedHandler(dialogs(), locators::pdfPathChanged, [&] {
        settings().write(QLatin1String(keys::PdfPath), ui_.pdfPathEdit->text());
    });
}

void MainWindow::choosePdf() {
    Statements s(dialogs(), QLatin1String(locators::choosePdf), &closing_);
    s.run(100, [&] { fileDialog.fileName = QString(); });
    s.run(102, [&] { fileDialog.title = tr("Select PDF File"); });
    // Every kind of document first; PDFs alone, as before, second.
    s.run(104, [&] {
        // Within one entry's patterns, the extensions are separated by semicolons.
        fileDialog.filter =
            tr("Documents (*.pdf *.epub *.docx *.odt *.html *.htm *.md *.rtf *.txt)") +
            QStringLiteral("|*.pdf;*.epub;*.docx;*.odt;*.html;*.htm;*.md;*.rtf;*.txt|") +
            tr("PDF Documents (*.pdf)") + QStringLiteral("|*.pdf");
    });
    s.run(106, [&] { fileDialog.fileName = dialogs().openFile(fileDialog); });
    if (s.test(108, [&] { return fileDialog.fileName.isEmpty(); })) return;
    openPdf(QString(fileDialog.fileName));  // a copy: the dialog's state may change meanwhile
}

void MainWindow::openPdf(const QString& path) {
    Statements s(dialogs(), QLatin1String(locators::choosePdf), &closing_);
    // The path goes into the path box first, and showDocumentText reads it back from there, so the
    // box shows the document being extracted.
    s.run(110, [&] { ui_.pdfPathEdit->setText(path); });
    s.run(112, [&] { setMousePointer(pointer::Hourglass); });
    s.run(114, [&] {
        showDocumentText(ui_.pdfPathEdit->text(), {locators::choosePdf, 114, 116, {}});
    });
}

}  // namespace orv
