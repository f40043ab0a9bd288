// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "core/TextSplitter.h"
#include "speech/Voice.h"

class QPlainTextEdit;

namespace orv {

// Where a reading of the text box is. It knows the stretch of the box being
// read, where each text the voice was given starts in the box, and shows
// the sentence (and word) being heard as a highlight, which changes neither
// the text nor its undo history.
class ReadingPlace {
public:
    explicit ReadingPlace(QPlainTextEdit* box) : box_(box) {}

    // A reading of text, the box's text from start on, begins.
    void begin(int start, const QString& text);
    // More text came at the end of the box, where the reading ends: the
    // reading runs on into it.
    void extend(const QString& text);
    // The reading was left behind (the text changed): its highlight goes
    // and what its voice still tells no longer counts.
    void forget();
    bool active() const { return sentences_.has_value(); }
    int start() const { return start_; }
    int end() const { return end_; }
    // The text from the box position from to the end of the reading.
    QString textFrom(int from) const { return text_.mid(from - start_); }

    // A new voice takes over the reading; marks of earlier voices no longer
    // count. Returns the voice's number, which its marks come back with.
    int newVoice();
    int voice() const { return voice_; }
    // The voice's text number starts at box position at; its end is the
    // reading's end when last.
    void addText(int number, int at, bool last);

    enum class Heard { Nothing, Moved, Finished };
    // Follows a mark the sound reached: Finished once the reading's last
    // text ended, when the highlight goes.
    Heard heard(int voice, const HeardMark& mark);

    // Where the sound is, as a box position: the start until a mark came.
    int position() const { return position_; }
    // Where the next and the previous sentence of the reading start, as
    // box positions; -1 when there is none.
    int nextSentence() const;
    int previousSentence() const;
    // Puts the highlight on the sentence at position, and on the word
    // from there when wordLength is given, scrolled into view.
    void show(int position, int wordLength = 0);
    void clearHighlight();

private:
    QPlainTextEdit* box_;
    QString text_;  // the stretch being read
    std::optional<Sentences> sentences_;
    int start_ = 0;
    int end_ = 0;
    int position_ = 0;
    int voice_ = 0;
    QHash<int, int> textStarts_;  // the voice's text numbers to box positions
    int lastText_ = -1;
};

}  // namespace orv
