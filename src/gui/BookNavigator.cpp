// SPDX-License-Identifier: GPL-3.0-or-later
// Chapters in the window, as the book brought them. The "Chapter" list, Ctrl+Page Down and
// Ctrl+Page Up move the cursor and a reading under way from chapter to chapter; the list follows
// the reading, and the chapter's title is said as a jump lands.

#include "gui/BookNavigator.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

#include "core/Platform.h"
#include "core/TextSplitter.h"
#include "gui/BookModel.h"
#include "gui/ReadingController.h"
#include "gui/ReadingTexts.h"
#include "gui/WindowHost.h"

namespace orv {

namespace {

// The chapter's title as the list shows it: indented by its level, so a
// screen reader, too, hears a section as a step further in.
QString ListEntry(const Chapter& chapter) {
    return QString(2 * (std::max(chapter.level, 1) - 1), u' ') + chapter.title;
}

}  // namespace

BookNavigator::BookNavigator(WindowHost& host, BookModel& book, ReadingController& reading,
                             QPlainTextEdit* box, QComboBox* list, QObject* parent)
    : QObject(parent),
      host_(host),
      book_(book),
      reading_(reading),
      box_(box),
      list_(list),
      places_(host.platform().placesFile) {
    // An edit moves the place heard along with the text (the book moves its
    // chapters itself).
    connect(&book, &BookModel::edited, this, &BookNavigator::shift);
    connect(list, qOverload<int>(&QComboBox::activated), this, &BookNavigator::goToChapter);
    connect(box, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!reading_.underWay()) follow(box_->textCursor().position());
    });
    connect(&reading, &ReadingController::heardAt, this, [this](int position) {
        heardAt(position);
        follow(position);
    });
    connect(&reading, &ReadingController::rested, this, &BookNavigator::keepPlace);
}

BookNavigator::~BookNavigator() = default;

void BookNavigator::opening(const QString& path, DocumentKind kind) {
    // The box holds the text before until the new one comes, and what the
    // reading hears in it meanwhile is no place in the new document.
    noBook();
    book_.setDocument(path, kind);
}

void BookNavigator::bookShown() {
    textDone_ = true;
    fillList();
    describeCurrent();
    restorePlace();
    follow(box_->textCursor().position());
    emit chaptersKnown();
}

void BookNavigator::noBook() {
    keepPlace();
    heard_ = -1;
    book_.forgetDocument();
    textDone_ = false;
    const QSignalBlocker blocker(list_);
    list_->clear();
    list_->setPlaceholderText(QString());
    list_->setEnabled(false);
    describeCurrent();
}

void BookNavigator::fillList() {
    const QVector<Chapter>& chapters = book_.chapters();
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (int i = 0; i < chapters.size(); ++i) {
        const Chapter& chapter = chapters[i];
        list_->addItem(ListEntry(chapter));
        const QString level = QCoreApplication::translate("Orvalen", chapterEntry::Level)
                                  .arg(QString::number(std::max(chapter.level, 1)));
        list_->setItemData(i, level, Qt::AccessibleDescriptionRole);
        if (chapter.level > 1) {
            list_->setItemData(i, chapter.title + QStringLiteral(", ") + level,
                               Qt::AccessibleTextRole);
        }
    }
    // Shown while the place is before the first chapter.
    list_->setPlaceholderText(
        chapters.isEmpty() ? QString()
                           : QCoreApplication::translate("Orvalen", chapterEntry::BeforeFirst));
    list_->setEnabled(!chapters.isEmpty());
}

void BookNavigator::shift(qsizetype position, qsizetype removed, qsizetype added) {
    if (heard_ < 0) return;
    if (heard_ >= position + removed) {
        heard_ += static_cast<int>(added - removed);
    } else if (heard_ > position) {
        heard_ = static_cast<int>(position);  // its sentence was edited away
    }
}

void BookNavigator::heardAt(int position) {
    // Until the document's text is in, the reading is in the text of the
    // one before.
    if (book_.document().isEmpty() || !textDone_ || position == heard_) return;
    heard_ = position;
    heardMoved_ = true;
}

void BookNavigator::keepPlace() {
    if (!heardMoved_ || book_.document().isEmpty() || heard_ < 0) return;
    heardMoved_ = false;
    if (!places_.remember(book_.document(), PlaceIn(book_.text(), heard_))) {
        host_.showStatus(QCoreApplication::translate("Orvalen", readingStatus::PlaceNotKept)
                             .arg(places_.problem()));
    }
}

void BookNavigator::restorePlace() {
    // A reading that began on the first pages is where the listener wants
    // to be.
    if (book_.document().isEmpty() || reading_.underWay()) return;
    const std::optional<ListenerPlace> place = places_.find(book_.document());
    if (!places_.problem().isEmpty()) host_.showStatus(places_.problem());
    if (!place) return;
    const QString& text = book_.text();
    const qsizetype at = FindPlace(text, *place);
    // At the very top the text reads from its start as ever.
    if (at <= 0) return;
    QTextCursor cursor = box_->textCursor();
    cursor.setPosition(static_cast<int>(at));
    box_->setTextCursor(cursor);
    box_->centerCursor();
    heard_ = static_cast<int>(at);
    const QVector<Chapter>& chapters = book_.chapters();
    const int chapter = ChapterAt(chapters, at);
    const QString opening = SentenceOpening(text, heard_);
    host_.showStatus(
        chapter < 0
            ? QCoreApplication::translate("Orvalen", readingStatus::ContinuingAt).arg(opening)
            : QCoreApplication::translate("Orvalen", readingStatus::ContinuingInChapter)
                  .arg(opening, chapters[chapter].title));
}

int BookNavigator::here() const {
    if (reading_.underWay()) return reading_.position();
    return box_->textCursor().position();
}

void BookNavigator::follow(int position) {
    if (book_.chapters().isEmpty()) return;
    const int index = ChapterAt(book_.chapters(), position);
    if (index == list_->currentIndex()) return;
    const QSignalBlocker blocker(list_);
    list_->setCurrentIndex(index);
    describeCurrent();
}

void BookNavigator::describeCurrent() {
    if (listHint_.isNull()) listHint_ = list_->accessibleDescription();
    const QVector<Chapter>& chapters = book_.chapters();
    const int index = list_->currentIndex();
    QString where;
    if (chapters.isEmpty()) {
        // No chapters: nothing to say beyond what the list does.
    } else if (index < 0 || index >= chapters.size()) {
        where = QCoreApplication::translate("Orvalen", chapterEntry::BeforeFirst);
    } else if (chapters[index].level > 1) {
        where = QCoreApplication::translate("Orvalen", chapterEntry::Level)
                    .arg(QString::number(chapters[index].level));
    }
    list_->setAccessibleDescription(where.isEmpty() ? listHint_
                                                    : where + QStringLiteral(". ") + listHint_);
}

void BookNavigator::goToChapter(int index) {
    if (index < 0 || index >= book_.chapters().size()) return;
    const Chapter chapter = book_.chapters()[index];
    {
        const QSignalBlocker blocker(list_);
        list_->setCurrentIndex(index);
    }
    describeCurrent();
    jumpTo(static_cast<int>(chapter.position),
           QCoreApplication::translate("Orvalen", readingStatus::Chapter).arg(chapter.title));
}

void BookNavigator::nextChapter() {
    const int at = here();
    const QVector<Chapter>& chapters = book_.chapters();
    for (int i = 0; i < chapters.size(); ++i) {
        if (chapters[i].position > at) return goToChapter(i);
    }
    host_.showStatus(QCoreApplication::translate(
        "Orvalen", chapters.isEmpty() ? readingStatus::NoChapters : readingStatus::LastChapter));
}

void BookNavigator::previousChapter() {
    // The start of the chapter the place is in, or, from there, the chapter
    // before it.
    const int at = here();
    const QVector<Chapter>& chapters = book_.chapters();
    for (int i = static_cast<int>(chapters.size()) - 1; i >= 0; --i) {
        if (chapters[i].position < at) return goToChapter(i);
    }
    if (chapters.isEmpty()) {
        host_.showStatus(QCoreApplication::translate("Orvalen", readingStatus::NoChapters));
    } else {
        goToTop();
    }
}

void BookNavigator::goToTop() {
    jumpTo(0, QCoreApplication::translate("Orvalen", readingStatus::Top));
}

void BookNavigator::jumpTo(int position, const QString& announcement) {
    QTextCursor cursor = box_->textCursor();
    cursor.setPosition(position);
    box_->setTextCursor(cursor);
    // The chapter's first line in the middle of the box, where the eye goes.
    box_->centerCursor();
    reading_.jumpTo(position);
    follow(position);
    host_.showStatus(announcement);
}

}  // namespace orv
