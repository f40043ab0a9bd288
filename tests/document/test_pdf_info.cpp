// SPDX-License-Identifier: GPL-3.0-or-later
// pdfinfo's output as saved from the real tool (tests/data/pdfinfo-*.txt),
// and runs of the real tool as the book loader makes them.

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <ostream>

#include "core/FileUtil.h"
#include "document/PdfInfo.h"
#include "support/Loading.h"
#include "support/Printing.h"
#include "support/SavedOutput.h"
#include "support/Tools.h"

namespace orv {
namespace {

QByteArray Saved(const char* name) {
    return test::SavedOutput(QLatin1String(name));
}

TEST(PdfInfo, ReadsTitleAndAuthorInAnyScript) {
    const PdfInfo info = ParsePdfInfo(Saved("pdfinfo-title-author.txt"));
    EXPECT_EQ(info.title, QStringLiteral(u"Die Straße am Meer — Teil 1"));
    EXPECT_EQ(info.author, QStringLiteral(u"Zoë Ångström"));

    // The title holds a line break and then "Author: not really".
    const PdfInfo twoLines = ParsePdfInfo(Saved("pdfinfo-title-two-lines.txt"));
    EXPECT_EQ(twoLines.title, QStringLiteral("Notes on the Salt Trade Author: not really"));
    EXPECT_EQ(twoLines.author, QStringLiteral("Harbour Press"));

    // QPdfWriter writes an empty title and no author.
    const PdfInfo untitled = ParsePdfInfo(Saved("pdfinfo-untitled.txt"));
    EXPECT_TRUE(untitled.title.isEmpty());
    EXPECT_TRUE(untitled.author.isEmpty());
}

// The real pdfinfo from the build's program folder, as the program runs it.
class PdfInfoTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile::link(QStringLiteral(ORVALEN_PROGRAM_DIR "/pdfinfo"), folder() + "/pdfinfo");
        test::LinkPdfToText(folder());
    }
    QString folder() const { return dir.path(); }
    // The title and author of the book the loader made of the document.
    PdfInfo read(const QString& pdf) const {
        const test::Loaded loaded = test::LoadBook(folder(), pdf);
        if (!loaded.book) {
            ADD_FAILURE() << loaded.failure->problem.toStdString();
            return {};
        }
        return PdfInfo{loaded.book->title, loaded.book->author, loaded.book->pages};
    }
    // A PDF with that title under that file name, given as bytes.
    QString writePdf(const QByteArray& name, const QString& title) const {
        const QString written = dir.filePath(QStringLiteral("written.pdf"));
        {
            QPdfWriter writer(written);
            writer.setTitle(title);
            QPainter(&writer).drawText(100, 100, QStringLiteral("Salt"));
        }
        // QFile cannot name a file with bytes that are not UTF-8.
        const QByteArray path = QFile::encodeName(dir.path()) + "/" + name;
        EXPECT_EQ(std::rename(QFile::encodeName(written).constData(), path.constData()), 0);
        return PathFromBytes(path);
    }
    QTemporaryDir dir;
};

TEST_F(PdfInfoTool, TakesTheDocumentsOwnTitle) {
    const QString pdf = writePdf("-report.pdf", QStringLiteral(u"Salt & Sea: Ünterwegs"));
    const PdfInfo info = read(pdf);
    EXPECT_EQ(info.title, QStringLiteral(u"Salt & Sea: Ünterwegs"));
    EXPECT_TRUE(info.author.isEmpty());
}

TEST_F(PdfInfoTool, WithoutATitleTheFileNameIsTheTitle) {
    // A Latin-1 name from an old archive: the bytes are no UTF-8.
    const QString latin1 = writePdf(
        "Gr\xfc\xdf"
        "e.final.pdf",
        QString());
    EXPECT_EQ(read(latin1).title, QStringLiteral(u"Grüße.final"));

    const QString titled = writePdf("titled.pdf", QStringLiteral("Salt"));
    QFile::remove(folder() + "/pdfinfo");
    const PdfInfo noTool = read(titled);
    EXPECT_EQ(noTool.title, QStringLiteral("titled"));
    EXPECT_TRUE(noTool.author.isEmpty());
    // Nor a run of it.
    EXPECT_EQ(PdfInfoFromRun(folder() + "/missing.pdf", nullptr).title, QStringLiteral("missing"));
}

}  // namespace
}  // namespace orv
