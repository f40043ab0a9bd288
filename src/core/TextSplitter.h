// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace orv {

// The most text one Speak call is given, in UTF-16 code units.
inline constexpr qint32 kPieceSize = 100000;

// Cuts text into pieces of at most size characters, by position alone. The
// number of pieces is length / size + 1 rounded half to even, so the list
// ends with an empty piece when the quotient's fraction is zero or above one
// half. Throws Failure for a size below 1.
QStringList SplitText(const QString& text, qint32 size);

// Whether a sentence ends before text[at], where at follows the spaces after
// it: the text before ends in ".", "!", "?" or "…" (closing quotes and
// brackets aside), and a "." is not that of a known abbreviation ("e.g.",
// "i.e.", "Dr.", "Fig.", "etc.", "vs.", "No." before a number...) or of an
// initial ("J. R. R."). Every place that cuts text at sentences asks this.
bool SentenceEndsBefore(QStringView text, qsizetype at);

// A stretch of a text, from start up to end.
struct TextSpan {
    int start = 0;
    int end = 0;
    bool operator==(const TextSpan& other) const {
        return start == other.start && end == other.end;
    }
};

// The sentences of a text, by Unicode's rules where SentenceEndsBefore
// agrees. A single line break counts as a space, as text taken from a PDF
// breaks its lines inside sentences; a blank line ends a sentence. A
// stretch without a letter (a number of a table of contents, a page number)
// is no sentence of its own: it belongs to the sentence after it, or to the
// one before at the text's end. Positions are in UTF-16 code units.
//
// A book is millions of characters and a sentence a few hundred: each
// question looks only at the stretch of kReach characters either side of
// its position, so asking costs the same whatever the text's length, and
// so does making one. A sentence longer than that is cut where the stretch
// ends.
class Sentences {
public:
    static constexpr int kReach = 4096;

    explicit Sentences(const QString& text);

    // The sentence that holds position, without the spaces after it.
    TextSpan around(int position) const;
    // Where the sentence after the one that holds position starts; -1 when
    // that is the last.
    int next(int position) const;
    // Where the sentence before the one that holds position starts; the
    // start of the first sentence for a position in it.
    int previous(int position) const;

private:
    int startOf(int position) const;
    int endOf(int start) const;  // after the sentence's spaces
    // The sentence starts of the stretch around position (its own start and
    // end among them, in the stretch's positions); the last stretch is kept
    // while the one a question needs lies within it (the same position
    // asked again, or one near the text's ends).
    const std::vector<int>& startsAround(int position) const;

    QString text_;
    mutable int stretchFrom_ = 0;
    mutable int stretchSize_ = -1;
    mutable std::vector<int> starts_;
};

// The sentence of the text that holds position, as a status line says it:
// white space collapsed, and cut after a word with "…" past kLongest
// characters.
QString SentenceOpening(const QString& text, int position);

}  // namespace orv
