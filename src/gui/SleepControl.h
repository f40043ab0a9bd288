// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "core/SleepTimer.h"

class QComboBox;

namespace orv {

class BookModel;
class ReadingController;
class WindowHost;

// The sleep timer list: a reading pauses after so many minutes of listening,
// or where it reaches the next chapter. The last seconds fade out; once
// paused, the place is kept and the volume is back for the next resume.
// Every choice is said.
class SleepControl : public QObject {
    Q_OBJECT

public:
    // Fills the list with its choices, Off first.
    SleepControl(WindowHost& host, BookModel& book, ReadingController& reading, QComboBox* list,
                 QObject* parent = nullptr);

    // The next choice of the list, after the last Off again.
    void step();
    SleepTimer& timer() { return timer_; }
    // What is left of a timer set, as it is said ("Sleep timer: 12 minutes
    // left"); "" when it is off.
    QString left() const;

private:
    void chosen(int index);
    void heardAt(int position);
    // Where the chapter after the position starts; the end of the text
    // when there is none.
    qsizetype nextChapter(qsizetype position) const;
    void aimAtChapterEnd(qsizetype from);
    void expired();

    WindowHost& host_;
    BookModel& book_;
    ReadingController& reading_;
    QComboBox* list_;
    SleepTimer timer_;
    qsizetype chapterStart_ = 0;  // with End of chapter: the chapter heard, -1 none yet
    qsizetype chapterEnd_ = 0;    // and where the next one starts
};

}  // namespace orv
