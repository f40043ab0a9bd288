// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "speech/ReadingPace.h"

class QPlainTextEdit;

namespace orv {

class BookModel;
class ReadingController;

// The voice and rate a reading would speak with.
struct PaceVoice {
    QString voice;  // a VoiceInfo identifier; "" for the engine's default
    int rate = 0;
};

// Where the listener is in the book, and the time heard and left of the
// chapter and of the book, estimated from the pace the reading's voice was
// heard to speak at (the engine's own speed at the rate before that).
class WhereAmI : public QObject {
    Q_OBJECT

public:
    // chosen gives the voice and rate of the controls, for when no reading
    // is under way; clock times the sound heard (the program's own clock
    // when null; else it must outlive this).
    WhereAmI(BookModel& book, ReadingController& reading, QPlainTextEdit* box,
             std::function<PaceVoice()> chosen, const PaceClock* clock = nullptr,
             QObject* parent = nullptr);
    ~WhereAmI() override;

    // "Chapter 3 of 12, Title. 4 minutes heard, 11 minutes left in the
    // chapter; ..." for the reading's place, or the cursor's without one.
    QString report();
    // What report() said last.
    const QString& lastReport() const { return lastReport_; }
    const ReadingPace& pace() const { return pace_; }

signals:
    // The reading was heard in another chapter than before.
    void chapterEntered();

private:
    void readingFrom(int position);
    void heardAt(int position);
    QString compose();
    // The pace follows the voice and rate spoken with now.
    void followVoice();

    BookModel& book_;
    ReadingController& reading_;
    QPlainTextEdit* box_;
    std::function<PaceVoice()> chosen_;
    std::unique_ptr<PaceClock> ownClock_;
    ReadingPace pace_;
    int lastHeard_ = -1;  // the text position heard last, -1 before a mark
    qint64 spoken_ = 0;   // spoken characters heard since the reading started
    int chapter_ = -2;    // the chapter heard last; -2 before any
    QString lastReport_;
};

// A time as a listener says it: "less than a minute", "11 minutes",
// "1 hour 20 minutes".
QString SpokenDuration(double seconds);

}  // namespace orv
