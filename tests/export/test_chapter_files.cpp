// SPDX-License-Identifier: GPL-3.0-or-later
// A book saved by chapter: the names of its files, how its text is shared
// out among them, and where each file's chapter marks fall.

#include <gtest/gtest.h>

#include "export/ChapterFiles.h"
#include "support/Printing.h"

namespace orv {
namespace {

qsizetype Utf8Bytes(const QString& name) {
    return name.toUtf8().size();
}

TEST(ChapterFileNameTest, OddCharactersBecomeSpacesAndNumbersAreWideEnough) {
    EXPECT_EQ(ChapterFileName(QStringLiteral("My Book"), 3, 12,
                              QStringLiteral("Part 1/2: \"Why?\"\t<a|b>\\ *\n\x01 end...")),
              QStringLiteral("My Book - 03 - Part 1 2 Why a b end.mp3"));
    EXPECT_EQ(ChapterFileName(QStringLiteral("b:ook"), 0, 5, QString()),
              QStringLiteral("b ook - 00.mp3"));
    EXPECT_EQ(ChapterFileName(QStringLiteral("book"), 7, 100, QStringLiteral("Seven")),
              QStringLiteral("book - 007 - Seven.mp3"));
    EXPECT_EQ(ChapterFileName(QStringLiteral("book"), 2, 9, QStringLiteral("???")),
              QStringLiteral("book - 02.mp3"));
    EXPECT_EQ(ChapterFileName(QStringLiteral("book"), 4, 9, QStringLiteral("Long"), 2),
              QStringLiteral("book - 04 - Long - part 2.mp3"));
}

TEST(ChapterFileNameTest, LongNamesAreCutAtACharacterAndKeepTheirEnd) {
    // Three and four bytes (a surrogate pair) in UTF-8.
    QString title;
    for (int i = 0; i < 60; ++i) title += QStringLiteral("\u4E2D\U0001F600");
    for (const QString& document : {QStringLiteral("book"), QString(300, u'd')}) {
        const QString name = ChapterFileName(document, 12, 40, title, 3);
        EXPECT_LE(Utf8Bytes(name), 255) << name.toStdString();
        EXPECT_GT(Utf8Bytes(name), 250 - 3) << name.toStdString();
        EXPECT_TRUE(name.contains(QStringLiteral(" - 12"))) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(" - part 3.mp3"))) << name.toStdString();
        // No half a character: its UTF-8 reads back as it was.
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);
        EXPECT_FALSE(name.toUtf8().contains("\xEF\xBF\xBD"));
    }
    const QString kept = ChapterFileName(QStringLiteral("book"), 12, 40, title, 3);
    EXPECT_TRUE(kept.startsWith(QStringLiteral("book - 12 - \u4E2D\U0001F600\u4E2D")))
        << kept.toStdString();
}

QVector<Chapter> Chapters(std::initializer_list<std::tuple<int, qsizetype, const char*>> list) {
    QVector<Chapter> chapters;
    for (const auto& [level, position, title] : list)
        chapters.append({level, 1, QString::fromUtf8(title), position});
    return chapters;
}

TEST(PlanChapterFilesTest, FrontTextChaptersAndNumberedPartsCoverTheText) {
    // 0: front matter; 10: One; 40: Two (long); a section is no file of its own.
    QString text =
        QStringLiteral("Preface.\n\n") + QStringLiteral("One. Some words here. Yes.\n   ");
    text.resize(40, u' ');
    for (int i = 0; i < 30; ++i) text += QStringLiteral("Two has sentences. ");
    const auto chapters = Chapters({{1, 10, "One"}, {2, 15, "A section"}, {1, 40, "Two"}});
    const QVector<PlannedFile> files = PlanChapterFiles(QStringLiteral("bk"), text, chapters, 200);
    ASSERT_EQ(files.size(), 5);
    EXPECT_EQ(files[0].name, QStringLiteral("bk - 00.mp3"));
    EXPECT_EQ(files[0].title, QString());
    EXPECT_EQ(files[1].name, QStringLiteral("bk - 01 - One.mp3"));
    EXPECT_EQ(files[1].title, QStringLiteral("One"));
    EXPECT_EQ(files[2].name, QStringLiteral("bk - 02 - Two - part 1.mp3"));
    EXPECT_EQ(files[4].name, QStringLiteral("bk - 02 - Two - part 3.mp3"));
    EXPECT_EQ(files[4].title, QStringLiteral("Two (part 3 of 3)"));
    qsizetype at = 0;
    for (const PlannedFile& file : files) {
        EXPECT_EQ(file.start, at);
        EXPECT_LE(file.length, 200);
        at += file.length;
    }
    EXPECT_EQ(at, text.size());
    // Parts end after a sentence.
    EXPECT_TRUE(text.mid(files[2].start, files[2].length).endsWith(QStringLiteral(". ")));

    // Only white space before the first chapter: no file 00.
    const auto blank = PlanChapterFiles(QStringLiteral("bk"), QStringLiteral("  \n\fOne text"),
                                        Chapters({{1, 4, "One"}}));
    ASSERT_EQ(blank.size(), 1);
    EXPECT_EQ(blank[0].name, QStringLiteral("bk - 01 - One.mp3"));
    EXPECT_TRUE(PlanChapterFiles(QStringLiteral("bk"), text, Chapters({{2, 4, "Deep"}})).isEmpty());

    // Two chapters at one place: the first holds nothing and gives no file,
    // and the numbers run on without a gap, as the track numbers do.
    const auto shared =
        PlanChapterFiles(QStringLiteral("bk"), QStringLiteral("One. Two. Three."),
                         Chapters({{1, 0, "A"}, {1, 5, "B"}, {1, 5, "C"}, {1, 10, "D"}}));
    ASSERT_EQ(shared.size(), 3);
    EXPECT_EQ(shared[1].name, QStringLiteral("bk - 02 - C.mp3"));
    EXPECT_EQ(shared[2].name, QStringLiteral("bk - 03 - D.mp3"));
}

TEST(ChapterMarksInTest, TopTwoLevelsInsideAndTheChapterTheFileStartsIn) {
    const auto chapters = Chapters(
        {{1, 10, "One"}, {2, 10, "One first"}, {2, 30, "1.2"}, {3, 35, "Deep"}, {1, 50, "Two"}});
    auto titles = [](const QVector<MarkPlace>& marks) {
        QStringList list;
        for (const MarkPlace& m : marks) list << QStringLiteral("%1@%2").arg(m.title).arg(m.offset);
        return list.join(u',');
    };
    EXPECT_EQ(titles(ChapterMarksIn(chapters, 0, 60)), QStringLiteral("One@10,1.2@30,Two@50"));
    EXPECT_EQ(titles(ChapterMarksIn(chapters, 32, 60)), QStringLiteral("1.2@0,Two@18"));
    EXPECT_EQ(titles(ChapterMarksIn(chapters, 50, 60)), QStringLiteral("Two@0"));
    EXPECT_EQ(titles(ChapterMarksIn(chapters, 0, 10)), QString());
}

}  // namespace
}  // namespace orv
