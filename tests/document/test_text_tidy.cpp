// SPDX-License-Identifier: GPL-3.0-or-later
// The books in tests/data are pdftotext's own output for small PDFs written
// with QPdfWriter (see tests/data/README.md), so these cases see the text
// exactly as the program gets it.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <ostream>

#include "document/TextTidy.h"
#include "support/Printing.h"

namespace orv {
namespace {

QString Saved(const QString& name) {
    QFile file(QStringLiteral(ORVALEN_TEST_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

QStringList Paragraphs(const QString& text) {
    return text.split(QStringLiteral("\n\n"));
}

QStringList Words(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

bool IsBareNumber(const QString& paragraph) {
    static const QRegularExpression number(QStringLiteral("^[-\\s]*([0-9]+|[ivxlc]+)[-\\s]*$"));
    return number.match(paragraph).hasMatch();
}

// 12 pages: the title page, then two chapters. Left-hand pages carry the
// page number and the book's title at the top, right-hand pages "Chapter N"
// and the page number; every page has "Harbour Press" at its foot, a
// chapter's first page its number there too, and no head.
TEST(TextTidy, RunningHeadsGoWhateverTheirNumbers) {
    TidyReport report;
    const QString text = TidyText(Saved(QStringLiteral("tidy-running-heads.txt")), &report);
    const QStringList paragraphs = Paragraphs(text);

    EXPECT_FALSE(text.contains(QLatin1String("Harbour Press")));
    // The title and the chapter headings that the heads repeat stay, once.
    EXPECT_EQ(paragraphs.count(QStringLiteral("The Salt Marsh Chronicle")), 1);
    EXPECT_EQ(paragraphs.count(QStringLiteral("Chapter 1")), 1);
    EXPECT_EQ(paragraphs.count(QStringLiteral("Chapter 2")), 1);
    for (const QString& paragraph : paragraphs)
        EXPECT_FALSE(IsBareNumber(paragraph)) << paragraph.toStdString();
    EXPECT_EQ(report.pageNumbers, 11);  // pages 1 to 11 are numbered
    EXPECT_GE(report.headerLines, 2 * 11 - 2);

    // Numbers inside the text and the list are the book's own.
    EXPECT_TRUE(text.contains(QLatin1String(
        "The harbour master counted 42 boats on 3 March 1887, and 19 of them were new.")));
    EXPECT_TRUE(
        text.contains(QLatin1String("At 7 o'clock the tide stood 2 metres higher than in 1886.")));
    for (const char* item :
         {"1. Salt from the marshes", "2. Flour from the mill", "3. Oil for the lamps"})
        EXPECT_TRUE(paragraphs.contains(QLatin1String(item))) << item;
}

// Front matter numbered ii to iv at the foot, then "Page 1 of 8" to "Page 8
// of 8"; the chapters are headed by a bare number at the top of a page.
TEST(TextTidy, PageNumbersInEveryFormGoButNumberedHeadingsStay) {
    TidyReport report;
    const QString text = TidyText(Saved(QStringLiteral("tidy-page-numbers.txt")), &report);
    const QStringList paragraphs = Paragraphs(text);

    EXPECT_EQ(report.pageNumbers, 3 + 8);
    EXPECT_EQ(report.headerLines, 0);
    EXPECT_FALSE(text.contains(QLatin1String(" of 8")));
    for (const char* roman : {"ii", "iii", "iv"})
        EXPECT_FALSE(paragraphs.contains(QLatin1String(roman))) << roman;
    for (const char* heading : {"1", "2", "3", "The Harbour", "The Mill", "The Lighthouse"})
        EXPECT_TRUE(paragraphs.contains(QLatin1String(heading))) << heading;
    // The table of contents keeps its lines apart and its numbers.
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("Preface iii")));
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("2 The Mill 3")));
    EXPECT_TRUE(text.contains(
        QLatin1String("In 1887 the harbour held 42 boats; by 1890 only 19 were left, and 7 of "
                      "those were too old to sail.")));
}

// Words broken at a line end come back whole: where pdftotext glued the
// footer to the broken word at a page's end, at the end of a column, and
// compounds that keep their hyphen.
TEST(TextTidy, WordsBrokenAtLineEndsComeBackWhole) {
    const QString heads = TidyText(Saved(QStringLiteral("tidy-running-heads.txt")));
    EXPECT_TRUE(heads.contains(QLatin1String("there he waited impatiently for the tide.")));
    // "well-known" is written whole once; pdftotext joined another inside a
    // block to "wellknown", and one more was broken at a page's end.
    EXPECT_EQ(heads.count(QLatin1String("well-known")), 3);
    EXPECT_FALSE(heads.contains(QLatin1String("wellknown")));

    const QString columns = TidyText(Saved(QStringLiteral("tidy-two-columns.txt")));
    EXPECT_TRUE(columns.contains(
        QLatin1String("The carters waited for the boats impatiently, and when the boats came in")));
    EXPECT_TRUE(columns.contains(QLatin1String("the men mended the sea-wall before the storms")));

    // Between pages of plain text: the document's own words decide.
    const QString pages = TidyText(
        QStringLiteral("We know it well, and it is known to all; every day, the sea-wall holds.\n\f"
                       "It was an exam-\f"
                       "ple. It was a well-\f"
                       "known story. It was an every-\f"
                       "day story. They built the sea-\f"
                       "wall in everyday weather.\n\f"));
    EXPECT_TRUE(pages.contains(QLatin1String("an example.")));  // "exam" and "ple" are no words
    EXPECT_TRUE(pages.contains(QLatin1String("a well-known story")));  // "well" and "known" are
    EXPECT_TRUE(pages.contains(QLatin1String("an everyday story")));   // written whole elsewhere
    EXPECT_TRUE(pages.contains(QLatin1String("built the sea-wall")));  // hyphenated elsewhere
}

// Two columns a page: a sentence goes on from one column to the next and
// over the page.
TEST(TextTidy, ColumnsAreReadInOrder) {
    TidyReport report;
    const QString text = TidyText(Saved(QStringLiteral("tidy-two-columns.txt")), &report);
    EXPECT_TRUE(text.contains(
        QLatin1String("The sacks went first to the store of the old ferryman, who weighed them "
                      "and wrote the weight in his book.")));
    EXPECT_EQ(report.pageNumbers, 3);
    // The head is the document's title: said once, then dropped.
    EXPECT_EQ(text.count(QLatin1String("Notes on the Salt Trade")), 1);
    EXPECT_TRUE(text.startsWith(QLatin1String("Notes on the Salt Trade\n\n")));
}

// A book without heads or page numbers: every word stays, in order, and the
// lines of each paragraph are joined.
TEST(TextTidy, ABookWithoutHeadsKeepsEveryWord) {
    const QString raw = Saved(QStringLiteral("tidy-no-heads.txt"));
    TidyReport report;
    const QString text = TidyText(raw, &report);

    EXPECT_EQ(Words(text), Words(raw));
    EXPECT_EQ(report.headerLines + report.pageNumbers + report.joinedWords, 0);
    for (const QString& paragraph : Paragraphs(text)) {
        const bool finished = paragraph.endsWith(u'.') || paragraph.endsWith(u':');
        const bool heading = paragraph.startsWith(QLatin1String("Chapter "));
        const bool item = paragraph.size() < 40 && paragraph.front().isDigit();
        EXPECT_TRUE(finished || heading || item) << paragraph.toStdString();
        EXPECT_FALSE(paragraph.contains(u'\n')) << paragraph.toStdString();
    }
    EXPECT_TRUE(text.startsWith(QLatin1String(
        "Chapter One\n\nThe village stood between the salt marshes and the sea, and 42 families "
        "lived there in 1887. Clara mended the fishing nets beside the mill by the river.")));
}

TEST(TextTidy, LigaturesAndSoftHyphensBecomePlainLetters) {
    TidyReport report;
    EXPECT_EQ(TidyText(QStringLiteral(u"The \uFB01rst o\uFB03ce, a so\u00ADfa and an in\u00AD\n"
                                      u"terrupted \uFB02oor.\n\f"),
                       &report),
              QStringLiteral("The first office, a sofa and an interrupted floor."));
    EXPECT_EQ(report.joinedWords, 1);
}

}  // namespace
}  // namespace orv
