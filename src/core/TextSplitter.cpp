// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextSplitter.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "core/Failure.h"

namespace orv {

QStringList SplitText(const QString& text, qint32 size) {
    if (size < 1) throw Failure(errors::ErrorText(errors::kInvalidArgument));
    // Rounded to the nearest whole number, a half to the even one.
    const double quotient = static_cast<double>(text.size()) / size + 1.0;
    double count = std::floor(quotient);
    const double fraction = quotient - count;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(count, 2.0) != 0.0)) count += 1.0;

    QStringList pieces;
    pieces.reserve(static_cast<qsizetype>(count));
    qsizetype position = 0;
    for (qint64 i = 0; i < static_cast<qint64>(count); ++i) {
        pieces.append(text.mid(position, size));  // "" once nothing remains
        position = std::min<qsizetype>(position + size, text.size());
    }
    return pieces;
}

namespace {

QString LinesJoined(QString text) {
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r') continue;
        const bool blankLine =
            (i > 0 && (text.at(i - 1) == u'\n' || text.at(i - 1) == u'\r')) ||
            (i + 1 < length && (text.at(i + 1) == u'\n' || text.at(i + 1) == u'\r'));
        if (!blankLine) text[i] = u' ';
    }
    return text;
}

bool IsCloser(QChar c) {
    return QStringView(u"\"')]}\u201D\u2019\u00BB").contains(c);
}

bool IsOpener(QChar c) {
    return QStringView(u"\"'([{\u201C\u2018\u00AB").contains(c);
}

// Abbreviations that are written with a dot inside sentences, in lower
// case. "no." is one only before a number ("No. 5"), as "No." is also a
// sentence of its own.
bool KnownAbbreviation(const QString& word) {
    static const QStringList known{
        QStringLiteral("e.g."),  QStringLiteral("i.e."),    QStringLiteral("etc."),
        QStringLiteral("vs."),   QStringLiteral("cf."),     QStringLiteral("viz."),
        QStringLiteral("al."),   QStringLiteral("approx."), QStringLiteral("ca."),
        QStringLiteral("dr."),   QStringLiteral("mr."),     QStringLiteral("mrs."),
        QStringLiteral("ms."),   QStringLiteral("prof."),   QStringLiteral("st."),
        QStringLiteral("jr."),   QStringLiteral("sr."),     QStringLiteral("fig."),
        QStringLiteral("figs."), QStringLiteral("eq."),     QStringLiteral("vol."),
        QStringLiteral("ch."),   QStringLiteral("sec."),    QStringLiteral("pp."),
        QStringLiteral("resp."), QStringLiteral("incl."),   QStringLiteral("esp.")};
    return known.contains(word);
}

// Single letters, each with its dot: an initial ("J."), or letters such as
// "U.S."; a lone "I." is the pronoun or a Roman one.
bool Initials(QStringView word) {
    if (word.size() < 2 || word.size() % 2 != 0) return false;
    for (qsizetype i = 0; i < word.size(); i += 2) {
        if (!word[i].isLetter() || word[i + 1] != u'.') return false;
    }
    return !(word.size() == 2 && (word[0] == u'I' || word[0].isLower()));
}

bool HasLetter(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

}  // namespace

namespace {

// Where the "." or other mark that ends the text before at stands (closing
// quotes and brackets and the spaces after it aside); -1 for none.
qsizetype EndMark(QStringView text, qsizetype at) {
    qsizetype end = std::clamp<qsizetype>(at, 0, text.size());
    while (end > 0 && text[end - 1].isSpace()) --end;
    while (end > 0 && IsCloser(text[end - 1])) --end;
    return end - 1;
}

// The text before at ends with the dot of an abbreviation or an initial.
bool AbbreviationBefore(QStringView text, qsizetype at) {
    const qsizetype mark = EndMark(text, at);
    if (mark < 0 || text[mark] != u'.') return false;
    qsizetype word = mark;
    while (word > 0 && !text[word - 1].isSpace()) --word;
    while (word < mark && IsOpener(text[word])) ++word;
    const QStringView written = text.mid(word, mark + 1 - word);
    if (Initials(written)) return true;
    const QString lower = written.toString().toLower();
    if (KnownAbbreviation(lower)) return true;
    qsizetype next = mark + 1;
    while (next < text.size() && (text[next].isSpace() || IsCloser(text[next]))) ++next;
    return lower == u"no." && next < text.size() && text[next].isDigit();
}

}  // namespace

bool SentenceEndsBefore(QStringView text, qsizetype at) {
    const qsizetype mark = EndMark(text, at);
    if (mark < 0 || !QStringView(u".!?\u2026").contains(text[mark])) return false;
    return !AbbreviationBefore(text, at);
}

Sentences::Sentences(const QString& text) : text_(text) {}

const std::vector<int>& Sentences::startsAround(int position) const {
    const int length = static_cast<int>(text_.size());
    const int from = std::max(0, position - kReach);
    const int to = std::min(length, position + kReach);
    if (stretchSize_ >= 0 && from >= stretchFrom_ && to <= stretchFrom_ + stretchSize_)
        return starts_;
    stretchFrom_ = from;
    stretchSize_ = to - from;
    const QString stretch = LinesJoined(text_.mid(from, to - from));
    std::vector<int> found;  // by Unicode's rules
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, stretch);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < stretch.size();
         at = finder.toNextBoundary())
        found.push_back(static_cast<int>(at));
    starts_.assign(1, 0);
    const bool endOfText = to == length;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const int at = found[i];
        const int after = i + 1 < found.size() ? found[i + 1] : stretchSize_;
        const QStringView since = QStringView(stretch).mid(starts_.back(), at - starts_.back());
        if (!HasLetter(since)) {
            // The second line break of a blank line: the sentence starts after it.
            if (since.trimmed().isEmpty() && starts_.size() > 1) starts_.back() = at;
            continue;
        }
        if (endOfText && after == stretchSize_ &&
            !HasLetter(QStringView(stretch).mid(at, after - at)))
            continue;
        // A blank line ends a sentence whatever it ends with.
        qsizetype end = at;
        while (end > 0 && stretch.at(end - 1).isSpace() && stretch.at(end - 1) != u'\n' &&
               stretch.at(end - 1) != u'\r')
            --end;
        const bool blankLine =
            end > 0 && (stretch.at(end - 1) == u'\n' || stretch.at(end - 1) == u'\r');
        if (blankLine || !AbbreviationBefore(stretch, at)) starts_.push_back(at);
    }
    starts_.push_back(stretchSize_);
    return starts_;
}

int Sentences::startOf(int position) const {
    const int length = static_cast<int>(text_.size());
    position = std::clamp(position, 0, length);
    const std::vector<int>& starts = startsAround(position);
    const int at = position - stretchFrom_;
    // The last start at or before the position; the text's end belongs to
    // the sentence before it.
    auto it = std::upper_bound(starts.begin(), starts.end(), at);
    if (position == length && it != starts.begin() && *std::prev(it) == at) --it;
    return stretchFrom_ + (it == starts.begin() ? 0 : *std::prev(it));
}

int Sentences::endOf(int start) const {
    const std::vector<int>& starts = startsAround(start);
    const auto it = std::upper_bound(starts.begin(), starts.end(), start - stretchFrom_);
    return stretchFrom_ + (it == starts.end() ? stretchSize_ : *it);
}

TextSpan Sentences::around(int position) const {
    const int start = startOf(position);
    int end = endOf(start);
    while (end > start && text_.at(end - 1).isSpace()) --end;
    return {start, end};
}

int Sentences::next(int position) const {
    // Blank lines between sentences are no sentences of their own.
    int next = endOf(startOf(position));
    while (next < text_.size() && text_.at(next).isSpace()) ++next;
    return next < text_.size() ? next : -1;
}

int Sentences::previous(int position) const {
    int before = startOf(position) - 1;
    while (before > 0 && text_.at(before).isSpace()) --before;
    return before > 0 ? startOf(before) : 0;
}

QString SentenceOpening(const QString& text, int position) {
    const TextSpan span = Sentences(text).around(position);
    QString sentence = text.mid(span.start, span.end - span.start).simplified();
    constexpr int kLongest = 80;
    if (sentence.size() > kLongest) {
        const qsizetype cut = sentence.lastIndexOf(QLatin1Char(' '), kLongest);
        sentence = sentence.left(cut > 0 ? cut : kLongest) + QChar(0x2026);
    }
    return sentence;
}

}  // namespace orv
