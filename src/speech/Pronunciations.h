// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <utility>

namespace orv {

// One entry of a pronunciation list: a line of its file.
//
//   # a comment; blank lines are passed over
//   Hermione = her MY oh nee          whole words, in any case
//   US = United States [case]         only as written, case and all
//   ibid. = [skip]                    said as nothing
//   /(\d+) ?km\b/ = \1 kilometres     between slashes: a regular expression
//
// Words match whole words only; the spaces between the words of a phrase
// match any white space, line breaks too. A regular expression matches as
// written (case ignored unless [case]); \1 to \9 in what is said stand for
// its groups.
struct Pronunciation {
    QString match;       // the words, or the expression's pattern without its slashes
    QString spoken;      // how to say them; "" with skip
    bool regex = false;  // written between slashes
    bool matchCase = false;
    bool skip = false;
    int line = 0;  // in its file; 0 for an entry made otherwise
};

// A line of a list that was not taken, and why ("there is no '=' between
// the words and how to say them").
struct PronunciationProblem {
    int line = 0;
    QString why;
};

// A text as the voice is to receive it, and where each of its positions
// came from in the text as it stands.
class SpokenText {
public:
    SpokenText() = default;
    explicit SpokenText(QString unchanged) : text_(std::move(unchanged)) {}

    const QString& text() const { return text_; }
    // The position in the original text that a position in text() came
    // from: inside what an entry put in, the start of what it replaced.
    int sourcePosition(int spokenPosition) const;
    // The end in the original text of a stretch of text() that ends at
    // spokenEnd: inside what an entry put in, the end of what it replaced.
    int sourceEnd(int spokenEnd) const;

    // Filled by PronunciationList::apply.
    struct Change {
        int spokenStart, spokenEnd;  // what was put in, in text()
        int sourceStart, sourceEnd;  // what it replaced, in the original
    };
    SpokenText(QString text, QVector<Change> changes)
        : text_(std::move(text)), changes_(std::move(changes)) {}
    const QVector<Change>& changes() const { return changes_; }

private:
    QString text_;
    QVector<Change> changes_;  // in order, not overlapping
};

// The entries a listener wrote, ready to be applied to any text.
class PronunciationList {
public:
    PronunciationList();
    ~PronunciationList();
    PronunciationList(const PronunciationList&);
    PronunciationList& operator=(const PronunciationList&);

    // A list of the file's text; a line that is broken, or whose regular
    // expression is bad, is left out and told in problems.
    static PronunciationList Parse(const QString& text,
                                   QVector<PronunciationProblem>* problems = nullptr);
    // One line as the file has it; nothing, with why, when it is no entry.
    static std::optional<Pronunciation> ParseLine(const QString& line, QString* why = nullptr);
    // The line that Parse reads back as the entry.
    static QString FormatLine(const Pronunciation& entry);

    explicit PronunciationList(const QVector<Pronunciation>& entries);
    const QVector<Pronunciation>& entries() const;
    bool isEmpty() const;

    // The text with every entry applied: at each place the longest match
    // wins (the earliest entry among equals), and what an entry put in is
    // not looked at again.
    SpokenText apply(const QString& text) const;

private:
    class Compiled;
    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace orv
