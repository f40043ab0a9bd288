// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include "document/Chapters.h"
#include "document/DocumentKind.h"
#include "document/Places.h"

class QComboBox;
class QPlainTextEdit;

namespace orv {

// What the "Chapter" list says beside its entries' titles.
namespace chapterEntry {
inline constexpr char BeforeFirst[] = QT_TRANSLATE_NOOP("Orvalen", "Before the first chapter");
// A screen reader hears the level that the list shows as an indent.
inline constexpr char Level[] = QT_TRANSLATE_NOOP("Orvalen", "level %1");
}  // namespace chapterEntry

class BookModel;
class ReadingController;
class WindowHost;

// The chapters of the book model: shown in the "Chapter" list under the
// box once the book came with them, and the moves from
// chapter to chapter, for the cursor and for a reading under way alike; and
// the listener's place in it, kept from one opening of the document to the
// next.
class BookNavigator : public QObject {
    Q_OBJECT

public:
    // The box's cursor moves with the jumps; the list shows the chapters.
    BookNavigator(WindowHost& host, BookModel& book, ReadingController& reading,
                  QPlainTextEdit* box, QComboBox* list, QObject* parent = nullptr);
    ~BookNavigator() override;

    // The document is being loaded: the chapters of the text before go, and
    // the book model names the new document until its book comes.
    void opening(const QString& path, DocumentKind kind);
    // The book model holds the whole book of the document opened last, its
    // chapters with it: the list shows them, and the cursor goes to the
    // place last heard in it.
    void bookShown();
    // The box is about to hold a text of no document (loaded, cleared): no
    // chapters, and the place in the document before is kept.
    void noBook();

    // Moves the cursor, and a reading under way, to the chapter, and says
    // its title.
    void goToChapter(int index);
    void nextChapter();
    void previousChapter();
    // The cursor, and a reading under way, back at the top of the text.
    void goToTop();
    // The list shows the chapter that holds the position (of the reading,
    // or of the cursor when none runs).
    void follow(int position);

    // The reading reached the sentence that starts at the box position.
    void heardAt(int position);
    // Stores the place last heard in the document, when it moved since it
    // was last stored: when a reading pauses or ends, before another text
    // takes the box, and when the window closes.
    void keepPlace();

signals:
    // The chapters of the text in the box are known (none, for a document
    // without an outline or headings).
    void chaptersKnown();

private:
    void fillList();
    // The list's description says where its shown entry stands: before the
    // first chapter, or a section's level.
    void describeCurrent();
    void shift(qsizetype position, qsizetype removed, qsizetype added);
    // The position chapters count from: the reading's, else the cursor's.
    int here() const;
    void jumpTo(int position, const QString& announcement);
    // The document's text and chapters are in: the cursor goes to the place
    // last heard in it.
    void restorePlace();

    WindowHost& host_;
    BookModel& book_;
    ReadingController& reading_;
    QPlainTextEdit* box_;
    QComboBox* list_;
    bool textDone_ = false;  // the model holds the whole book of its document
    QString listHint_;       // the list's own description, what it does
    PlaceStore places_;
    int heard_ = -1;           // the box position last heard, -1 before any
    bool heardMoved_ = false;  // since it was last stored
};

}  // namespace orv
