// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QTimer>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include "gui/MainWindow.h"
#include "support/FakeSpeech.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// The fixture builds a window on a temporary platform without calling startUp, so each test begins
// from the bare window; env records the dialogs shown, the answers given to them, the stored
// settings and what the desktop was asked to open.
class DocumentCommands : public ::testing::Test {
protected:
    // Writes the bytes into the temporary folder and returns the path; the default empty array
    // leaves an empty file, which the load test needs for its "empty file" case.
    QString file(const QString& name, const QByteArray& bytes = {}) const {
        const QString path = env.path(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // A file that cannot be opened reads back as "<missing>", so a save that never happened fails
    // the comparison instead of matching an empty expectation.
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The text of a document comes while the window goes on working.
    void waitForText() {
        // Polls for up to 20000 ms until the window has stopped taking out text; as an EXPECT it
        // lets the test go on, so a timeout also shows up in the checks after it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isTakingOutText(); }, 20000));
    }

    // Declared before form so it is built first: form's initialiser reads env.platform(), and form
    // is destroyed before the platform it uses.
    test::TempPlatform env;
    MainWindow form{env.platform()};
};

TEST_F(DocumentCommands, ChoosingAPdfShowsItsTextAndRemembersThePath) {
    test::LinkPdfToText(env.programFolder());
    const QString chosen = env.path(QStringLiteral("chosen doc.pdf"));
    test::WriteTextPdf(chosen, {QStringLiteral("Chosen words")});
    // A stale name left in the dialog state; the check on shown.fileName below proves the choose
    // command opens the dialog with an empty name whatever was there before.
    form.fileDialog.fileName = QStringLiteral("/left/by/another.txt");
    form.controls().textEdit->setPlainText(QStringLiteral("old"));

    // The fake dialog answers with the next queued path; the second click below has nothing queued
    // and so stands for a cancel.
    env.dialogs.fileAnswers.push_back(chosen);
    QTest::mouseClick(form.controls().choosePdfButton, Qt::LeftButton);
    // The window answers at once; the text follows.
    EXPECT_TRUE(form.isTakingOutText());
    // Extraction runs in the background, so right after the click the window is still working and
    // shows the hourglass; after waitForText the pointer is back to Default.
    EXPECT_EQ(form.mousePointer(), pointer::Hourglass);
    waitForText();
    ASSERT_EQ(env.dialogs.fileDialogs.size(), 1);
    const FileDialogState& shown = env.dialogs.fileDialogs[0];
    EXPECT_EQ(shown.fileName, QString());
    EXPECT_EQ(shown.title, QStringLiteral("Select PDF File"));
    // Filters are "|"-separated pairs of caption and pattern: the all-documents entry must come
    // first and the PDF-only entry last.
    EXPECT_TRUE(shown.filter.startsWith(
        QStringLiteral("Documents (*.pdf *.epub *.docx *.odt *.html *.htm *.md *.rtf *.txt)|")));
    EXPECT_TRUE(shown.filter.endsWith(QStringLiteral("|PDF Documents (*.pdf)|*.pdf")));
    EXPECT_EQ(form.controls().pdfPathEdit->text(), chosen);
    // The chosen path is stored under the "Text1" key, which is also what the drop and samples
    // tests check.
    EXPECT_EQ(env.stored(QStringLiteral("Text1")), chosen);
    EXPECT_TRUE(form.controls().textEdit->toPlainText().startsWith(QStringLiteral("Chosen words")));
    EXPECT_EQ(form.mousePointer(), pointer::Default);

    // Cancelling changes nothing.
    QTest::mouseClick(form.controls().choosePdfButton, Qt::LeftButton);
    EXPECT_EQ(form.controls().pdfPathEdit->text(), chosen);
    EXPECT_TRUE(form.controls().textEdit->toPlainText().startsWith(QStringLiteral("Chosen words")));

    EXPECT_TRUE(env.dialogs.messages.isEmpty());

    // A file that cannot be read empties the box, says why, and is still
    // remembered.
    env.dialogs.fileAnswers.push_back(env.path(QStringLiteral("gone.pdf")));
    // Calling choosePdf directly takes the same path as the button; the queued answer names a file
    // that was never written.
    form.choosePdf();
    waitForText();
    EXPECT_EQ(form.controls().textEdit->toPlainText(), QString());
    EXPECT_EQ(env.stored(QStringLiteral("Text1")), env.path(QStringLiteral("gone.pdf")));
    // Exactly one error box, worded from the document and carrying the system's "No such file"
    // text, while the path stays stored and the box is emptied.
    ASSERT_EQ(env.dialogs.errors().size(), 1);
    EXPECT_TRUE(env.dialogs.errors()[0].text.startsWith(QStringLiteral("The document ")));
    EXPECT_TRUE(env.dialogs.errors()[0].text.contains(QLatin1String("No such file")));
    // The status bar no longer speaks of work that ended.
    EXPECT_TRUE(form.statusBar()->currentMessage().startsWith(QStringLiteral("The document ")));
}

// Three queued answers: an empty file, a UTF-8 file with a CRLF line end, and an empty string that
// the second loadTextFile call treats as a cancel.
TEST_F(DocumentCommands, LoadPutsTheFileTextIntoTheBox) {
    form.controls().pdfPathEdit->setText(QStringLiteral("/docs/a.pdf"));
    // Set beforehand so the later check shows that the load command does not change the dialog's
    // title.
    form.fileDialog.title = QStringLiteral("Select PDF File");
    env.dialogs.fileAnswers = {file(QStringLiteral("zero.txt")),
                               file(QStringLiteral("u.txt"), "na\xc3\xafve\r\nline"), QString()};
    QTest::mouseClick(form.controls().loadTextButton, Qt::LeftButton);
    // An empty file puts the words "empty file" in the box instead of leaving it blank.
    EXPECT_EQ(form.controls().textEdit->toPlainText(), QStringLiteral("empty file"));
    const FileDialogState& shown = env.dialogs.fileDialogs[0];
    EXPECT_EQ(shown.filter, QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|"));
    EXPECT_EQ(shown.title, QStringLiteral("Select PDF File"));  // left as it was
    EXPECT_EQ(shown.fileName, QString());

    form.loadTextFile();
    EXPECT_EQ(form.controls().textEdit->toPlainText(), QStringLiteral(u"naïve\nline"));
    form.loadTextFile();  // cancelled
    EXPECT_EQ(form.controls().textEdit->toPlainText(), QStringLiteral(u"naïve\nline"));
    EXPECT_EQ(form.controls().pdfPathEdit->text(), QStringLiteral("/docs/a.pdf"));

    // A file that cannot be read is reported, and the pointer still comes back.
    env.dialogs.fileAnswers = {env.dir.path()};
    form.loadTextFile();
    ASSERT_EQ(env.dialogs.errors().size(), 1);
    EXPECT_TRUE(env.dialogs.errors()[0].text.contains(
        QStringLiteral("in Orvalen11/7/2013.Form1.PushButton4_Click at line")));
    EXPECT_EQ(form.mousePointer(), pointer::Default);
}

TEST_F(DocumentCommands, DroppedFilesOpenAsTheirButtonsWouldOpenThem) {
    test::LinkPdfToText(env.programFolder());
    const QString pdf = env.path(QStringLiteral("dropped.pdf"));
    test::WriteTextPdf(pdf, {QStringLiteral("Dropped words")});
    const QString notes = file(QStringLiteral("notes.txt"), "Plain notes");
    const QString picture = file(QStringLiteral("photo.png"), "\x89PNG\r\n\x1a\n");
    // True when the target took the file.
    const auto drop = [](QWidget* target, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    };

    // A PDF dropped on the window opens like the choose button: path box, stored "Text1" and
    // extracted text.
    EXPECT_TRUE(drop(&form, pdf));
    waitForText();
    EXPECT_EQ(form.controls().pdfPathEdit->text(), pdf);
    EXPECT_EQ(env.stored(QStringLiteral("Text1")), pdf);
    EXPECT_TRUE(
        form.controls().textEdit->toPlainText().startsWith(QStringLiteral("Dropped words")));

    // A text file dropped on the text box's viewport loads like the Load button: the text changes
    // and the path box keeps the PDF.
    EXPECT_TRUE(drop(form.controls().textEdit->viewport(), notes));
    EXPECT_EQ(form.controls().textEdit->toPlainText(), QStringLiteral("Plain notes"));
    EXPECT_EQ(form.controls().pdfPathEdit->text(), pdf);

    // A file of a kind no document is is left alone: no name lands in a
    // box either. A text file beside the text box opens as a document.
    EXPECT_FALSE(drop(form.controls().textEdit->viewport(), picture));
    EXPECT_FALSE(drop(form.controls().outputFolderEdit, picture));
    EXPECT_EQ(form.controls().textEdit->toPlainText(), QStringLiteral("Plain notes"));
    EXPECT_TRUE(form.controls().outputFolderEdit->text().isEmpty());
    // The same text file dropped on the window opens as a document: it becomes the path in the
    // path box and goes through extraction.
    EXPECT_TRUE(drop(&form, notes));
    waitForText();
    EXPECT_EQ(form.controls().pdfPathEdit->text(), notes);
    EXPECT_EQ(form.controls().textEdit->toPlainText(), QStringLiteral("Plain notes"));
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

// The target has no extension and holds 3000 bytes, so the check shows the save truncates the old
// content and adds no ".txt".
TEST_F(DocumentCommands, SaveReplacesTheChosenFileAsNamed) {
    const QString target = file(QStringLiteral("notes"), QByteArray(3000, 'o'));
    form.controls().textEdit->setPlainText(QStringLiteral(u"Grüße\nzwei"));
    env.dialogs.fileAnswers = {target};
    QTest::mouseClick(form.controls().saveTextButton, Qt::LeftButton);
    const FileDialogState& shown = env.dialogs.fileDialogs[0];
    EXPECT_EQ(shown.title, QStringLiteral("Save"));
    EXPECT_EQ(shown.filter, QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|"));
    // Exactly the UTF-8 bytes of "Grüße\nzwei", with the "\n" kept as is and nothing left over
    // from the 3000 old bytes.
    EXPECT_EQ(bytesOf(target), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                          "e\nzwei"));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".txt")));

    // The folder in this path does not exist, so the write fails; the error names the save
    // button's handler and the pointer is restored.
    env.dialogs.fileAnswers = {env.dir.path() + QStringLiteral("/no/folder/x.txt")};
    form.saveTextFile();
    ASSERT_EQ(env.dialogs.errors().size(), 1);
    EXPECT_TRUE(env.dialogs.errors()[0].text.contains(
        QStringLiteral("in Orvalen11/7/2013.Form1.PushButton5_Click at line")));
    EXPECT_EQ(form.mousePointer(), pointer::Default);
}

TEST_F(DocumentCommands, ClearEmptiesBothBoxesAndTheStoredPath) {
    form.controls().pdfPathEdit->setText(QStringLiteral("/docs/a.pdf"));
    form.controls().textEdit->setPlainText(QStringLiteral("words"));
    QTest::mouseClick(form.controls().clearButton, Qt::LeftButton);
    EXPECT_EQ(form.controls().pdfPathEdit->text(), QString());
    EXPECT_EQ(form.controls().textEdit->toPlainText(), QString());
    // Clear stores "Text1" as an empty string instead of removing the key.
    EXPECT_TRUE(env.hasStored(QStringLiteral("Text1")));
    EXPECT_EQ(env.stored(QStringLiteral("Text1")), QString());
}

// Written out of name order (b, a, c), and "c" has no extension; the shown order a, b, c and the
// final path show the samples are extracted in name order, with "c" taken as a PDF too.
TEST_F(DocumentCommands, SamplesAreAllExtractedThenTheFolderIsOffered) {
    test::LinkPdfToText(env.programFolder());
    const QString samples = env.programFolder() + QStringLiteral("/Samples");
    QDir().mkpath(samples);
    test::WriteTextPdf(samples + QStringLiteral("/b.pdf"), {QStringLiteral("Second sample")});
    test::WriteTextPdf(samples + QStringLiteral("/a.pdf"), {QStringLiteral("First sample")});
    test::WriteTextPdf(samples + QStringLiteral("/c"), {QStringLiteral("Third sample")});
    QStringList shown;
    // Records the first line of the text box at each change; expecting exactly three entries means
    // the box changes once per sample.
    QObject::connect(form.controls().textEdit, &QPlainTextEdit::textChanged, [&] {
        shown << form.controls().textEdit->toPlainText().section(QLatin1Char('\n'), 0, 0);
    });
    // The single Yes answers the question asked after the last sample, and it leads to the desktop
    // opening the Samples folder.
    env.dialogs.answers = {Dialogs::Answer::Yes};
    QTest::mouseClick(form.controls().samplesButton, Qt::LeftButton);
    // The question is the only message, and it comes after every sample has been extracted, so it
    // serves as the end of the command.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !env.dialogs.messages.isEmpty(); }, 20000));

    EXPECT_EQ(shown, (QStringList{QStringLiteral("First sample"), QStringLiteral("Second sample"),
                                  QStringLiteral("Third sample")}));
    EXPECT_EQ(form.controls().pdfPathEdit->text(), samples + QStringLiteral("/c"));
    EXPECT_EQ(env.stored(QStringLiteral("Text1")), samples + QStringLiteral("/c"));
    ASSERT_EQ(env.dialogs.messages.size(), 1);
    const auto& question = env.dialogs.messages[0];
    EXPECT_EQ(question.text, MainWindow::SamplesQuestion());
    EXPECT_EQ(question.buttons, Dialogs::Buttons::YesNo);
    ASSERT_EQ(env.desktop.opened.size(), 1);
    // The folder is opened as a file URL with a trailing "/".
    EXPECT_EQ(env.desktop.opened[0], QUrl::fromLocalFile(samples + QLatin1Char('/')));
    EXPECT_EQ(form.mousePointer(), pointer::Default);
}

TEST_F(DocumentCommands, WithoutASampleFolderOnlyTheQuestionComes) {
    form.controls().pdfPathEdit->setText(QStringLiteral("/docs/a.pdf"));
    // No answer is queued and there is no Samples folder; the test shows that only the question is
    // asked, the path stays as it was and nothing is opened.
    form.loadSamples();  // answered No
    EXPECT_EQ(form.controls().pdfPathEdit->text(), QStringLiteral("/docs/a.pdf"));
    EXPECT_EQ(env.dialogs.messages.size(), 1);
    EXPECT_TRUE(env.desktop.opened.isEmpty());
}

TEST_F(DocumentCommands, ClosingTheWindowDuringTheSamplesEndsTheCommandQuietly) {
    // A slow extractor: the window is closed while it works.
    QFile tool(env.programFolder() + QStringLiteral("/pdftotext"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    // A shell script standing in for the extractor: it sleeps 0.3 s and then writes "words" to its
    // second argument, so each sample takes longer than the 100 ms before the window closes.
    tool.write("#!/bin/sh\nsleep 0.3\necho words > \"$2\"\n");
    tool.close();
    // Without the owner execute bit the script could not be run as a tool.
    tool.setPermissions(tool.permissions() | QFile::ExeOwner);
    const QString samples = env.programFolder() + QStringLiteral("/Samples");
    QDir().mkpath(samples);
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) {
        test::WriteTextPdf(samples + QLatin1Char('/') + QLatin1String(name), {QStringLiteral("x")});
    }
    form.show();
    QTimer::singleShot(100, &form, [&] { form.close(); });
    form.loadSamples();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000));
    // What the slow tool would still have done comes to nothing.
    QTest::qWait(500);
    EXPECT_FALSE(form.isTakingOutText());
    EXPECT_TRUE(env.dialogs.messages.isEmpty()) << env.dialogs.lastText().toStdString();
}

TEST_F(DocumentCommands, TheTidyBoxShowsTheTextWithoutRunningHeadsAndIsRemembered) {
    test::LinkPdfToText(env.programFolder());
    const QString path = env.path(QStringLiteral("book.pdf"));
    QStringList pages;
    for (int page = 1; page <= 6; ++page) {
        // Each page gets a running head at its top and its number at its bottom; page 4, for
        // example, is "Running Head 4\nWords of page four.\n4".
        pages << QStringLiteral("Running Head %1\nWords of page %2.\n%1")
                     .arg(page)
                     .arg(QStringList{"one", "two", "three", "four", "five", "six"}[page - 1]);
    }
    test::WriteTextPdf(path, pages);
    form.controls().pdfPathEdit->setText(path);
    EXPECT_FALSE(form.controls().tidyCheck->isChecked());
    // Clicking the box both stores "Tidy Text" as "1" and takes the text out again without the
    // running heads; unchecking stores "0" and brings them back.
    form.controls().tidyCheck->click();
    waitForText();
    EXPECT_EQ(env.stored(QStringLiteral("Tidy Text")), QStringLiteral("1"));
    EXPECT_FALSE(form.controls().textEdit->toPlainText().contains(QStringLiteral("Running Head")));
    EXPECT_TRUE(
        form.controls().textEdit->toPlainText().contains(QStringLiteral("Words of page four.")));
    form.controls().tidyCheck->setChecked(false);
    waitForText();
    EXPECT_TRUE(form.controls().textEdit->toPlainText().contains(QStringLiteral("Running Head 4")));
    EXPECT_EQ(env.stored(QStringLiteral("Tidy Text")), QStringLiteral("0"));

    // Other kinds have nothing to tidy: the box is not offered, and says why.
    form.openPdf(file(QStringLiteral("notes.txt"), "Plain notes.\n"));
    waitForText();
    EXPECT_FALSE(form.controls().tidyCheck->isEnabled());
    EXPECT_TRUE(form.controls().tidyCheck->toolTip().startsWith(QStringLiteral("Only for PDF")));
    form.openPdf(path);
    waitForText();
    EXPECT_TRUE(form.controls().tidyCheck->isEnabled());
    EXPECT_FALSE(form.controls().tidyCheck->toolTip().startsWith(QStringLiteral("Only for PDF")));
}

TEST_F(DocumentCommands, TheNotesListReadsTheNotesWhereChosenSaysSoAndIsRemembered) {
    test::LinkTool(env.programFolder(), QStringLiteral("pandoc"));
    ORV_REQUIRE_TOOL(QFile::exists(env.programFolder() + QStringLiteral("/pandoc")), "pandoc");
    QComboBox* notes = form.controls().notesList;
    EXPECT_EQ(notes->currentText(), QStringLiteral("At chapter end"));
    EXPECT_FALSE(notes->accessibleDescription().isEmpty());
    // Setting the path text alone starts extraction, which is why the test waits for text right
    // after it.
    form.controls().pdfPathEdit->setText(file(
        QStringLiteral("tide.md"), "# Tide\n\nLow water[^1] at noon.\n\n[^1]: Spring tides.\n"));
    waitForText();
    // Each row gives the list's caption, the value stored under "Read Notes" and the text
    // expected: notes dropped, gathered under "Notes:" at the chapter end, or put inline where the
    // mark stood.
    const struct {
        const char* caption;
        const char* stored;
        const char* text;
    } choices[] = {
        {"Skip notes", "skip", "Tide\n\nLow water at noon."},
        {"At chapter end", "chapter end",
         "Tide\n\nLow water at noon.\n\nNotes:\n\n1. Spring tides."},
        {"Where they stand", "in place", "Tide\n\nLow water (Note: Spring tides.) at noon."},
    };
    for (const auto& choice : choices) {
        notes->setCurrentIndex(notes->findText(QLatin1String(choice.caption)));
        // Changing the choice shows "Notes: " and the caption at once, before the text is taken
        // out again.
        EXPECT_EQ(form.statusBar()->currentMessage(),
                  QStringLiteral("Notes: ") + QLatin1String(choice.caption));
        waitForText();
        EXPECT_EQ(form.controls().textEdit->toPlainText(), QLatin1String(choice.text));
        EXPECT_EQ(env.stored(QStringLiteral("Read Notes")), QLatin1String(choice.stored));
    }
    // The next window starts with the choice last made.
    MainWindow next{env.platform()};
    next.startUp();
    EXPECT_EQ(next.controls().notesList->currentText(), QStringLiteral("Where they stand"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !next.isTakingOutText(); }, 20000));
}

// Every kind comes into the window by the one road: its text in the box,
// its headings in the chapter list, the tidy box only where tidying
// applies, and the status that says it is ready.
TEST_F(DocumentCommands, EveryKindOfDocumentOpensWithItsTextAndHeadings) {
    test::LinkPdfToText(env.programFolder());
    test::LinkTool(env.programFolder(), QStringLiteral("pandoc"));
    ORV_REQUIRE_TOOL(QFile::exists(env.programFolder() + QStringLiteral("/pandoc")), "pandoc");
    const QString markdown = file(QStringLiteral("book.md"),
                                  "# First Part\n\nWords of the first part.\n\n"
                                  "# Second Part\n\nWords of the second part.\n");
    file(QStringLiteral("book.html"),
         "<!DOCTYPE html><html><body><h1>First Part</h1><p>Words of the first part.</p>"
         "<h1>Second Part</h1><p>Words of the second part.</p></body></html>");
    file(QStringLiteral("book.txt"), "Words of the first part.\nWords of the second part.\n");
    test::WriteTextPdf(
        env.path(QStringLiteral("book.pdf")),
        {QStringLiteral("Words of the first part."), QStringLiteral("Words of the second part.")});
    // The docx, odt and epub books are made by running pandoc on the markdown with a title, and
    // each run must exit with 0.
    for (const char* kind : {"docx", "odt", "epub"}) {
        const QString made = env.path(QStringLiteral("book.") + QLatin1String(kind));
        ASSERT_EQ(QProcess::execute(env.programFolder() + QStringLiteral("/pandoc"),
                                    {QStringLiteral("--metadata=title:Book"), markdown,
                                     QStringLiteral("-o"), made}),
                  0)
            << kind;
    }
    // Only the markup kinds bring headings into the chapter list; the PDF and plain text have
    // none, and only the PDF enables the tidy box.
    const struct {
        const char* name;
        bool headings;
        bool tidied;
    } kinds[] = {{"book.pdf", false, true},  {"book.md", true, false},  {"book.html", true, false},
                 {"book.docx", true, false}, {"book.odt", true, false}, {"book.epub", true, false},
                 {"book.txt", false, false}};
    QComboBox* list = form.controls().chapterList;
    for (const auto& kind : kinds) {
        const QString name = QLatin1String(kind.name);
        form.openPdf(env.path(name));
        waitForText();
        EXPECT_TRUE(form.controls().textEdit->toPlainText().contains(
            QStringLiteral("Words of the second part.")))
            << kind.name;
        EXPECT_EQ(form.statusBar()->currentMessage(),
                  QStringLiteral("The text of %1 is ready").arg(name));
        QStringList titles;
        // Items are trimmed because a title may be indented in the list.
        for (int i = 0; i < list->count(); ++i) titles << list->itemText(i).trimmed();
        EXPECT_EQ(titles.contains(QStringLiteral("Second Part")), kind.headings) << kind.name;
        // The chapter list is enabled exactly when the document brought headings.
        EXPECT_EQ(list->isEnabled(), kind.headings) << kind.name;
        EXPECT_EQ(form.controls().tidyCheck->isEnabled(), kind.tidied) << kind.name;
    }
    EXPECT_TRUE(env.dialogs.messages.isEmpty()) << env.dialogs.lastText().toStdString();
}

// A statement of the load that fails on the way has its own box, before
// the box that says why the document could not be read.
TEST_F(DocumentCommands, AFailedStepOfTheLoadIsReportedBeforeTheDocument) {
    test::LinkPdfToText(env.programFolder());
    const QString pdf = env.path(QStringLiteral("a.pdf"));
    test::WriteTextPdf(pdf, {QStringLiteral("Words")});
    // TEMP is set to a path that does not exist, so the extraction cannot make its temporary
    // folder.
    test::ScopedEnv noTemp{"TEMP", QFile::encodeName(env.path(QStringLiteral("missing")))};
    form.openPdf(pdf);
    waitForText();
    const auto errors = env.dialogs.errors();
    // Two error boxes in order: the first names the PDF text step that failed, the second says no
    // temporary folder could be made; the text box stays empty and the pointer returns.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(
        errors[0].text.contains(QStringLiteral("in Orvalen11/7/2013.Read.GetPDFText at line 100")))
        << errors[0].text.toStdString();
    EXPECT_TRUE(errors[1].text.startsWith(QStringLiteral("No temporary folder could be made in ")))
        << errors[1].text.toStdString();
    EXPECT_TRUE(errors[1].text.contains(QStringLiteral("at line 114")));
    EXPECT_EQ(form.controls().textEdit->toPlainText(), QString());
    EXPECT_EQ(form.mousePointer(), pointer::Default);
}

// Runs the samples shipped in the program folder from the build; each text change is recorded, at
// least two must come, each longer than 200 characters, with no error box.
TEST(ShippedSamples, EverySampleDocumentGivesText) {
    test::TempPlatform env;
    Platform platform = env.platform();
    platform.programFolder = QStringLiteral(ORVALEN_PROGRAM_DIR);
    MainWindow form(platform);
    QStringList texts;
    QObject::connect(form.controls().textEdit, &QPlainTextEdit::textChanged,
                     [&] { texts << form.controls().textEdit->toPlainText(); });
    form.loadSamples();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !env.dialogs.messages.isEmpty(); }, 20000));
    ASSERT_GE(texts.size(), 2);
    for (const QString& text : texts) EXPECT_GT(text.size(), 200) << text.toStdString();
    EXPECT_TRUE(env.dialogs.errors().isEmpty());
}

}  // namespace
}  // namespace orv
