// SPDX-License-Identifier: GPL-3.0-or-later
// Documents of every kind: told apart by content, and read through pandoc.
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <tuple>

#include "core/ErrorReport.h"
#include "document/DocumentKind.h"
#include "document/PdfText.h"
#include "support/Fakes.h"
#include "support/Loading.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// Computes the bitwise CRC-32 that ZIP headers carry: it starts from all ones and inverts the
// result at the end. Empty data leaves 0xFFFFFFFF, so it gives 0.
quint32 Crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        // (0 - (crc & 1)) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only on those shifts.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A ZIP archive of uncompressed members, as an EPUB's mimetype is stored.
void WriteZip(const QString& path, const QList<std::pair<QByteArray, QByteArray>>& members) {
    // zip collects each member's local header and data. directory collects the matching central
    // entries, which are appended after all the data and before the end record.
    QByteArray zip;
    QByteArray directory;
    // Writes value little-endian in size bytes. put(zip, 20, 2) appends 0x14 0x00; put(zip, 0, 8)
    // writes eight zero bytes that fill four two-byte fields.
    const auto put = [](QByteArray& to, quint64 value, int size) {
        for (int i = 0; i < size; ++i) to.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    for (const auto& [name, data] : members) {
        // The offset is where this member's local header starts, and its central entry must give
        // it.
        const auto offset = static_cast<quint32>(zip.size());
        const quint32 crc = Crc32(data);
        // Members are stored with method 0 (uncompressed), so the compressed size and the full
        // size written below are the same number.
        const auto size = static_cast<quint32>(data.size());
        put(zip, 0x04034b50, 4);
        put(zip, 20, 2);
        put(zip, 0, 8);  // flags, method, time, date
        put(zip, crc, 4);
        put(zip, size, 4);
        put(zip, size, 4);
        put(zip, static_cast<quint32>(name.size()), 2);
        put(zip, 0, 2);
        // The name and data follow directly, with no extra field, as the zero extra length just
        // written says.
        zip += name + data;
        put(directory, 0x02014b50, 4);
        put(directory, 20, 2);
        put(directory, 20, 2);
        put(directory, 0, 8);  // flags, method, time, date
        put(directory, crc, 4);
        put(directory, size, 4);
        put(directory, size, 4);
        put(directory, static_cast<quint32>(name.size()), 2);
        put(directory, 0, 4);  // extra, comment
        put(directory, 0, 8);  // disk, attributes
        put(directory, offset, 4);
        directory += name;
    }
    // The end record gives the directory's start and size, and the member count twice: once for
    // this disk and once in all.
    const auto start = static_cast<quint32>(zip.size());
    zip += directory;
    put(zip, 0x06054b50, 4);
    put(zip, 0, 4);
    put(zip, static_cast<quint32>(members.size()), 2);
    put(zip, static_cast<quint32>(members.size()), 2);
    put(zip, static_cast<quint32>(directory.size()), 4);
    put(zip, start, 4);
    put(zip, 0, 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(zip);
}

// Writes the bytes and replaces any existing file. The QFile closes when it goes out of scope.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class Documents : public ::testing::Test {
protected:
    // Links the real PDF text tool and pandoc into the program folder, and makes the temporary
    // folder TMPDIR names.
    void SetUp() override {
        test::LinkPdfToText(env.programFolder());
        test::LinkTool(env.programFolder(), QStringLiteral("pandoc"));
        QDir().mkpath(temp());
    }
    void TearDown() override {
        // Every extraction removed its folder.
        EXPECT_EQ(QDir(temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    QString temp() const { return env.dir.path() + QStringLiteral("/tmp"); }
    QString doc(const QString& name) const { return env.path(name); }
    QString pandoc() const { return env.programFolder() + QStringLiteral("/pandoc"); }
    // QFile::exists follows a link, so a link that points to nothing counts as no pandoc, and the
    // tests that need it skip.
    bool hasPandoc() const { return QFile::exists(pandoc()); }
    // The book below, written by pandoc in the format the name's extension
    // asks for.
    void writeBook(const QString& path) {
        // The source holds what the reading tests look for: a title and author, emphasis, a
        // footnote, an image with alternate text, a table and two chapters.
        const QString source = doc(QStringLiteral("source.md"));
        WriteBytes(source,
                   "---\ntitle: Tides\nauthor: Ann Smith\n---\n\n# Chapter One\n\n"
                   "Low *water* at noon.[^1]\n\n"
                   "![A gull on a post](gull.png)\n\n"
                   "| Port | Depth |\n|---|---|\n| Leith | 9 |\n\n"
                   "# Chapter Two\n\nHigh water at six.\n\n[^1]: Spring tides.\n");
        // An empty string means pandoc wrote the file. An ASSERT failing here only returns from
        // this helper, so the calling test goes on.
        ASSERT_EQ(test::WriteWithPandoc(pandoc(), source, path), QString());
    }
    // Runs a whole extraction as the program does, and collects in env.dialogs anything that would
    // be shown in a dialog.
    PdfText extract(const QString& path) {
        return test::ExtractText(env.dialogs, env.programFolder(), path);
    }
    // A stand-in for pandoc in the program folder.
    void fakePandoc(const QByteArray& script) {
        // Removing first replaces the link made in SetUp, instead of writing through it onto the
        // real pandoc.
        QFile::remove(pandoc());
        WriteBytes(pandoc(), "#!/bin/sh\n" + script);
        QFile(pandoc()).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }

    test::TempProgram env;
    test::ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(temp())};
};

TEST_F(Documents, KindsAreToldByContentBeforeName) {
    const auto kind = [&](const QString& name) { return KindOfDocument(doc(name)); };
    // Content must win over the name in each case: a PDF with no extension, an EPUB named .pdf, a
    // DOCX named .zip and an ODT with no extension.
    test::WriteTextPdf(doc(QStringLiteral("report")), {QStringLiteral("A PDF without a name")});
    WriteZip(doc(QStringLiteral("book.pdf")),
             {{"mimetype", "application/epub+zip"}, {"META-INF/container.xml", "<container/>"}});
    WriteZip(doc(QStringLiteral("letter.zip")),
             {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document/>"}});
    WriteZip(doc(QStringLiteral("notes")),
             {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<x/>"}});
    // This archive has an OpenDocument mimetype, but a spreadsheet one, so it is not taken as an
    // ODT despite its name.
    WriteZip(doc(QStringLiteral("sheet.odt")),
             {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}});
    // A ZIP with neither a mimetype member nor Office members is no document, whatever its
    // extension says.
    WriteZip(doc(QStringLiteral("photos.epub")), {{"a.jpg", "\xff\xd8"}, {"b.txt", "hi"}});
    // RTF content in a file named .doc must be found as RTF.
    WriteBytes(doc(QStringLiteral("memo.doc")), "{\\rtf1\\ansi Hello.\\par}");
    // A byte-order mark, blank space and a comment come before a doctype written in mixed case;
    // all must be passed over to find it.
    WriteBytes(doc(QStringLiteral("page")),
               "\xef\xbb\xbf \n<!-- made by hand -->\n<!DocType HTML>");
    // Without a doctype, the .htm name decides the kind.
    WriteBytes(doc(QStringLiteral("bare.htm")), "<p>No doctype</p>");
    WriteBytes(doc(QStringLiteral("readme.md")), "# Title\n\nWords.\n");
    WriteBytes(doc(QStringLiteral("plain")), "Just words, caf\xc3\xa9.\n");
    // Six bytes, a UTF-16 little-endian byte-order mark and then "Hi", still count as text.
    WriteBytes(doc(QStringLiteral("wide")), QByteArray("\xff\xfeH\0i\0", 6));
    // Control bytes and a NUL make this no text, despite the .md name. latin.md's lone \xe9 is not
    // valid UTF-8, and it is refused as well.
    WriteBytes(doc(QStringLiteral("blob.md")), QByteArray("\x01\x02\0\x03", 4));
    WriteBytes(doc(QStringLiteral("latin.md")), "caf\xe9");
    // A FIFO: opening it for reading would wait for a writer, so KindOfDocument must judge it
    // without opening it.
    ASSERT_EQ(mkfifo(QFile::encodeName(doc("pipe.txt")).constData(), 0600), 0);
    // This is an Office file header followed by the UTF-16 name EncryptedPackage. It is no
    // readable kind, but IsLockedOfficeDocument tells it apart from other unknown files.
    WriteBytes(doc(QStringLiteral("locked.docx")),
               QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(600, '\0') +
                   QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32));

    EXPECT_EQ(kind(QStringLiteral("report")), DocumentKind::Pdf);
    EXPECT_EQ(kind(QStringLiteral("book.pdf")), DocumentKind::Epub);
    EXPECT_EQ(kind(QStringLiteral("letter.zip")), DocumentKind::Docx);
    EXPECT_EQ(kind(QStringLiteral("notes")), DocumentKind::Odt);
    EXPECT_EQ(kind(QStringLiteral("sheet.odt")), DocumentKind::Unknown);
    EXPECT_EQ(kind(QStringLiteral("photos.epub")), DocumentKind::Unknown);
    EXPECT_EQ(kind(QStringLiteral("memo.doc")), DocumentKind::Rtf);
    EXPECT_EQ(kind(QStringLiteral("page")), DocumentKind::Html);
    EXPECT_EQ(kind(QStringLiteral("bare.htm")), DocumentKind::Html);
    EXPECT_EQ(kind(QStringLiteral("readme.md")), DocumentKind::Markdown);
    EXPECT_EQ(kind(QStringLiteral("plain")), DocumentKind::Text);
    EXPECT_EQ(kind(QStringLiteral("wide")), DocumentKind::Text);
    EXPECT_EQ(kind(QStringLiteral("blob.md")), DocumentKind::Unknown);
    EXPECT_EQ(kind(QStringLiteral("latin.md")), DocumentKind::Unknown);
    EXPECT_EQ(kind(QStringLiteral("pipe.txt")), DocumentKind::Unknown);  // never opened
    EXPECT_EQ(kind(QStringLiteral("missing.pdf")), DocumentKind::Unknown);
    EXPECT_EQ(kind(QStringLiteral("locked.docx")), DocumentKind::Unknown);
    EXPECT_TRUE(IsLockedOfficeDocument(doc(QStringLiteral("locked.docx"))));

    // Real documents as pandoc writes them, under names that mislead.
    ORV_REQUIRE_TOOL(hasPandoc(), "pandoc");
    // pandoc writes each real format, and the file is then renamed to mislead, so the kind can
    // only come from the file's content.
    for (const auto& [made, named, wanted] :
         {std::tuple{"t.epub", "t-epub.pdf", DocumentKind::Epub},
          std::tuple{"t.docx", "t-docx.zip", DocumentKind::Docx},
          std::tuple{"t.odt", "t-odt", DocumentKind::Odt}}) {
        writeBook(doc(QLatin1String(made)));
        QFile::rename(doc(QLatin1String(made)), doc(QLatin1String(named)));
        EXPECT_EQ(kind(QLatin1String(named)), wanted) << named;
    }
}

TEST_F(Documents, EveryKindIsReadThroughPandocWithChaptersAndTitle) {
    ORV_REQUIRE_TOOL(hasPandoc(), "pandoc");
    for (const char* name : {"tides.epub", "tides.docx", "tides.odt", "tides.html", "tides.md"}) {
        const QString path = doc(QLatin1String(name));
        // pandoc is not needed to write Markdown, so the same source is written directly.
        if (QLatin1String(name) == QLatin1String("tides.md")) {
            WriteBytes(path,
                       "---\ntitle: Tides\nauthor: Ann Smith\n---\n\n# Chapter One\n\n"
                       "Low *water* at noon.[^1]\n\n![A gull on a post](gull.png)\n\n"
                       "| Port | Depth |\n|---|---|\n| Leith | 9 |\n\n"
                       "# Chapter Two\n\nHigh water at six.\n\n[^1]: Spring tides.\n");
        } else {
            writeBook(path);
        }
        const PdfText result = extract(path);
        ASSERT_TRUE(result.ok()) << name << ": " << result.problem.toStdString();
        const QString& text = result.text;
        // mid(6) drops "tides.", so "tides.epub" gives "epub".
        const QString kind = QLatin1String(name).mid(6);
        EXPECT_TRUE(text.contains(QStringLiteral("Low water at noon.\n\n"))) << text.toStdString();
        // A table row is read as its cells joined by a comma.
        EXPECT_TRUE(text.contains(QStringLiteral("Leith, 9"))) << name;
        // An image is heard by its alternate text.
        EXPECT_TRUE(text.contains(QStringLiteral("A gull on a post"))) << name;
        // Every kind's notes are read at their chapter's end: pandoc's HTML
        // page has them at the end of the page.
        EXPECT_TRUE(text.contains(QStringLiteral("Notes:\n\n1. Spring tides."))) << name;
        if (kind != QLatin1String("html")) {
            EXPECT_TRUE(text.contains(QStringLiteral("Notes:\n\n1. Spring tides.\n\nChapter Two")))
                << name << ": " << text.toStdString();
        }
        // None of these may be heard: the image's file name, Markdown's emphasis mark, a note's
        // back-link arrow, or a note's number joined to the word before it.
        for (const char* never : {"gull.png", "*", "\u21a9", "noon.1"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(never))) << name << ": " << never;
        ASSERT_TRUE(result.info && result.chapters) << name;
        // pandoc's ODT reader takes no title or author: the file names it.
        const bool odt = kind == QLatin1String("odt");
        EXPECT_EQ(result.info->title, odt ? QStringLiteral("tides") : QStringLiteral("Tides"))
            << name;
        EXPECT_EQ(result.info->author, odt ? QString() : QStringLiteral("Ann Smith")) << name;
        QStringList titles;
        // Each chapter's position must point at its title, so the text from there, the title's
        // length long, must equal the title.
        for (const Chapter& chapter : *result.chapters) {
            titles << chapter.title;
            EXPECT_EQ(text.mid(chapter.position, chapter.title.size()), chapter.title) << name;
        }
        EXPECT_TRUE(titles.contains(QStringLiteral("Chapter One")) &&
                    titles.contains(QStringLiteral("Chapter Two")))
            << name << ": " << titles.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(Documents, PagesScriptsAndOddNamesGiveOnlyTheWords) {
    ORV_REQUIRE_TOOL(hasPandoc(), "pandoc");
    // The name holds a quote, a newline and a leading dash, so the path must reach pandoc as a
    // single argument that is never read as an option.
    const QString page = doc(QStringLiteral("say \"hi\"\n-now.html"));
    WriteBytes(page,
               "<html><head><title>Odd page</title><script>var secret = 42;</script>"
               "<style>p { color: red }</style></head><body><h1>Welcome</h1>"
               "<p>Read <b>this</b> <a href=\"x.html\">page</a>.</p>"
               "<script>document.write('hidden')</script></body></html>");
    const QString rtf = doc(QStringLiteral("-memo.rtf"));
    WriteBytes(rtf, "{\\rtf1\\ansi{\\fonttbl\\f0 Times;}\\f0 Dear {\\b crew}, sail at dawn.\\par}");
    const QString text = doc(QStringLiteral("log.txt"));
    WriteBytes(text, "Day one: calm.\n");

    // The job gives the whole text once, then its end.
    PdfTextJob job(env.programFolder());
    // Step failures go to the fake dialogs. The check at the end that no message was shown proves
    // that no step failed.
    QObject::connect(&job, &PdfTextJob::stepFailed,
                     [&](const StepFailure& failure) { ReportError(env.dialogs, failure); });
    QStringList came;
    QList<PdfText> ends;
    QObject::connect(&job, &PdfTextJob::pagesCame, [&](const QString& t) { came << t; });
    QObject::connect(&job, &PdfTextJob::finished, [&](const PdfText& t) { ends << t; });
    // The same job runs three times. The lists are cleared before each run, so each run's signals
    // are checked alone.
    for (const QString& path : {page, rtf, text}) {
        came.clear();
        ends.clear();
        job.start(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 30000)) << path.toStdString();
        ASSERT_EQ(ends.size(), 1);
        ASSERT_TRUE(ends[0].ok()) << ends[0].problem.toStdString();
        // pagesCame fires exactly once, with the same whole text that finished then gives.
        EXPECT_EQ(came, QStringList{ends[0].text});
    }
    // (the last end is the text file's)
    EXPECT_EQ(ends[0].text, QStringLiteral("Day one: calm.\n"));
    EXPECT_EQ(ends[0].kind, DocumentKind::Text);
    // A text file's title is its name without the extension. It gets an empty chapter list rather
    // than no list.
    EXPECT_EQ(ends[0].info->title, QStringLiteral("log"));
    EXPECT_TRUE(ends[0].chapters && ends[0].chapters->isEmpty());

    const PdfText html = extract(page);
    // The scripts and the style are dropped. Only the visible words stay, with the heading and the
    // paragraph a blank line apart.
    EXPECT_EQ(html.text, QStringLiteral("Welcome\n\nRead this page."));
    EXPECT_EQ(html.info->title, QStringLiteral("Odd page"));
    const PdfText memo = extract(rtf);
    EXPECT_EQ(memo.text, QStringLiteral("Dear crew, sail at dawn."));
    // An RTF file with no title takes its file name, leading dash and all.
    EXPECT_EQ(memo.info->title, QStringLiteral("-memo"));
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

TEST_F(Documents, BadDocumentsAndToolsSayWhatWentWrong) {
    const auto problem = [&](const QString& name) { return extract(doc(name)).problem; };
    // A ZIP holding only a picture is no kind of Office document, so it is refused without pandoc.
    WriteZip(doc(QStringLiteral("photos.docx")), {{"a.jpg", "\xff\xd8"}});
    WriteZip(doc(QStringLiteral("broken.docx")),
             {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "no xml at all"}});
    WriteBytes(doc(QStringLiteral("blob.bin")), QByteArray("\x7f"
                                                           "ELF\0\0",
                                                           6));
    WriteBytes(doc(QStringLiteral("page.html")), "<p>Words</p>");

    EXPECT_TRUE(problem(QStringLiteral("photos.docx"))
                    .contains(QLatin1String("is not a document Orvalen can read")));
    EXPECT_TRUE(problem(QStringLiteral("blob.bin"))
                    .contains(QLatin1String("is not a document Orvalen can read")));
    // broken.docx looks like a DOCX, so only pandoc finds that its document.xml is not XML; that
    // check needs a real pandoc.
    if (hasPandoc()) {
        const QString broken = problem(QStringLiteral("broken.docx"));
        EXPECT_TRUE(broken.contains(QLatin1String("is damaged or is not a DOCX document")))
            << broken.toStdString();
    }

    // A pandoc that takes too long is stopped at the job's limit; one that
    // runs out of memory says so.
    fakePandoc("sleep 30\n");
    PdfTextJob job(env.programFolder());
    QObject::connect(&job, &PdfTextJob::stepFailed,
                     [&](const StepFailure& failure) { ReportError(env.dialogs, failure); });
    // The stop message checked below names 1 s for this time limit of 300.
    job.setLimits(300, 64);
    std::optional<PdfText> slow;
    QObject::connect(&job, &PdfTextJob::finished, [&](const PdfText& t) { slow = t; });
    job.start(doc(QStringLiteral("page.html")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.has_value(); }, 30000));
    EXPECT_TRUE(
        slow->problem.endsWith(QLatin1String("took longer than 1 s to read and was stopped")))
        << slow->problem.toStdString();
    // A job ended by its time limit is not marked as stopped.
    EXPECT_FALSE(slow->stopped);

    // The fake prints pandoc's heap message and exits with 251. The job must report this as
    // running out of memory, naming the 64 MB limit passed to ExtractText.
    fakePandoc("echo 'pandoc: Heap exhausted;' >&2\nexit 251\n");
    const QString hungry = test::ExtractText(env.dialogs, env.programFolder(),
                                             doc(QStringLiteral("page.html")), 5000, 64)
                               .problem;
    EXPECT_TRUE(hungry.endsWith(QLatin1String("needed more than 64 MB to be read and was stopped")))
        << hungry.toStdString();

    // The package only recommends pandoc: a link to nothing means it is not
    // installed.
    QFile::remove(pandoc());
    // The new link points at a path that does not exist, so pandoc counts as not installed.
    QFile::link(env.path(QStringLiteral("nowhere")), pandoc());
    EXPECT_EQ(problem(QStringLiteral("page.html")),
              doc(QStringLiteral("page.html")) +
                  QStringLiteral(": reading HTML documents needs pandoc, which is not installed"));
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

// Qt's own warnings, gathered while a test looks for them.
QStringList qtWarnings;
// Collects every message while installed, whatever its type.
void GatherWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
    qtWarnings << message;
}

TEST_F(Documents, LargeArchivesAreKnownAndLyingOnesRefusedWithoutQtsWarnings) {
    // 60,000 members put the DOCX's document.xml past 4 MiB of directory.
    QList<std::pair<QByteArray, QByteArray>> members{{"[Content_Types].xml", "<Types/>"}};
    // Empty members with long names make each central entry large. 60,000 of them put
    // document.xml's entry, appended last, past the directory's first 4 MiB, yet the kind must
    // still be found.
    for (int i = 0; i < 60000; ++i)
        members.append(
            {"word/media/a-picture-with-a-long-descriptive-name-" + QByteArray::number(i) + ".png",
             QByteArray()});
    members.append(std::pair<QByteArray, QByteArray>{"word/document.xml", "<w:document/>"});
    WriteZip(doc(QStringLiteral("big.docx")), members);
    EXPECT_EQ(KindOfDocument(doc(QStringLiteral("big.docx"))), DocumentKind::Docx);

    // An EPUB whose end record sends a reader to a ZIP64 record at an
    // offset no file has.
    const QString lying = doc(QStringLiteral("lying.epub"));
    WriteZip(lying, {{"mimetype", "application/epub+zip"}, {"META-INF/container.xml", "<c/>"}});
    QFile file(lying);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray zip = file.readAll();
    // The last end-record signature in the file marks where the end record starts.
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    // At offset 12 the end record holds the directory's size and then its start, four bytes each.
    // All ones in both tells a reader to take these values from ZIP64 records.
    zip.replace(end + 12, 8, QByteArray(8, '\xff'));
    // The ZIP64 locator: its signature, a disk number, an eight-byte offset of the ZIP64 record
    // far beyond the file's end, and a disk count of one.
    QByteArray locator("PK\x06\x07\0\0\0\0", 8);
    locator += QByteArray("\0\0\xff\xff\xff\xff\xff\x7f", 8) + QByteArray("\x01\0\0\0", 4);
    // The locator goes right before the end record, where readers look for it.
    zip.insert(end, locator);
    // The file is cut to nothing and written again with the changed bytes.
    file.resize(0);
    file.write(zip);
    file.close();
    qtWarnings.clear();
    // Messages are gathered only around detection and extraction, and the old handler is put back
    // before the checks.
    const QtMessageHandler old = qInstallMessageHandler(GatherWarnings);
    const DocumentKind kind = KindOfDocument(lying);
    const QString problem = extract(lying).problem;
    qInstallMessageHandler(old);
    EXPECT_EQ(kind, DocumentKind::Unknown);
    EXPECT_TRUE(problem.contains(QLatin1String("is not a document Orvalen can read")))
        << problem.toStdString();
    // The lying archive must be refused quietly, with no Qt message at all while it is read.
    EXPECT_EQ(qtWarnings, QStringList());
}

// An EPUB with two chapters, its package in OEBPS/, the whole of it under
// `folder` (with its "/"), the first chapter's manifest link ending in
// `fragment`.
void WriteEpub(const QString& path, const QByteArray& folder, const QByteArray& fragment) {
    // %1 stands twice in the chapter, and arg fills both places, giving the chapter its heading
    // and its words.
    const QByteArray chapter =
        "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>c"
        "</title></head><body><h1 id=\"c\">Chapter %1</h1><p>Words of chapter %1.</p></body>"
        "</html>";
    // The fragment goes on the hrefs of chapter one and of the stylesheet. The folder goes before
    // every member name, mimetype and container.xml included.
    WriteZip(path,
             {{folder + "mimetype", "application/epub+zip"},
              {folder + "META-INF/container.xml",
               "<?xml version=\"1.0\"?><container version=\"1.0\" "
               "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
               "full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
               "</rootfiles></container>"},
              {folder + "OEBPS/content.opf",
               "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" "
               "version=\"2.0\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
               "<dc:title>Live Manual</dc:title><dc:creator>Debian Live Team</dc:creator>"
               "</metadata><manifest><item id=\"one\" href=\"text/one.xhtml" +
                   fragment +
                   "\" media-type=\"application/xhtml+xml\"/><item id=\"two\" "
                   "href=\"text/two.xhtml\" media-type=\"application/xhtml+xml\"/><item "
                   "id=\"css\" href=\"style.css" +
                   fragment +
                   "\" media-type=\"text/css\"/></manifest><spine><itemref idref=\"one\"/>"
                   "<itemref idref=\"two\"/></spine></package>"},
              {folder + "OEBPS/text/one.xhtml", QString::fromLatin1(chapter).arg("One").toUtf8()},
              {folder + "OEBPS/text/two.xhtml", QString::fromLatin1(chapter).arg("Two").toUtf8()}});
}

TEST_F(Documents, BooksPandocRefusesWholeAreReadFromTheirParts) {
    ORV_REQUIRE_TOOL(hasPandoc(), "pandoc");
    // Lists each chapter as its level and title, and checks that each chapter's position points at
    // its title.
    const auto titles = [](const PdfText& book) {
        QStringList all;
        for (const Chapter& chapter : *book.chapters) {
            all << QStringLiteral("%1 %2").arg(chapter.level).arg(chapter.title);
            EXPECT_EQ(book.text.mid(chapter.position, chapter.title.size()), chapter.title);
        }
        return all;
    };
    // One book has #top on its manifest links; the other has all its members one folder down.
    WriteEpub(doc(QStringLiteral("live-manual.epub")), "", "#top");
    WriteEpub(doc(QStringLiteral("edu-manual.epub")), "epub/", "");
    // Both books must still give both chapters, the package's title and creator, and two level-one
    // headings.
    for (const char* name : {"live-manual.epub", "edu-manual.epub"}) {
        EXPECT_EQ(KindOfDocument(doc(QLatin1String(name))), DocumentKind::Epub) << name;
        const PdfText book = extract(doc(QLatin1String(name)));
        ASSERT_TRUE(book.ok()) << name << ": " << book.problem.toStdString();
        EXPECT_TRUE(book.text.contains(QLatin1String("Words of chapter One.")) &&
                    book.text.contains(QLatin1String("Words of chapter Two.")))
            << book.text.toStdString();
        EXPECT_EQ(book.info->title, QStringLiteral("Live Manual"));
        EXPECT_EQ(book.info->author, QStringLiteral("Debian Live Team"));
        EXPECT_EQ(titles(book), (QStringList{"1 Chapter One", "1 Chapter Two"})) << name;
    }

    // Numbered headings stand in lists of their own; a real list stays one.
    const QByteArray text = "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";
    const QByteArray office = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"";
    // Each heading stands in lists of its own, one of them nested two deep. The headings must keep
    // their outline levels, and the one real list must read as a numbered item between the body
    // words and Usage.
    WriteZip(doc(QStringLiteral("aprx-manual.odt")),
             {{"mimetype", "application/vnd.oasis.opendocument.text"},
              {"styles.xml", "<?xml version=\"1.0\"?><office:document-styles " + office +
                                 " office:version=\"1.2\"><office:styles/>"
                                 "</office:document-styles>"},
              {"content.xml",
               "<?xml version=\"1.0\"?><office:document-content " + office + " " + text +
                   " office:version=\"1.2\"><office:body><office:text><text:list><text:list-item>"
                   "<text:h text:outline-level=\"1\">Introduction</text:h><text:list>"
                   "<text:list-item><text:h text:outline-level=\"2\">Setting up</text:h>"
                   "</text:list-item></text:list></text:list-item></text:list><text:p>Body "
                   "words.</text:p><text:list><text:list-item><text:p>A real item</text:p>"
                   "</text:list-item></text:list><text:list><text:list-item><text:h "
                   "text:outline-level=\"1\">Usage</text:h></text:list-item></text:list>"
                   "</office:text></office:body></office:document-content>"}});
    const PdfText odt = extract(doc(QStringLiteral("aprx-manual.odt")));
    ASSERT_TRUE(odt.ok()) << odt.problem.toStdString();
    EXPECT_EQ(titles(odt), (QStringList{"1 Introduction", "2 Setting up", "1 Usage"}));
    EXPECT_TRUE(odt.text.contains(QLatin1String("Body words.\n\n1. A real item\n\nUsage")))
        << odt.text.toStdString();
}

TEST_F(Documents, WhatIsHeardIsTextWithoutDeclarationsBinaryDataOrPlaceholders) {
    ORV_REQUIRE_TOOL(hasPandoc(), "pandoc");
    // The internal subset defines sec, and ref in terms of sec, so &ref; expands in two steps to
    // "Section 2", while &amp; stays an ampersand.
    WriteBytes(doc(QStringLiteral("entities.xhtml")),
               "<?xml version=\"1.0\"?>\n<!DOCTYPE html [\n<!ENTITY sec \"Section\">\n"
               "<!ENTITY ref \"&sec; 2\">\n]>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
               "<body><p>See &ref; &amp; more.</p></body></html>");
    EXPECT_EQ(extract(doc(QStringLiteral("entities.xhtml"))).text,
              QStringLiteral("See Section 2 & more."));
    // l0 is eight "lol" words, 31 characters. Each of l1 to l7 is ten references to the one
    // before, so &l7; is 10^7 copies of l0, about 310 million characters, and the page asks for it
    // twice.
    QByteArray laughs = "<!DOCTYPE html [<!ENTITY l0 \"lol lol lol lol lol lol lol lol\">";
    for (int i = 1; i < 8; ++i) {
        laughs += QStringLiteral("<!ENTITY l%1 \"").arg(i).toLatin1();
        for (int k = 0; k < 10; ++k) laughs += QStringLiteral("&l%1;").arg(i - 1).toLatin1();
        laughs += "\">";
    }
    WriteBytes(doc(QStringLiteral("laughs.html")), laughs + "]><html><p>&l7;&l7;</p></html>");
    // Such a page must be refused with a problem about its entity expansion, not read.
    EXPECT_TRUE(extract(doc(QStringLiteral("laughs.html")))
                    .problem.contains(QLatin1String("declares entities that expand to more than")));

    // Binary data that claims more than the file holds, and a picture
    // without words to describe it.
    QByteArray binary;
    // 37 is odd, so 256 consecutive values of i give every byte value once, and 512 give each byte
    // value twice, braces and backslashes among them.
    for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 37) % 256);
    // The \pict group holds hex picture data and must be dropped whole. \bin99999 claims more
    // bytes than actually follow.
    WriteBytes(doc(QStringLiteral("picture.rtf")),
               "{\\rtf1\\ansi Before {\\pict\\pngblip 89504e47}then \\bin99999 " + binary +
                   " after the picture.\\par More text.\\par}");
    const PdfText rtf = extract(doc(QStringLiteral("picture.rtf")));
    ASSERT_TRUE(rtf.ok()) << rtf.problem.toStdString();
    // Neither the picture's hex nor the binary bytes may be read, and the words after them must
    // survive.
    EXPECT_EQ(rtf.text, QStringLiteral("Before then after the picture.\n\nMore text."));
}

TEST_F(Documents, PagesWithAMainTextLeaveOutTheirNavigation) {
    ORV_REQUIRE_TOOL(hasPandoc(), "pandoc");
    // The frame is a page header with a nav inside it, a separate nav, and a div whose roles
    // include navigation.
    const QByteArray frame =
        "<header><p>Site banner</p><nav><a href=\"/\">Home</a></nav></header>"
        "<nav><ul><li><a href=\"#a\">Contents</a></li></ul></nav>"
        "<div role=\"search navigation\"><p>Other pages</p></div>";
    WriteBytes(doc(QStringLiteral("article.html")),
               "<html><body>" + frame +
                   "<main><article><header><h1>Tides</h1></header><p>Low water at noon.</p>"
                   "<footer><p>By Ann</p></footer></article></main><footer><p>Copyright</p>"
                   "</footer></body></html>");
    const PdfText page = extract(doc(QStringLiteral("article.html")));
    // With a main element present, the frame and the page footer go, while the article's own
    // header and footer stay.
    EXPECT_EQ(page.text, QStringLiteral("Tides\n\nLow water at noon.\n\nBy Ann"));
    // Without a main text to keep, nothing is left out.
    WriteBytes(doc(QStringLiteral("plain.html")), "<html><body>" + frame + "</body></html>");
    // The banner is then the first thing read.
    EXPECT_TRUE(
        extract(doc(QStringLiteral("plain.html"))).text.startsWith(QLatin1String("Site banner")));
}

// The words of a text in order, in lower case.
QStringList WordsOf(const QString& text) {
    // Splits on runs of non-word characters, so "Low water. (Note: x)" gives low, water, note, x,
    // and punctuation never affects the comparison.
    return text.toLower().split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts);
}

// The text without its notes: "(Note: ...)" where a note is referred to,
// the "Notes:" paragraphs with the numbered notes after them, and the notes
// that stand where they are.
QString BodyOf(QString text, const QStringList& notes) {
    // In-place notes are removed first, with their leading space, so the notes' texts removed next
    // leave no "(Note:" behind.
    text.remove(QRegularExpression(QStringLiteral(" \\(Note: [^)]*\\)")));
    for (const QString& note : notes) text.remove(note);
    QStringList kept;
    // What a numbered note leaves once its text is removed, such as "4. ", still starts with a
    // number and so is dropped.
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"))) {
        if (paragraph != QLatin1String("Notes:") &&
            !paragraph.contains(QRegularExpression(QStringLiteral("^\\d+\\. "))))
            kept << paragraph;
    }
    return kept.join(QStringLiteral("\n\n"));
}

TEST_F(Documents, NotesAreSkippedReadAtTheChaptersEndOrWhereTheyAreReferredTo) {
    ORV_REQUIRE_TOOL(hasPandoc(), "pandoc");
    // A page with each marking, and a note whose end an HTML page leaves
    // implied: that one is not surely a note's, and stays as text.
    WriteBytes(doc(QStringLiteral("notes.html")),
               "<html><body><h1>One</h1>"
               "<p>Alpha beta<a epub:type=\"noteref\" id=\"r1\" href=\"#n1\">1</a> gamma<a "
               "class=\"footnote-ref\" href=\"#n5\">5</a>.</p>"
               "<p>Delta<a role=\"doc-noteref\" id=\"r2\" href=\"#n2\">[2]</a> epsilon"
               "<a class=\"noteref\" href=\"#n3\">*</a> zeta<a href=\"#n4\" "
               "epub:type=\"noteref\">4</a>.</p>"
               "<aside epub:type=\"footnote\" id=\"n1\"><p><a href=\"#r1\">1</a> First note."
               "</p></aside><aside id=\"n3\"><p>Third <em>aside</em> note.</p></aside>"
               "<div role=\"doc-footnote\" id=\"n4\"><p>Fourth note.</p></div>"
               "<section role=\"doc-endnotes\"><h2>Notes</h2><ol><li id=\"n2\" "
               "role=\"doc-endnote\"><p>Second note. <a href=\"#r2\" role=\"doc-backlink\">"
               "back</a></p></li></ol></section><p epub:type=\"rearnote\">Lone rear note.</p>"
               "<aside epub:type=\"endnote\"><p>Doubtful body words<p>kept</aside>"
               "<div class=\"footnotes\"><ol><li id=\"n5\"><p>Fifth note.</p></li></ol></div>"
               "<h1>Two</h1><p>Eta theta.</p></body></html>");
    // An EPUB whose chapter refers to a note on a page of notes, and to one
    // of its own (which pandoc itself makes a note of).
    const QByteArray xhtml =
        "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\" "
        "xmlns:epub=\"http://www.idpf.org/2007/ops\"><head><title>t</title>"
        "</head><body>";
    WriteZip(doc(QStringLiteral("notes.epub")),
             {{"mimetype", "application/epub+zip"},
              {"META-INF/container.xml",
               "<?xml version=\"1.0\"?><container version=\"1.0\" "
               "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
               "full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
               "</rootfiles></container>"},
              {"OEBPS/content.opf",
               "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" "
               "version=\"3.0\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
               "<dc:title>B</dc:title></metadata><manifest><item id=\"a\" href=\"text/a.xhtml\" "
               "media-type=\"application/xhtml+xml\"/><item id=\"n\" href=\"text/n.xhtml\" "
               "media-type=\"application/xhtml+xml\"/></manifest><spine><itemref idref=\"a\"/>"
               "<itemref idref=\"n\"/></spine></package>"},
              {"OEBPS/text/a.xhtml",
               xhtml + "<h1>First</h1><p>Sun rose<a epub:type=\"noteref\" id=\"r1\" "
                       "href=\"n.xhtml#n1\"><sup>1</sup></a> early.</p><p>Moon set<a "
                       "epub:type=\"noteref\" href=\"#f2\">2</a> late<a epub:type=\"noteref\" "
                       "href=\"n.xhtml#n3\">3</a>.</p><aside epub:type=\"footnote\" id=\"f2\">"
                       "<p>Local &amp; footnote.</p></aside></body></html>"},
              {"OEBPS/text/n.xhtml",
               xhtml + "<section epub:type=\"endnotes\"><h2>Notes</h2><ol><li id=\"n1\" "
                       "epub:type=\"endnote\"><p><a href=\"a.xhtml#r1\">1.</a> Far endnote.</p>"
                       "</li></ol></section><p epub:type=\"rearnote\" id=\"n3\">Rear note.</p>"
                       "<h1>Last</h1><p>Stars.</p></body></html>"}});
    WriteBytes(doc(QStringLiteral("notes.md")),
               "# Tide\n\nLow water.[^1] Then high.\n\n# Calm\n\nStill.\n\n[^1]: Spring tides.\n");
    // Holds the expected reading of one document under each notes choice.
    struct Case {
        const char* name;
        QString body;                  // the words of the main text, in every choice
        QStringList notes;             // each note's text
        QString inPlace;               // a paragraph as it is read in place
        QString endBeforeNextChapter;  // read at the chapter's end
    };
    // In the page, the aside whose paragraph end is only implied counts as body text. The notes
    // read at the chapter's end are numbered through the chapter, so the last three are 4 to 6.
    const Case cases[] = {
        {"notes.html",
         QStringLiteral(
             "One Alpha beta gamma Delta epsilon zeta Doubtful body words kept Two Eta theta"),
         {QStringLiteral("First note."), QStringLiteral("Second note."),
          QStringLiteral("Third aside note."), QStringLiteral("Fourth note."),
          QStringLiteral("Lone rear note."), QStringLiteral("Fifth note.")},
         QStringLiteral("Delta (Note: Second note.) epsilon (Note: Third aside note.) zeta "
                        "(Note: Fourth note.)."),
         QStringLiteral("4. Second note.\n\n5. Lone rear note.\n\n6. Fifth note.\n\nTwo")},
        {"notes.epub",
         QStringLiteral("First Sun rose early Moon set late Last Stars"),
         {QStringLiteral("Far endnote."), QStringLiteral("Local & footnote."),
          QStringLiteral("Rear note.")},
         QStringLiteral("Moon set (Note: Local & footnote.) late (Note: Rear note.)."),
         QStringLiteral("3. Rear note.\n\nLast")},
        {"notes.md",
         QStringLiteral("Tide Low water Then high Calm Still"),
         {QStringLiteral("Spring tides.")},
         QStringLiteral("Low water. (Note: Spring tides.) Then high."),
         QStringLiteral("Notes:\n\n1. Spring tides.\n\nCalm")},
    };
    // Every document is loaded three times, once for each notes choice.
    for (const Case& c : cases) {
        for (const NotesChoice choice :
             {NotesChoice::Skip, NotesChoice::ChapterEnd, NotesChoice::InPlace}) {
            LoadOptions options;
            options.notes = choice;
            const test::Loaded loaded =
                test::LoadBook(env.programFolder(), doc(QLatin1String(c.name)), options);
            ASSERT_TRUE(loaded.book) << c.name;
            const QString& text = loaded.book->text;
            const std::string said = std::string(c.name) + " " +
                                     NotesSetting(choice).toStdString() + ":\n" +
                                     text.toStdString();
            // No word of the main text is lost, and no reference's mark read.
            QStringList body = WordsOf(BodyOf(text, c.notes));
            // Reading notes at the chapter's end adds a Notes heading, whose word is not part of
            // the body.
            if (choice == NotesChoice::ChapterEnd) body.removeAll(QStringLiteral("notes"));
            EXPECT_EQ(body, WordsOf(c.body)) << said;
            // No reference mark may be heard: a bracketed or starred mark, a back-link's word, a
            // note number before a space, or the far endnote with its number.
            for (const char* mark : {"[2]", "*", "back", "1 ", "1. Far"})
                EXPECT_FALSE(text.contains(QLatin1String(mark))) << said << mark;
            for (const QString& note : c.notes) {
                // Each note is read exactly once, or never when notes are skipped.
                EXPECT_EQ(text.count(note), choice == NotesChoice::Skip ? 0 : 1) << said;
                if (choice == NotesChoice::ChapterEnd) {
                    // At the chapter's end, each note follows its own number on a line that starts
                    // after a newline.
                    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\n\\d+\\. ") +
                                                                 QRegularExpression::escape(note))))
                        << said;
                }
            }
            // Each choice must also leave its notes in the right place: within the paragraph for
            // InPlace, or just before the next chapter's heading for ChapterEnd.
            if (choice == NotesChoice::InPlace) {
                EXPECT_TRUE(text.contains(c.inPlace)) << said;
            } else if (choice == NotesChoice::ChapterEnd) {
                EXPECT_TRUE(text.contains(c.endBeforeNextChapter)) << said;
            }
        }
    }
}

}  // namespace
}  // namespace orv
