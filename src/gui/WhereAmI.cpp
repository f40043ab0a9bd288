// SPDX-License-Identifier: GPL-3.0-or-later
// Where am I: the chapter, the time heard and left of it and of the book,
// and how much of the book lies behind.

#include "gui/WhereAmI.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cmath>
#include <utility>

#include "document/Chapters.h"
#include "gui/BookModel.h"
#include "gui/ReadingController.h"
#include "gui/ReadingSession.h"
#include "speech/Voice.h"

namespace orv {

namespace {

// A title longer than this is left out: the status line stays short.
constexpr int kShortTitle = 50;

// Gives the caller's clock, or a new SteadyPaceClock held in own. The constructor calls this while
// initializing pace_, so ownClock_ must stay declared before pace_: declared after, its own
// construction would come later and undo the assignment.
const PaceClock& ClockOr(const PaceClock* clock, std::unique_ptr<PaceClock>& own) {
    if (clock) return *clock;
    own = std::make_unique<SteadyPaceClock>();
    return *own;
}

// One text for one and one for more, so English needs no translation; the
// translations' numerus forms choose the plural.
QString Minutes(qint64 count) {
    const int n = static_cast<int>(count);
    return n == 1 ? QCoreApplication::translate("orv::WhereAmI", "%n minute", nullptr, n)
                  : QCoreApplication::translate("orv::WhereAmI", "%n minutes", nullptr, n);
}

QString Hours(qint64 count) {
    const int n = static_cast<int>(count);
    return n == 1 ? QCoreApplication::translate("orv::WhereAmI", "%n hour", nullptr, n)
                  : QCoreApplication::translate("orv::WhereAmI", "%n hours", nullptr, n);
}

}  // namespace

// Rounds to whole minutes first: 29 seconds gives "less than a minute", 30 rounds up to "1
// minute", 3600 gives "1 hour", and 4770, which is 79.5 minutes, rounds to 80 and gives "1 hour 20
// minutes".
QString SpokenDuration(double seconds) {
    const qint64 minutes = std::llround(seconds / 60.0);
    if (minutes < 1) return QCoreApplication::translate("orv::WhereAmI", "less than a minute");
    if (minutes < 60) return Minutes(minutes);
    const QString hours = Hours(minutes / 60);
    if (minutes % 60 == 0) return hours;
    return hours + QLatin1Char(' ') + Minutes(minutes % 60);
}

WhereAmI::WhereAmI(BookModel& book, ReadingController& reading, QPlainTextEdit* box,
                   std::function<PaceVoice()> chosen, const PaceClock* clock, QObject* parent)
    : QObject(parent),
      book_(book),
      reading_(reading),
      box_(box),
      chosen_(std::move(chosen)),
      pace_(ClockOr(clock, ownClock_)) {
    connect(&reading, &ReadingController::readingFrom, this, &WhereAmI::readingFrom);
    connect(&reading, &ReadingController::heardAt, this, &WhereAmI::heardAt);
    // The pace's clock runs only while the session plays: Paused pauses it, Playing resumes it,
    // and any other state both resumes and restarts it.
    connect(&reading.session(), &ReadingSession::stateChanged, this,
            [this](ReadingSession::State state) {
                // Only the sound played counts: not the time paused, nor
                // the time until a new reading is heard.
                if (state == ReadingSession::State::Paused) {
                    pace_.pause();
                } else {
                    pace_.resume();
                    if (state != ReadingSession::State::Playing) pace_.restart();
                }
            });
}

WhereAmI::~WhereAmI() = default;

// During a reading with a voice, the pace follows that voice's identifier and rate; otherwise it
// asks chosen_ for the controls' choice. With neither, the pace keeps the voice it was last given.
void WhereAmI::followVoice() {
    const std::unique_ptr<Voice>& voice = reading_.voice();
    if (reading_.underWay() && voice) {
        pace_.setVoice(voice->voice(), voice->rate());
    } else if (chosen_) {
        const PaceVoice chosen = chosen_();
        pace_.setVoice(chosen.voice, chosen.rate);
    }
}

// A new reading starts at position with nothing heard yet, so the next mark counts the spoken
// characters from here.
void WhereAmI::readingFrom(int position) {
    pace_.restart();
    lastHeard_ = position;
    spoken_ = 0;
}

// Spoken characters add up between marks: after readingFrom(100), a mark at 160 adds SpokenLength
// of 100 to 160; a later mark at 150 only restarts the pace, and spoken_ keeps its count.
void WhereAmI::heardAt(int position) {
    followVoice();
    // A mark behind the last one heard belongs to a reading that moved.
    if (lastHeard_ < 0 || position < lastHeard_) {
        pace_.restart();
    } else {
        spoken_ += SpokenLength(book_.text(), lastHeard_, position);
    }
    lastHeard_ = position;
    pace_.heardAt(spoken_);
    const int chapter = ChapterAt(book_.chapters(), position);
    // chapter_ starts at -2, so the first mark signals unless ChapterAt returns -2; after that
    // only a change of chapter signals.
    if (std::exchange(chapter_, chapter) != chapter) emit chapterEntered();
}

QString WhereAmI::report() {
    lastReport_ = compose();
    return lastReport_;
}

QString WhereAmI::compose() {
    const QString& text = book_.text();
    // Text with nothing to speak, as SpokenLength counts it, gets this sentence alone.
    if (SpokenLength(text, 0, text.size()) == 0) return tr("There is no text to read.");
    followVoice();
    const int here = reading_.underWay() ? reading_.position() : box_->textCursor().position();
    const QVector<Chapter>& chapters = book_.chapters();
    const auto time = [&](qsizetype from, qsizetype to) {
        return SpokenDuration(pace_.secondsFor(SpokenLength(text, from, to)));
    };
    const qint64 bookHeard = SpokenLength(text, 0, here);
    const qint64 bookAll = bookHeard + SpokenLength(text, here, text.size());
    // The share is a whole percent, truncated: 1234 of 5000 spoken characters gives 24%.
    QString book = tr("%1 heard, %2 left in the book; %3% of the book.")
                       .arg(time(0, here), time(here, text.size()))
                       .arg(bookHeard * 100 / bookAll);
    if (chapters.isEmpty()) {
        // Without chapters the book's sentence stands alone, so its first letter becomes a
        // capital; with chapters it follows "; " and stays as it is.
        book[0] = book[0].toUpper();
        return book;
    }

    const int index = ChapterAt(chapters, here);
    // The chapter runs to the next one's start, and the last one to the text's end; before chapter
    // 1, at index -1, it runs from 0 to chapters[0].position. Chapters at 0, 500 and 1200 in 2000
    // characters give 500 to 1200 for a place at 800.
    const qsizetype start = index < 0 ? 0 : chapters[index].position;
    const qsizetype end = index + 1 < chapters.size() ? chapters[index + 1].position : text.size();
    QString where;
    if (index < 0) {
        where = tr("Before chapter 1 of %1").arg(QLocale().toString(chapters.size()));
    } else {
        where = tr("Chapter %1 of %2")
                    .arg(QLocale().toString(index + 1), QLocale().toString(chapters.size()));
        // The title shows with its spaces collapsed and its trailing dots dropped, before the ". "
        // that follows; an empty title, or one over kShortTitle characters, is left out.
        QString title = chapters[index].title.simplified();
        while (title.endsWith(QLatin1Char('.'))) title.chop(1);
        if (!title.isEmpty() && title.size() <= kShortTitle) where += QStringLiteral(", ") + title;
    }
    const QString part = index < 0 ? tr("before chapter 1") : tr("in the chapter");
    QString chapter = tr("%1 heard, %2 left %3; ").arg(time(start, here), time(here, end), part);
    chapter[0] = chapter[0].toUpper();
    return where + QStringLiteral(". ") + chapter + book;
}

}  // namespace orv
