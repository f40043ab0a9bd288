// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QVector>
#include <memory>
#include <optional>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"
#include "core/SleepTimer.h"
#include "speech/Voice.h"

namespace orv {

class BookLoader;
class PlaceStore;
struct Book;
struct BookFailure;

// --speak: reads a document, or standard input, aloud through the sound
// server, as the book loader reads it. Untidied, a document is spoken from
// its first pages on while the rest is taken out; tidy text, and a place to
// go on from, need the whole text first. The sentence last heard is kept as the
// document's place.
class SpeakCommand : public Command {
    Q_OBJECT

public:
    SpeakCommand(const CommandLine& command, const Platform& platform, Console& console);
    ~SpeakCommand() override;

protected:
    void begin() override;
    void stopAsked() override;

private:
    // Standard input, whole, before it is spoken: false when there is none,
    // the command finished.
    bool readWhole();
    void loaded(const Book& book);
    void failed(const BookFailure& failure);
    void speakWhole();
    bool startVoice();
    void queue(const QString& more);
    void heardEnd(int text);
    void speechFailed(const QString& description);
    // The position in text_ last heard; nothing before any sound.
    std::optional<qsizetype> heardPosition() const;
    void ended(int status, bool keepPlace = true);
    // --stop-after: the timer starts with the speech; at the chapter's end
    // the place heard ends it.
    void startTimer();
    void stopAfterReached();
    void noText();

    CommandLine command_;
    Remembered remembered_;
    QString file_;
    bool fromInput_ = false;
    bool streamed_ = false;
    QString text_;
    qsizetype at_ = 0;  // where the next text queued starts in text_
    std::unique_ptr<PlaceStore> places_;
    std::unique_ptr<BookLoader> loader_;
    bool extracted_ = false;  // the loader has ended
    std::unique_ptr<Voice> voice_;
    std::optional<HeardMark> last_;  // the sentence, word or end last heard
    QHash<int, qsizetype> starts_;   // where each text queued starts in text_
    int lastQueued_ = 0;             // the number of the last text queued, 0 before any
    int lastHeard_ = 0;              // the number of the last text heard to its end
    SleepTimer timer_;
    QVector<qsizetype> chapterStarts_;  // of the text, with --stop-after chapter
    qsizetype stopAt_ = -1;             // where the next chapter starts, -1 for no such stop
};

}  // namespace orv
