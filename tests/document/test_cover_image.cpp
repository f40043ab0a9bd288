// SPDX-License-Identifier: GPL-3.0-or-later
// Covers: pictures checked, the documents' own found, a PDF's first page
// drawn, and the loader giving them when asked.
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <optional>

#include "document/BookLoader.h"
#include "document/DocumentCover.h"
#include "document/ZipWriter.h"
#include "support/Fakes.h"
#include "support/Loading.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// Encodes a freshly filled picture of the given size in the named format. The EXPECT makes a
// missing image plugin fail the test at once, instead of yielding empty bytes that later checks
// would misread.
QByteArray Picture(int width, int height, const char* format, QImage::Format kind) {
    QImage image(width, height, kind);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}
// Most callers want an ordinary colour picture, so this form fixes the pixel format to RGB32.
QByteArray Picture(int width, int height, const char* format) {
    return Picture(width, height, format, QImage::Format_RGB32);
}

// fromData is given no format here, so the size comes from whatever format the bytes themselves
// show. Bytes that are no picture give a null image, whose size is 0 × 0.
QSize SizeOf(const CoverImage& cover) {
    return QImage::fromData(cover.data).size();
}

class Covers : public ::testing::Test {
protected:
    // Links the real PDF text, info, drawing and pandoc tools into the program folder the jobs
    // search. It then makes the folder TMPDIR names, since that folder lies inside the fresh test
    // folder and does not yet exist.
    void SetUp() override {
        test::LinkPdfToText(env.programFolder());
        test::LinkTool(env.programFolder(), QStringLiteral("pdfinfo"));
        test::LinkTool(env.programFolder(), QStringLiteral("pdftoppm"));
        test::LinkTool(env.programFolder(), QStringLiteral("pandoc"));
        QDir().mkpath(temp());
    }
    void TearDown() override {
        // pdftoppm's folders went with their runs.
        EXPECT_EQ(QDir(temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    // TMPDIR is set to this path by tmpdir, so any temporary folder a tool makes lands here, where
    // TearDown can check that it is gone.
    QString temp() const { return env.dir.path() + QStringLiteral("/tmp"); }
    QString tool(const char* name) const {
        return env.programFolder() + QLatin1Char('/') + QLatin1String(name);
    }
    // A ZIP of these members, as a document's archive.
    QString archive(const char* name, const QList<std::pair<QString, QByteArray>>& members) {
        // Each add and the close are checked with EXPECT, so every failing member is reported. The
        // path is returned even when writing failed, and the cover check that follows shows the
        // result.
        const QString path = env.path(QLatin1String(name));
        ZipWriter zip(path);
        for (const auto& [member, data] : members) EXPECT_TRUE(zip.add(member, data));
        EXPECT_TRUE(zip.close()) << zip.errorString().toStdString();
        return path;
    }
    QString epub(const char* name, const QByteArray& manifest, const QByteArray& metadata,
                 QList<std::pair<QString, QByteArray>> more) {
        // The three prepends run in reverse, so the archive starts with mimetype, then
        // container.xml, then the package, then the caller's members. The package always lists
        // page.xhtml after the caller's manifest items and spines it, but the member itself exists
        // only when a caller adds it.
        more.prepend({QStringLiteral("OEBPS/content.opf"),
                      "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" "
                      "version=\"3.0\"><metadata>" +
                          metadata + "</metadata><manifest>" + manifest +
                          "<item id=\"p\" href=\"page.xhtml\" "
                          "media-type=\"application/xhtml+xml\"/></manifest>"
                          "<spine><itemref idref=\"p\"/></spine></package>"});
        // container.xml sends readers to OEBPS/content.opf, which is why every href in a test's
        // manifest is resolved against OEBPS/.
        more.prepend({QStringLiteral("META-INF/container.xml"),
                      "<?xml version=\"1.0\"?><container version=\"1.0\" "
                      "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
                      "<rootfile full-path=\"OEBPS/content.opf\"/></rootfiles></container>"});
        more.prepend({QStringLiteral("mimetype"), "application/epub+zip"});
        return archive(name, more);
    }
    void fakeTool(const char* name, const QByteArray& script) {
        // The tool may be a link made in SetUp. Removing it first means the script replaces the
        // link instead of being written through it onto the real program.
        QFile::remove(tool(name));
        QFile file(tool(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script);
        file.close();
        // Only the owner may read and run the script; its shebang line runs the body under
        // /bin/sh.
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    // Runs one cover job for a PDF and returns what its finished signal gave: the picture, or the
    // reason there is none. qWaitFor pumps the event loop for up to 60 s. If the job never ends,
    // the returned pair is empty and the EXPECT has already failed.
    std::pair<CoverImage, QString> pdfCover(const QString& path) {
        CoverJob job(env.programFolder());
        std::optional<std::pair<CoverImage, QString>> ended;
        QObject::connect(&job, &CoverJob::finished,
                         [&](const CoverImage& cover, const QString& why) {
                             ended = {cover, why};
                         });
        job.start(path, DocumentKind::Pdf);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }, 60000));
        return ended.value_or(std::pair<CoverImage, QString>());
    }

    test::TempProgram env;
    // Members are built in declaration order, and temp() reads env. env must therefore be declared
    // before tmpdir, which takes the path while the fixture is being built.
    test::ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(temp())};
    // The two pictures differ in format and size, so a test can tell from the bytes alone which of
    // two candidates was taken.
    const QByteArray jpeg = Picture(30, 40, "JPEG");
    const QByteArray png = Picture(50, 20, "PNG");
};

TEST_F(Covers, PicturesAreTakenConvertedOrRefusedWithTheirReason) {
    QString problem;
    // A JPEG or PNG is kept byte for byte, with its MIME type taken from the content.
    auto cover = CoverFromBytes(jpeg, &problem);
    ASSERT_TRUE(cover) << problem.toStdString();
    EXPECT_EQ(cover->data, jpeg);
    EXPECT_EQ(cover->mimeType, QLatin1String("image/jpeg"));
    cover = CoverFromBytes(png, &problem);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->data, png);
    EXPECT_EQ(cover->mimeType, QLatin1String("image/png"));
    // Other kinds become PNG pictures of the same size.
    cover = CoverFromBytes(Picture(64, 48, "BMP"), &problem);
    ASSERT_TRUE(cover) << problem.toStdString();
    EXPECT_EQ(cover->mimeType, QLatin1String("image/png"));
    // The output must begin with the PNG signature, and the check after it shows that the pixel
    // size survived the conversion.
    EXPECT_TRUE(cover->data.startsWith("\x89PNG"));
    EXPECT_EQ(SizeOf(*cover), QSize(64, 48));

    // Each refusal must give no cover. The lambda hands back the reason, so a test can compare it
    // whole or only by its start.
    const auto refused = [](const QByteArray& data) {
        QString why;
        EXPECT_FALSE(CoverFromBytes(data, &why));
        return why.toStdString();
    };
    // Plain text that no image reader recognizes is refused as no picture at all, not as a damaged
    // one.
    EXPECT_EQ(refused("Once upon a time\n"), "the cover image is not a picture");
    // A JPEG whose picture is cut off right after its header is damaged.
    EXPECT_EQ(
        refused(jpeg.left(jpeg.indexOf("\xFF\xDA") + 2)).rfind("the cover image is damaged", 0),
        0u);
    // A picture too large is told by its header; a file too large by its size.
    EXPECT_EQ(refused(Picture(12000, 9000, "PNG", QImage::Format_Mono)),
              "the cover image is 12000 × 9000 pixels, more than 5000 a side");
    // The padding alone is the byte limit, so adding the JPEG's own bytes takes the total just
    // past it.
    EXPECT_EQ(refused(jpeg + QByteArray(kMostCoverBytes, '\0')),
              "the cover image is larger than 10 MB");

    // ReadCoverFile names the path and adds the system's error text in brackets, here for a file
    // that does not exist.
    const QString missing = env.path(QStringLiteral("no cover.png"));
    EXPECT_FALSE(ReadCoverFile(missing, &problem));
    EXPECT_EQ(problem, QStringLiteral("the cover image %1 cannot be read (No such file or "
                                      "directory)")
                           .arg(missing));
    // A file named like a JPEG but holding text is refused by its content; the extension does not
    // make it a picture.
    const QString text = env.path(QStringLiteral("notes.jpg"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    EXPECT_FALSE(ReadCoverFile(text, &problem));
    EXPECT_EQ(problem, QStringLiteral("the cover image %1 is not a picture").arg(text));
}

TEST_F(Covers, AnEpubsCoverIsTheImageItsPackageNames) {
    QString problem;
    // EPUB 3 names it by a property, over an image merely called a cover;
    // its link is relative to the package and percent-escaped.
    const QString three = epub("three.epub",
                               "<item id=\"cover\" href=\"cover.png\" media-type=\"image/png\"/>"
                               "<item id=\"art\" href=\"images/front%20art.jpg\" "
                               "media-type=\"image/jpeg\" properties=\"cover-image\"/>",
                               "",
                               {{QStringLiteral("OEBPS/cover.png"), png},
                                {QStringLiteral("OEBPS/images/front art.jpg"), jpeg}});
    // cover.png has the id "cover" and comes first, yet the JPEG with the cover-image property
    // must win. Its href front%20art.jpg has to be unescaped to the member name with a space and
    // joined to OEBPS/.
    CoverImage cover = ArchiveCover(three, DocumentKind::Epub, &problem);
    EXPECT_EQ(cover.data, jpeg) << problem.toStdString();
    // EPUB 2 names the item in its metadata.
    const QString two =
        epub("two.epub",
             "<item id=\"a\" href=\"a.jpg\" media-type=\"image/jpeg\"/>"
             "<item id=\"b\" href=\"b.png\" media-type=\"image/png\"/>",
             "<meta name=\"cover\" content=\"b\"/>",
             {{QStringLiteral("OEBPS/a.jpg"), jpeg}, {QStringLiteral("OEBPS/b.png"), png}});
    // The meta names item b by its id, so the PNG is taken even though a.jpg is listed first.
    cover = ArchiveCover(two, DocumentKind::Epub, &problem);
    EXPECT_EQ(cover.data, png) << problem.toStdString();
    EXPECT_EQ(cover.mimeType, QLatin1String("image/png"));
    // A named cover that is no picture is said; a book naming none has none.
    const QString broken = epub("broken.epub",
                                "<item id=\"c\" href=\"c.jpg\" media-type=\"image/jpeg\" "
                                "properties=\"cover-image\"/>",
                                "", {{QStringLiteral("OEBPS/c.jpg"), "<html/>"}});
    // The problem gives the member's path inside the archive as well as the book's path.
    EXPECT_TRUE(ArchiveCover(broken, DocumentKind::Epub, &problem).isEmpty());
    EXPECT_EQ(problem,
              QStringLiteral("the cover image OEBPS/c.jpg in %1 is not a picture").arg(broken));
    const QString none =
        epub("none.epub", "<item id=\"a\" href=\"a.jpg\" media-type=\"image/jpeg\"/>", "",
             {{QStringLiteral("OEBPS/a.jpg"), jpeg}});
    // The previous call left a problem. An empty one after this call shows that ArchiveCover
    // clears it when a book names no cover.
    EXPECT_TRUE(ArchiveCover(none, DocumentKind::Epub, &problem).isEmpty());
    EXPECT_EQ(problem, QString());
}

TEST_F(Covers, DocxAndOdtTakeThePictureTheyStartWithBeforeAnyText) {
    const QByteArray body =
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
    const QByteArray picture =
        "<w:p><w:r><w:drawing><a:blip r:embed=\"rId7\"/></w:drawing></w:r></w:p>";
    const QByteArray words = "<w:p><w:r><w:t>Chapter one</w:t></w:r></w:p>";
    const QByteArray rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId7\" Type=\"http://x/image\" Target=\"media/image1.png\"/>"
        "</Relationships>";
    const QByteArray thumbnail =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"docProps/thumbnail.wmf\" Type=\"http://schemas."
        "openxmlformats.org/package/2006/relationships/metadata/thumbnail\"/></Relationships>";
    // Every DOCX here also carries a package thumbnail in a format no picture reader takes. A
    // cover can therefore only come from the picture the body starts with.
    const auto docx = [&](const char* name, const QByteArray& content) {
        return archive(
            name, {{QStringLiteral("word/document.xml"), body + content + "</w:body></w:document>"},
                   {QStringLiteral("word/_rels/document.xml.rels"), rels},
                   // A preview no picture reader takes is passed over.
                   {QStringLiteral("_rels/.rels"), thumbnail},
                   {QStringLiteral("docProps/thumbnail.wmf"), "\xD7\xCD\xC6\x9A"},
                   {QStringLiteral("word/media/image1.png"), png}});
    };
    QString problem;
    // The blip's r:embed id rId7 is looked up in document.xml.rels, and its Target
    // media/image1.png is read relative to word/.
    EXPECT_EQ(ArchiveCover(docx("first.docx", picture + words), DocumentKind::Docx, &problem).data,
              png)
        << problem.toStdString();
    // When text comes before the picture there is no cover, and the unreadable thumbnail is passed
    // over without a problem.
    EXPECT_TRUE(
        ArchiveCover(docx("later.docx", words + picture), DocumentKind::Docx, &problem).isEmpty());
    EXPECT_EQ(problem, QString());

    const QByteArray odtHead =
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\"><office:body><office:text>";
    const QByteArray frame =
        "<text:p><draw:frame><draw:image xlink:href=\"Pictures/front.jpg\"/></draw:frame></text:p>";
    const QByteArray line = "<text:p>Chapter one</text:p>";
    // previewed adds Thumbnails/thumbnail.png, so the tests can tell when the thumbnail is used in
    // place of the first frame.
    const auto odt = [&](const char* name, const QByteArray& content, bool previewed) {
        QList<std::pair<QString, QByteArray>> members{
            {QStringLiteral("content.xml"),
             odtHead + content + "</office:text></office:body></office:document-content>"},
            {QStringLiteral("Pictures/front.jpg"), jpeg}};
        if (previewed) members.append({QStringLiteral("Thumbnails/thumbnail.png"), png});
        return archive(name, members);
    };
    EXPECT_EQ(ArchiveCover(odt("first.odt", frame + line, true), DocumentKind::Odt, &problem).data,
              jpeg);
    // With text first, the ODT falls back to its thumbnail. The PNG's bytes show that the frame's
    // JPEG was not taken.
    EXPECT_EQ(ArchiveCover(odt("thumb.odt", line + frame, true), DocumentKind::Odt, &problem).data,
              png);
    // Without a thumbnail there is nothing left to take, and that counts as no problem.
    EXPECT_TRUE(
        ArchiveCover(odt("plain.odt", line + frame, false), DocumentKind::Odt, &problem).isEmpty());
    EXPECT_EQ(problem, QString());
}

TEST_F(Covers, APdfsCoverIsItsFirstPageAndAToolThatFailsIsSaid) {
    // The name starts with a dash, which checks that the job's tool calls do not read the path as
    // an option.
    const QString pdf = env.path(QStringLiteral("-tides.pdf"));
    test::WriteTextPdf(pdf, {QStringLiteral("The first page."), QStringLiteral("The second.")});
    auto [cover, problem] = pdfCover(pdf);
    ASSERT_FALSE(cover.isEmpty()) << problem.toStdString();
    EXPECT_EQ(cover.mimeType, QLatin1String("image/jpeg"));
    // The first page is drawn 600 pixels high. The page is upright, so its width comes out
    // smaller.
    EXPECT_EQ(SizeOf(cover).height(), 600);
    EXPECT_LT(SizeOf(cover).width(), 600);  // an upright page

    // The script kills its own shell with SIGSEGV, signal 11, so the job sees a crash rather than
    // an exit code.
    fakeTool("pdftoppm", "kill -SEGV $$\n");
    std::tie(cover, problem) = pdfCover(pdf);
    EXPECT_TRUE(cover.isEmpty());
    EXPECT_EQ(problem, QStringLiteral("the cover of %1 could not be drawn (pdftoppm was ended by "
                                      "signal 11)")
                           .arg(pdf));
    // With the tool gone, only the phrase naming it as missing is checked.
    QFile::remove(tool("pdftoppm"));
    std::tie(cover, problem) = pdfCover(pdf);
    EXPECT_TRUE(problem.contains(QLatin1String("pdftoppm is missing"))) << problem.toStdString();
}

TEST_F(Covers, TheLoaderGivesTheCoverOnlyWhenAskedAndNeverFailsABookForIt) {
    const QString pdf = env.path(QStringLiteral("tides.pdf"));
    test::WriteTextPdf(pdf, {QStringLiteral("Low water at noon.")});
    LoadOptions options;
    // The default options ask for no cover, so the book has none.
    test::Loaded loaded = test::LoadBook(env.programFolder(), pdf, options);
    ASSERT_TRUE(loaded.book);
    EXPECT_TRUE(loaded.book->cover.isEmpty());
    // The book waits for a cover slower than its text.
    const QByteArray real = QFile::encodeName(QFileInfo(tool("pdftoppm")).canonicalFilePath());
    fakeTool("pdftoppm", "sleep 1\nexec '" + real + "' \"$@\"\n");
    options.cover = true;
    // options.cover asks for a cover. The loader must wait for the slower drawing and still give
    // both the cover and the text.
    loaded = test::LoadBook(env.programFolder(), pdf, options);
    ASSERT_TRUE(loaded.book);
    EXPECT_EQ(SizeOf(loaded.book->cover).height(), 600);
    EXPECT_TRUE(loaded.book->text.contains(QLatin1String("Low water at noon.")));
    // pdftoppm that never answers is stopped at its limit; the book stays.
    fakeTool("pdftoppm", "exec sleep 30\n");
    // toolTimeScale cuts the tool's time limit to a tenth, so the 30-second sleep is stopped long
    // before it ends. exec makes sleep the very process the job stops.
    options.toolTimeScale = 0.1;
    loaded = test::LoadBook(env.programFolder(), pdf, options);
    ASSERT_TRUE(loaded.book);
    EXPECT_TRUE(loaded.book->cover.isEmpty());
    EXPECT_TRUE(loaded.book->coverProblem.contains(QLatin1String("pdftoppm took longer than")))
        << loaded.book->coverProblem.toStdString();
    EXPECT_TRUE(loaded.book->text.contains(QLatin1String("Low water at noon.")));

    // A cover that is no picture is said beside the book's text.
    ORV_REQUIRE_TOOL(QFile::exists(tool("pandoc")), "pandoc");
    // options still asks for a cover under the shortened limit. The cover member is the JPEG's
    // first 200 bytes, so the image is damaged while the page reads normally.
    const QString book =
        epub("tides.epub",
             "<item id=\"c\" href=\"c.jpg\" media-type=\"image/jpeg\" "
             "properties=\"cover-image\"/>",
             "<dc:title xmlns:dc=\"http://purl.org/dc/elements/1.1/\">Tides</dc:title>",
             {{QStringLiteral("OEBPS/c.jpg"), jpeg.left(200)},
              {QStringLiteral("OEBPS/page.xhtml"),
               "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>T</title>"
               "</head><body><p>High water at six.</p></body></html>"}});
    loaded = test::LoadBook(env.programFolder(), book, options);
    // The streamed message is built only when the check fails, and that is when failure holds the
    // reason.
    ASSERT_TRUE(loaded.book) << loaded.failure->problem.toStdString();
    EXPECT_TRUE(loaded.book->text.contains(QLatin1String("High water at six.")));
    EXPECT_TRUE(loaded.book->cover.isEmpty());
    EXPECT_TRUE(loaded.book->coverProblem.startsWith(
        QStringLiteral("the cover image OEBPS/c.jpg in %1 is damaged").arg(book)))
        << loaded.book->coverProblem.toStdString();
}

}  // namespace
}  // namespace orv
