// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BookModel.h"

#include <algorithm>

namespace orv {

// Page starts, the tidied flag and chapters are cleared, but the old text stays until setText or
// appendText replaces it; chaptersChanged fires because the list was emptied.
void BookModel::setDocument(const QString& path, DocumentKind kind) {
    document_ = path;
    kind_ = kind;
    pageStarts_.clear();
    tidied_ = false;
    chapters_.clear();
    emit documentChanged();
    emit chaptersChanged();
}

void BookModel::forgetDocument() {
    setDocument(QString(), DocumentKind::Unknown);
}

// Page starts change here with no signal of their own; only documentChanged and, through
// setChapters, chaptersChanged are emitted.
void BookModel::setBook(const Book& book, bool textShown) {
    document_ = book.path;
    kind_ = book.kind;
    emit documentChanged();
    if (!textShown) setText(book.text);
    setPageStarts(book.pageStarts, book.tidied);
    setChapters(book.chapters);
}

void BookModel::setText(const QString& text) {
    text_ = text;
    emit textReplaced();
}

void BookModel::appendText(const QString& more) {
    const qsizetype at = text_.size();
    text_ += more;
    emit textAppended(at, more);
}

void BookModel::setPageStarts(const QList<qsizetype>& starts, bool tidied) {
    pageStarts_ = starts;
    tidied_ = tidied;
}

void BookModel::setChapters(const QVector<Chapter>& chapters) {
    chapters_ = chapters;
    emit chaptersChanged();
}

void BookModel::edit(qsizetype position, qsizetype removed, const QString& inserted) {
    // Out-of-range edits are pulled inside the text: with 10 characters, position 12 becomes 10
    // and removed becomes 0, a plain append.
    position = std::clamp<qsizetype>(position, 0, text_.size());
    removed = std::clamp<qsizetype>(removed, 0, text_.size() - position);
    text_.replace(position, removed, inserted);
    const qsizetype added = inserted.size();
    // Example: position 4, removed 3, inserted "ab" (added 2). A chapter at 9 moves to 8, one at 5
    // falls to 4, and one at 4 stays where it is.
    const auto move = [&](qsizetype& at) {
        if (at >= position + removed) {
            at += added - removed;
        } else if (at > position) {
            at = position;  // its start was edited away: it starts at the edit
        }
    };
    for (Chapter& chapter : chapters_) move(chapter.position);
    for (qsizetype& start : pageStarts_) move(start);
    emit edited(position, removed, added);
}

}  // namespace orv
