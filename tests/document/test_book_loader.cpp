// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of document through the book loader, on the real tools.
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <tuple>

#include "document/BookLoader.h"
#include "support/Fakes.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// Front matter gives the title, and two level-one headings give the chapters the tests look for.
// "High water at six." ends the text, so finding it shows the whole document came through.
const QByteArray kTides =
    "---\ntitle: Tides\nauthor: Ann Smith\n---\n\n# Chapter One\n\nLow water at noon.\n\n"
    "# Chapter Two\n\nHigh water at six.\n";

// Each test gets a program folder holding the tools linked in SetUp, its own TMPDIR inside the
// test folder, and one loader whose signals are caught into pieces, book and failure.
class BookLoading : public ::testing::Test {
protected:
    // The tmp folder is made before any load because tmpdir points TMPDIR at it. The connections
    // are made once here, so every load in a test reports into the same three members.
    void SetUp() override {
        test::LinkPdfToText(env.programFolder());
        test::LinkTool(env.programFolder(), QStringLiteral("pdfinfo"));
        test::LinkTool(env.programFolder(), QStringLiteral("pandoc"));
        QDir().mkpath(temp());
        QObject::connect(&loader, &BookLoader::textCame,
                         [this](const QString& text) { pieces << text; });
        QObject::connect(&loader, &BookLoader::loaded, [this](const Book& b) { book = b; });
        QObject::connect(&loader, &BookLoader::failed,
                         [this](const BookFailure& f) { failure = f; });
    }
    // This runs after every test, so a load that leaves a temporary folder behind fails here even
    // when the test's own checks pass.
    void TearDown() override {
        // Every load removed its folder.
        EXPECT_EQ(QDir(temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    QString temp() const { return env.dir.path() + QStringLiteral("/tmp"); }
    QString doc(const QString& name) const { return env.path(name); }
    QString tool(const char* name) const {
        return env.programFolder() + QLatin1Char('/') + QLatin1String(name);
    }
    void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A stand-in for one of the program folder's tools.
    void fakeTool(const char* name, const QByteArray& script) {
        // Removing the old name first means the script is written as a new file, not into whatever
        // that name pointed at. A remove that finds nothing does no harm.
        QFile::remove(tool(name));
        write(tool(name), "#!/bin/sh\n" + script);
        // The script only needs to be read and run by its owner.
        QFile(tool(name)).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    // Loads the document and waits for the book or the failure.
    void load(const QString& path, const LoadOptions& options = {}) {
        // Results of an earlier load are cleared so the wait below cannot end on them.
        pieces.clear();
        book.reset();
        failure.reset();
        loader.start(path, options);
        // qWaitFor keeps the event loop turning, which the loader needs to report through its
        // signals. It gives up after 60 s.
        ASSERT_TRUE(QTest::qWaitFor([&] { return book || failure; }, 60000));
    }
    QStringList chapterTitles() const {
        QStringList titles;
        // Besides gathering titles, this checks that each chapter's position lands on its own
        // heading in the book's text.
        for (const Chapter& chapter : book->chapters) {
            // Each is placed where its heading stands in the text.
            EXPECT_TRUE(book->text.mid(chapter.position).startsWith(chapter.title))
                << chapter.title.toStdString();
            titles << chapter.title;
        }
        return titles;
    }

    test::TempProgram env;
    // Members are built in declaration order, so env already exists when temp() and
    // programFolder() are used here and for loader.
    test::ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(temp())};
    BookLoader loader{env.programFolder()};
    QStringList pieces;
    std::optional<Book> book;
    std::optional<BookFailure> failure;
};

TEST_F(BookLoading, EveryKindGivesItsTextTitleAndHeadingsAndIsNeverTidied) {
    ORV_REQUIRE_TOOL(QFile::exists(tool("pandoc")), "pandoc");
    const QString source = doc(QStringLiteral("source.md"));
    write(source, kTides);
    // pandoc's ODT and RTF readers take no title: the file names them. Text
    // has no headings.
    for (const auto& [name, kind, title, headings] :
         {std::tuple{"tides.epub", DocumentKind::Epub, "Tides", true},
          std::tuple{"tides.docx", DocumentKind::Docx, "Tides", true},
          std::tuple{"tides.odt", DocumentKind::Odt, "tides", true},
          std::tuple{"tides.html", DocumentKind::Html, "Tides", true},
          std::tuple{"tides.rtf", DocumentKind::Rtf, "tides", true},
          std::tuple{"tides.md", DocumentKind::Markdown, "Tides", true},
          std::tuple{"tides.txt", DocumentKind::Text, "tides", false}}) {
        SCOPED_TRACE(name);
        const QString path = doc(QLatin1String(name));
        // Markdown and text files are the source bytes themselves. Other kinds are made from
        // source.md by pandoc, which returns an empty string on success.
        if (kind == DocumentKind::Markdown || kind == DocumentKind::Text) {
            write(path, kTides);
        } else {
            ASSERT_EQ(test::WriteWithPandoc(tool("pandoc"), source, path), QString());
        }
        LoadOptions options;
        options.tidy = true;  // asked for, but only paged documents are tidied
        load(path, options);
        // load() waited for either result, so when book is empty the failure is there to print.
        ASSERT_TRUE(book) << failure->problem.toStdString();
        EXPECT_EQ(book->kind, kind);
        EXPECT_EQ(BookLoader::KindOf(path), kind);
        EXPECT_FALSE(book->tidied);
        EXPECT_TRUE(book->text.contains(QLatin1String("High water at six.")))
            << book->text.toStdString();
        EXPECT_EQ(book->title, QLatin1String(title));
        const QStringList titles = chapterTitles();
        EXPECT_EQ(titles.contains(QLatin1String("Chapter One")), headings);
        EXPECT_EQ(titles.contains(QLatin1String("Chapter Two")), headings);
        // Together with the two checks above, this rules out any heading beyond the two chapters.
        EXPECT_EQ(titles.isEmpty(), !headings);
        EXPECT_TRUE(book->pageStarts.isEmpty());
        // The pieces sent through textCame, joined, must be the final text exactly, so what is
        // shown while loading is never replaced.
        EXPECT_EQ(pieces.join(QString()), book->text);
        EXPECT_FALSE(loader.running());
    }
}

TEST_F(BookLoading, AnEpubsFirstPartComesWhileTheRestIsStillBeingRead) {
    ORV_REQUIRE_TOOL(QFile::exists(tool("pandoc")), "pandoc");
    // Four chapters of 250 lines each, split one chapter per EPUB file by --epub-chapter-level=1,
    // give the loader more than one part to read.
    QByteArray source = "---\ntitle: Tides\n---\n\n";
    for (int chapter = 1; chapter <= 4; ++chapter) {
        source += "# Chapter " + QByteArray::number(chapter) + "\n\n";
        for (int line = 0; line < 250; ++line)
            source += "Line " + QByteArray::number(line) +
                      " of the tide tables, with the hours "
                      "of low water and the hours of high water.\n\n";
    }
    const QString markdown = doc(QStringLiteral("tides.md"));
    const QString epub = doc(QStringLiteral("tides.epub"));
    write(markdown, source);
    ASSERT_EQ(test::WriteWithPandoc(tool("pandoc"), markdown, epub,
                                    {QStringLiteral("--epub-chapter-level=1")}),
              QString());
    // Every part after the first waits until the book's first text has
    // come out: a loader that gave nothing before the whole book was read
    // would never finish.
    const QString heard = doc(QStringLiteral("heard"));
    // The real pandoc's path is resolved before fakeTool removes its link, so the wrapper can
    // still run it.
    const QByteArray real = QFile::encodeName(QFileInfo(tool("pandoc")).canonicalFilePath());
    // The wrapper lets any call naming part-0.epub through at once. Every other call is held until
    // the heard file exists, then runs the real pandoc with the same arguments.
    fakeTool("pandoc", "case \"$*\" in *part-0.epub*) ;; *) while [ ! -e '" +
                           QFile::encodeName(heard) + "' ]; do sleep 0.05; done;; esac\nexec '" +
                           real + "' \"$@\"\n");
    // The first text to come writes heard, which releases the held parts. The book must not have
    // arrived by then.
    QObject::connect(&loader, &BookLoader::textCame, [&] {
        EXPECT_FALSE(book) << "the text comes before the book";
        write(heard, "");
    });
    LoadOptions options;
    options.processes = 2;
    // The raised pandoc limit keeps the held calls from being ended as late while they wait.
    options.pandocLimitMs = 50000;
    load(epub, options);
    ASSERT_TRUE(book) << failure->problem.toStdString();
    // At least two pieces: the first part's text, then what followed it.
    EXPECT_GE(pieces.size(), 2);
    EXPECT_EQ(pieces.join(QString()), book->text);
    EXPECT_TRUE(
        book->text.endsWith(QLatin1String("Line 249 of the tide tables, with the hours of "
                                          "low water and the hours of high water.")))
        << book->text.right(200).toStdString();
    EXPECT_EQ(chapterTitles().size(), 4);
    EXPECT_EQ(book->title, QStringLiteral("Tides"));
}

TEST_F(BookLoading, APdfHasItsOutlineForChaptersAndIsTidiedOnlyWhenAsked) {
    // Each page opens with the same running head and ends with its number, so tidy text differs
    // visibly from raw text.
    const QStringList bodies{QStringLiteral("Chapter One\nLow water comes at noon."),
                             QStringLiteral("Gulls wait on the posts."),
                             QStringLiteral("Chapter Two\nHigh water comes at six."),
                             QStringLiteral("Boats leave the harbour.")};
    QStringList pages;
    for (int page = 1; page <= 4; ++page) {
        pages << QStringLiteral("The Tides Handbook\n%1\n%2").arg(bodies[page - 1]).arg(page);
    }
    const QString plain = doc(QStringLiteral("plain.pdf"));
    const QString pdf = doc(QStringLiteral("tides.pdf"));
    test::WriteTextPdf(plain, pages);
    // Outline entries are level, page and title: Chapter One on page 1, Chapter Two on page 3. The
    // test is skipped when ghostscript is missing.
    ORV_REQUIRE_TOOL(test::WriteOutlinedPdf(plain, pdf,
                                            {{1, 1, QStringLiteral("Chapter One")},
                                             {1, 3, QStringLiteral("Chapter Two")}},
                                            QStringLiteral("Tides")),
                     "ghostscript");
    for (const bool tidy : {false, true}) {
        SCOPED_TRACE(tidy);
        LoadOptions options;
        options.tidy = tidy;
        load(pdf, options);
        ASSERT_TRUE(book) << failure->problem.toStdString();
        EXPECT_EQ(book->kind, DocumentKind::Pdf);
        EXPECT_EQ(book->tidied, tidy);
        EXPECT_EQ(book->pages, 4);
        EXPECT_EQ(book->title, QStringLiteral("Tides"));
        EXPECT_EQ(chapterTitles(),
                  QStringList({QStringLiteral("Chapter One"), QStringLiteral("Chapter Two")}));
        ASSERT_EQ(book->pageStarts.size(), 4);
        // Chapter Two's outline page is 3, so it must be placed at or after the start of the third
        // page (index 2).
        EXPECT_GE(book->chapters.value(1).position, book->pageStarts[2]);
        ASSERT_TRUE(book->outline);
        EXPECT_EQ(book->outline->size(), 2);
        EXPECT_TRUE(book->notes.isEmpty()) << book->notes.join(u'\n').toStdString();
        // The raw text came as it was read, its first pages on their own.
        const QString raw = pieces.join(QString());
        EXPECT_GE(pieces.size(), 2);
        // The raw text has one form feed per page, four in all. Tidy text drops them.
        EXPECT_EQ(raw.count(u'\f'), 4);
        EXPECT_EQ(book->text.count(u'\f'), tidy ? 0 : 4);
        // Tidy text keeps the running head only where it opens the book.
        const qsizetype heads = book->text.count(QLatin1String("The Tides Handbook"));
        EXPECT_EQ(heads, tidy ? 1 : 4) << book->text.toStdString();
        if (!tidy) {
            // Without tidying, the book's text is the raw text unchanged.
            EXPECT_EQ(book->text, raw);
        }
    }
    // Without chapters asked for, pdftohtml does not run.
    LoadOptions options;
    options.chapters = false;
    // A pdftohtml that only sleeps would stall the load if it were run. The empty chapters and
    // outline show the outline step was left out.
    fakeTool("pdftohtml", "exec sleep 60\n");
    load(pdf, options);
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->chapters.isEmpty());
    EXPECT_FALSE(book->outline);
}

TEST_F(BookLoading, AMissingToolIsNamedInTheFailure) {
    test::WriteTextPdf(doc(QStringLiteral("a.pdf")), {QStringLiteral("Words")});
    write(doc(QStringLiteral("a.md")), kTides);
    write(doc(QStringLiteral("a.txt")), kTides);
    for (const auto& [name, kind] :
         {std::pair{"a.pdf", DocumentKind::Pdf}, std::pair{"a.md", DocumentKind::Markdown}}) {
        // Each entry's first member is a tool name. PDF and Markdown each need exactly one tool,
        // which is deleted from the program folder before loading.
        const auto tools = BookLoader::ToolsFor(kind);
        ASSERT_EQ(tools.size(), 1);
        QFile::remove(tool(tools.first().first.toUtf8().constData()));
        load(doc(QLatin1String(name)));
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->problem.contains(tools.first().first))
            << failure->problem.toStdString();
        // A missing tool fails the load; it is not reported as stopped.
        EXPECT_FALSE(failure->stopped);
    }
    // Text needs none.
    EXPECT_TRUE(BookLoader::ToolsFor(DocumentKind::Text).isEmpty());
    // With the PDF and Markdown tools now deleted, a text file still loads.
    load(doc(QStringLiteral("a.txt")));
    EXPECT_TRUE(book);
}

TEST_F(BookLoading, NoTemporaryFolderFailsTheBookWithTheStatementThatFailed) {
    test::WriteTextPdf(doc(QStringLiteral("a.pdf")), {QStringLiteral("Words")});
    const QString nowhere = env.path(QStringLiteral("no-such-folder"));
    // This overrides the fixture's TMPDIR until the end of the test, pointing it at a folder that
    // does not exist.
    const test::ScopedEnv missing("TMPDIR", QFile::encodeName(nowhere));
    load(doc(QStringLiteral("a.pdf")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem,
              QStringLiteral("no temporary folder could be made in %1").arg(nowhere));
    ASSERT_TRUE(failure->unexpected);
    EXPECT_TRUE(failure->unexpected->description.startsWith(
        QLatin1String("No temporary folder for the document's text")))
        << failure->unexpected->description.toStdString();
    EXPECT_EQ(failure->unexpected->line, 100);
    // env.dialogs records any message boxes; none may appear.
    EXPECT_TRUE(env.dialogs.messages.isEmpty());  // the loader shows nothing itself
}

TEST_F(BookLoading, AHangingOutlineIsEndedAtItsLimitAndTheBookStillLoads) {
    test::WriteTextPdf(doc(QStringLiteral("a.pdf")),
                       {QStringLiteral("Words"), QStringLiteral("More")});
    fakeTool("pdftohtml", "exec sleep 60\n");
    // Stopped while it hangs: the load ends at once, as stopped.
    loader.start(doc(QStringLiteral("a.pdf")), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pieces.isEmpty(); }, 20000));
    loader.stop();
    // The failure is checked straight after stop() with no waiting, so the stopped report comes
    // from within stop().
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->stopped);
    EXPECT_FALSE(loader.running());

    LoadOptions options;
    options.toolTimeScale = 0.02;  // pdftohtml may take 0.6 s
    // The sleeping pdftohtml is ended at its scaled limit. The text still loads, and the timeout
    // is kept as outlineProblem.
    load(doc(QStringLiteral("a.pdf")), options);
    ASSERT_TRUE(book) << failure->problem.toStdString();
    EXPECT_TRUE(book->text.startsWith(QLatin1String("Words")));
    EXPECT_TRUE(book->chapters.isEmpty());
    EXPECT_FALSE(book->outline);
    EXPECT_TRUE(book->outlineProblem.startsWith(QLatin1String("pdftohtml took longer than")))
        << book->outlineProblem.toStdString();
    // The outline problem is the only note the book carries.
    ASSERT_EQ(book->notes.size(), 1);
    EXPECT_TRUE(book->notes.first().contains(book->outlineProblem));
}

}  // namespace
}  // namespace orv
