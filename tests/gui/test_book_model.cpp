// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "gui/BookModel.h"
#include "support/Printing.h"

namespace orv {
namespace {

// Chapters and pages after an edit move along with their text; one whose
// start was edited away starts where the edit did.
TEST(BookModelTest, AnEditMovesTheChaptersAndPagesAfterIt) {
    Book loaded;
    loaded.path = QStringLiteral("/docs/book.pdf");
    loaded.kind = DocumentKind::Pdf;
    loaded.text = QStringLiteral("0123456789abcdefghijABCDEFGHIJ");
    loaded.pageStarts = {0, 15, 25};
    loaded.chapters = {Chapter{1, 1, QStringLiteral("One"), 10},
                       Chapter{1, 2, QStringLiteral("Two"), 20},
                       Chapter{1, 3, QStringLiteral("Three"), 30}};
    loaded.tidied = true;
    BookModel book;
    book.setBook(loaded);
    QSignalSpy edited(&book, &BookModel::edited);
    book.edit(12, 5, QStringLiteral("xy"));
    EXPECT_EQ(book.text(), QStringLiteral("0123456789abxyhijABCDEFGHIJ"));
    EXPECT_EQ(book.pageStarts(), (QList<qsizetype>{0, 12, 22}));
    QList<qsizetype> starts;
    for (const Chapter& chapter : book.chapters()) starts << chapter.position;
    EXPECT_EQ(starts, (QList<qsizetype>{10, 17, 27}));
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited[0][0].value<qsizetype>(), 12);
    EXPECT_EQ(edited[0][2].value<qsizetype>(), 2);
    EXPECT_EQ(book.document(), QStringLiteral("/docs/book.pdf"));
    EXPECT_TRUE(book.tidied());

    // Another document: the text stays until its own comes, nothing else.
    book.setDocument(QStringLiteral("/docs/other.epub"), DocumentKind::Epub);
    EXPECT_EQ(book.text().size(), 27);
    EXPECT_TRUE(book.chapters().isEmpty());
    EXPECT_TRUE(book.pageStarts().isEmpty());
    EXPECT_FALSE(book.tidied());
}

}  // namespace
}  // namespace orv
