// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace orv {

class HeardRelay;
class MainWindow;
class ReadingPlace;
class Statements;
class Voice;
struct HeardMark;
struct WindowControls;

// The reading beside the window: one button starts it, then pauses and
// resumes it, its caption the reading's whole state; the text box shows the
// sentence being heard, and the reading moves a sentence on or back. Owns
// the reading's voice and where it is in the text.
class ReadingController {
public:
    ReadingController(MainWindow& window, const WindowControls& ui);
    // The voice stops, and what it still tells no longer reaches the window.
    ~ReadingController();
    ReadingController(const ReadingController&) = delete;
    ReadingController& operator=(const ReadingController&) = delete;

    // The read button: start, pause or resume.
    void toggle();
    // Move a reading, playing or paused, to the next or the previous
    // sentence of the text it reads.
    void nextSentence();
    void previousSentence();
    // The reading's voice has text left to say, playing or paused, even
    // after an edit put the button back to "Start Reading".
    bool speaking() const { return speaking_ && voice_; }
    // A reading was started and not left behind: it plays or is paused.
    bool underWay() const;
    // Where the reading's sound is, as a box position.
    int position() const;
    // Moves a reading under way to the box position, wherever in the text
    // it is; false when no reading is under way.
    bool jumpTo(int position);
    // The text was edited: the button starts a new reading, and the
    // positions of the last one no longer fit.
    void textChanged();
    // More of the document came at the box position at, the end of its
    // text: a reading that runs to the end goes on into it.
    void textAppended(int at, const QString& text);
    // The reading ends where it was heard, played or paused: its voice goes
    // silent at once, its highlight goes, the button starts a new reading
    // and the status bar says so. Nothing is said when no voice was
    // speaking.
    void stop();
    // The voice stops.
    void release();
    // Speaks; empty until a reading starts.
    std::unique_ptr<Voice>& voice() { return voice_; }

private:
    // Gives the text of the reading from the box position from on to a new
    // voice, paused when paused. Takes the voice, volume and rate from the
    // controls, or from the voice it takes over from.
    void readAloud(Statements& s, int from, bool paused, const Voice* previous);
    // Gives the text, which starts at box position at, to the reading's
    // voice in pieces, the last piece that holds text marked as the
    // reading's end; stops early when another reading took over. True when
    // a piece was queued.
    bool queue(Statements& s, int voice, int at, const QString& text);
    void moveTo(int position);
    void heard(int voice, const HeardMark& mark);

    MainWindow& window_;
    const WindowControls& ui_;
    std::unique_ptr<Voice> voice_;
    std::unique_ptr<ReadingPlace> place_;
    std::shared_ptr<HeardRelay> relay_;
    // The voice has text left to say, playing or paused: the button's
    // caption goes back to "Start Reading" with an edit while it speaks on.
    bool speaking_ = false;
};

}  // namespace orv
