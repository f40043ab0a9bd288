// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include "document/Book.h"
#include "document/Chapters.h"
#include "document/DocumentKind.h"

namespace orv {

// The book the window shows, below its widgets: the document it came from,
// its text as the text box holds it (the user's edits included), where its
// pages start and its chapters. Its fields are those of a loaded Book, which
// goes in whole with setBook(). The reading, the chapters and the place
// work on this, never on the box.
class BookModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The document whose text this is, "" when none (a text file, typed text).
    const QString& document() const { return document_; }
    DocumentKind kind() const { return kind_; }
    const QString& text() const { return text_; }
    const QList<qsizetype>& pageStarts() const { return pageStarts_; }
    const QVector<Chapter>& chapters() const { return chapters_; }
    // The text was tidied of running heads and page numbers.
    bool tidied() const { return tidied_; }

    // A document is being opened: its text follows. The text before stays
    // until then.
    void setDocument(const QString& path, DocumentKind kind);
    // The text belongs to no document any more (loaded, cleared): no
    // document, no pages, no chapters.
    void forgetDocument();
    // The whole of a loaded book in one call. Its text replaces the model's
    // unless the model holds it already (textShown): its parts were shown as
    // they came, and what the user did with them meanwhile stays.
    void setBook(const Book& book, bool textShown = false);

    // The whole text is replaced.
    void setText(const QString& text);
    // More of the document came: it goes on at the end, no edit.
    void appendText(const QString& more);
    void setPageStarts(const QList<qsizetype>& starts, bool tidied);
    void setChapters(const QVector<Chapter>& chapters);
    // The user edited the text: removed characters at position gave way to
    // inserted. Chapters and page starts after it move along.
    void edit(qsizetype position, qsizetype removed, const QString& inserted);

signals:
    // The document's path and kind changed.
    void documentChanged();
    void textReplaced();
    void textAppended(qsizetype at, const QString& more);
    void edited(qsizetype position, qsizetype removed, qsizetype added);
    void chaptersChanged();

private:
    QString document_;
    DocumentKind kind_ = DocumentKind::Unknown;
    QString text_;
    QList<qsizetype> pageStarts_;
    QVector<Chapter> chapters_;
    bool tidied_ = false;
};

}  // namespace orv
