// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "gui/ReadingControls.h"
#include "gui/ReadingSession.h"

namespace orv {

class BookModel;
class PronunciationList;
class ReadingPlace;
class Statements;
class Voice;
class WindowHost;
struct HeardMark;

// The reading beside the window: one button starts it, then pauses and
// resumes it, as its session's state says; the text box shows the sentence
// being heard, and the reading moves a sentence on or back. It reads the
// book model's text. Owns the reading's voice and where it is in the text.
class ReadingController : public QObject {
    Q_OBJECT

public:
    // voiceLister gives the voice that lists the installed voices (null
    // before start-up made it).
    ReadingController(WindowHost& host, BookModel& book, const ReadingControls& controls,
                      std::function<Voice*()> voiceLister, QObject* parent = nullptr);
    // The voice stops, and what it still tells no longer reaches the window.
    ~ReadingController() override;

    ReadingSession& session() { return session_; }
    const ReadingSession& session() const { return session_; }

    // The read button: start, pause or resume.
    void toggle();
    // Move a reading, playing or paused, to the next or the previous
    // sentence of the text it reads.
    void nextSentence();
    void previousSentence();
    // The reading's voice has text left to say, playing or paused, even
    // after an edit put the button back to "Start Reading".
    bool speaking() const { return session_.speaking() && voice_; }
    // A reading was started and not left behind: it plays or is paused.
    bool underWay() const;
    // Where the reading's sound is, as a text position.
    int position() const;
    // Moves a reading under way to the text position, wherever in the text
    // it is; false when no reading is under way.
    bool jumpTo(int position);
    // The reading ends where it was heard, played or paused: its voice goes
    // silent at once, its highlight goes, the button starts a new reading
    // and the status bar says so. Nothing is said when no voice was
    // speaking.
    void stop();
    // The voice stops.
    void release();
    // The text was edited or replaced: the button starts a new reading, and
    // the positions of the last one no longer fit.
    void textChanged();
    // The voice list chose another voice: a reading under way takes it up
    // from the next sentence it reaches, where it starts that sentence
    // again with the new voice. True when a reading will.
    bool voiceChanged();
    // The volume slider moved: the reading's voice plays at its value at once,
    // or, when the speech server plays the sound, from the next sentence.
    void volumeChanged();
    // The rate slider moved: a reading under way takes it up from the next
    // sentence it reaches, which it starts again at the new rate. True when
    // a reading will.
    bool rateChanged();
    // A factor on the volume heard, 0..1, for fading out; every voice of the
    // reading takes it until it is set back to 1.
    void setFade(double fade);
    // A playing reading pauses, as the button pauses it.
    void pause();
    // Speaks; empty until a reading starts.
    std::unique_ptr<Voice>& voice() { return voice_; }
    // The pronunciation list every voice of the reading applies (null for
    // none). A reading under way takes it up at the next sentence it
    // reaches, which starts again with the list; true when a reading will.
    bool setPronunciations(std::shared_ptr<const PronunciationList> list);
    const std::shared_ptr<const PronunciationList>& pronunciations() const {
        return pronunciations_;
    }
    // A voice as a reading started now would speak: the list's voice and
    // the sliders' volume and rate. Throws Failure when there is none.
    std::unique_ptr<Voice> controlsVoice() const;

signals:
    // The reading reached the sentence that starts at the text position.
    void heardAt(int position);
    // A voice was given the text from the position on: a reading started,
    // moved or took another voice. Its sound is heard from there.
    void readingFrom(int position);
    // The reading paused or ended: a place worth keeping.
    void rested();

private:
    // Gives the text of the reading from the position from on to a new
    // voice, paused when paused. Takes the voice, volume and rate from the
    // controls, or from the voice it takes over from.
    // A voice taking over as the list changed plays on without a word.
    void readAloud(Statements& s, int from, bool paused, const Voice* previous,
                   bool listVoice = false, bool sayReading = true);
    void pause(Statements& s);
    // Playing or paused: a reading another voice can take over.
    bool takesOver() const;
    // The identifier of the voice list's voice, "" for none chosen.
    QString listVoice() const;
    // With listVoice, the voice comes from the voice list even when there is
    // a previous voice.
    void setUpVoice(Statements& s, const Voice* previous, bool listVoice);
    // The voice at the list's index becomes the reading's voice.
    void takeListVoice(Statements& s, int index);
    // Gives the text, which starts at position at, to the reading's voice in
    // pieces, the last piece that holds text marked as the reading's end;
    // stops early when another reading took over. True when a piece was
    // queued.
    bool queue(Statements& s, int voice, int at, const QString& text);
    void moveTo(int position);
    // The status bar names the voice that took over the reading.
    void sayVoice();
    // The statement that next calls on the voice says how its queued speech
    // failed, once.
    void sayFailure();
    void heard(int voice, const HeardMark& mark);
    // More of the document came at position at, the end of its text: a
    // reading that runs to the end goes on into it.
    void textAppended(qsizetype at, const QString& text);

    WindowHost& host_;
    BookModel& book_;
    ReadingControls controls_;
    std::function<Voice*()> voiceLister_;
    ReadingSession session_;
    std::unique_ptr<Voice> voice_;
    std::unique_ptr<ReadingPlace> place_;
    QString failure_;             // the voice's speech failed so; not said yet
    bool voicePending_ = false;   // the next sentence heard takes the list's voice
    bool ratePending_ = false;    // the next sentence heard takes the rate slider's value
    bool volumePending_ = false;  // and the volume, for a voice the server plays
    double fade_ = 1.0;
    std::shared_ptr<const PronunciationList> pronunciations_;
    bool pronunciationsPending_ = false;  // the next sentence heard takes the new list
};

}  // namespace orv
