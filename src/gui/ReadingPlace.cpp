// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ReadingPlace.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

namespace orv {

namespace {

// Builds a highlight over from..to in the box's document; an invalid foreground, as the sentence
// highlight passes, leaves the text's own colour in place.
QTextEdit::ExtraSelection Marked(QPlainTextEdit* box, int from, int to, const QColor& background,
                                 const QColor& foreground) {
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(box->document());
    selection.cursor.setPosition(from);
    selection.cursor.setPosition(to, QTextCursor::KeepAnchor);
    selection.format.setBackground(background);
    if (foreground.isValid()) selection.format.setForeground(foreground);
    return selection;
}

// Scrolls the box so that position is in view, about a third down, without
// moving the caret: a screen reader follows the caret, not the reading.
void ScrollIntoView(QPlainTextEdit* box, int position) {
    QTextCursor cursor(box->document());
    cursor.setPosition(position);
    const QRect view = box->viewport()->rect();
    // A position whose caret rectangle already lies inside the viewport leaves the scroll bar
    // alone, so the view does not jump while the reading stays on screen.
    if (view.contains(box->cursorRect(cursor))) return;
    // The vertical scroll bar counts the lines of the laid-out text.
    const QTextBlock block = cursor.block();
    int line = block.firstLineNumber();
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        // A block with no layout or no laid-out lines counts from its first line; otherwise the
        // line inside the block that holds the position is added.
        line += layout->lineForTextPosition(position - block.position()).lineNumber();
    }
    // Both max calls keep this at least 1 when the line spacing is zero or the viewport is shorter
    // than a line; for example, a 300 px viewport with 20 px spacing gives 15 lines.
    const int lines = std::max(1, view.height() / std::max(1, box->fontMetrics().lineSpacing()));
    // With 15 lines, 15 / 3 = 5, so the position's line ends up five lines below the top.
    box->verticalScrollBar()->setValue(line - lines / 3);
}

}  // namespace

// For example, start 100 with 40 characters gives end 140. The sentences are split anew, and the
// last reading's highlight is cleared.
void ReadingPlace::begin(int start, const QString& text) {
    start_ = start;
    end_ = start + static_cast<int>(text.size());
    position_ = start;
    text_ = text;
    sentences_.emplace(text_);
    clearHighlight();
}

// The whole stretch is split again, so a sentence cut off at the old end joins what came; start
// and position stay as they were.
void ReadingPlace::extend(const QString& text) {
    text_ += text;
    end_ += static_cast<int>(text.size());
    sentences_.emplace(text_);
}

// Resetting the sentences makes active() false, so heard, show and the sentence moves do nothing
// until the next begin.
void ReadingPlace::forget() {
    sentences_.reset();
    text_.clear();
    textStarts_.clear();
    clearHighlight();
}

// Clearing the text starts lets no mark of an earlier voice's texts be found; the first voice gets
// number 1.
int ReadingPlace::newVoice() {
    textStarts_.clear();
    lastText_ = -1;
    return ++voice_;
}

// A number given twice keeps the later start.
void ReadingPlace::addText(int number, int at, bool last) {
    textStarts_.insert(number, at);
    if (last) lastText_ = number;
}

ReadingPlace::Heard ReadingPlace::heard(int voice, const HeardMark& mark) {
    if (voice != voice_ || !active()) return Heard::Nothing;
    const auto found = textStarts_.constFind(mark.text);
    if (found == textStarts_.cend()) return Heard::Nothing;
    // Only the end of the text marked last finishes the reading; ends of earlier pieces are
    // ignored.
    if (mark.mark.kind == SpeechMark::Kind::End) {
        if (mark.text != lastText_) return Heard::Nothing;
        clearHighlight();
        return Heard::Finished;
    }
    // For example, a text starting at 120 with a mark at 15 gives 135, clamped into start..end.
    position_ = std::clamp(*found + mark.mark.position, start_, end_);
    show(position_, mark.mark.kind == SpeechMark::Kind::Word ? mark.mark.length : 0);
    return Heard::Moved;
}

// The offset is taken relative to start_, and a negative result from the sentences becomes -1.
int ReadingPlace::nextSentence() const {
    if (!active()) return -1;
    const int next = sentences_->next(position_ - start_);
    return next < 0 ? -1 : start_ + next;
}

int ReadingPlace::previousSentence() const {
    if (!active()) return -1;
    return start_ + sentences_->previous(position_ - start_);
}

void ReadingPlace::show(int position, int wordLength) {
    if (!active()) return;
    position_ = position;
    const TextSpan sentence = sentences_->around(position - start_);
    const QPalette palette = box_->palette();
    QColor soft = palette.color(QPalette::Highlight);
    // The sentence is shown in the palette's highlight colour at alpha 60 of 255; the word comes
    // second, in full highlight colours, so it shows over it.
    soft.setAlpha(60);
    QList<QTextEdit::ExtraSelection> marks{
        Marked(box_, start_ + sentence.start, start_ + sentence.end, soft, QColor())};
    if (wordLength > 0) {
        // The word is cut at the reading's end: position 135, length 8 and end 140 give 135..140.
        const int wordEnd = std::min(position + wordLength, end_);
        marks.append(Marked(box_, position, wordEnd, palette.color(QPalette::Highlight),
                            palette.color(QPalette::HighlightedText)));
    }
    box_->setExtraSelections(marks);
    ScrollIntoView(box_, position);
}

void ReadingPlace::clearHighlight() {
    // The selections are set only when some are shown, so an empty box is not updated again.
    if (!box_->extraSelections().isEmpty()) box_->setExtraSelections({});
}

}  // namespace orv
