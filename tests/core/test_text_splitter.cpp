// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QVector>
#include <memory>

#include "core/Failure.h"
#include "core/TextSplitter.h"
#include "support/InLanguage.h"

namespace orv {
namespace {

// Reduces pieces to their lengths, so tests compare how the text was cut rather than its contents.
QVector<int> Lengths(const QStringList& pieces) {
    QVector<int> lengths;
    for (const QString& piece : pieces) lengths.append(piece.size());
    return lengths;
}

// SplitText makes length / size + 1 pieces, rounded with halves going to even, and fills them in
// turn with size characters each, so surplus pieces are empty. For example, 2500 characters give
// 3.5, rounded to 4, so the pieces are 1000, 1000, 500 and 0.
TEST(SplitText, CountIsLengthOverSizePlusOneRoundedHalfToEven) {
    const int p = 1000;
    EXPECT_EQ(Lengths(SplitText(QString(10, 'a'), p)), QVector<int>({10}));
    EXPECT_EQ(Lengths(SplitText(QString(p / 2, 'a'), p)), QVector<int>({500, 0}));  // 1.5 -> 2
    EXPECT_EQ(Lengths(SplitText(QString(p, 'a'), p)), QVector<int>({1000, 0}));
    EXPECT_EQ(Lengths(SplitText(QString(p * 3 / 2, 'a'), p)), QVector<int>({1000, 500}));
    EXPECT_EQ(Lengths(SplitText(QString(p * 5 / 2, 'a'), p)),
              QVector<int>({1000, 1000, 500, 0}));  // 3.5 -> 4
    EXPECT_EQ(Lengths(SplitText(QString(p * 7 / 2, 'a'), p)),
              QVector<int>({1000, 1000, 1000, 500}));  // 4.5 -> 4
    // 1600 characters give 2.6, which rounds to 3 pieces, the last one empty.
    EXPECT_EQ(Lengths(SplitText(QString(p + p * 6 / 10, 'a'), p)), QVector<int>({1000, 600, 0}));
    // Empty text still gives one empty piece.
    EXPECT_EQ(Lengths(SplitText(QString(), p)), QVector<int>({0}));
}

// Cuts fall at exact positions rather than word boundaries, so every piece before the last
// non-empty one holds exactly size characters, and joining the pieces restores the text.
TEST(SplitText, PiecesAreCutByPositionAndJoinBackToTheText) {
    QString text;
    for (int i = 0; i < 25; ++i) text += QStringLiteral("word%1 ").arg(i);
    text += QString::fromUtf8("e\xcc\x81 \xf0\x9f\x98\x80 end");  // combining mark, surrogate pair
    for (int size : {1, 3, 7, 64}) {
        const QStringList pieces = SplitText(text, size);
        EXPECT_EQ(pieces.join(QString()), text) << size;
        // The check stops before the last non-empty piece, which may be shorter than size.
        for (int i = 0; i + 1 < pieces.size() && !pieces[i + 1].isEmpty(); ++i) {
            EXPECT_EQ(pieces[i].size(), size);
        }
    }
    // A cut inside a surrogate pair leaves lone halves: the engine speaks them.
    const QStringList halves = SplitText(QString::fromUtf8("ab\xf0\x9f\x98\x80"), 3);
    // With size 3 the first piece ends on the first half of the pair; no cut is moved to keep the
    // pair whole.
    EXPECT_TRUE(halves[0].back().isHighSurrogate());
    // A size of 0 throws Failure.
    EXPECT_THROW(SplitText(text, 0), Failure);
}

// Sentences end at ., ? or !. A single line break does not end a sentence, but a blank line does,
// as does the end of the text.
TEST(Sentences, SentencesRunOverLineBreaksButEndAtABlankLine) {
    const QString text =
        QStringLiteral("First one,\nstill first. Second?  Third!\n\nHeading\nand its last words");
    // around gives the span holding a position. next gives the start of the following sentence, or
    // -1 after the last one. previous gives the start of the sentence before, or 0 within the
    // first sentence.
    const Sentences sentences(text);
    const auto at = [&](const char* start) { return int(text.indexOf(QLatin1String(start))); };
    const auto around = [&](int position) {
        const TextSpan span = sentences.around(position);
        return text.mid(span.start, span.end - span.start);
    };
    EXPECT_EQ(around(3), QStringLiteral("First one,\nstill first."));
    EXPECT_EQ(around(at("first.")), QStringLiteral("First one,\nstill first."));
    // A position in the spaces after a sentence belongs to that sentence, yet the span it gives
    // stops at the question mark.
    EXPECT_EQ(around(at("?") + 2), QStringLiteral("Second?"));  // the spaces after it
    // The heading has no closing mark but still starts a sentence, because the blank line before
    // it ended the previous one.
    EXPECT_EQ(around(at("Heading") + 10), QStringLiteral("Heading\nand its last words"));

    EXPECT_EQ(sentences.next(0), at("Second"));
    EXPECT_EQ(sentences.next(at("Second")), at("Third"));
    EXPECT_EQ(sentences.next(at("Third")), at("Heading"));
    EXPECT_EQ(sentences.next(at("last")), -1);
    EXPECT_EQ(sentences.previous(at("Third") + 2), at("Second"));
    EXPECT_EQ(sentences.previous(at("Second")), 0);
    EXPECT_EQ(sentences.previous(3), 0);
}

// The text grows to at least five times kReach, so lookups far from the start and near stretch
// boundaries must still find exact sentence starts.
TEST(Sentences, AQuestionFarIntoABookIsAnsweredByTheSentencesThere) {
    // Sentences of varied length, many stretches long; each is told apart
    // wherever the question falls, also where one stretch ends.
    QString text;
    QVector<int> starts;
    for (int i = 0; text.size() < 5 * Sentences::kReach; ++i) {
        starts << int(text.size());
        // Lengths vary with i % 37, so sentence ends fall at many different offsets.
        text += QStringLiteral("Sentence %1 %2.\n").arg(i).arg(QString(i % 37, u'w'));
    }
    const Sentences sentences(text);
    // Every seventh sentence is checked at its first character, inside it, and at its last
    // character.
    for (int i = 1; i + 1 < starts.size(); i += 7) {
        for (int position : {starts[i], starts[i] + 3, starts[i + 1] - 1}) {
            EXPECT_EQ(sentences.around(position).start, starts[i]) << position;
            EXPECT_EQ(sentences.next(position), starts[i + 1]) << position;
            EXPECT_EQ(sentences.previous(starts[i] + 2), starts[i - 1]);
        }
    }
    // A sentence longer than the stretch looked at is cut where it ends.
    const QString endless = QString(3 * Sentences::kReach, u'a') + QStringLiteral(". End.");
    // Asked at 2 × kReach inside a sentence of 3 × kReach characters, around gives a start no
    // earlier than kReach rather than the true start 0.
    EXPECT_GE(Sentences(endless).around(2 * Sentences::kReach).start, Sentences::kReach);
}

// Periods after common abbreviations or single-letter initials, or before a number as in Fig. 3,
// end no sentence.
TEST(Sentences, AbbreviationsInitialsAndBareNumbersEndNoSentence) {
    const QString text = QStringLiteral(
        "It has types (e.g. RTTI) and it supports them. See Fig. 3 and No. 5, i.e. two. "
        "Dr. J. R. Smith came vs. Mr. Brown etc. Then it ends.\n\n1\n\nIntroduction and more.");
    const Sentences sentences(text);
    const auto at = [&](const char* start) { return int(text.indexOf(QLatin1String(start))); };
    EXPECT_EQ(sentences.around(at("RTTI")).start, 0);
    EXPECT_EQ(sentences.next(0), at("See"));
    EXPECT_EQ(sentences.next(at("See")), at("Dr."));
    // "etc." too; and a number on its own goes with the words after it.
    EXPECT_EQ(sentences.next(at("Dr.")), at("1\n"));
    EXPECT_EQ(sentences.around(at("Intro")).start, at("1\n"));
    // A trailing bare number joins the sentence before it, so position 13 lies in a span starting
    // at 0.
    EXPECT_EQ(Sentences(QStringLiteral("Last words. 12")).around(13).start, 0);

    // The cuts between pieces follow the same rule.
    EXPECT_FALSE(SentenceEndsBefore(text, at("RTTI")));
    EXPECT_FALSE(SentenceEndsBefore(text, at("5,")));
    EXPECT_TRUE(SentenceEndsBefore(text, at("See")));
    EXPECT_TRUE(SentenceEndsBefore(QStringLiteral("No. Never."), 4));
    EXPECT_TRUE(SentenceEndsBefore(QStringLiteral("So do I. Then"), 9));
}

// A shared description is looked up when the failure is made, so it follows
// the language installed then.
TEST(SplitText, ANoughtSizeFailsInTheUsersLanguage) {
    // InLanguage installs a translation for as long as it lives; the reset below removes it before
    // the later checks.
    auto inGerman = std::make_unique<test::InLanguage>("de");
    ASSERT_EQ(inGerman->installed(), QStringLiteral("de"));
    QString german;
    try {
        SplitText(QStringLiteral("abc"), 0);
    } catch (const Failure& failure) {
        german = failure.description();
    }
    inGerman.reset();
    // The description was fixed when the Failure was built, so it stays German after the
    // translation is gone.
    EXPECT_EQ(german, QString::fromUtf8("Ungültiger Prozeduraufruf oder ungültiges Argument"));
    EXPECT_THROW(SplitText(QStringLiteral("abc"), 0), Failure);
    try {
        SplitText(QStringLiteral("abc"), 0);
    } catch (const Failure& failure) {
        // Once the translation is gone, a new failure carries the untranslated shared text.
        EXPECT_EQ(failure.description(), QLatin1String(errors::kInvalidArgument));
    }
}

}  // namespace
}  // namespace orv
