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
#include "support/SavedOutput.h"

namespace orv {
namespace {

QString Saved(const QString& name) {
    return QString::fromUtf8(test::SavedOutput(name));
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
    // "well-known" is written whole once and broken at a page's end once;
    // pdftotext joined a third inside a block to "wellknown", which stays:
    // one compound against one joined form does not outweigh it.
    EXPECT_EQ(heads.count(QLatin1String("well-known")), 2);

    const QString columns = TidyText(Saved(QStringLiteral("tidy-two-columns.txt")));
    EXPECT_TRUE(columns.contains(
        QLatin1String("The carters waited for the boats impatiently, and when the boats came in")));
    EXPECT_TRUE(columns.contains(QLatin1String("the men mended the sea-wall before the storms")));

    // Between pages of plain text: the document's own words decide.
    // Between pages of plain text: the form the document uses more often
    // elsewhere wins.
    const QString pages = TidyText(
        QStringLiteral("We know it well, and it is known to all; every day, the sea-wall holds.\n\f"
                       "It was an exam-\f"
                       "ple. It was a well-\f"
                       "known story. It was an every-\f"
                       "day story. They built the sea-\f"
                       "wall in everyday weather. The co-\f"
                       "ordinates: coordinates, coordinates and co-ordinates.\n\f"));
    EXPECT_TRUE(pages.contains(QLatin1String("an example.")));  // "exam" and "ple" are no words
    EXPECT_TRUE(pages.contains(QLatin1String("a well-known story")));  // "well" and "known" are
    EXPECT_TRUE(pages.contains(QLatin1String("an everyday story")));   // written whole elsewhere
    EXPECT_TRUE(pages.contains(QLatin1String("built the sea-wall")));  // hyphenated elsewhere
    EXPECT_TRUE(pages.contains(QLatin1String("The coordinates:")));  // whole twice, hyphenated once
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

TEST(TextTidy, AHeadingOnItsOwnLineIsNotJoinedToTheParagraphBefore) {
    const QString text = TidyText(
        QStringLiteral("The ferry left at dawn with the salt and the letters for the town\n"
                       "on the far side of the water, and it came back before the night.\n"
                       "Weighing the Sacks\n"
                       "The sacks went first to the store of the old ferryman, who weighed\n"
                       "them and wrote the weight in his book before anyone could sell any.\n"
                       "the end\n\f"));
    EXPECT_TRUE(Paragraphs(text).contains(QStringLiteral("Weighing the Sacks")))
        << text.toStdString();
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

// A small manual (tidy-manual.txt): a contents page whose chapter and page
// numbers pdftotext put on lines of their own, heads "Chapter N: Title" with
// the page number at the top (chapter 1 has one on a single page), a code
// line, a figure's axis labels, a footnote and citations with a reference
// list.
TEST(TextTidy, AManualKeepsItsWordsAndLosesItsPageFurniture) {
    const QString raw = Saved(QStringLiteral("tidy-manual.txt"));
    TidyReport report;
    const QString text = TidyText(raw, &report);
    const QStringList paragraphs = Paragraphs(text);

    // No word that was not broken at a line end changes: "in" beside a code
    // line's "i-n", "datafile" beside "data-file", both spellings of
    // "coordinates", an identifier beside "y-axis".
    auto count = [](const QString& in, const char* word) {
        return in.count(
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word))));
    };
    for (const char* word :
         {"in", "i-n", "datafile", "data-file", "coordinates", "co-ordinates", "yaxis", "y-axis"})
        EXPECT_EQ(count(text, word), count(raw, word)) << word;
    EXPECT_TRUE(text.contains(QLatin1String("c[i]=(i-n/2)/n;")));
    // pdftotext joined "sea-" and "wall" at a line end; the document writes
    // "sea-wall" twice.
    EXPECT_TRUE(text.contains(QLatin1String("in a sea-wall style")));

    // The contents: titles, with the chapter numbers that came on lines of
    // their own.
    EXPECT_TRUE(text.startsWith(QLatin1String(
        "Table of Contents\n\n1 Description\n\n2 Drawing\n\n2.1 Paths\n\n2.2 Pens\n\n")));
    EXPECT_FALSE(text.contains(QLatin1String(". .")));
    // Every head goes, the one of a chapter one page long too, and so do the
    // page numbers beside them and the figure's labels.
    EXPECT_FALSE(text.contains(QLatin1String("Chapter ")));
    for (const QString& paragraph : paragraphs)
        EXPECT_FALSE(IsBareNumber(paragraph) || paragraph.startsWith(QLatin1String("19")))
            << paragraph.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(
        "and the coordinates of both are read from the same datafile; the mesh is the grid")));
    // Citation marks go; the reference list stays, an entry a paragraph.
    EXPECT_TRUE(text.contains(QLatin1String("earlier languages and uses")));
    EXPECT_TRUE(text.contains(QLatin1String("typesetting systems. The")));
    EXPECT_TRUE(paragraphs.contains(QLatin1String("[2] D. Knuth, The book of type. 1986.")));
    EXPECT_EQ(report.marks, 3);
}

// Citation marks go only where they point into the document's reference
// list, and numbers that are part of code or sentences stay: a program's
// output that pdftotext cut into blocks of numbers too.
TEST(TextTidy, OnlyMarksThatPointSomewhereGoAndCodeStays) {
    const QString noList =
        QStringLiteral("The range is [1, 64] as in [2]. A matrix a[3] holds 7 numbers.\n\f");
    EXPECT_EQ(TidyText(noList), noList.trimmed());
    EXPECT_TRUE(TidyText(QStringLiteral("magic (3)\nans =\n\n8 1 6\n3 5 7\n\n4 9 2\n\f"))
                    .endsWith(QLatin1String("ans =\n\n8 1 6\n\n3 5 7\n\n4 9 2")));
    const QString withList = TidyText(QStringLiteral(
        "As shown in [2], and later [1-2], x = [1, 2], f (a, [1, 2]), b [1, 1] and a[1] stay, "
        "[4] is no entry.\n\n[1] One.\n\n[2] Two.\n\n[3] Three.\n\f"));
    EXPECT_TRUE(withList.startsWith(QLatin1String(
        "As shown in, and later, x = [1, 2], f (a, [1, 2]), b [1, 1] and a[1] stay, [4] is no "
        "entry.")));
}

// The manual's footnote "1 A mesh ..." stands at the foot of a page whose
// text says "mesh1": skipped, the paragraph it cut goes on over the page;
// at the chapter's end, it follows "Notes:" there. No other line of the
// saved outputs is taken for a note.
TEST(TextTidy, AFootnoteAtAPagesFootIsSkippedOrMovedAndNothingElseIs) {
    const QString raw = Saved(QStringLiteral("tidy-manual.txt"));
    const QString note = QStringLiteral("1 A mesh is a grid of points set at equal distances.");
    const QString left = TidyText(raw);
    TidyReport report;
    const QString skipped = TidyText(raw, &report, nullptr, {NotesChoice::Skip, {}});
    EXPECT_EQ(report.footnotes, 1);
    EXPECT_FALSE(skipped.contains(QLatin1String("A mesh is")));
    EXPECT_TRUE(skipped.contains(QLatin1String("to find the levels, and the result is drawn")));
    const auto words = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("[^\\w ]")))
            .split(u' ', Qt::SkipEmptyParts);
    };
    EXPECT_EQ(words(skipped.simplified()), words(QString(left).remove(note).simplified()));
    // The chapter the note stands in ends where the page before the next
    // chapter's ends; without chapters, where the book does.
    QList<qsizetype> starts;
    const QString moved = TidyText(raw, nullptr, &starts, {NotesChoice::ChapterEnd, {1, 4, 6}});
    const qsizetype at = moved.indexOf(QStringLiteral("Notes:\n\n") + note + "\n\n");
    ASSERT_GE(at, 0) << moved.toStdString();
    EXPECT_LT(at, starts[5]);
    EXPECT_GE(at, starts[4]);
    EXPECT_TRUE(TidyText(raw, nullptr, nullptr, {NotesChoice::ChapterEnd, {}})
                    .endsWith(QStringLiteral("Notes:\n\n") + note));
    for (const char* saved : {"tidy-running-heads.txt", "tidy-page-numbers.txt",
                              "tidy-two-columns.txt", "tidy-no-heads.txt"}) {
        const QString text = Saved(QLatin1String(saved));
        EXPECT_EQ(TidyText(text, nullptr, nullptr, {NotesChoice::Skip, {}}), TidyText(text))
            << saved;
    }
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
