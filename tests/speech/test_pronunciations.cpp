// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "speech/PronunciationFiles.h"
#include "speech/Pronunciations.h"
#include "support/InLanguage.h"

namespace orv {
namespace {

// Parses the list text, applies it to the text and returns only the resulting spoken string.
QString Said(const QString& list, const QString& text) {
    return PronunciationList::Parse(list).apply(text).text();
}

TEST(Pronunciations, WholeWordsPhrasesCaseSkipAndExpressions) {
    // A line is either a comment starting with #, or words, "=" and what to say. A trailing [case]
    // makes the match case-sensitive, [skip] says nothing, and /…/ is a regular expression whose
    // groups come back as \1.
    const QString list = QStringLiteral(
        "# names\n"
        "Hermione = her MY oh nee\n"
        "US = United States [case]\n"
        "ibid. = [skip]\n"
        "C++ = C plus plus\n"
        "New York = the big apple\n"
        "New = old\n"
        "/(\\d+) ?km\\b/ = \\1 kilometres\n");
    // Without [case], HERMIONE matches. The match is whole-word only, so Hermiones is left alone.
    EXPECT_EQ(Said(list, QStringLiteral("HERMIONE met Hermiones")),
              QStringLiteral("her MY oh nee met Hermiones"));
    // With [case], only the exact "US" is replaced, and "us" inside "bus" is not touched.
    EXPECT_EQ(Said(list, QStringLiteral("US us bus")), QStringLiteral("United States us bus"));
    // [skip] removes "ibid." but leaves the comma after it, and "C++" matches even though it ends
    // in symbols.
    EXPECT_EQ(Said(list, QStringLiteral("See ibid., and C++ too")),
              QStringLiteral("See , and C plus plus too"));
    // The longest match wins, across a line break too.
    EXPECT_EQ(Said(list, QStringLiteral("New\n  York and New")),
              QStringLiteral("the big apple and old"));
    // The optional space in the expression lets both "5 km" and "12km" match, and \1 brings back
    // the digits.
    EXPECT_EQ(Said(list, QStringLiteral("5 km, 12km")),
              QStringLiteral("5 kilometres, 12 kilometres"));
    // What an entry put in is not looked at again.
    EXPECT_EQ(Said(QStringLiteral("a = b\nb = c\n"), QStringLiteral("a b")), QStringLiteral("b c"));
}

TEST(Pronunciations, OddEntriesAndTextsNeitherHangNorBreak) {
    // An expression that can match nothing moves on rather than stopping.
    EXPECT_EQ(Said(QStringLiteral("/x*/ = y"), QStringLiteral("axxb")), QStringLiteral("ayb"));
    // A lone surrogate is no reason to miss a match after it.
    const QString broken = QStringLiteral("a ") + QChar(0xD800) + QStringLiteral(" 3km");
    // The expression must still find "3km" after the unpaired surrogate.
    EXPECT_EQ(Said(QStringLiteral("/(\\d)km/ = \\1 k"), broken),
              QStringLiteral("a ") + QChar(0xD800) + QStringLiteral(" 3 k"));
    // Curly and straight apostrophes are one; a word and an expression of
    // the same length: the earlier line.
    EXPECT_EQ(Said(QStringLiteral("O'Brien = oh bryan\n/o.brien/ = no"),
                   QStringLiteral("O\u2019Brien, o'brien")),
              QStringLiteral("oh bryan, oh bryan"));
    EXPECT_EQ(Said(QStringLiteral("/o.brien/ = no\nO'Brien = oh bryan"), QStringLiteral("O'Brien")),
              QStringLiteral("no"));
    // Parts of words are no words.
    EXPECT_EQ(Said(QStringLiteral("don = x\nt = y"), QStringLiteral("don't stop")),
              QStringLiteral("don't stop"));
}

TEST(Pronunciations, BrokenLinesAreToldByNumberAndRoundTrip) {
    QVector<PronunciationProblem> problems;
    const PronunciationList list = PronunciationList::Parse(
        QStringLiteral("good = fine\nno equals\n = empty\nx = y [loud]\n/(/ = z\n\n"), &problems);
    ASSERT_EQ(list.entries().size(), 1);
    ASSERT_EQ(problems.size(), 4);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[1].line, 3);
    EXPECT_EQ(problems[2].line, 4);
    EXPECT_TRUE(problems[2].why.contains(QStringLiteral("[loud]")));
    EXPECT_EQ(problems[3].line, 5);

    // Parsing one line and formatting the result must give back the same text, flags and the
    // escaped slash included.
    for (const QString& line :
         {QStringLiteral("US = United States [case]"), QStringLiteral("ibid. = [skip]"),
          QStringLiteral("/a\\/b (\\d)/ = \\1 [case]")}) {
        const std::optional<Pronunciation> entry = PronunciationList::ParseLine(line);
        ASSERT_TRUE(entry) << line.toStdString();
        EXPECT_EQ(PronunciationList::FormatLine(*entry), line);
    }
}

TEST(Pronunciations, PositionsMapBackToTheText) {
    const QString text = QStringLiteral("Dr Who ibid. ok");
    const SpokenText spoken =
        PronunciationList::Parse(QStringLiteral("Dr = Doctor\nibid. = [skip]")).apply(text);
    // "Dr" becomes "Doctor" and "ibid." is removed, leaving the spaces on both sides of it. That
    // is why there are two spaces before "ok": spoken index 12 is source index 13.
    ASSERT_EQ(spoken.text(), QStringLiteral("Doctor Who  ok"));
    EXPECT_EQ(spoken.sourcePosition(0), 0);
    EXPECT_EQ(spoken.sourcePosition(3), 0);  // inside "Doctor"
    EXPECT_EQ(spoken.sourceEnd(6), 2);       // the end of "Doctor" is the end of "Dr"
    EXPECT_EQ(spoken.sourcePosition(7), 3);  // "Who"
    EXPECT_EQ(spoken.sourceEnd(10), 6);
    EXPECT_EQ(spoken.sourcePosition(12), 13);  // "ok", after what was skipped
    EXPECT_EQ(spoken.sourceEnd(14), 15);
}

TEST(PronunciationFiles, MissingIsEmptyAndWritingKeepsTheComments) {
    QTemporaryDir dir;
    // The folder in the path does not exist yet. Reading a missing file gives an empty list with
    // no error, and writing must still succeed.
    const QString path = dir.filePath(QStringLiteral("new folder/list.txt"));
    QString error;
    EXPECT_TRUE(ReadPronunciationFile(path, nullptr, &error).isEmpty());
    EXPECT_TRUE(error.isEmpty());

    const QVector<Pronunciation> entries =
        PronunciationList::Parse(QStringLiteral("Hermione = her MY oh nee\nibid. = [skip]"))
            .entries();
    ASSERT_TRUE(WritePronunciationFile(path, entries, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is replaced with the listener's own text: a comment, a blank line, an entry and a
    // line that is not an entry.
    file.write("# mine\n\nold = line\nnot an entry\n");
    file.close();
    // A line not understood is the listener's to mend: it stays, once.
    for (int write = 0; write < 2; ++write) {
        ASSERT_TRUE(WritePronunciationFile(path, entries, &error));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Comments and blank lines are kept, and the old entry gives way to the written entries.
        // The line that was not understood is kept under a heading, and a second write does not
        // add the heading again.
        EXPECT_EQ(file.readAll(), QByteArray("# mine\n\nHermione = her MY oh nee\nibid. = [skip]\n"
                                             "# Not understood, kept as written:\nnot an entry\n"));
        file.close();
    }

    // Reading a folder gives an empty list and an error that names its path.
    EXPECT_TRUE(ReadPronunciationFile(dir.path(), nullptr, &error).isEmpty());
    EXPECT_TRUE(error.contains(dir.path()));
    // The region is dropped from "en-GB", so the file name carries only "en".
    EXPECT_EQ(LanguagePronunciationsPath(QStringLiteral("en-GB")).section(QLatin1Char('/'), -1),
              QStringLiteral("pronunciations-en.txt"));
}

TEST(PronunciationFiles, AListThatCannotBeReadIsToldInGerman) {
    const test::InLanguage german("de");
    ASSERT_EQ(german.installed(), QStringLiteral("de"));
    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(ReadPronunciationFile(dir.path(), nullptr, &error).isEmpty());
    QVector<PronunciationProblem> problems;
    PronunciationList::Parse(QStringLiteral("no equals\n"), &problems);
    ASSERT_EQ(problems.size(), 1);
    // The problem text and the folder error must both come out in German, with the whole problem
    // text compared.
    EXPECT_EQ(problems[0].why,
              QStringLiteral("zwischen den Wörtern und ihrer Aussprache steht kein »=«"));
    EXPECT_TRUE(error.contains(QStringLiteral("kann nicht gelesen werden: es ist ein Ordner")))
        << error.toStdString();
}

}  // namespace
}  // namespace orv
