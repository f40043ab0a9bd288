// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextSplitter.h"

#include <algorithm>
#include <cmath>

#include "core/Failure.h"

namespace orv {

QStringList SplitText(const QString& text, qint32 size) {
    if (size < 1) throw Failure(QLatin1String(errors::kInvalidArgument));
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

}  // namespace

Sentences::Sentences(const QString& text) : text_(text) {}

QTextBoundaryFinder& Sentences::finderAround(int position) const {
    const int length = static_cast<int>(text_.size());
    const int from = std::max(0, position - kReach);
    const int to = std::min(length, position + kReach);
    const bool inside = finder_.isValid() && from >= stretchFrom_ &&
                        to <= stretchFrom_ + static_cast<int>(stretch_.size());
    if (!inside) {
        stretchFrom_ = from;
        stretch_ = LinesJoined(text_.mid(from, to - from));
        finder_ = QTextBoundaryFinder(QTextBoundaryFinder::Sentence, stretch_);
    }
    return finder_;
}

int Sentences::startOf(int position) const {
    const int length = static_cast<int>(text_.size());
    position = std::clamp(position, 0, length);
    QTextBoundaryFinder& finder = finderAround(position);
    finder.setPosition(position - stretchFrom_);
    if (finder.isAtBoundary() && position < length) return position;
    const qsizetype before = finder.toPreviousBoundary();
    return before < 0 ? stretchFrom_ : stretchFrom_ + static_cast<int>(before);
}

int Sentences::endOf(int start) const {
    QTextBoundaryFinder& finder = finderAround(start);
    finder.setPosition(start - stretchFrom_);
    const qsizetype after = finder.toNextBoundary();
    return after < 0 ? stretchFrom_ + static_cast<int>(stretch_.size())
                     : stretchFrom_ + static_cast<int>(after);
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
