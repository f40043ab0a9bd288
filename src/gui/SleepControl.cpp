// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/SleepControl.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>

#include "gui/BookModel.h"
#include "gui/ReadingController.h"
#include "gui/WindowHost.h"

namespace orv {

namespace {

// Runs a sleep timer from a combo box. Each item's data picks the mode: 0 cancels, a count of
// minutes starts a countdown, and kUntilChapterEnd aims the timer at the text position where the
// next chapter starts. The reading's state starts and stops the timer. Each heard position can
// re-aim it at a chapter's end, and its fade sets the reading's volume. On expiry the reading
// pauses and the list goes back to Off without running chosen again.
constexpr qint64 kMinuteMs = 60 * 1000;
constexpr int kUntilChapterEnd = -1;

QString Left(qint64 ms) {
    // Rounds up to whole minutes: 61 000 ms gives 2, and 60 000 gives 1.
    const qint64 minutes = (ms + kMinuteMs - 1) / kMinuteMs;
    if (minutes >= 1) {
        return minutes == 1 ? SleepControl::tr("Sleep timer: 1 minute left")
                            : SleepControl::tr("Sleep timer: %1 minutes left").arg(minutes);
    }
    return SleepControl::tr("Sleep timer: %1 seconds left").arg((ms + 999) / 1000);
}

}  // namespace

SleepControl::SleepControl(WindowHost& host, BookModel& book, ReadingController& reading,
                           QComboBox* list, QObject* parent)
    : QObject(parent), host_(host), book_(book), reading_(reading), list_(list) {
    // Item data 0 is what chosen tests for Off; the index is not used.
    list_->addItem(tr("Off"), 0);
    for (const int minutes : {15, 30, 45, 60, 90})
        list_->addItem(tr("%1 minutes").arg(minutes), minutes);
    // The data -1 marks this item, and both left() and chosen() compare the current data against
    // it.
    list_->addItem(tr("End of chapter"), kUntilChapterEnd);
    list_->setAccessibleDescription(
        tr("Pauses the reading after this much listening, or at the chapter's end"));
    connect(list_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { chosen(index); });
    // Only listening counts: a paused reading keeps the time left.
    connect(&reading_.session(), &ReadingSession::stateChanged, this,
            [this](ReadingSession::State state) {
                // Any state other than Playing holds the countdown where it is.
                timer_.setRunning(state == ReadingSession::State::Playing);
            });
    connect(&reading_, &ReadingController::heardAt, this, &SleepControl::heardAt);
    // Fade values from the timer go straight to the reading's volume; expired() puts it back to
    // 1.0.
    connect(&timer_, &SleepTimer::fadeChanged, this,
            [this](double fade) { reading_.setFade(fade); });
    connect(&timer_, &SleepTimer::expired, this, &SleepControl::expired);
}

QString SleepControl::left() const {
    if (!timer_.active()) return QString();
    // The current item's data, not the timer, tells the chapter-end text from the minutes text.
    const int minutes = list_->currentData().toInt();
    if (minutes == kUntilChapterEnd) return tr("Sleep timer: at the end of the chapter");
    return Left(timer_.remainingMs());
}

void SleepControl::step() {
    // Wraps round: the list holds 7 items, so from End of chapter (index 6) it goes to 0, Off. The
    // index change runs chosen(), which says the new choice.
    list_->setCurrentIndex((list_->currentIndex() + 1) % list_->count());
}

void SleepControl::chosen(int index) {
    const int minutes = list_->itemData(index).toInt();
    if (minutes == 0) {
        timer_.cancel();
        host_.showStatus(tr("Sleep timer off"));
    } else if (minutes == kUntilChapterEnd) {
        // Before a reading, the chapter where it will start is not known
        // yet: the first sentence heard aims the timer.
        if (reading_.underWay()) {
            aimAtChapterEnd(reading_.position());
        } else {
            // A start of -1 with the largest possible end keeps the timer from ending. The first
            // heardAt sees the -1 and re-aims it.
            chapterStart_ = -1;
            timer_.startUntil(std::numeric_limits<qsizetype>::max());
        }
        host_.showStatus(tr("Sleep timer: at the end of the chapter"));
    } else {
        // int times qint64 is worked out in qint64: 90 minutes gives 5 400 000 ms.
        timer_.start(minutes * kMinuteMs);
        host_.showStatus(Left(timer_.remainingMs()));
    }
}

qsizetype SleepControl::nextChapter(qsizetype position) const {
    // Takes the smallest chapter start strictly after the position. With chapters at 0, 500 and
    // 1200, position 500 gives 1200 and position 1300 gives the text's size.
    qsizetype next = book_.text().size();
    for (const Chapter& chapter : book_.chapters()) {
        if (chapter.position > position) next = std::min(next, chapter.position);
    }
    return next;
}

void SleepControl::aimAtChapterEnd(qsizetype from) {
    chapterStart_ = from;
    // chapterEnd_ holds where the next chapter starts, not the last position of this one.
    chapterEnd_ = nextChapter(from);
    timer_.startUntil(chapterEnd_);
}

void SleepControl::heardAt(int position) {
    // In minutes mode or Off, heard positions are ignored.
    if (!timer_.untilPosition()) return;
    // A jump to another chapter, or back before this one, aims at that
    // chapter's end; running on into the next chapter ends the reading.
    if (chapterStart_ < 0 || position < chapterStart_ || position >= nextChapter(chapterEnd_)) {
        aimAtChapterEnd(position);
        return;
    }
    timer_.heardAt(position);
}

void SleepControl::expired() {
    reading_.pause();
    // Back at full volume for the resume.
    reading_.setFade(1.0);
    // Without the blocker, setting Off would run chosen(), which cancels the timer and replaces
    // the paused status with "Sleep timer off".
    const QSignalBlocker quiet(list_);
    list_->setCurrentIndex(0);
    host_.showStatus(tr("Sleep timer: reading paused"));
}

}  // namespace orv
