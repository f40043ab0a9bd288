// SPDX-License-Identifier: GPL-3.0-or-later
// A document's chapters: the outline pdftohtml prints, and where each entry
// starts in pdftotext's text.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "document/Chapters.h"
#include "document/TextTidy.h"

#include "support/Loading.h"
#include "support/Pdfs.h"
#include "support/Printing.h"
#include "support/SavedOutput.h"
#include "support/Tools.h"

namespace orv {
namespace {

QByteArray Saved(const char* name) {
    return test::SavedOutput(QLatin1String(name));
}

TEST(Chapters, TheOutlineIsReadWithItsLevelsAndNothingElse) {
    const QVector<OutlineEntry> outline = ParsePdfOutline(Saved("pdftohtml-outline.xml"));
    ASSERT_EQ(outline.size(), 17);
    EXPECT_EQ(outline[0].title, QStringLiteral("1 Description"));
    EXPECT_EQ(outline[0].page, 6);
    EXPECT_EQ(outline[0].level, 1);
    EXPECT_EQ(outline[2].title, QStringLiteral("UNIX binary distributions"));
    EXPECT_EQ(outline[2].level, 2);
    EXPECT_EQ(outline[11].title, QStringLiteral("3 Tutorial"));
    EXPECT_EQ(outline[11].level, 1);
    EXPECT_EQ(outline[16].page, 16);

    // Markup and entities in a title, an entry without a page, an empty one,
    // and an outline cut off by a damaged document.
    const QVector<OutlineEntry> odd = ParsePdfOutline(
        "<outline><item page=\"2\">Tom &amp; <b>Jerry</b>\n  &#233;t&#xE9;</item>"
        "<item>No page</item><item page=\"3\"> </item><outline><item page=\"4\">Inner");
    ASSERT_EQ(odd.size(), 2);
    EXPECT_EQ(odd[0].title, QStringLiteral(u"Tom & Jerry été"));
    EXPECT_EQ(odd[1].title, QStringLiteral("No page"));
    EXPECT_EQ(odd[1].page, 0);
    EXPECT_TRUE(ParsePdfOutline("<pdf2xml><page number=\"1\"/></pdf2xml>").isEmpty());
}

// tidy-manual.txt: the contents on page 1, "1 Description" heading page 2,
// page 3 its head only, "2 Drawing" heading page 4.
TEST(Chapters, EachStartsAtTheLineThatReadsAsItsTitle) {
    const QByteArray raw = Saved("tidy-manual.txt");
    const QString text = QString::fromUtf8(raw);
    const QVector<Chapter> chapters = PlaceChapters({{1, 2, QStringLiteral("1 Description")},
                                                     {1, 4, QStringLiteral("Drawing")},
                                                     {2, 4, QStringLiteral("Not on the page")},
                                                     {1, 0, QStringLiteral("Nowhere")},
                                                     {1, 99, QStringLiteral("Past the end")}},
                                                    text);
    ASSERT_EQ(chapters.size(), 3);
    EXPECT_TRUE(text.mid(chapters[0].position).startsWith(QLatin1String("1 Description\n")));
    EXPECT_TRUE(text.mid(chapters[1].position).startsWith(QLatin1String("2 Drawing\n")));
    // Not found: the start of its page, which is where the one before it
    // stands on that page.
    EXPECT_EQ(chapters[2].position, chapters[1].position);
    EXPECT_EQ(text.left(chapters[1].position).count(u'\f'), 3);

    // In the tidy text, with the page starts TidyText gives: its citation
    // marks taken out before them move the places with them.
    QList<qsizetype> pageStarts;
    const QString tidy = TidyText(text, nullptr, &pageStarts);
    ASSERT_EQ(pageStarts.size(), 9);
    const QVector<Chapter> tidied = PlaceChapters({{1, 2, QStringLiteral("1 Description")},
                                                   {1, 4, QStringLiteral("Drawing")},
                                                   {1, 8, QStringLiteral("3 Figures")}},
                                                  tidy, pageStarts);
    ASSERT_EQ(tidied.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(
            tidy.mid(tidied[i].position)
                .startsWith(QStringList{"1 Description\n", "2 Drawing\n", "3 Figures\n"}[i]))
            << i;
    }
}

TEST(Chapters, AHeadingRunIntoItsParagraphPlacesItsChapter) {
    const QString text = QStringLiteral(
        "Functions\nThe column x holds data.\nColumn The column(x) function reads it.\n\f");
    const QVector<Chapter> chapters = PlaceChapters(
        {{1, 1, QStringLiteral("Functions")}, {2, 1, QStringLiteral("Column")}}, text);
    ASSERT_EQ(chapters.size(), 2);
    // Not the prose that merely speaks of columns.
    EXPECT_TRUE(text.mid(chapters[1].position).startsWith(QLatin1String("Column The")));
}

// Three chapters on one page, set in lines of one width and spacing: tidy
// text runs a numbered heading after a full line into that paragraph, and
// each chapter must still start at its own heading.
TEST(Chapters, ThreeChaptersOnOnePageEachStartAtTheirHeadingInTidyText) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    test::WriteTextPdf(plain,
                       {QStringLiteral("Manual for the school network and all of its many parts\n"
                                       "This manual tells how the network works and how to keep\n"
                                       "it going for the schools that run it day after day after"),
                        QStringLiteral("24 Copyright and authors\n"
                                       "This document is written by many people, who are listed\n"
                                       "in the history of the page where it is kept by them all\n"
                                       "25 Translations of this document\n"
                                       "This document is translated into several languages, and\n"
                                       "more are welcome: Danish, Dutch, French and Norwegian\n"
                                       "Appendix A - The GNU General Public License\n"
                                       "Version 3, 29 June 2007. Everyone may copy it, and that")});
    const QString pdf = dir.filePath(QStringLiteral("manual.pdf"));
    ORV_REQUIRE_TOOL(test::WriteOutlinedPdf(
                         plain, pdf,
                         {{1, 1, QStringLiteral("Manual for the school network")},
                          {1, 2, QStringLiteral("Copyright and authors")},
                          {1, 2, QStringLiteral("Translations of this document")},
                          {1, 2, QStringLiteral("Appendix A - The GNU General Public License")}}),
                     "ghostscript");
    test::LinkTool(dir.path(), QStringLiteral("pdftohtml"));
    const QString textFile = dir.filePath(QStringLiteral("manual.txt"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftotext"), {pdf, textFile}), 0);
    QFile file(textFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString raw = QString::fromUtf8(file.readAll());
    LoadOptions alone;
    alone.text = false;
    const std::optional<QVector<OutlineEntry>> outline =
        test::LoadBook(dir.path(), pdf, alone).book.value_or(Book()).outline;
    ASSERT_TRUE(outline && outline->size() == 4);
    for (const bool tidy : {false, true}) {
        const BookText book = MakeBookText(raw, *outline, tidy);
        ASSERT_EQ(book.chapters.size(), 4);
        for (const auto& [i, heading] :
             {std::pair{1, "24 Copyright"}, {2, "25 Translations"}, {3, "Appendix A"}}) {
            EXPECT_TRUE(book.text.mid(book.chapters[i].position).startsWith(QLatin1String(heading)))
                << tidy << " " << book.text.mid(book.chapters[i].position, 30).toStdString();
        }
    }
}

}  // namespace
}  // namespace orv
