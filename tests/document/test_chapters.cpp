// SPDX-License-Identifier: GPL-3.0-or-later
// A document's chapters: the outline pdftohtml prints, and where each entry
// starts in pdftotext's text.

#include <gtest/gtest.h>

#include "document/Chapters.h"
#include "document/TextTidy.h"
#include "support/Printing.h"
#include "support/SavedOutput.h"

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

}  // namespace
}  // namespace orv
