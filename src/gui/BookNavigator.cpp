// SPDX-License-Identifier: GPL-3.0-or-later
// Chapters in the window: the document's outline is read by pdftohtml while
// pdftotext takes its text out, and each entry is placed at its title in the
// text the box shows. The "Chapter" list, Ctrl+Page Down and Ctrl+Page Up
// move the cursor and a reading under way from chapter to chapter; the list
// follows the reading, and the chapter's title is said as a jump lands.

#include "gui/BookNavigator.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include "core/TextSplitter.h"
#include "core/ToolJob.h"
#include "document/DocumentKind.h"
#include "document/ToolLimits.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"

namespace orv {

namespace {

// The chapter's title as the list shows it: indented by its level, so a
// screen reader, too, hears a section as a step further in.
QString ListEntry(const Chapter& chapter) {
    return QString(2 * (std::max(chapter.level, 1) - 1), u' ') + chapter.title;
}

}  // namespace

BookNavigator::BookNavigator(MainWindow& window, const WindowControls& ui)
    : window_(window), ui_(ui), places_(window.platform().placesFile) {
    // Made with the window's controls, gone before them.
    outlineJob_ = new ToolJob(this);
    connect(outlineJob_, &ToolJob::finished, this, &BookNavigator::outlineCame);
    outlineTimeout_ = new QTimer(this);
    outlineTimeout_->setSingleShot(true);
    connect(outlineTimeout_, &QTimer::timeout, this, [this] {
        outlineJob_->stop();
        ToolRun none;
        none.stopped = true;
        outlineCame(none);
    });
    // An edit moves the chapters after it along with the text.
    connect(ui_.textEdit->document(), &QTextDocument::contentsChange, this, &BookNavigator::shift);
    connect(ui_.chapterList, qOverload<int>(&QComboBox::activated), this,
            &BookNavigator::goToChapter);
    connect(ui_.textEdit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!window_.reading().underWay()) follow(ui_.textEdit->textCursor().position());
    });
}

BookNavigator::~BookNavigator() = default;

void BookNavigator::opening(const QString& path) {
    // The box holds the text before until the new one comes, and what the
    // reading hears in it meanwhile is no place in the new document.
    noBook();
    document_ = path;
    outlineJob_->stop();
    outline_.reset();
    outlineDone_ = false;
    textDone_ = false;
    if (KindOfDocument(path) != DocumentKind::Pdf ||
        !CanReadPdfOutline(window_.platform().programFolder)) {
        outlineDone_ = true;  // without the tool, a PDF has no chapters
        return;
    }
    outlineJob_->start(PdfOutlineArguments(window_.platform().programFolder, path), true, true);
    // A hostile document may hold pdftohtml up: past the outline's limit the
    // text is there without chapters.
    outlineTimeout_->start(PdfOutlineLimitMs(path, window_.platform().toolTimeScale));
}

void BookNavigator::outlineCame(const ToolRun& run) {
    outlineTimeout_->stop();
    if (outlineDone_) return;
    outlineDone_ = true;
    outline_ = OutlineFromRun(run);
    if (textDone_) placeChapters();
}

void BookNavigator::textShown(const QList<qsizetype>& pageStarts, const QString& text,
                              const std::optional<QVector<Chapter>>& headings) {
    pageStarts_ = pageStarts;
    text_ = text;
    if (headings) {
        chapters_ = *headings;
        outline_.reset();
        outlineDone_ = true;
    }
    textDone_ = true;
    if (outlineDone_) placeChapters();
}

void BookNavigator::noBook() {
    keepPlace();
    heard_ = -1;
    document_.clear();
    pageStarts_.clear();
    chapters_.clear();
    textDone_ = false;
    text_.clear();
    const QSignalBlocker blocker(ui_.chapterList);
    ui_.chapterList->clear();
    ui_.chapterList->setPlaceholderText(QString());
    ui_.chapterList->setEnabled(false);
    describeCurrent();
}

void BookNavigator::placeChapters() {
    // The box may have been typed in since the text was given.
    const bool given =
        !text_.isNull() && text_.size() == ui_.textEdit->document()->characterCount() - 1;
    const QString text = given ? std::exchange(text_, QString()) : ui_.textEdit->toPlainText();
    text_.clear();
    if (outline_ && !outline_->isEmpty()) chapters_ = PlaceChapters(*outline_, text, pageStarts_);
    {
        const QSignalBlocker blocker(ui_.chapterList);
        QComboBox* list = ui_.chapterList;
        list->clear();
        for (int i = 0; i < chapters_.size(); ++i) {
            const Chapter& chapter = chapters_[i];
            list->addItem(ListEntry(chapter));
            const QString level =
                QLatin1String(chapterEntry::Level).arg(QString::number(std::max(chapter.level, 1)));
            list->setItemData(i, level, Qt::AccessibleDescriptionRole);
            if (chapter.level > 1) {
                list->setItemData(i, chapter.title + QStringLiteral(", ") + level,
                                  Qt::AccessibleTextRole);
            }
        }
        // Shown while the place is before the first chapter.
        list->setPlaceholderText(chapters_.isEmpty() ? QString()
                                                     : QLatin1String(chapterEntry::BeforeFirst));
        list->setEnabled(!chapters_.isEmpty());
    }
    describeCurrent();
    restorePlace(text);
    follow(ui_.textEdit->textCursor().position());
    emit chaptersKnown();
}

void BookNavigator::shift(int position, int removed, int added) {
    const auto move = [&](qsizetype& at) {
        if (at >= position + removed) {
            at += added - removed;
        } else if (at > position) {
            at = position;  // its start was edited away: it starts at the edit
        }
    };
    for (Chapter& chapter : chapters_) move(chapter.position);
    for (qsizetype& start : pageStarts_) move(start);
    if (heard_ >= 0) {
        qsizetype heard = heard_;
        move(heard);
        heard_ = static_cast<int>(heard);
    }
}

void BookNavigator::heardAt(int position) {
    // Until the document's text is in the box, the reading is in the text
    // of the one before.
    if (document_.isEmpty() || !textDone_ || position == heard_) return;
    heard_ = position;
    heardMoved_ = true;
}

void BookNavigator::keepPlace() {
    if (!heardMoved_ || document_.isEmpty() || heard_ < 0) return;
    heardMoved_ = false;
    if (!places_.remember(document_, PlaceIn(ui_.textEdit->toPlainText(), heard_))) {
        window_.showStatus(QLatin1String(readingStatus::PlaceNotKept).arg(places_.problem()));
    }
}

void BookNavigator::restorePlace(const QString& text) {
    // A reading that began on the first pages is where the listener wants
    // to be.
    if (document_.isEmpty() || window_.reading().underWay()) return;
    const std::optional<ListenerPlace> place = places_.find(document_);
    if (!places_.problem().isEmpty()) window_.showStatus(places_.problem());
    if (!place) return;
    const qsizetype at = FindPlace(text, *place);
    // At the very top the text reads from its start as ever.
    if (at <= 0) return;
    QTextCursor cursor = ui_.textEdit->textCursor();
    cursor.setPosition(static_cast<int>(at));
    ui_.textEdit->setTextCursor(cursor);
    ui_.textEdit->centerCursor();
    heard_ = static_cast<int>(at);
    const int chapter = ChapterAt(chapters_, at);
    const QString opening = SentenceOpening(text, heard_);
    window_.showStatus(chapter < 0 ? QLatin1String(readingStatus::ContinuingAt).arg(opening)
                                   : QLatin1String(readingStatus::ContinuingInChapter)
                                         .arg(opening, chapters_[chapter].title));
}

int BookNavigator::here() const {
    if (window_.reading().underWay()) return window_.reading().position();
    return ui_.textEdit->textCursor().position();
}

void BookNavigator::follow(int position) {
    if (chapters_.isEmpty()) return;
    const int index = ChapterAt(chapters_, position);
    if (index == ui_.chapterList->currentIndex()) return;
    const QSignalBlocker blocker(ui_.chapterList);
    ui_.chapterList->setCurrentIndex(index);
    describeCurrent();
}

void BookNavigator::describeCurrent() {
    if (listHint_.isNull()) listHint_ = ui_.chapterList->accessibleDescription();
    const int index = ui_.chapterList->currentIndex();
    QString where;
    if (chapters_.isEmpty()) {
        // No chapters: nothing to say beyond what the list does.
    } else if (index < 0 || index >= chapters_.size()) {
        where = QLatin1String(chapterEntry::BeforeFirst);
    } else if (chapters_[index].level > 1) {
        where = QLatin1String(chapterEntry::Level).arg(QString::number(chapters_[index].level));
    }
    ui_.chapterList->setAccessibleDescription(
        where.isEmpty() ? listHint_ : where + QStringLiteral(". ") + listHint_);
}

void BookNavigator::goToChapter(int index) {
    if (index < 0 || index >= chapters_.size()) return;
    const Chapter& chapter = chapters_[index];
    {
        const QSignalBlocker blocker(ui_.chapterList);
        ui_.chapterList->setCurrentIndex(index);
    }
    describeCurrent();
    jumpTo(static_cast<int>(chapter.position),
           QLatin1String(readingStatus::Chapter).arg(chapter.title));
}

void BookNavigator::nextChapter() {
    const int at = here();
    for (int i = 0; i < chapters_.size(); ++i) {
        if (chapters_[i].position > at) return goToChapter(i);
    }
    window_.showStatus(QLatin1String(chapters_.isEmpty() ? readingStatus::NoChapters
                                                         : readingStatus::LastChapter));
}

void BookNavigator::previousChapter() {
    // The start of the chapter the place is in, or, from there, the chapter
    // before it.
    const int at = here();
    for (int i = static_cast<int>(chapters_.size()) - 1; i >= 0; --i) {
        if (chapters_[i].position < at) return goToChapter(i);
    }
    if (chapters_.isEmpty()) {
        window_.showStatus(QLatin1String(readingStatus::NoChapters));
    } else {
        goToTop();
    }
}

void BookNavigator::goToTop() {
    jumpTo(0, QLatin1String(readingStatus::Top));
}

void BookNavigator::jumpTo(int position, const QString& announcement) {
    QTextCursor cursor = ui_.textEdit->textCursor();
    cursor.setPosition(position);
    ui_.textEdit->setTextCursor(cursor);
    // The chapter's first line in the middle of the box, where the eye goes.
    ui_.textEdit->centerCursor();
    window_.reading().jumpTo(position);
    follow(position);
    window_.showStatus(announcement);
}

}  // namespace orv
