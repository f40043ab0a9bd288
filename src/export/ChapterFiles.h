// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

#include "core/TextSplitter.h"
#include "document/Chapters.h"

namespace orv {

// One MP3 file a save writes: the stretch of the book's text it holds.
struct PlannedFile {
    QString name;          // in the output folder
    qsizetype start = 0;   // where its text starts in the book's text
    qsizetype length = 0;  // 0 for a piece that holds nothing and gives no file
    QString title;         // its title tag; "" for the book's own title
};

// "<document> - NN - <title>.mp3" (or another extension) for chapter `number` of `chapters` (00
// for the text before the first, which has no title), with " - part K"
// before the ".mp3" when part is 1 or more. NN has two digits, more when
// there are 100 chapters or more. Characters that cannot stand in a file
// name on Linux or on a player's FAT storage (control characters, / \ : * ?
// " < > |) become spaces, runs of white space one space, and the title is
// cut (at a character boundary) so that the name stays within 255 bytes of
// UTF-8; a title left empty is left out.
QString ChapterFileName(const QString& document, int number, int chapters, const QString& title,
                        int part = 0, const QString& extension = QStringLiteral("mp3"));

// The files of a book saved by chapter: the text before the first top-level
// chapter (when it holds more than white space), then one file per
// top-level chapter, a chapter longer than pieceSize characters in numbered
// parts cut at a sentence or a space. Empty when the book has no top-level
// chapter. `document` is the document's name without its extension.
QVector<PlannedFile> PlanChapterFiles(const QString& document, const QString& text,
                                      const QVector<Chapter>& chapters,
                                      qsizetype pieceSize = kPieceSize,
                                      const QString& extension = QStringLiteral("mp3"));

// Where a chapter mark goes in one file's text.
struct MarkPlace {
    qsizetype offset = 0;  // from the start of the file's text
    QString title;
};

// The chapter marks of the stretch [start, end) of the book's text: the
// chapters of the top two levels that start inside it, in the order of the
// text, one per place; and, when the stretch does not start with one, the
// chapter it starts in, marked at its start.
// Without holder, only the chapters that start inside it: for a stretch
// whose file goes on from the stretch before it.
QVector<MarkPlace> ChapterMarksIn(const QVector<Chapter>& chapters, qsizetype start, qsizetype end,
                                  bool holder = true);

}  // namespace orv
