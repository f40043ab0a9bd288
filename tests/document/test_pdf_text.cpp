// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "document/PdfText.h"
#include "support/Fakes.h"
#include "support/InLanguage.h"
#include "support/Loading.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// Documents in a folder of their own, the real pdftotext in the program
// folder, and a private temporary folder that must be empty afterwards.
class PdfText : public ::testing::Test {
protected:
    // Links pdftotext into the program folder and makes the document and temporary folders. TMPDIR
    // already points at temp() by then, because member initializers run before the SetUp body.
    void SetUp() override {
        test::LinkPdfToText(env.programFolder());
        QDir().mkpath(docs());
        QDir().mkpath(temp());
    }
    // Runs after every test, even a failing one. It holds the code under test to two rules:
    // nothing may stay in the private temporary folder, and no .txt file may appear unless the
    // test listed it in allowedTxt.
    void TearDown() override {
        // Nothing was left behind: no extraction folder, no text file.
        EXPECT_EQ(QDir(temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // Searches every subfolder of the whole test folder, not just temp(). A text file written
        // beside a document, or in the program folder, fails the test as well.
        QDirIterator it(env.dir.path(), {QStringLiteral("*.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString found = it.next();
            EXPECT_TRUE(allowedTxt.contains(found)) << found.toStdString();
        }
    }
    QString docs() const { return env.dir.path() + QStringLiteral("/docs"); }
    QString temp() const { return env.dir.path() + QStringLiteral("/tmp"); }
    QString doc(const QString& name) const { return docs() + QLatin1Char('/') + name; }
    QString extract(const QString& pdf) {
        return test::ExtractText(env.dialogs, env.programFolder(), pdf).text;
    }
    QString problem(const QString& pdf) {
        return test::ExtractText(env.dialogs, env.programFolder(), pdf).problem;
    }
    // A stand-in for pdftotext in the program folder.
    void fakeTool(const QByteArray& script) {
        const QString tool = env.programFolder() + QStringLiteral("/pdftotext");
        // Removes the tool first, because it may be a symbolic link to the real pdftotext. Opening
        // a link for writing follows it, so the script would overwrite the real tool.
        QFile::remove(tool);
        QFile file(tool);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script);
        file.close();
        // Adds the owner's execute bit; without it the script cannot be run as a program.
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    test::TempProgram env;
    // Declared after env, so it is built after env; temp() reads env.dir, and the reverse order
    // would read an unbuilt folder.
    test::ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(temp())};
    QStringList allowedTxt;
};

// Four pages in Latin, German, Greek and Chinese script check that no page is lost and that UTF-8
// survives the round trip.
TEST_F(PdfText, ExtractsEveryPageAndEveryScript) {
    const QStringList pages = {QStringLiteral(u"Première page: café, naïve, garçon."),
                               QStringLiteral(u"Zweite Seite: Grüße aus Köln, Straße."),
                               QStringLiteral(u"Τρίτη σελίδα: καλημέρα κόσμε."),
                               QStringLiteral(u"第四页：你好，世界。")};
    test::WriteTextPdf(doc(QStringLiteral("book.pdf")), pages);
    const QString text = extract(doc(QStringLiteral("book.pdf")));
    for (const QString& page : pages) EXPECT_TRUE(text.contains(page)) << text.toStdString();
    // pdftotext ends each page with a form feed, so four pages give exactly four.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 4);  // one form feed after each page
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

// Each name is written as a document holding its own name, so the text tells which file the tool
// actually read.
TEST_F(PdfText, OddFileNamesReachTheToolWhole) {
    const QStringList names = {
        QStringLiteral("my report.pdf"),           QStringLiteral("say \"hi\".pdf"),
        QStringLiteral("$(touch pwned); `x`.pdf"), QStringLiteral("-report.pdf"),
        QStringLiteral("report.final.pdf"),        QStringLiteral("report"),
        QStringLiteral("back\\\\\".pdf")};
    for (const QString& name : names) {
        test::WriteTextPdf(doc(name), {QStringLiteral("Inside ") + name});
        EXPECT_TRUE(extract(doc(name)).startsWith(QStringLiteral("Inside ") + name))
            << name.toStdString();
    }
    // A relative name with a leading dash is not taken for an option.
    const QString here = QDir::currentPath();
    // Changes the working directory so the bare name "-report.pdf" resolves inside docs(). The
    // calls around it are EXPECTs, not ASSERTs, so the old directory is always restored below.
    QDir::setCurrent(docs());
    EXPECT_TRUE(
        extract(QStringLiteral("-report.pdf")).startsWith(QStringLiteral("Inside -report.pdf")));
    QDir::setCurrent(here);
    // Checks that the folder holds exactly the written documents: the tool wrote no output file
    // beside them.
    EXPECT_EQ(QDir(docs()).entryList(QDir::Files).size(), names.size());  // nothing added
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

TEST_F(PdfText, NothingBesideTheDocumentIsWrittenOrDeleted) {
    test::WriteTextPdf(doc(QStringLiteral("name.pdf")), {QStringLiteral("Fresh text")});
    QFile own(doc(QStringLiteral("name.txt")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own notes");
    own.close();
    allowedTxt << own.fileName();
    // Records each file's name, size and modification time to the millisecond. Any write,
    // replacement or deletion in docs() therefore changes the listing.
    const auto listing = [&] {
        QStringList entries;
        for (const QFileInfo& info : QDir(docs()).entryInfoList(QDir::Files))
            entries << info.fileName() + QString::number(info.size()) +
                           info.lastModified().toString(Qt::ISODateWithMs);
        return entries;
    };
    const QStringList before = listing();
    // A read-only folder (root may write there anyway; the listing tells).
    chmod(QFile::encodeName(docs()).constData(), 0555);
    const QString text = extract(doc(QStringLiteral("name.pdf")));
    // Write permission comes back before any check, so a failing check cannot leave a folder that
    // TearDown and the temporary directory cannot clean up.
    chmod(QFile::encodeName(docs()).constData(), 0755);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fresh text")));
    EXPECT_EQ(listing(), before);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    // The user's own name.txt, which a default pdftotext run would overwrite, still holds its
    // bytes.
    EXPECT_EQ(own.readAll(), QByteArray("the user's own notes"));
}

TEST_F(PdfText, AnImageOnlyDocumentGivesEmptyTextAndNoProblem) {
    test::WriteImagePdf(doc(QStringLiteral("scan.pdf")));
    // A page with only an image has no text. That must come back as an empty, successful result,
    // not as a problem.
    const auto result = test::ExtractText(env.dialogs, env.programFolder(), doc("scan.pdf"));
    EXPECT_EQ(result.text, QString());
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

TEST_F(PdfText, UnreadableDocumentsSayWhy) {
    test::WriteTextPdf(doc(QStringLiteral("open.pdf")), {QStringLiteral("Secret words")});
    ORV_REQUIRE_TOOL(
        test::WriteLockedPdf(doc(QStringLiteral("open.pdf")), doc(QStringLiteral("locked.pdf"))),
        "qpdf");
    // The locked copy is made from open.pdf by qpdf, so it holds the same words behind a password.
    EXPECT_TRUE(problem(doc("locked.pdf")).contains(QLatin1String("protected by a password")));

    QFile notPdf(doc(QStringLiteral("notes.pdf")));
    ASSERT_TRUE(notPdf.open(QIODevice::WriteOnly));
    notPdf.write("just some words\n");
    notPdf.close();
    EXPECT_TRUE(problem(notPdf.fileName()).contains(QLatin1String("not a PDF")));
    EXPECT_TRUE(problem(doc("missing.pdf")).contains(QLatin1String("No such file")));
    QDir().mkpath(doc(QStringLiteral("folder.pdf")));
    EXPECT_TRUE(problem(doc("folder.pdf")).contains(QLatin1String("directory")));
    // A pipe is refused without being opened: opening it would wait for a writer.
    ASSERT_EQ(mkfifo(QFile::encodeName(doc("pipe.pdf")).constData(), 0600), 0);
    EXPECT_TRUE(problem(doc("pipe.pdf")).contains(QLatin1String("regular file")));
    // A failed extraction gives empty text alongside its problem.
    EXPECT_EQ(extract(doc("locked.pdf")), QString());
}

// In German or French the same failures read in that language, and the
// tool's output, run under the user's locale, is still understood.
TEST_F(PdfText, FailuresReadInTheUsersLanguage) {
    QFile notPdf(doc(QStringLiteral("notes.pdf")));
    ASSERT_TRUE(notPdf.open(QIODevice::WriteOnly));
    notPdf.write("just some words\n");
    notPdf.close();
    // The current values are saved so both variables can be restored below, once the checks are
    // done.
    const QByteArray language = qgetenv("LANGUAGE"), lang = qgetenv("LANG");
    qputenv("LANGUAGE", "de");
    qputenv("LANG", "de_DE.UTF-8");
    QString german, missing, french;
    {
        // Each InLanguage lives only in its own block. The missing-tool message is produced in the
        // German block, so it is also read in German.
        const test::InLanguage inGerman("de");
        EXPECT_EQ(inGerman.installed(), QStringLiteral("de"));
        german = problem(notPdf.fileName());
        // Removing the tool here turns the next problem into the "tool missing" message, still in
        // German.
        QFile::remove(env.programFolder() + QStringLiteral("/pdftotext"));
        missing = problem(notPdf.fileName());
    }
    {
        const test::InLanguage inFrench("fr");
        EXPECT_EQ(inFrench.installed(), QStringLiteral("fr"));
        french = problem(doc("missing.pdf"));
    }
    qputenv("LANGUAGE", language);
    qputenv("LANG", lang);
    EXPECT_TRUE(german.contains(QStringLiteral("ist keine PDF-Datei"))) << german.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("der PDF-Leser pdftotext fehlt in")))
        << missing.toStdString();
    EXPECT_TRUE(french.contains(QStringLiteral("ne peut pas être lu"))) << french.toStdString();
}

// Three broken tools in turn: a missing file, a link to nothing, and a file without execute
// permission.
TEST_F(PdfText, AMissingOrBrokenToolIsNamedWithItsFolder) {
    test::WriteTextPdf(doc(QStringLiteral("open.pdf")), {QStringLiteral("Words")});
    const QString tool = env.programFolder() + QStringLiteral("/pdftotext");
    QFile::remove(tool);
    QString why = problem(doc("open.pdf"));
    EXPECT_TRUE(why.contains(QLatin1String("missing")) && why.contains(env.programFolder()))
        << why.toStdString();

    // Links the tool to a path that never existed, which leaves a dangling link.
    QFile::link(env.dir.path() + QStringLiteral("/nowhere"), tool);
    why = problem(doc("open.pdf"));
    EXPECT_TRUE(why.contains(QLatin1String("does not exist"))) << why.toStdString();

    QFile::remove(tool);
    fakeTool("exit 0\n");
    // Leaves only the owner's read bit, so the script exists but cannot be run.
    QFile(tool).setPermissions(QFile::ReadOwner);
    why = problem(doc("open.pdf"));
    EXPECT_TRUE(why.contains(QLatin1String("cannot be run"))) << why.toStdString();
}

// The fake tool writes half a text into its output file and then exits with status 1. The partial
// file must not be taken as the document's text.
TEST_F(PdfText, ATextCutOffByAFailingToolIsNotTakenForTheDocument) {
    test::WriteTextPdf(doc(QStringLiteral("book.pdf")), {QStringLiteral("Words")});
    // The text file is the last argument, after the pages.
    fakeTool(
        "for last; do :; done\nprintf 'The first half' > \"$last\"\n"
        "echo 'I/O Error: disk trouble' >&2\nexit 1\n");
    const auto result = test::ExtractText(env.dialogs, env.programFolder(), doc("book.pdf"));
    EXPECT_EQ(result.text, QString());
    EXPECT_TRUE(result.problem.contains(QLatin1String("exit code 1: I/O Error: disk trouble")))
        << result.problem.toStdString();

    // Nor the text of one whose end could not be learnt.
    fakeTool("for last; do :; done\nprintf 'Words' > \"$last\"\nexit 0\n");
    // With SIGCHLD ignored, the system reaps finished children at once, so the tool's exit status
    // cannot be collected. The "could not be learnt" path depends on this.
    const test::ScopedSignal ignored(SIGCHLD, SIG_IGN);
    const auto unknown = test::ExtractText(env.dialogs, env.programFolder(), doc("book.pdf"));
    EXPECT_EQ(unknown.text, QString());
    EXPECT_TRUE(unknown.problem.contains(QLatin1String("could not be learnt")))
        << unknown.problem.toStdString();
}

TEST_F(PdfText, AProgramFolderWithQuotesAndADocumentWithALongNameWork) {
    test::TempProgram odd;
    const QString folder = odd.dir.path() + QStringLiteral("/say \"hi\" $x");
    QDir().mkpath(folder);
    test::LinkPdfToText(folder);
    // The name is 250 letters plus ".pdf", 254 bytes in all. That stays just under the usual
    // 255-byte limit for one file name.
    const QString longName = QString(250, QLatin1Char('n')) + QStringLiteral(".pdf");
    test::WriteTextPdf(doc(longName), {QStringLiteral("Long and odd")});
    const auto result = test::ExtractText(env.dialogs, folder, doc(longName));
    EXPECT_TRUE(result.text.startsWith(QStringLiteral("Long and odd")))
        << result.problem.toStdString();
}

// The job reads page ranges at once; what it gives must be one run's text.
TEST_F(PdfText, ATextFileTooLargeToHoldIsRefusedWithoutBeingRead) {
    // Sparse: a file of nothing, one byte past the limit, takes no room on
    // the disk.
    const QString huge = doc(QStringLiteral("huge.txt"));
    // The file ends in .txt, so TearDown is told it is expected.
    allowedTxt << huge;
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // resize only sets the length, which gives a sparse file one byte past the limit. The check is
    // therefore made on the size, before any byte is read.
    ASSERT_TRUE(file.resize(kLargestTextBytes + 1));
    file.close();
    const orv::PdfText result = test::ExtractText(env.dialogs, env.programFolder(), huge);
    EXPECT_EQ(result.problem, QStringLiteral("the document %1 cannot be read: it holds more than "
                                             "the 128 MB of text that Orvalen reads")
                                  .arg(huge));
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

class PdfTextRanges : public PdfText {
protected:
    void SetUp() override {
        PdfText::SetUp();
        // Failures reported by the job go to the fake dialogs, so a test can see whether a message
        // was shown.
        QObject::connect(&job, &PdfTextJob::stepFailed,
                         [this](const StepFailure& failure) { ReportError(env.dialogs, failure); });
        test::LinkTool(env.programFolder(), QStringLiteral("pdfinfo"));
        QStringList pages;
        // Pages 7, 14, 21, 28 and 35 are empty, and so is page 40, making six empty pages. Page 20
        // is Greek. The empty pages and the script change fall inside ranges, and the empty last
        // page ends the document.
        for (int page = 1; page <= 40; ++page) {
            // Empty pages, one in another script, and a last page without text.
            pages << (page % 7 == 0 || page == 40 ? QString()
                      : page == 20                ? QStringLiteral("Σελίδα είκοσι")
                                                  : QStringLiteral("Page %1 says this.").arg(page));
        }
        test::WriteTextPdf(doc(QStringLiteral("book.pdf")), pages);
        // Two processes let ranges run side by side, so the order in which their texts are joined
        // matters.
        job.setProcesses(2);
        QObject::connect(&job, &PdfTextJob::pagesCame,
                         [this](const QString& text) { pieces << text; });
        QObject::connect(&job, &PdfTextJob::finished,
                         [this](const orv::PdfText& text) { result = text; });
    }
    // A pdftotext that runs the real one but for the range starting at
    // page 19, which does what the script says.
    void breakRange(const QByteArray& script) {
        // The test wraps " $* " in spaces so that " -f 19 " matches only the exact first-page
        // argument 19. Every other range execs the pdftotext found on PATH with the same
        // arguments.
        fakeTool("case \" $* \" in *' -f 19 '*) " + script + ";; esac\nexec '" +
                 QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("pdftotext"))) +
                 "' \"$@\"\n");
    }

    // What one run of the real pdftotext over the whole document writes;
    // nothing when it fails.
    std::optional<QByteArray> oneRun(const QString& pdf) {
        const QString text = env.dir.path() + QStringLiteral("/one-run.text");
        const int status = QProcess::execute(
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, text});
        QFile file(text);
        std::optional<QByteArray> written;
        // Text is kept only when the tool exits with 0. The output file is removed either way, so
        // TearDown finds no leftover.
        if (status == 0 && file.open(QIODevice::ReadOnly)) written = file.readAll();
        file.remove();
        return written;
    }

    PdfTextJob job{env.programFolder()};
    QStringList pieces;
    std::optional<orv::PdfText> result;
};

// The single-run text is the standard: the joined result and the pieces as they came must both
// match it byte for byte.
TEST_F(PdfTextRanges, TheRangesJoinedAreOneRunsTextByteForByte) {
    job.start(doc(QStringLiteral("book.pdf")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    const std::optional<QByteArray> whole = oneRun(doc(QStringLiteral("book.pdf")));
    ASSERT_TRUE(whole);
    EXPECT_EQ(result->problem, QString());
    EXPECT_EQ(result->pages, 40);
    EXPECT_EQ(result->text.toUtf8(), *whole);
    EXPECT_EQ(pieces.join(QString()).toUtf8(), *whole);
    // The first pages came on their own, the rest in ranges.
    ASSERT_GE(pieces.size(), 3);
    // The first piece covers two pages: two form feeds.
    EXPECT_EQ(pieces.first().count(u'\f'), 2);
}

TEST_F(PdfTextRanges, ADamagedPageGivesWhatOneRunGives) {
    const QString intact = extract(doc(QStringLiteral("book.pdf")));
    // Garbage in the middle of a stream two thirds into the file, its
    // length kept so that the rest of the file is still found.
    QFile file(doc(QStringLiteral("book.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The test searches for "stream" from two thirds of the way into the file, so the damage lands
    // in a later page.
    const qsizetype stream = bytes.indexOf("stream", bytes.size() * 2 / 3);
    ASSERT_GT(stream, 0);
    // Overwrites 40 bytes that start 12 bytes past the keyword, inside the stream's data. The
    // file's length stays the same, so the byte offsets of later objects still point correctly.
    bytes.replace(stream + 12, 40, QByteArray(40, 'x'));
    file.seek(0);
    file.write(bytes);
    file.close();

    job.start(doc(QStringLiteral("book.pdf")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    const std::optional<QByteArray> whole = oneRun(doc(QStringLiteral("book.pdf")));
    // The job reports a problem exactly when a single run fails. A damaged page that one run still
    // reads is no failure.
    EXPECT_EQ(result->problem.isEmpty(), whole.has_value()) << result->problem.toStdString();
    EXPECT_NE(whole.value_or(QByteArray()), intact.toUtf8());  // the damage shows
    EXPECT_EQ(result->text.toUtf8(), whole.value_or(QByteArray()));
}

TEST_F(PdfTextRanges, AFailingOrHangingRangeEndsTheWholeDocument) {
    // Only the range starting at page 19 fails; all other ranges run the real tool.
    breakRange("echo 'I/O Error: bad page' >&2; exit 1");
    job.start(doc(QStringLiteral("book.pdf")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    EXPECT_TRUE(result->problem.contains(QLatin1String("I/O Error: bad page")))
        << result->problem.toStdString();
    EXPECT_EQ(result->text, QString());

    // Stopped while a range hangs: every process ends at once and its files
    // go (the fixture finds the temporary folder empty).
    breakRange("exec sleep 60");
    result.reset();
    pieces.clear();
    job.start(doc(QStringLiteral("book.pdf")));
    // Waits until the first piece arrives, so the job is running and the hanging range has been
    // started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pieces.size() >= 1; }, 20000));
    job.stop();
    // The result is already there when stop() returns; the test does no waiting in between.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->stopped);
    EXPECT_FALSE(job.running());

    // Left alone, the hanging range is ended at its time limit, and the
    // document fails, saying so.
    result.reset();
    // The tool's time limit is scaled to a twentieth. The 60-second sleep therefore runs past the
    // limit well within the 30-second wait.
    job.setToolTimeScale(0.05);
    job.start(doc(QStringLiteral("book.pdf")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 30000));
    EXPECT_FALSE(result->stopped);
    EXPECT_TRUE(result->problem.startsWith(QStringLiteral("pdftotext took longer than")))
        << result->problem.toStdString();
}

}  // namespace
}  // namespace orv
